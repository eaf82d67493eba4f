#include "platform/assets/asset_store.h"

#include <algorithm>

#include "core/files.h"
#include "core/log.h"
#include "platform/animation/animation_clock.h"
#include "platform/render/texture_page.h"

namespace {

/// Loading reads only the heads of pictures, so even a long queue needs few steps.
constexpr int kLoadSteps = 4;
/// Large pictures, such as screens' backgrounds and fields, take long to decode, so about six of them are kept. The
/// small ones, such as heroes, are many, and the game keeps those that it wants.
constexpr double kLargePicturePixels = 2e5;
constexpr double kKeptPicturePixels = 4e6;
/// Labels are many but small, and each one kept holds a shelf of a shared page, so only those of a busy screen are
/// kept. Their pixels alone hold no page, so more of those are kept: 2.4 MB, the hub's labels and those of two or
/// three busy screens.
constexpr double kKeptMadePixels = 2e5;
constexpr double kKeptPaintedPixels = 6e5;

std::unique_ptr<AssetStore> sharedStore;

}  // namespace

AssetStore& AssetStore::shared() {
    if (!sharedStore) sharedStore = std::make_unique<AssetStore>();
    return *sharedStore;
}

void AssetStore::releaseShared() {
    sharedStore = nullptr;
}

AssetStore::AssetStore()
    : mRoots{Files::shareFolder()},
      mKeptPictures(kKeptPicturePixels),
      mKeptMade(kKeptMadePixels),
      mPainted(std::make_shared<PaintedPixels>(kKeptPaintedPixels)) {}

void AssetStore::setRoots(std::vector<std::filesystem::path> roots) {
    mRoots = std::move(roots);
}

std::filesystem::path AssetStore::locate(const std::filesystem::path& relative) const {
    std::error_code ignored;
    for (const std::filesystem::path& root : mRoots) {
        if (std::filesystem::exists(root / relative, ignored)) return root / relative;
    }
    return {};
}

std::vector<std::string> AssetStore::filesAt(const std::filesystem::path& path) const {
    const std::filesystem::path found = locate(path);
    std::error_code ignored;
    if (std::filesystem::is_directory(found, ignored)) return Files::list(found);
    return {found.empty() ? path : found};
}

void AssetStore::enqueue(const std::filesystem::path& path) {
    for (std::string& file : filesAt(path)) mQueue.push_back(std::move(file));
}

void AssetStore::loadQueue(const Owner* owner, std::function<void(double)> progress,
                           std::function<void(const std::vector<std::string>&)> done) {
    ++mRunningLoads;
    auto loadShare = [=, this, files = std::exchange(mQueue, {}), caller = owner->lifetime(),
                      failed = std::vector<std::string>(), step = 0]() mutable {
        for (std::size_t i = files.size() * step / kLoadSteps; i < files.size() * (step + 1) / kLoadSteps; ++i) {
            if (!loadFile(files[i])) failed.push_back(files[i]);
        }
        const bool finished = ++step == kLoadSteps;
        if (finished) --mRunningLoads;
        if (progress && caller.alive()) progress(static_cast<double>(step) / kLoadSteps);
        if (finished && done && caller.alive()) done(failed);
    };
    AnimationClock::system().every(this, 0, std::move(loadShare), kLoadSteps);
}

bool AssetStore::isLoading() const {
    return mRunningLoads > 0;
}

bool AssetStore::load(const std::filesystem::path& path) {
    return load(path, [](const std::string&) { return true; });
}

bool AssetStore::load(const std::filesystem::path& path, const std::function<bool(const std::string& file)>& takes) {
    bool all = true;
    for (const std::string& file : filesAt(path)) {
        if (takes(file)) all &= loadFile(file);
    }
    return all;
}

bool AssetStore::addPack(const std::filesystem::path& folder) {
    const std::filesystem::path found = locate(folder);
    if (found.empty()) return false;
    // A folder that cannot be read lists nothing, and no pack is empty.
    const std::vector<std::string> files = Files::list(found);
    bool all = !files.empty();
    for (const std::string& file : files) {
        if (file.ends_with(".png")) {
            putPicture(Files::stem(file), Picture{.file = file}, false);
        } else {
            all &= loadFile(file);
        }
    }
    return all;
}

bool AssetStore::loadFile(const std::string& file) {
    bool loaded = Files::exists(file);
    if (file.ends_with(".xml")) {
        loaded = loadXml(file);
    } else if (file.ends_with(".png")) {
        const Texture texture = Texture::fromFile(file);
        loaded = static_cast<bool>(texture);
        if (loaded) {
            addTexture(Files::stem(file), texture);
            watchPage(texture, {texture});
        }
    }
    if (!loaded) Log::warn("Cannot load ", file);
    return loaded;
}

bool AssetStore::loadXml(const std::string& file) {
    const std::optional<std::string> document = Files::read(file);
    if (!document) return false;
    try {
        XmlNode root = XmlNode::parse(*document);
        if (root.name == "atlas") return addAtlas(root, std::filesystem::path(file).parent_path());
        mXmls.insert_or_assign(Files::stem(file), std::move(root));
        return true;
    } catch (const XmlNode::Error& error) {
        Log::warn(file, ": ", error.what());
        return false;
    }
}

bool AssetStore::addAtlas(const XmlNode& atlas, const std::filesystem::path& folder) {
    const std::string image = atlas.attribute("image");
    const Texture page = Texture::fromFile(folder / image);
    if (!page) return false;
    // The page is no picture of its own, and would pass for a frame of an animation that shares its prefix.
    removeTexture(Files::stem(image));
    std::vector<Texture> frames;
    for (const XmlNode& frame : atlas.children) {
        const Rect area{frame.number("x"), frame.number("y"), frame.number("width"), frame.number("height")};
        Texture texture = page.region(area);
        if (frame.hasAttribute("fullWidth")) {
            texture = texture.padded({frame.number("offsetX"), frame.number("offsetY")},
                                     {frame.number("fullWidth"), frame.number("fullHeight", area.height)});
        }
        frames.push_back(texture);
        addTexture(frame.attribute("name"), std::move(texture));
    }
    watchPage(page, std::move(frames));
    return true;
}

void AssetStore::watchPage(const Texture& page, std::vector<Texture> frames) {
    HeldPage& held = mHeldPages.emplace_back(HeldPage{page.frame()->source, {}});
    for (const Texture& frame : frames) held.frames.push_back(frame.watch());
}

Texture AssetStore::textureOf(Picture& picture) {
    if (picture.file.empty()) {
        // A frame of an atlas page, or a picture loaded whole, which is asked for to be shown.
        picture.held.decodeAhead();
        return picture.held;
    }
    Texture texture(picture.inUse.lock());
    if (!texture) {
        // It is asked for to be shown.
        texture = Texture::fromFile(picture.file, Texture::Decoding::ahead);
        if (!texture) Log::fault("Damaged picture: ", picture.file);
        picture.inUse = texture.watch();
    }
    if (texture.width() * texture.height() >= kLargePicturePixels) mKeptPictures.use(texture);
    return texture;
}

void AssetStore::putPicture(std::string name, Picture picture, bool replaces) {
    const auto [entry, isNew] = mPictures.try_emplace(std::move(name), std::move(picture));
    if (isNew) {
        mPictureByName.emplace(entry->first, &entry->second);
    } else if (replaces) {
        entry->second = std::move(picture);
    }
}

AssetStore::Picture* AssetStore::pictureNamed(std::string_view name) const {
    const auto found = mPictureByName.find(name);
    return found == mPictureByName.end() ? nullptr : found->second;
}

bool AssetStore::hasTexture(std::string_view name) const {
    return pictureNamed(name) != nullptr;
}

bool AssetStore::isInPack(std::string_view name) const {
    const Picture* picture = pictureNamed(name);
    return picture && !picture->file.empty();
}

Texture AssetStore::texture(std::string_view name) {
    if (Picture* picture = pictureNamed(name)) return textureOf(*picture);
    Log::fault("Missing texture: ", name);
    return {};
}

std::vector<Texture> AssetStore::textures(std::string_view prefix) {
    std::vector<Texture> found;
    for (auto at = mPictures.lower_bound(prefix); at != mPictures.end() && at->first.starts_with(prefix); ++at) {
        found.push_back(textureOf(at->second));
    }
    return found;
}

void AssetStore::addTexture(std::string name, Texture texture) {
    putPicture(std::move(name), Picture{std::move(texture)}, true);
}

void AssetStore::removeTexture(std::string_view name) {
    const auto found = mPictures.find(name);
    if (found == mPictures.end()) return;
    mPictureByName.erase(found->first);
    mPictures.erase(found);
}

Texture AssetStore::madeOnce(const std::string& key, const std::function<Texture()>& make) {
    std::weak_ptr<const Texture::Frame>& made = mMade[key];
    Texture texture(made.lock());
    if (!texture) {
        texture = make();
        made = texture.watch();
    }
    mKeptMade.use(texture);
    // Keys of textures that are gone are swept out whenever their number has doubled.
    if (mMade.size() > 2 * mMadeWhenLastSwept) {
        std::erase_if(mMade, [](const auto& entry) { return entry.second.expired(); });
        mMadeWhenLastSwept = mMade.size();
    }
    return texture;
}

void AssetStore::letGoOfKept() {
    mKeptPictures.clear();
    mKeptMade.clear();
}

void AssetStore::letGoOfUnusedPages(std::size_t keptBytes) {
    std::vector<TexturePage*> unused;
    std::erase_if(mHeldPages, [&unused](const HeldPage& held) {
        const std::shared_ptr<PixelSource> source = held.page.lock();
        if (!source) return true;
        auto* page = static_cast<TexturePage*>(source.get());
        if (page->bytesHeld() == 0) return false;
        long sharesOfFrames = 0;
        for (const std::weak_ptr<const Texture::Frame>& frame : held.frames) {
            // The store holds one share of each of its frames; any other is a user's.
            if (frame.use_count() > 1) return false;
            sharesOfFrames += frame.use_count();
        }
        // Beyond its frames and this look, a share of the page is a user's, such as a part cut from a frame.
        if (source.use_count() == sharesOfFrames + 1) unused.push_back(page);
        return false;
    });
    std::ranges::sort(unused, std::ranges::greater(), &TexturePage::lastDrawn);
    std::size_t kept = 0;
    mUnusedPageBytesKept = 0;
    for (TexturePage* page : unused) {
        kept += page->bytesHeld();
        if (kept > keptBytes) {
            page->letGoOfPixels();
        } else {
            mUnusedPageBytesKept = kept;
        }
    }
}

std::size_t AssetStore::keptBytes() const {
    constexpr double kBytesAPixel = 4;
    const double pixels = mKeptPictures.pixels() + mKeptMade.pixels() + mPainted->pixels();
    return static_cast<std::size_t>(pixels * kBytesAPixel) + mUnusedPageBytesKept;
}

const XmlNode* AssetStore::xml(std::string_view name) const {
    const auto found = mXmls.find(name);
    return found == mXmls.end() ? nullptr : &found->second;
}

std::vector<const XmlNode*> AssetStore::xmlsOfKind(std::string_view rootName) const {
    std::vector<const XmlNode*> found;
    for (const auto& [name, root] : mXmls) {
        if (root.name == rootName) found.push_back(&root);
    }
    return found;
}

void AssetStore::describePixelsHeld(std::ostream& out) const {
    const auto megabytes = [](std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    for (const HeldPage& held : mHeldPages) {
        const std::shared_ptr<PixelSource> source = held.page.lock();
        const auto* page = static_cast<const TexturePage*>(source.get());
        if (!page || page->bytesHeld() == 0) continue;
        // The store holds one share of each of its frames; any other is a user's.
        const auto used = std::ranges::count_if(held.frames, [](const auto& frame) { return frame.use_count() > 1; });
        out << "  page " << Files::stem(page->file()) << ", " << megabytes(page->bytesHeld()) << " MB, " << used
            << " of " << held.frames.size() << " frames used\n";
    }
    for (const auto& [name, picture] : mPictures) {
        const std::shared_ptr<const Texture::Frame> frame = picture.inUse.lock();
        const auto* page = frame ? dynamic_cast<const TexturePage*>(frame->source.get()) : nullptr;
        if (!page || page->bytesHeld() == 0) continue;
        // Beside this look.
        out << "  picture " << name << ", " << megabytes(page->bytesHeld()) << " MB, " << frame.use_count() - 1
            << " holders\n";
    }
}

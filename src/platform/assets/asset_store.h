#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/owner.h"
#include "core/xml.h"
#include "platform/assets/kept_textures.h"
#include "platform/assets/painted_pixels.h"
#include "platform/scene/texture.h"

class PixelSource;

/// Pictures, bitmap fonts and XML files by name. docs/assets.md gives the formats.
class AssetStore : public Owner {
public:
    /// What the unused pages keep: those of a screen closed a moment ago are still there when it opens again, also
    /// when they are two of the largest atlas pages, as a pop-up's own and the overlay's are.
    static constexpr std::size_t kKeptUnusedPageBytes = std::size_t{12} << 20;

    /// The store of the running host.
    static AssetStore& shared();
    /// Ends it; the next use makes an empty one.
    static void releaseShared();

    /// Its only root is the share folder.
    AssetStore();

    /// Relative paths are looked for below each of these folders in turn.
    void setRoots(std::vector<std::filesystem::path> roots);
    /// The first root that has the file; empty when none has.
    std::filesystem::path locate(const std::filesystem::path& relative) const;

    /// Queues a file, or all files of a folder.
    void enqueue(const std::filesystem::path& path);
    /// Loads the queue a little at each frame. `done` is told the files that could not be read.
    void loadQueue(const Owner* owner, std::function<void(double ratio)> progress,
                   std::function<void(const std::vector<std::string>& failed)> done);
    bool isLoading() const;
    /// Loads a file or folder at once; false when any of it could not be read.
    bool load(const std::filesystem::path& path);
    /// The same for those of its files that `takes` accepts.
    bool load(const std::filesystem::path& path, const std::function<bool(const std::string& file)>& takes);
    /// Makes a pack's pictures known by name; each is decoded when first used, and kept while it is in use. A large one
    /// is also kept while it is among those used last.
    bool addPack(const std::filesystem::path& folder);

    bool hasTexture(std::string_view name) const;
    bool isInPack(std::string_view name) const;
    /// A missing texture is a logged fault, and comes back empty.
    Texture texture(std::string_view name);
    /// Every texture whose name begins with the prefix, in name order.
    std::vector<Texture> textures(std::string_view prefix);
    void addTexture(std::string name, Texture texture);
    void removeTexture(std::string_view name);
    /// The texture that `make` gave for the same key before, while it is in use or among the ones used last; else a
    /// new one from `make`. The key must name everything that decides the pixels.
    Texture madeOnce(const std::string& key, const std::function<Texture()>& make);
    /// The pixels of the last few pictures painted, kept apart from any texture. A painting that may run on another
    /// thread takes a share, so that it never outlives them.
    const std::shared_ptr<PaintedPixels>& paintedPixels() const { return mPainted; }
    /// Lets go of the pictures and made textures that are only kept, not used; the painted pixels stay.
    void letGoOfKept();
    /// The atlas pages and pictures loaded whole that nothing outside the store uses keep their pixels, those drawn
    /// last first, for as long as they take no more than `keptBytes` together; the others' pixels are freed, to be
    /// decoded again when a screen asks for them.
    void letGoOfUnusedPages(std::size_t keptBytes = kKeptUnusedPageBytes);
    /// The bytes of pixels that the store's bounded keeping holds: the pictures and made textures kept after use, the
    /// painted pixels, and the unused pages that kept theirs at the last letting go. Each has its limit, so this fills
    /// as a walk sees more screens and then stays; a memory reading less this tells growth from filling.
    std::size_t keptBytes() const;
    /// Lists the pages and the pictures of packs that hold pixels now, with how many of each page's frames are in use
    /// and how many hold each picture (the store's keeping and the game's recent pictures among them), for a census.
    void describePixelsHeld(std::ostream& out) const;
    /// The root of a loaded XML file that is no atlas; null when there is none.
    const XmlNode* xml(std::string_view name) const;
    /// All of them whose root element has this name.
    std::vector<const XmlNode*> xmlsOfKind(std::string_view rootName) const;

private:
    /// A picture of a pack has a file, and is only watched; any other is held.
    struct Picture {
        Texture held;
        std::string file;
        std::weak_ptr<const Texture::Frame> inUse;
    };

    /// A path that leads nowhere comes back as it is, and fails when it is loaded.
    std::vector<std::string> filesAt(const std::filesystem::path& path) const;
    bool loadFile(const std::string& file);
    bool loadXml(const std::string& file);
    bool addAtlas(const XmlNode& atlas, const std::filesystem::path& folder);
    Texture textureOf(Picture& picture);
    /// Adds or replaces a picture under its name.
    void putPicture(std::string name, Picture picture, bool replaces);
    Picture* pictureNamed(std::string_view name) const;
    /// Watches a page that the store holds for good, with the frames it made of it.
    void watchPage(const Texture& page, std::vector<Texture> frames);

    std::vector<std::filesystem::path> mRoots;
    std::map<std::string, Picture, std::less<>> mPictures;
    /// The same pictures by name, for the many lookups of each screen built; the map above serves searches by prefix.
    /// The names are the map's own keys, which stay where they are while their entries do.
    std::unordered_map<std::string_view, Picture*> mPictureByName;
    std::map<std::string, XmlNode, std::less<>> mXmls;
    std::vector<std::string> mQueue;
    struct HeldPage {
        std::weak_ptr<PixelSource> page;
        std::vector<std::weak_ptr<const Texture::Frame>> frames;
    };
    std::vector<HeldPage> mHeldPages;
    KeptTextures mKeptPictures;
    std::unordered_map<std::string, std::weak_ptr<const Texture::Frame>> mMade;
    std::size_t mMadeWhenLastSwept = 0;
    KeptTextures mKeptMade;
    std::shared_ptr<PaintedPixels> mPainted;
    int mRunningLoads = 0;
    std::size_t mUnusedPageBytesKept = 0;
};

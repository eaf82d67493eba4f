/*
 * Sorts entries by kind and destination into products, whose files are made only when `make` is
 * called. Most entries become products at once, but skeletons and atlas frames are gathered first,
 * because their files need all of them together. `finish` therefore comes after the last `add`,
 * and only once, as it moves the products out. The makers hold references to entries, which must
 * stay where they are until the work is done.
 */
#include "art/generator/products.h"

#include "art/generator/files.h"
#include "art/generator/hashing.h"
#include "art/generator/mistake.h"
#include "art/generator/painter.h"
#include "art/generator/synthesizer.h"

namespace art {
namespace {

const fs::path kEmbedded = "embedded";
const fs::path kTextures = "textures/1x";
const std::string kEffectAtlas = "eff1";
const std::string kLoadingAtlas = "ui_waitStage_loadingClip";
constexpr std::string_view kPackPrefix = "pack ";

/// The plain set, and the overlays of lettered pictures that the English and the traditional editions load over it.
struct Variant {
    const char* root;
    bool lettered = false;
    bool english = false;
    bool traditional = false;
};
// The plain set has `lettered` false and so is planned for every product.
constexpr Variant kVariants[] = {
    {"assets"}, {"assets-english", true, true, false}, {"assets-traditional", true, false, true}};

class Planner {
public:
    explicit Planner(const IconSet& icons) : mIcons(icons) {}

    void add(const Entry& entry) {
        switch (entry.kind) {
            case Kind::picture: return addPicture(entry);
            case Kind::skeleton: return mSkeletons.push_back(&entry);
            case Kind::font:
                // The maker runs long after planning, so it adds the entry's place to a mistake
                // itself.
                return addProduct("fonts/1x", {&entry}, [&entry](const Materials& materials) {
                    return reportAt(entry.place, [&] { return makeBitmapFont(entry, materials); });
                });
            case Kind::particles:
                return addProduct(kTextures, {&entry}, [&entry](const Materials&) {
                    return Files{{entry.name + ".xml", reportAt(entry.place, [&] { return makeParticles(entry); })}};
                });
            case Kind::sound:
                return addProduct(entry.destination == "embedded" ? kEmbedded : "audio", {&entry},
                                  [&entry](const Materials&) {
                                      return Files{{entry.name + ".mp3", synthesize(entry)}};
                                  });
        }
    }

    std::vector<Product> finish() {
        // Must follow every `add`, since it looks up the frames of the effect atlas.
        addSkeletons();
        // A key such as textures/1x/words_menu is split again here: the parent is the folder, the
        // last part the atlas name. The map keeps the atlases in the order of their paths.
        for (const auto& [path, frames] : mAtlases) {
            addProduct(
                path.parent_path(), frames,
                [name = path.filename().string(), frames](const Materials& materials) {
                    return makeAtlas(name, frames, materials);
                },
                path.string());
        }
        // Without sources nothing counts as lettered, so only the plain set gets this file.
        addProduct("packs/font", {}, [](const Materials&) { return Files{{"font.xml", makeFontList()}}; });
        // The atlases take longest, and so start first.
        std::ranges::reverse(mProducts);
        return std::move(mProducts);
    }

private:
    using Maker = std::function<Files(const Materials&)>;

    void addPicture(const Entry& entry) {
        const std::string& where = entry.destination;
        if (where == "effects") return mAtlases[kEmbedded / kEffectAtlas].push_back(&entry);
        if (where == "loading") return mAtlases[kEmbedded / kLoadingAtlas].push_back(&entry);
        if (where == "atlas") {
            // Lettering has pages of its own, which keeps the English overlay small.
            return mAtlases[kTextures / ((entry.hasEnglish() ? "words_" : "atlas_") + entry.feature)].push_back(&entry);
        }
        // Any other destination is taken for a pack: its first five characters are dropped, so
        // "pack title" leads to packs/title.
        const fs::path folder = where == "embedded"   ? kEmbedded
                                : where == "textures" ? kTextures
                                                      : fs::path("packs") / where.substr(kPackPrefix.size());
        addProduct(folder, {&entry}, [&entry](const Materials& materials) {
            return Files{{entry.name + ".png", paintPicture(entry, materials).toPng()}};
        });
    }

    void addSkeletons() {
        const auto images = mAtlases.find(kEmbedded / kEffectAtlas);
        const Entries frames = images == mAtlases.end() ? Entries{} : images->second;
        // The frames count as sources besides the skeletons, so that a change to an effect picture
        // also changes the fingerprint of the skeleton file.
        Entries sources = mSkeletons;
        sources.insert(sources.end(), frames.begin(), frames.end());
        addProduct(kEmbedded, sources, [skeletons = mSkeletons, frames](const Materials&) {
            return Files{{kEffectAtlas + "_skeleton.xml", makeSkeletons(skeletons, frames)}};
        });
    }

    // Plans the same files once for each variant that applies. A single source with English
    // lettering is enough for the overlays, and an atlas is then made there with all its frames,
    // not just the lettered ones.
    void addProduct(const fs::path& folder, const Entries& sources, const Maker& make, const std::string& name = {}) {
        // The name starts the chain because atlases share a folder, and the sources follow in
        // their order, so reordering them changes the result too.
        uint64_t fingerprint = hashOf(name);
        for (const Entry* entry : sources) fingerprint = hashOf(std::to_string(entry->fingerprint()), fingerprint);
        const bool lettered = std::ranges::any_of(sources, &Entry::hasEnglish);
        for (const Variant& variant : kVariants) {
            if (variant.lettered && !lettered) continue;
            const fs::path path = variant.root / folder;
            const Materials materials{.icons = mIcons, .english = variant.english, .traditional = variant.traditional};
            // The path enters the hash last, which keeps the variants of one product apart. `make`
            // is copied, since the parameter is gone by the time the product is made.
            mProducts.push_back(
                {path, hashOf(path.string(), fingerprint), [make, materials] { return make(materials); }});
        }
    }

    const IconSet& mIcons;
    std::vector<Product> mProducts;
    std::map<fs::path, Entries> mAtlases;
    Entries mSkeletons;
};

}  // namespace

std::vector<Product> planProducts(const std::vector<Entry>& entries, const IconSet& icons) {
    Planner planner(icons);
    for (const Entry& entry : entries) planner.add(entry);
    return planner.finish();
}

}  // namespace art

#include "app/asset_loading.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "core/files.h"
#include "core/strings.h"
#include "core/xml.h"
#include "game/global/embedded_files.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "platform/assets/asset_store.h"

namespace AssetLoading {

namespace {

/// What the art's pages for the login screen are named with.
constexpr std::string_view kLoginPages = "_login";

std::string atScale(std::string_view pattern) {
    return replaceAll(pattern, "{0}", concat(GlobalStaticConst::$scaleFactor));
}

/// An edition's expansion folder comes before what is packed with the app.
void chooseRoots() {
    const std::filesystem::path edition =
        std::filesystem::path(MainConfig::$appAssetsDir) / MainConfig::$appAssetsDirString;
    AssetStore::shared().setRoots({edition, Files::shareFolder()});
}

/// The set of lettered pictures in the language of the texts, which replace those of the same names.
std::string_view letteringRoot() {
    if (MainConfig::$isEnglish) return "assets-english";
    if (MainConfig::$gameLanguage == GlobalConfig::LANGUAGE_TYPE_TW) return "assets-traditional";
    return {};
}

std::string letteringTwin(const std::string& path) {
    const std::string_view root = letteringRoot();
    if (root.empty()) return "";
    const std::string twin = concat(root, path.substr(path.find('/')));
    return AssetStore::shared().locate(twin).empty() ? "" : twin;
}

void enqueue(const std::string& folder) {
    AssetStore::shared().enqueue(folder);
    if (const std::string twin = letteringTwin(folder); !twin.empty()) AssetStore::shared().enqueue(twin);
}

/// The files of the folder and of its lettered twin, the login screen's pages first: they are then decoded while the
/// rest loads, and the login screen is shown as soon as all of it is in. A twin's file still comes after the file
/// that it replaces.
void enqueueLoginFirst(const std::string& folder) {
    std::vector<std::string> files;
    for (const std::string& root : {folder, letteringTwin(folder)}) {
        const std::filesystem::path found = root.empty() ? "" : AssetStore::shared().locate(root);
        if (found.empty()) continue;
        std::ranges::move(Files::list(found.string()), std::back_inserter(files));
    }
    std::ranges::stable_partition(files,
                                  [](const std::string& file) { return Files::stem(file).ends_with(kLoginPages); });
    for (const std::string& file : files) AssetStore::shared().enqueue(file);
}

/// The effects' skeletons are the largest of the app's own files to parse, and the logos show none.
bool isSkeleton(const std::string& file) {
    return file.ends_with("_skeleton.xml");
}

void loadEmbeddedWhere(const std::function<bool(const std::string& file)>& takes) {
    const std::string folder = "assets/embedded";
    chooseRoots();
    AssetStore::shared().load(folder, takes);
    if (const std::string twin = letteringTwin(folder); !twin.empty()) AssetStore::shared().load(twin, takes);
}

}  // namespace

void loadEmbedded() {
    loadEmbeddedWhere([](const std::string& file) { return !isSkeleton(file); });
}

void loadEmbeddedSkeletons() {
    loadEmbeddedWhere(isSkeleton);
}

std::vector<std::string> loadPacks() {
    chooseRoots();
    std::vector<std::string> failed;
    const XmlNode list = XmlNode::parse(EmbeddedFiles::loader_list);
    for (const XmlNode* entry : list.childrenNamed("loader")) {
        const bool isPicture = entry->attribute("type") == GlobalStaticConst::INIT_CONFIG_XML_TYPE_BITMAP;
        if (isPicture && entry->number("id") != GlobalStaticConst::$scaleFactor) continue;

        const std::string source = entry->attribute("src");
        if (const std::string twin = letteringTwin(source); !twin.empty()) AssetStore::shared().addPack(twin);
        if (!(isPicture ? AssetStore::shared().load(source) : AssetStore::shared().addPack(source)))
            failed.push_back(source);
    }
    return failed;
}

void loadTextures(const Owner* owner, std::function<void(double)> progress,
                  std::function<void(const std::vector<std::string>&)> done) {
    enqueueLoginFirst(atScale(GlobalStaticConst::PATH_ASSETS_TEXTURES));
    AssetStore::shared().loadQueue(owner, std::move(progress), std::move(done));
}

void loadFonts(const Owner* owner, std::function<void()> done) {
    enqueue(atScale(GlobalStaticConst::PATH_ASSETS_FONTS));
    AssetStore::shared().loadQueue(
        owner, [](double) {}, [done = std::move(done)](const auto&) { done(); });
}

}  // namespace AssetLoading

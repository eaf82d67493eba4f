/*
 * Keeps the registered screens in one table by id, next to a second table that gives the source
 * folder of each registration. A ScreenTable enters its screens when it is constructed and takes
 * the same ones out when it is destroyed. The methods of Screen each set one property and return
 * the screen, so that a registration can be written as a chain. The tables store ids as views, so
 * the text behind an id must outlive its entry.
 */
#include "game/ui/screen_table.h"

#include <map>

#include "core/log.h"
#include "core/strings.h"
#include "game/ui/router.h"
#include "platform/assets/asset_store.h"

namespace {

std::map<std::string_view, Screen>& screens() {
    // Made on first use, so ScreenTable objects with static storage can register in whatever order
    // their source files are initialised.
    static std::map<std::string_view, Screen> table;
    return table;
}

std::map<std::string_view, std::string_view>& features() {
    static std::map<std::string_view, std::string_view> table;
    return table;
}

/// The folder of a source file under src/screens, or else under src/, whether the compiler was given the file's path
/// whole or from the build's folder.
std::string_view featureFolder(std::string_view file) {
    // "src/screens/shop/vip/a.cpp" gives "shop/vip", and "/work/src/game/ui/b.cpp" gives
    // "game/ui". A file directly in src/ or src/screens/ gives nothing, as does a path without
    // src/. If src/ occurs more than once in a whole path, the last one counts.
    constexpr std::string_view kSource = "src/", kScreens = "screens/";
    if (!file.starts_with(kSource)) {
        const std::size_t at = file.rfind(concat('/', kSource));
        if (at == std::string_view::npos) return {};
        file.remove_prefix(at + 1);
    }
    file.remove_prefix(kSource.size());
    if (file.starts_with(kScreens)) file.remove_prefix(kScreens.size());
    const std::size_t end = file.rfind('/');
    return end == std::string_view::npos ? std::string_view{} : file.substr(0, end);
}

}  // namespace

Screen& Screen::updatedBy(std::string_view event) {
    // Captures a copy of the id and not this, because the table stores a copy of the screen. The
    // panel is looked up when the event arrives, as it may have been closed or replaced by then.
    return subscribes(event, [id = id] {
        if (PanelBase* panel = openPanel(id); panel && panel->isOnStage()) panel->update();
    });
}

Screen& Screen::subscribes(std::string_view event, Step action) {
    subscriptions.push_back({event, std::move(action)});
    return *this;
}

Screen& Screen::sharingSlotWith(std::string_view otherId) {
    // The router releases by slot, so opening one of the sharing screens disposes of the other's
    // panel.
    slot = otherId;
    return *this;
}

Screen& Screen::unless(std::function<bool()> condition) {
    refused = std::move(condition);
    return *this;
}

Screen& Screen::beforePlacing(Step step) {
    before = std::move(step);
    return *this;
}

Screen& Screen::afterPlacing(Step step) {
    after = std::move(step);
    return *this;
}

Screen& Screen::showingFirst(std::function<std::vector<std::string>()> pictures) {
    picturesShownFirst = std::move(pictures);
    return *this;
}

void Screen::reportWrongData(const std::type_info& given, const std::type_info& wanted) {
    Log::fault("A screen that is built with ", wanted.name(), " was requested with ", given.name());
}

ScreenTable::ScreenTable(std::initializer_list<Screen> added, std::source_location where) {
    const std::string_view feature = featureFolder(where.file_name());
    for (const Screen& screen : added) {
        // emplace keeps the first entry for an id. Only ids that really went in are noted in mIds;
        // otherwise the destructor of a duplicate would erase the first owner's screen.
        if (screens().emplace(screen.id, screen).second) {
            mIds.push_back(screen.id);
            if (!feature.empty()) features().emplace(screen.id, feature);
        } else {
            Log::fault("Screen ", screen.id, " is registered twice");
        }
    }
}

ScreenTable::~ScreenTable() {
    for (const std::string_view id : mIds) {
        screens().erase(id);
        features().erase(id);
    }
}

namespace {

const Screen* findRegistered(std::string_view id, bool isBar) {
    const auto found = screens().find(id);
    // Bars share the table with the other screens. An id of the wrong kind counts as not found, so
    // the router cannot open a bar as a screen.
    if (found == screens().end() || (found->second.place == Screen::Place::bar) != isBar) return nullptr;
    return &found->second;
}

}  // namespace

const Screen* ScreenTable::find(std::string_view id) {
    return findRegistered(id, false);
}

const Screen* ScreenTable::findBar(std::string_view id) {
    return findRegistered(id, true);
}

std::vector<std::string_view> ScreenTable::ids() {
    std::vector<std::string_view> ids;
    for (const auto& [id, screen] : screens()) {
        if (screen.place != Screen::Place::bar) ids.push_back(id);
    }
    return ids;
}

std::string_view ScreenTable::featureOf(std::string_view id) {
    const auto found = features().find(id);
    return found == features().end() ? std::string_view{} : found->second;
}

std::vector<Texture> ScreenTable::decodeAhead(std::string_view id) {
    std::vector<Texture> asked;
    const Screen* screen = find(id);
    // Unknown ids, bars and screens that name no first pictures all give an empty list.
    if (!screen || !screen->picturesShownFirst) return asked;
    // Asking the store for a picture to be shown starts its decoding.
    for (const std::string& name : screen->picturesShownFirst()) asked.push_back(AssetStore::shared().texture(name));
    return asked;
}

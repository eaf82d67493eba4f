#include "game/ui/screen_table.h"

#include <map>

#include "core/log.h"
#include "game/ui/router.h"
#include "platform/assets/asset_store.h"

namespace {

std::map<std::string_view, Screen>& screens() {
    static std::map<std::string_view, Screen> table;
    return table;
}

}  // namespace

Screen& Screen::updatedBy(std::string_view event) {
    return subscribes(event, [id = id] {
        if (PanelBase* panel = openPanel(id); panel && panel->isOnStage()) panel->update();
    });
}

Screen& Screen::subscribes(std::string_view event, Step action) {
    subscriptions.push_back({event, std::move(action)});
    return *this;
}

Screen& Screen::sharingSlotWith(std::string_view otherId) {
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

ScreenTable::ScreenTable(std::initializer_list<Screen> added) {
    for (const Screen& screen : added) {
        if (screens().emplace(screen.id, screen).second) {
            mIds.push_back(screen.id);
        } else {
            Log::fault("Screen ", screen.id, " is registered twice");
        }
    }
}

ScreenTable::~ScreenTable() {
    for (const std::string_view id : mIds) screens().erase(id);
}

namespace {

const Screen* findRegistered(std::string_view id, bool isBar) {
    const auto found = screens().find(id);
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

std::vector<Texture> ScreenTable::decodeAhead(std::string_view id) {
    std::vector<Texture> asked;
    const Screen* screen = find(id);
    if (!screen || !screen->picturesShownFirst) return asked;
    // Asking the store for a picture to be shown starts its decoding.
    for (const std::string& name : screen->picturesShownFirst()) asked.push_back(AssetStore::shared().texture(name));
    return asked;
}

#include "screens/activities/activity_tabs.h"

#include <map>

#include "core/log.h"
#include "game/global/logout.h"

namespace {

std::map<std::string_view, ActivityTab>& tabs() {
    static std::map<std::string_view, ActivityTab> table;
    return table;
}

}  // namespace

ActivityTabTable::ActivityTabTable(std::initializer_list<ActivityTab> added) {
    for (const ActivityTab& tab : added) {
        if (tabs().emplace(tab.id, tab).second) {
            mIds.push_back(tab.id);
        } else {
            Log::fault("Activity tab ", tab.id, " is registered twice");
        }
    }
}

ActivityTabTable::~ActivityTabTable() {
    for (std::string_view id : mIds) tabs().erase(id);
}

const ActivityTab* ActivityTabTable::find(std::string_view id) {
    const auto found = tabs().find(id);
    return found == tabs().end() ? nullptr : &found->second;
}

namespace ActivityTabs {

std::string requested = perPlayer(requested);

}  // namespace ActivityTabs

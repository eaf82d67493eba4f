/*
 * Keeps one table of tab panels for the whole program, keyed by tab id. Registration objects add
 * their entries when they are built and take them out when they are destroyed, and the static
 * lookups read the same table.
 */
#include "screens/activities/activity_tabs.h"

#include <algorithm>
#include <map>

#include "core/log.h"
#include "game/global/logout.h"
#include "screens/activities/activity_hub.h"

namespace {

// The table is created at its first use, so registrations at file scope may run in any order
// across source files.
std::map<std::string_view, ActivityTab>& tabs() {
    static std::map<std::string_view, ActivityTab> table;
    return table;
}

}  // namespace

ActivityTabTable::ActivityTabTable(std::initializer_list<ActivityTab> added) {
    for (const ActivityTab& tab : added) {
        // The first registration of an id wins. A rejected id stays out of mIds, so that
        // destroying the second table does not remove the first one's entry.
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

// The pointer leads into the table and holds until the registration that added the tab is
// destroyed.
const ActivityTab* ActivityTabTable::find(std::string_view id) {
    const auto found = tabs().find(id);
    return found == tabs().end() ? nullptr : &found->second;
}

std::vector<std::string_view> ActivityTabTable::ids() {
    std::vector<std::string_view> ids;
    for (const auto& [id, tab] : tabs()) ids.push_back(id);
    return ids;
}

namespace ActivityTabs {

std::string requested = perPlayer(requested);

double panelTop(std::string_view id) {
    using namespace ActivityHub;
    constexpr std::string_view kWholeArea[] = {ACTIVITY_FUN_ID_GAMBLE, ACTIVITY_FUN_ID_ROULETTE, ACTIVITY_FUN_ID_FUND,
                                               ACTIVITY_FUN_ID_MORPH, ACTIVITY_FUN_ID_SPEND_RANK};
    // "morph" gives 0, "rank_lv" gives 140.
    return std::ranges::find(kWholeArea, id) != std::end(kWholeArea) ? 0 : kStripHeight;
}

}  // namespace ActivityTabs

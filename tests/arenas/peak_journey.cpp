#include "arenas/peak_journey.h"

#include <algorithm>
#include <cmath>

#include "game/global/config_tables.h"
#include "game/global/heroes.h"
#include "game/module/avatar.h"
#include "game/ui/screen_table.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "screens/arenas/peak/panel_pvp15.h"

namespace {

const ScreenTable kHost{Screen::centre<PanelPVP15>(PeakJourney::kTab)};

}  // namespace

std::vector<std::string> PeakJourney::squadHeroes() const {
    std::vector<std::pair<int, std::string>> heroes;
    for (const auto& [key, hero] : player()["avatars"].members()) {
        if (GlobalFunction::checkSearchTypeByType(key, 1)) heroes.emplace_back(Avatar(key, hero).getLeadership(), key);
    }
    std::ranges::sort(heroes);
    std::vector<std::string> keys;
    for (const auto& [leadership, key] : heroes) keys.push_back(key);
    return keys;
}

double PeakJourney::closingSecond() const {
    const Rules::PeakSchedule schedule(GlobalData::tables());
    const double now = SendAndSelect::$systemTimer_nowSecond;
    return now + schedule.secondsUntilClosed(now);
}

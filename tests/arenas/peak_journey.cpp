/*
 * Gives the peak's tab a centre screen of its own, registered by a static object before any test
 * runs.
 */
#include "arenas/peak_journey.h"

#include "game/global/config_tables.h"
#include "game/ui/screen_table.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "screens/arenas/peak/panel_pvp15.h"

namespace {

const ScreenTable kHost{Screen::centre<PanelPVP15>(PeakJourney::kTab)};

}  // namespace

// With 100 seconds left at second 5000, the result is 5100.
double PeakJourney::closingSecond() const {
    const Rules::PeakSchedule schedule(GlobalData::tables());
    const double now = SendAndSelect::$systemTimer_nowSecond;
    return now + schedule.secondsUntilClosed(now);
}

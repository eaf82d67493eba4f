/*
 * Holds the settings that can change at run time, and the clock offset.
 */
#include "game/global/global_config.h"

#include "core/clock.h"

namespace GlobalConfig {

namespace {
constexpr char kDefaultFont[] = "Microsoft YaHei Bold";
}

std::string FONT_0 = kDefaultFont;
std::string FONT_1 = kDefaultFont;
std::string ppw_timer;

double HOURS_8_MS() {
    // Static, so a later change of time zone goes unnoticed. At UTC+8 this is -28800000.
    static const double offset = -Clock::localOffsetMs(Clock::wallMs());
    return offset;
}

}  // namespace GlobalConfig

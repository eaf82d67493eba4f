#include "game/ui/planned_screens.h"

#include <algorithm>

#include "game/global/screen_ids.h"

using namespace GlobalConstUIName;

namespace {

// clang-format off
constexpr std::string_view kPlanned[] = {
    // Elite tournament
    CENTER_PVP_ELITEBET,
    // Guild economy and war
    PANEL_GUILD_RANKLIST, PANEL_GUILDFIGHT_SCHEDULE, PANEL_GUILD_INSPIRE, PANEL_GUILD_ADD, PANEL_GUILD_HEARTEN_RECORD,
    PANEL_REWARD_PREVIEW, PANEL_GVG_PRIZES, PANEL_GUILD_ATHER, PANEL_LOOK_LOGBUCH, PANEL_GVG_SCORE,
    PANEL_LOOK_GUILD_RANKLIST, PANEL_BOSS_ALL_FIGHT, PANEL_MEMBER_WORSHIP, PANEL_GUILD_WORSHIP, PANEL_WORSHIP_AWARD,
    PANEL_BOSS_GIFT, PANEL_GUILD_USUAL_TRADE, PANEL_GUILD_SENIOR_TRADE, PANEL_GUILD_UPGRADE_INFO,
    PANEL_GUILD_RESEARCH_SKILL, PANEL_GUILD_STUDY_SKILL, PANEL_GUILD_SKILL_UP, PANEL_GUILD_SKILL_REPLACE,
    PANEL_GUILD_REPLACE_SELECT, PANEL_GUILD_SKILL_MESSAGE,
    // Shop, VIP and hero draws
    CENTER_CASINO_VIP,
    PANEL_INTERGRAL_EXCHANGE,
    // Activity hub and events
    CENTER_ACTIVITY, CENTER_ACTIVITY_RANK_LIST, "morph_select", "morph_up", PANEL_ACTIVITY_TIMED_CHARTS,
    PANEL_ACTIVITY_FREE_EXTRACTION, PANEL_ACTIVITY_TIME_AVATAR_EXTRACT, PANEL_TIMEPAYINFO,
    // Wild area
    "expedition_select", CENTER_ACTIVITY_EXPEDITIONAWARD, EXPLORATION_SELECT, EXPLORATION_SELECT_GAME,
    EXPLORATION_SELECT_SURE, EXPLORATION_MYTEAM, PANEL_EVERYDAYSIGN,
};
// clang-format on

}  // namespace

std::span<const std::string_view> plannedScreens() {
    return kPlanned;
}

bool isPlannedScreen(std::string_view id) {
    return std::ranges::count(kPlanned, id) > 0;
}

#include "game/ui/planned_screens.h"

#include <algorithm>

#include "game/global/screen_ids.h"

using namespace GlobalConstUIName;

namespace {

// clang-format off
constexpr std::string_view kPlanned[] = {
    // Guild economy and war
    PANEL_GUILD_ATHER,
    PANEL_BOSS_ALL_FIGHT, PANEL_MEMBER_WORSHIP, PANEL_GUILD_WORSHIP, PANEL_WORSHIP_AWARD,
    PANEL_BOSS_GIFT, PANEL_GUILD_USUAL_TRADE, PANEL_GUILD_SENIOR_TRADE, PANEL_GUILD_UPGRADE_INFO,
    PANEL_GUILD_RESEARCH_SKILL, PANEL_GUILD_STUDY_SKILL, PANEL_GUILD_SKILL_UP, PANEL_GUILD_SKILL_REPLACE,
    PANEL_GUILD_REPLACE_SELECT, PANEL_GUILD_SKILL_MESSAGE,
    // Shop, VIP and hero draws
    CENTER_CASINO_VIP,
    PANEL_INTERGRAL_EXCHANGE,
    // Activity hub and events
    CENTER_ACTIVITY, CENTER_ACTIVITY_RANK_LIST, "morph_select", "morph_up", PANEL_ACTIVITY_AWARD_INFO,
    PANEL_ACTIVITY_RANK_LIST, PANEL_ACTIVITY_GROUPON_BUY, PANEL_ACTIVITY_FREE_EXTRACTION,
    PANEL_WELFAREINFO, CENTER_SPEND_RANK_INFO,
    CENTER_SPEND_RANK_LIST,
};
// clang-format on

}  // namespace

std::span<const std::string_view> plannedScreens() {
    return kPlanned;
}

bool isPlannedScreen(std::string_view id) {
    return std::ranges::count(kPlanned, id) > 0;
}

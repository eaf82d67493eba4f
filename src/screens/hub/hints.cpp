#include "screens/hub/hints.h"

#include "game/global/config_tables.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "net/server_clock.h"
#include "screens/hub/locks.h"
#include "screens/hub/time_windows.h"

namespace {

/// A place on the design screen, and the hundredths of a taller stage's extra height by which it moves down.
struct Hand {
    double x, y, share;
};

constexpr std::string_view kArenaHint = "5";
constexpr std::string_view kGuildWarHint = "10";

constexpr Hand kCampaignButton{159, 895, 100};
constexpr Hand kGuildButton{60, 776, 100};
constexpr std::pair<std::string_view, Hand> kHands[] = {
    {"1", kCampaignButton},         // the campaign
    {"2", kCampaignButton},         // the hard campaign
    {"3", {64, 171, 0}},            // dressing the leader
    {"4", {529, 583, 40}},          // rising equipment
    {kArenaHint, {267, 895, 100}},  // the arena
    {"6", {535, 588, 40}},          // washing equipment
    {"7", kCampaignButton},         // the activity battles
};

const Hand* dueHand() {
    const Value warTiming = GlobalData::$mGuild_simple["the_guild_pvp"]["time"];
    const std::string type = guide().checkGuideType();
    if (guide().checkGuildFight() == kGuildWarHint &&
        TimeWindows::isGuildWarSignUp(warTiming, SendAndSelect::serverNowMs())) {
        return &kGuildButton;
    }
    if (type == kArenaHint && Locks::teamSize() < Locks::kArenaTeamSize) return nullptr;
    for (const auto& [hint, hand] : kHands) {
        if (hint == type) return &hand;
    }
    return nullptr;
}

}  // namespace

void showHubHint() {
    if (const Hand* hand = dueHand()) overlay().addArrowhead(hand->x, hand->y, hand->share);
}

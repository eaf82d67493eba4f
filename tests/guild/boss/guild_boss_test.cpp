// A journey to the guild boss: attacks, the cool-down cleared for coin, a kill and its tinted successor.

#include <cmath>
#include <map>

#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/progress_bars.h"
#include "guild/economy/economy_journey.h"
#include "platform/audio/audio.h"
#include "platform/scene/container.h"
#include "rules/guild_economy.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using namespace GuildEconomyJourney;

namespace {

Value bossNow(Journey& game) {
    return game.server().call("user.get_associationboss")["data"];
}

double barRatio(std::string_view name) {
    const auto found = SceneSearch::findAll(name);
    const auto* bar = found.empty() ? nullptr : dynamic_cast<const display::ProgressBar*>(found.front());
    return bar ? bar->ratio() : -1;
}

void openBossFight(Journey& game) {
    joinAndOpen(game);
    game.tap("tabBar/tab2");
    game.tap("allfight");
    // The boss rises from the water first.
    game.wait(2.5);
}

/// Others of the guild strike until one more blow of the player's kills the boss.
void weakenTheBoss(Journey& game, double blow) {
    const Value members = game.server().call("user.association_is")["data"]["member_list"];
    for (const Value& member : members.elements()) {
        const double left = bossNow(game)["boss"]["current_hp"].number();
        if (left <= blow) return;
        if (member["uid"].text() == game.player()["uid"].text()) continue;
        // Someone's blow that would end the boss is left for the player to strike.
        game.server().act("strike_the_guild_boss", member["uid"].text());
    }
}

TEST(GuildBoss, AMemberAttacksClearsTheCooldownKillsTheBossAndMeetsATintedSuccessor) {
    Journey game{Player::veteran, inTheBossWindow()};
    openBossFight(game);
    ASSERT_TRUE(game.shows("guild_boss_view"));
    EXPECT_EQ(barRatio("boss_hp_lower"), 1);
    EXPECT_EQ(barRatio("boss_hp_upper"), 1);
    const int kills = bossNow(game)["boss"]["kill_num"].integer();
    EXPECT_TRUE(game.shows(concat("boss_tint_", kills % 5)));

    game.tap("boss_attack");
    game.wait(5);
    const Value after = bossNow(game);
    EXPECT_EQ(after["attack_log"]["attack_num"], 1);
    EXPECT_EQ($userGuild["bossData"]["data"]["boss"]["current_hp"], after["boss"]["current_hp"]);
    EXPECT_EQ(game.textOf("boss_attack"), getLanguageStr(97917));

    // In the cool-down a press offers to clear it for coin.
    game.tap("boss_attack");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97841, 10))));
    game.tap("@20021");
    game.settle();
    EXPECT_EQ(game.textOf("boss_attack"), getLanguageStr(97906));
    expectSameRecord(game, {"coin", "vip_exp", "vip_lv"});

    const double blow = $userGuild["bossData"]["data"]["attack_hp"].number();
    weakenTheBoss(game, blow * 0.85);
    const Value weakened = bossNow(game);
    ASSERT_LE(weakened["boss"]["current_hp"].number(), blow * 0.85);
    game.tap("boss_attack");
    game.settle();
    const Value killed = bossNow(game);
    EXPECT_EQ(killed["boss"]["kill_num"].integer(), weakened["boss"]["kill_num"].integer() + 1);
    // The death, and the next boss in the tint of the new count, with its bars practically full.
    game.wait(7);
    EXPECT_TRUE(game.shows(concat("boss_tint_", killed["boss"]["kill_num"].integer() % 5)));
    EXPECT_GT(barRatio("boss_hp_upper"), 0.99);
    expectSameRecord(game, {"coin"});
    // The damage ranking counts the same blows, the others' among them.
    const Value ranks = game.server().call("user.get_association_boss_ranks")["data"];
    EXPECT_EQ(ranks["kill_num"], killed["boss"]["kill_num"]);
    int struck = 0;
    for (const Value& rank : ranks["ranks"].elements()) {
        if (rank["uid"].text() == game.player()["uid"].text()) {
            EXPECT_EQ(rank["attack_hp"], killed["attack_log"]["attack_hp"]);
        }
        if (rank["attack_hp"].number() > 0) ++struck;
    }
    EXPECT_GT(struck, 1);

    game.tap("boss_close");
    game.tap("rewardpreview");
    EXPECT_TRUE(game.shows("boss_rewards"));
    EXPECT_TRUE(game.shows(getLanguageStr(97910, "11-20")));
    EXPECT_EQ(Shake::recordDrift(game), "");
}

/// The part of an object that its clipping ancestors let show, on the stage.
Rect visiblePart(const DisplayObject& object) {
    Rect shown = object.boundsIn(nullptr);
    for (const DisplayObject* up = object.parent(); up; up = up->parent()) {
        const auto* container = dynamic_cast<const Container*>(up);
        if (!container || !container->clipRect()) continue;
        const Rect clip = *container->clipRect();
        const Point a = up->localToGlobal({clip.x, clip.y});
        const Point b = up->localToGlobal({clip.right(), clip.bottom()});
        shown = shown.intersected({a.x, a.y, b.x - a.x, b.y - a.y});
    }
    return shown;
}

TEST(GuildBoss, NothingOfTheBossShowsBelowTheFootOfTheWater) {
    Journey game{Player::veteran, inTheBossWindow()};
    openBossFight(game);
    const double waterFoot = game.find("boss_water")->boundsIn(nullptr).bottom();
    const auto expectUnderTheSea = [&](const char* when) {
        EXPECT_LE(visiblePart(*game.find("boss_body")).bottom(), waterFoot + 0.5) << when;
    };
    expectUnderTheSea("at rest");
    game.tap("boss_attack");
    game.wait(2);
    expectUnderTheSea("as he strikes back");
}

// A tall stage lowers only the counters: the picture with the bars on its sky stays under the top bar, clear of it
// and of the bars, and the counters stay clear of the button and inside the stage.
TEST(GuildBoss, ATallStageLowersTheCountersByHalfWhatItAddsAndKeepsThePicture) {
    std::map<int, Rect> buttons, counters;
    for (const int height : {960, 1136}) {
        Journey::Options options = inTheBossWindow();
        options.height = height;
        Journey game{Player::veteran, options};
        openBossFight(game);
        const auto at = [&](const char* name) { return game.find(name)->boundsIn(nullptr); };
        buttons[height] = at("boss_attack");
        counters[height] = at("boss_kills");
        EXPECT_GE(at("guild_boss_view").y, at("top_main").bottom()) << height;
        EXPECT_LT(at("boss_hp_upper").bottom(), at("boss_tint_0").y) << height;
        EXPECT_LT(buttons[height].bottom(), counters[height].y) << height;
        EXPECT_LE(at("boss_free").bottom(), height);
    }
    EXPECT_EQ(buttons[1136].y, buttons[960].y);
    EXPECT_EQ(counters[1136].y, counters[960].y + 88);
}

}  // namespace

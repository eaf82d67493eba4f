// Journeys of the guild economy: worshipping the guild and its members, and a leader's trades and research.

#include <cmath>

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
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/progress_bars.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "guild/economy/economy_journey.h"
#include "platform/audio/audio.h"
#include "platform/scene/container.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"
#include "rules/guild_economy.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using namespace GuildEconomyJourney;

namespace {

TEST(GuildWorship, AMemberWorshipsUntilTheButtonsGreyThenAHigherMemberAndCollectsWorshipGold) {
    Journey game{Player::veteran, {.record = withoutEnergy()}};
    joinAndOpen(game);
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    // Gold buys the first worship and coin the second, which is the last of the day.
    for (const char* tier : {"worship_tier_0", "worship_tier_1"}) {
        game.tap(tier);
        game.tap("@20021");
        closeCard(game);
    }
    EXPECT_EQ(game.server().calls("user.guild_worship").size(), 2u);
    EXPECT_EQ(std::ranges::count(game.texts(), Tools::clearString(getLanguageStr(97810, 0, 2))), 1);
    game.tap("worship_tier_2");
    EXPECT_TRUE(game.shows("@97801"));
    closeMessage(game);
    EXPECT_EQ(game.server().calls("user.guild_worship").size(), 2u);
    expectSameRecord(game, {"gold", "coin", "vip_exp"}, {"association_gold"});
    EXPECT_EQ(game.player()["attrs"]["association_gold"], 50);
    game.closeTopScreen();
    // The altar, which stayed open, has its guild worship greyed by the same reply.
    game.tap("altar_guild_worship");
    EXPECT_TRUE(game.shows("@97801"));
    closeMessage(game);
    game.closeTopScreen();

    // A member above the player, for energy.
    game.tap("member_list/member_action");
    ASSERT_TRUE(game.shows("worshipped_name"));
    game.tap("member_worship_tier_0");
    closeCard(game);
    expectSameRecord(game, {"energy"}, {"energy_extra"});
    game.tap("member_worship_tier_1");
    EXPECT_TRUE(game.shows("@97938"));
    closeMessage(game);
    EXPECT_EQ(game.server().calls("user.member_worship").size(), 1u);
    game.closeTopScreen();

    // Someone below the player worships the player, which leaves gold to collect at the altar.
    const Value members = game.server().call("user.association_is")["data"]["member_list"];
    std::string worshipper;
    for (const Value& member : members.elements()) {
        if (member["uid"].text() != game.player()["uid"].text()) worshipper = member["uid"].text();
    }
    ASSERT_FALSE(worshipper.empty());
    Value lower = withoutEnergy();
    lower.set("lv", 1);
    game.server().editPlayer(lower, worshipper);
    game.server().act("worship_a_member", worshipper);
    game.tap("btn_name_guild_ather");
    game.tap("altar_member_worship");
    EXPECT_NE(game.textOf("worship_gold"), getLanguageStr(97811) + "0");
    const double before = game.player()["gold"].number();
    game.tap("collect_worship_gold");
    closeCard(game);
    EXPECT_EQ(game.player()["gold"].number(), before + 500);
    expectSameRecord(game, {"gold", "lv"});
    game.tap("collect_worship_gold");
    EXPECT_TRUE(game.shows("@97824"));
    EXPECT_EQ(Shake::recordDrift(game), "");
}

/// A worship that raises the guild says so first, and its card follows.
TEST(GuildWorship, AWorshipThatRaisesTheGuildSaysSoBeforeItsCard) {
    Journey game{Player::veteran};
    game.server().call("user.add_association", Json::parse(R"({"name": "Ledger", "icon": 1, "flag": 0})"));
    // Half of the second level's vitality; the coin worship in the client brings the other half.
    game.server().call("user.guild_worship", Json::parse(R"({"type": 2})"));
    game.restartClient();
    game.finishLoading();
    game.logInAgain();
    game.tap("center_guild");
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97806, 1000)))) << "the way to the second level";
    game.tap("worship_tier_2");
    game.tap("@20021");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97919, 2))));
    EXPECT_FALSE(JourneySteps::showsAwardCard(game));
    closeMessage(game);
    game.wait(1);
    EXPECT_TRUE(JourneySteps::showsAwardCard(game));
    closeCard(game);
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97804, 2))));
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97806, 4000)))) << "the way on to the third";
    expectSameRecord(game, {"gold", "coin", "vip_exp"}, {"association_gold"});
}

// A worship that the player cannot pay for is not asked: too little gold is said, and too little coin offers the
// top-up.
TEST(GuildWorship, AWorshipBeyondThePlayersMoneyIsRefusedBeforeItIsAskedAndSendsNothing) {
    struct Case {
        const char* tier;
        const char* money;
        const char* operation;
    };
    for (const Case& c :
         {Case{"worship_tier_0", "gold", "user.guild_worship"}, Case{"worship_tier_1", "coin", "user.guild_worship"},
          Case{"member_worship_tier_1", "gold", "user.member_worship"},
          Case{"member_worship_tier_2", "coin", "user.member_worship"}}) {
        SCOPED_TRACE(c.tier);
        Value record = withoutEnergy();
        record.set(c.money, 0);
        Journey game{Player::veteran, {.record = record}};
        joinAndOpen(game);
        if (std::string_view(c.operation) == "user.member_worship") {
            game.tap("member_list/member_action");
        } else {
            game.tap("btn_name_guild_ather");
            game.tap("altar_guild_worship");
        }
        game.tap(c.tier);
        if (std::string_view(c.money) == "gold") {
            EXPECT_TRUE(game.shows("@10023"));
        } else {
            game.tap("ok");
            EXPECT_EQ(game.popUp(), "center_pvp_pay");
        }
        EXPECT_TRUE(game.server().calls(c.operation).empty());
    }
}

TEST(GuildResearch, ALeaderTradesResearchesLearnsRaisesAndReplacesKeepingTheLevel) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"vip_lv": 1})")}};
    foundAndOpen(game);
    ASSERT_TRUE(game.shows("guild_research"));
    for (const char* trade : {"usual_trade_btn", "senior_trade_btn"}) {
        game.tap(trade);
        game.tap("trade_btn");
        closeCard(game);
        game.closeTopScreen();
    }
    expectSameRecord(game, {"gold", "coin", "vip_lv"}, {"guild_contribute"});
    EXPECT_EQ(game.player()["attrs"]["guild_contribute"], 150);

    game.tap("research_btn");
    const auto* help = dynamic_cast<const QOZ_Scale9Button*>(game.find("panel_guild_research_skill/guild_help"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->label()->textfield()->textFormat().underline) << "the link to the rules";
    for (const char* skill : {"research_gs_1001", "research_gs_1002"}) {
        game.tap(std::string(skill) + "/research_skill_btn");
        EXPECT_TRUE(game.shows("@90764"));
        closeMessage(game);
    }
    // The guild's two places are taken.
    game.tap("research_gs_1003/research_skill_btn");
    EXPECT_TRUE(game.shows("@90751"));
    closeMessage(game);
    game.closeTopScreen();
    EXPECT_EQ(game.server().calls("user.guild_graduate_skill_append").size(), 2u);
    // A leader sees the first level of an open skill that he has not learned as active, without the badge.
    EXPECT_TRUE(game.shows("skill_gs_1001/level_1"));
    EXPECT_TRUE(game.shows("skill_gs_1003/level_1_inactive"));

    game.tap("skill_gs_1001/level_1");
    game.tap("study_btn");
    closeCard(game);
    EXPECT_TRUE(game.shows("skill_gs_1001/level_1_lit"));
    EXPECT_TRUE(game.shows("skill_gs_1001/level_2_badge_inactive"));
    game.tap("skill_gs_1001/level_2_badge_inactive");
    game.tap("skill_up_btn");
    closeCard(game);
    EXPECT_TRUE(game.shows("skill_gs_1001/level_2_lit"));
    EXPECT_EQ(game.player()["attrs"]["guild_contribute"], 50);
    EXPECT_TRUE(game.shows("contribution/50"));

    // One skill is all that VIP 1 holds: the other open skill takes its place, at its level, for the coin price.
    // The tab is built anew then, its band too: points that reached the record unannounced show after it.
    game.player()["attrs"].set("guild_contribute", 70);
    game.tap("skill_gs_1002/level_1");
    ASSERT_TRUE(game.shows("keep_level_box"));
    game.tap("keep_level_box");
    game.tap("replace_btn");
    closeCard(game);
    EXPECT_EQ(game.server().calls("user.guild_graduate_skill_change").at(0).params["type"], 1);
    EXPECT_EQ(game.player()["attrs"]["guild_graduate_skill"], Json::parse(R"({"gs_1002": 2})"));
    EXPECT_TRUE(game.shows("skill_gs_1002/level_2_lit"));
    EXPECT_TRUE(game.shows("skill_gs_1001/level_1"));
    EXPECT_TRUE(game.shows("contribution/70"));
    game.player()["attrs"].set("guild_contribute", 50);
    expectSameRecord(game, {"gold", "coin", "vip_exp", "vip_lv"}, {"guild_contribute", "guild_graduate_skill"});
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(GuildAltar, ItsExplanationsBreakNoLineThatTheirDialogMustBreakAgain) {
    // A line broken too wide for the box is broken once more there, and its last word stands alone under it.
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        joinAndOpen(game);
        game.tap("btn_name_guild_ather");
        for (const char* button : {"altar_vitality", "altar_money"}) {
            game.tap(button);
            const TextLayout* shown = nullptr;
            for (const Ref<DisplayObject>& child : dynamic_cast<const Container*>(game.find("dialog"))->children()) {
                if (const auto* text = dynamic_cast<const TextFieldHtmlRenderer*>(child.get())) shown = &text->layout();
            }
            ASSERT_NE(shown, nullptr) << button;
            const auto breaks = std::ranges::count(shown->text(), U'\n');
            EXPECT_EQ(std::ssize(shown->lines()), breaks + 1) << english << ' ' << button;
            closeMessage(game);
        }
    }
}

}  // namespace

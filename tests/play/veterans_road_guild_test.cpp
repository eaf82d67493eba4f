// The veteran's road through the zone boss, a guild of his own raised by worship, its boss, and its war from the
// sign-up to the prizes.

#include <gmock/gmock.h>

#include "bosses/boss_journey.h"
#include "guild/founding_journey.h"
#include "guild/war/war_journey.h"
#include "play/veterans_road.h"
#include "support/journey_steps.h"

namespace {

constexpr double kWeekMs = 7 * Clock::kDayMs;
/// The headlines of the gift mails of the war's season and of the guild boss's day.
constexpr int kWarPrize = 74001, kBossReward = 74516;

/// Closes what a worship or an attack brings: a message, then its award card.
void closeWhatCame(Road& game) {
    for (int taps = 0; taps < 4 && (JourneySteps::showsAwardCard(game) || game.shows("dialog")); ++taps) {
        game.wait(1);
        game.tapAt({5, 5});
        game.settle();
    }
}

/// The day's two worships of his guild, each for 200 coin, which raise its vitality by 1000; the home tab shows the
/// level that the guild has come to.
void worshipTheGuild(Road& game, int level) {
    game.tap("bottom_btn_home");
    game.tap("center_guild");
    game.tap("btn_name_guild_ather");
    game.tap("altar_guild_worship");
    for (int worship = 0; worship < 2; ++worship) {
        game.tap("worship_tier_2");
        game.tap("@20021");
        closeWhatCame(game);
    }
    game.closePopUps();
    EXPECT_TRUE(contains(game.textOf("guild_home/guild_name"), concat("Lv.", level))) << game.textOf("guild_name");
    game.expectRecordsAgree("the worships");
}

/// People of the zone ask to join, and he takes in two of them from the guild's management.
void takeInTwoMembers(Road& game) {
    const Value guild = game.player()["attrs"]["association_id"];
    for (int applied = 0; applied < 2; ++applied) FoundingJourney::someoneApplies(game, guild);
    game.tap("bottom_btn_home");
    game.tap("center_guild");
    EXPECT_TRUE(game.shows("applications_badge"));
    game.tap("btn_name_guild_manager");
    game.tap("btn_name_request_access");
    const std::vector<std::string> applicants = game.named(R"(applicant_\d)");
    ASSERT_GE(applicants.size(), 2u);
    for (int taken = 0; taken < 2; ++taken) {
        game.tap(applicants[taken] + "/btn_name_sure");
        EXPECT_TRUE(game.shows("@97735"));
        game.tapAt({5, 5});
        game.settle();
    }
    // Back in the management, he tells them when the war is.
    game.tap("panel_guildapply/close");
    game.tap("btn_name_amend_notice");
    game.tap("guild_notice_input");
    game.type("War on Monday");
    game.tap("guild_notice_ok");
    game.closePopUps();
    EXPECT_EQ(game.named(R"(member_\d)").size(), 3u) << "the leader and the two";
    EXPECT_TRUE(contains(game.textOf("guild_notice"), "War on Monday"));
    game.expectRecordsAgree("the new members");
}

/// In the evening window the crowd and he bring the boss down; he sees the result and the ranking.
void zoneBoss(Road& game) {
    game.tap("bottom_btn_home");
    game.tap("bottom_btn_maze");
    game.scrollTo("tab_zone_boss");
    game.tap("tab_zone_boss");
    game.waitFor("bossEnter", 20);
    game.look("zone_boss");
    game.tap("bossEnter");
    ASSERT_EQ(game.screen(), "center_boss_battle");
    game.tap("bossAttack");
    const double hit = BossJourney::serverBoss(game)["attack_log"]["attack_hp"].number();
    ASSERT_GT(hit, 0);
    game.expectRecordsAgree("a blow at the zone boss");
    // The others of the zone wear it down until one more blow of his ends it.
    for (int tries = 0; tries < 400 && BossJourney::serverBoss(game)["boss"]["current_hp"].number() > hit * 0.8;
         ++tries) {
        BossJourney::crowdHit(game);
    }
    // His heroes rise again by themselves after a while.
    game.wait(45);
    game.tap("bossAttack");
    game.waitFor("bossResult", 20);
    game.look("zone_boss_result");
    game.tapAt({5, 5});
    game.tap("toRanking");
    game.waitFor("bossRanks");
    game.tap("close");
    EXPECT_EQ(game.screen(), "panel_maze");
    game.expectRecordsAgree("the zone boss");
}

/// His guild, now of the boss's level, meets its boss at 20:00: a blow, the cool-down cleared for coin, another.
void guildBoss(Road& game) {
    game.tap("bottom_btn_home");
    game.tap("center_guild");
    game.tap("tabBar/tab2");
    game.tap("allfight");
    game.wait(2.5);
    game.look("guild_boss");
    game.tap("boss_attack");
    game.wait(5);
    game.tap("boss_attack");
    game.tap("@20021");
    game.settle();
    game.tap("boss_attack");
    game.wait(5);
    EXPECT_EQ(game.sent("attack_associationboss"), 2);
    game.tap("boss_close");
    game.expectRecordsAgree("the guild boss");
}

void openWarTab(Road& game) {
    game.tap("bottom_btn_home");
    game.tap("center_guild");
    game.tap("tabBar/tab1");
    ASSERT_TRUE(game.shows("guild_war"));
}

/// The next war: he signs his guild up, enters a team in the first round, inspires it and reads how it went.
void warRound(Road& game) {
    using GuildWarJourney::kMinute;
    const double season = GuildWarJourney::kSeason + kWeekMs, roundOne = GuildWarJourney::kRoundOne + kWeekMs;
    game.comeBackAt(season + 60 * kMinute);
    openWarTab(game);
    game.look("guild_war");
    game.tap("schedule");
    game.tap("war_action");
    EXPECT_TRUE(game.shows("phase_1/@97899")) << "the guild is signed up";
    game.tap("close");
    game.expectRecordsAgree("the guild's sign-up");

    game.comeBackAt(roundOne + 10 * kMinute);
    openWarTab(game);
    game.tap("schedule");
    game.tap("war_action");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_battle");
    game.tap("btn_name_apply");
    game.tap("ok");
    game.expectRecordsAgree("the member sign-up");

    game.comeBackAt(roundOne + 62 * kMinute);
    openWarTab(game);
    game.tap("schedule");
    game.tap("war_inspire");
    game.tap("inspire");
    game.tap("ok");
    closeWhatCame(game);
    game.closePopUps();
    game.expectRecordsAgree("an inspire");

    game.comeBackAt(roundOne + 95 * kMinute);
    openWarTab(game);
    game.tap("chack");
    ASSERT_EQ(game.popUp(), "panel_kook_logbuch");
    game.look("guild_war_logbook");
    ASSERT_TRUE(game.shows("round_1/look"));
    game.tap("round_1/look");
    EXPECT_EQ(game.popUp(), "panel_gvg_score");
    game.closePopUps();
    game.expectRecordsAgree("the war's round");
}

/// After the war's last fight he opens the mail first and collects the war's prize and the guild boss's reward, once
/// each.
void collectThePrizes(Road& game) {
    using namespace GuildWarJourney;
    game.comeBackAt(kRoundOne + kWeekMs + 6 * kRound + 95 * kMinute);
    game.tap("bottom_btn_home");
    game.tap("center_mail");
    game.tap("tab2");
    game.look("mail_prizes");
    int prizes = 0;
    for (const auto& [key, gift] : game.server().call("user.get_msg")["data"]["gift_msg"].members()) {
        if (gift["info_type"] != kWarPrize && gift["info_type"] != kBossReward) continue;
        ++prizes;
        const std::string row = concat("gift", key);
        game.scrollTo(row);
        // The row's words are cut short, but not before they name the first reward.
        EXPECT_THAT(game.textOf(row + "/giftText"), testing::ContainsRegex("(You receive |获得)[^.]")) << key;
        game.tap(row + "/btn_name_claim");
        closeWhatCame(game);
        EXPECT_TRUE(JourneySteps::listed(game, row + "/@20377")) << key;
    }
    EXPECT_EQ(prizes, 2);
    EXPECT_EQ(game.sent("get_gift_msg"), 2);
    game.expectRecordsAgree("the prizes");
}

void openTheChat(Road& game) {
    game.tap("bottom_btn_home");
    game.tap("chatroom_btn");
    game.waitFor("chat_lines");
}

/// The chat that he opened before he had a guild carries his line to the guild that he has now.
void aLineToHisNewGuild(Road& game) {
    openTheChat(game);
    game.tap("@97665");
    game.wait(0.5);
    game.tap("chat_input");
    game.type("the Ravens fly");
    game.tap("btn_send");
    game.waitFor("the Ravens fly");
    game.closePopUps();
}

}  // namespace

TEST_P(VeteransRoad, TheZoneBossAndAGuildOfHisOwnThroughItsBossAndItsWar) {
    Road game(GetParam());
    const double today = BossJourney::dayStartMs(game.server().clockMs());
    openTheChat(game);
    game.closePopUps();
    FoundingJourney::found(game, "Ravens");
    ASSERT_TRUE(game.shows("guild_home"));
    game.look("guild_home");
    game.expectRecordsAgree("the founding");
    aLineToHisNewGuild(game);
    worshipTheGuild(game, 2);

    game.comeBackAt(today + Clock::kDayMs + 20 * Clock::kHourMs + 30'000);
    zoneBoss(game);
    guildBoss(game);
    worshipTheGuild(game, 2);
    // The third day's worships bring the guild to the war's level.
    game.comeBackAt(today + 2 * Clock::kDayMs + Clock::kHourMs);
    worshipTheGuild(game, 3);
    takeInTwoMembers(game);
    warRound(game);
    collectThePrizes(game);
}

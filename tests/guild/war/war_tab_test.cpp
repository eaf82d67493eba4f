#include <cmath>

#include "core/json.h"
#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/ports/guide.h"
#include "game/ui/effects/effect_sprites.h"
#include "rules/guild_times.h"
#include "screens/guild/guild_record.h"
#include "support/journey.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr double kMinute = 60'000;
/// A Monday, 00:00 UTC.
constexpr double kAnchor = 1'699'833'600'000;

/// A day of guild entries, an hour's match, then bouts of an hour's entries, 10 minutes to get ready, a 20-minute
/// fight and a 30-minute break, once a week.
Rules::GuildWarTiming weekly() {
    return Rules::GuildWarTiming::fromTable(Json::parse(R"({"start_time": 1699833600000, "cycle": 10080,
        "guild_sign_up": 1440, "match": 60, "member_sign_up": 60, "get_ready": 10, "fight": 20, "interval": 30})"));
}

}  // namespace

TEST(GuildWar, TheCountdownMovesThroughTheWarsStepsWithoutEverRestartingAtZero) {
    struct Case {
        double minutesIn;
        std::string kind;
        double minutesLeft;
        int bout;
    };
    // Bout k's entries open at 1500 + 120 (k - 1); the war ends with bout 7's fight at 2310.
    const std::vector<Case> cases{
        {0, "GuildBMTime", 1440, 1},
        {1440, "NextMemberBMTime", 60, 1},
        {1500, "MemberBMTime", 60, 1},
        {1560, "NextMemberBMTime2", 60, 1},
        {1590, "NextMemberBMTime2", 30, 1},
        {1620, "MemberBMTime", 60, 2},
        {2220, "MemberBMTime", 60, 7},
        {2280, "", 7800, 7},
        {2309.5, "", 7770.5, 7},
        {2310, "NextGameTime", 7770, 0},
        {10079, "NextGameTime", 1, 0},
        {10080, "GuildBMTime", 1440, 1},
    };
    for (const Case& c : cases) {
        const double now = kAnchor + c.minutesIn * kMinute;
        const Rules::GuildWarTimetable table = Rules::guildWarTimetable(weekly(), now);
        const Rules::GuildWarCountdown countdown = Rules::guildWarCountdown(table, now);
        EXPECT_EQ(countdown.kind, c.kind) << c.minutesIn;
        EXPECT_DOUBLE_EQ(countdown.leftMs, c.minutesLeft * kMinute) << c.minutesIn;
        EXPECT_EQ(table.bout, c.bout) << c.minutesIn;
    }
}

TEST(GuildWar, BeforeTheFirstWarTheTimetableAlignsOnItsStart) {
    const double now = kAnchor - 30 * kMinute;
    const Rules::GuildWarTimetable table = Rules::guildWarTimetable(weekly(), now);
    EXPECT_EQ(table.fightStart, kAnchor);
    const Rules::GuildWarCountdown countdown = Rules::guildWarCountdown(table, now);
    EXPECT_EQ(countdown.kind, "NextGameTime");
    EXPECT_DOUBLE_EQ(countdown.leftMs, 30 * kMinute);
    EXPECT_FALSE(Rules::isGuildWarSignUp(table, now));
    EXPECT_TRUE(Rules::isGuildWarSignUp(table, kAnchor + 1500 * kMinute));
    EXPECT_FALSE(Rules::isGuildWarSignUp(Rules::guildWarTimetable(weekly(), kAnchor + 1560 * kMinute),
                                         kAnchor + 1560 * kMinute));
}

TEST(GuildWar, TheTabCountsDownOnTheServersClock) {
    Journey game{Player::veteran};
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    game.tapAt({5, 5});
    game.tap("tabBar/tab1");
    ASSERT_TRUE(game.shows("guild_war"));
    // The server's clock of the journeys stands after this week's war.
    EXPECT_NE(game.textOf("war_countdown").find(getLanguageStr(97915)), std::string::npos);
    game.tap("reward");
    EXPECT_EQ(game.popUp(), "panel_gvg_prizes");
    game.tap("close");
    game.tap("tabBar/tab0");
    EXPECT_TRUE(game.shows("guild_home"));
}

TEST(GuildWar, InEnglishItsTabIsCapitalisedLikeTheOtherTabsAndTheWarsTitles) {
    Journey game{Player::veteran, {.english = true}};
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    game.tapAt({5, 5});
    EXPECT_THAT(game.texts(), testing::IsSupersetOf({"Guild War", "Guild Boss", "Guild Shop"}));
}

TEST(GuildWar, TheRingsCloudsAreRedWhileTheWarRunsAndBlueOtherwise) {
    for (const bool running : {true, false}) {
        SCOPED_TRACE(running ? "running" : "idle");
        Journey game{Player::veteran};
        const auto timing = Rules::GuildWarTiming::fromTable(Guild::settings()["the_guild_pvp"]["time"]);
        const Rules::GuildWarTimetable table = Rules::guildWarTimetable(timing, game.server().clockMs());
        // The next war's first minute, or the quiet minute before it.
        game.server().setClock(table.nextGame + (running ? 1 : -1) * kMinute);
        game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
        game.tap("center_guild");
        game.tapAt({5, 5});
        game.tap("tabBar/tab1");
        ASSERT_TRUE(game.shows("guild_war"));
        const auto* tab = dynamic_cast<Container*>(game.find("guild_war"));
        ASSERT_TRUE(tab);
        std::vector<ParticleSprite*> clouds;
        for (const Ref<DisplayObject>& child : tab->children()) {
            if (child->name() == "war_cloud") clouds.push_back(dynamic_cast<ParticleSprite*>(child.get()));
        }
        ASSERT_EQ(clouds.size(), 2u);
        for (ParticleSprite* cloud : clouds) ASSERT_TRUE(cloud);
        // The flames, in front, start reddish in war and bluish in peace.
        const auto& flames = clouds[1]->config().startColor;
        EXPECT_DOUBLE_EQ(flames.r, running ? 1 : 0);
        EXPECT_DOUBLE_EQ(flames.b, 0.5);
        EXPECT_DOUBLE_EQ(flames.g, running ? 0.5 : 0.2);
        EXPECT_EQ(clouds[0]->config().maxParticles, 150);
    }
}

TEST(GuildBoss, TheWindowIsTheFirstPairOnTheServersUtcDay) {
    constexpr double kDay = 86'400'000;
    const double midnight = std::floor(1'700'000'000'000 / kDay) * kDay;
    struct Case {
        const char* boss;
        double minutesIntoDay;
        bool open;
    };
    const std::vector<Case> cases{
        {R"({"open_times": [[20, 0]], "duration": 60})", 20 * 60, true},
        {R"({"open_times": [[20, 0]], "duration": 60})", 21 * 60, false},
        {R"({"open_times": [[20, 0]], "duration": 60})", 20 * 60 - 0.001, false},
        {R"({"open_times": [[8, 0], [20, 0]], "duration": 60})", 20 * 60 + 5, false},
        {R"({"open_times": [[20, 0]], "duration": 0})", 20 * 60, false},
        {R"({"duration": 60})", 20 * 60, false},
        // Just after midnight UTC, whatever day the device's calendar shows.
        {R"({"open_times": [[0, 0]], "duration": 60})", 30, true},
    };
    for (const Case& c : cases) {
        const auto window = Rules::guildBossWindow(Json::parse(c.boss), midnight + c.minutesIntoDay * kMinute);
        EXPECT_EQ(window.can, c.open) << c.boss << " " << c.minutesIntoDay;
    }
}

TEST(GuildBoss, AnOpenWindowOffersTheFightAndCountsDownToItsEnd) {
    Journey game{Player::veteran};
    constexpr double kDay = 86'400'000;
    const double midnight = std::floor(game.server().clockMs() / kDay) * kDay;
    game.server().setClock(midnight + (20 * 60 + 30) * kMinute);
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.tap("center_guild");
    game.tapAt({5, 5});
    game.tap("tabBar/tab2");
    ASSERT_TRUE(game.shows("guild_boss"));
    EXPECT_TRUE(game.shows("allfight"));
    EXPECT_NE(game.textOf("boss_countdown").find(getLanguageStr(97060)), std::string::npos);
    // Half an hour is left, less the seconds that the taps took.
    EXPECT_NE(game.textOf("boss_countdown").find("29"), std::string::npos) << game.textOf("boss_countdown");
}

TEST(GuildBoss, TheDamageRankingOpensWithTheServersAnswerOrSendsAnOutsiderHome) {
    for (const bool stillMember : {true, false}) {
        SCOPED_TRACE(stillMember ? "a member" : "removed meanwhile");
        Journey game{Player::veteran};
        game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
        game.tap("center_guild");
        game.tapAt({5, 5});
        game.tap("tabBar/tab2");
        ASSERT_TRUE(game.shows("guild_boss"));
        if (!stillMember) game.server().call("user.exit_association");
        game.tap("hurtranklist");
        if (stillMember) {
            ASSERT_EQ(game.popUp(), "panel_boss_hert_rank");
            EXPECT_TRUE(game.shows("ownPlace"));
            continue;
        }
        EXPECT_EQ(game.popUp(), "");
        EXPECT_TRUE(game.shows("@97835"));
        game.tapAt({5, 5});
        game.settle();
        EXPECT_FALSE(game.shows("guild_boss"));
        EXPECT_TRUE(game.shows("guild_list"));
    }
}

TEST(GuildWar, TheGuidePointsAtTheWarTabWhileEntriesAreOpenAndOnlyOnTheFirstBuildOfATab) {
    static struct : GuideControl {
        std::string checkGuildFight() override { return "10"; }
    } due;
    constexpr double kWeek = 7 * 1440 * kMinute;
    for (const bool entriesOpen : {true, false}) {
        SCOPED_TRACE(entriesOpen ? "guilds may enter" : "between the wars");
        Journey game{Player::veteran};
        Port<GuideControl>::connect(&due);
        // The week's war opens on Monday with a day of guild entries.
        const double monday = kAnchor + std::floor((game.server().clockMs() - kAnchor) / kWeek) * kWeek;
        game.server().setClock(monday + (entriesOpen ? 12 * 60 : 6 * 1440) * kMinute);
        game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
        game.tap("center_guild");
        game.tapAt({5, 5});
        game.settle();
        ASSERT_TRUE(game.shows("guild_home"));
        if (!entriesOpen) {
            EXPECT_FALSE(game.shows("pointer"));
            continue;
        }
        ASSERT_TRUE(game.shows("pointer"));
        const Point tip = game.find("pointer")->localToGlobal({});
        EXPECT_TRUE(game.find("tabBar/tab1")->boundsIn(nullptr).contains(tip));
        // A fresh look at the guild rebuilds the same tab: the pointer goes.
        GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_GUILD_MEMBER_LIST);
        game.settle();
        EXPECT_FALSE(game.shows("pointer"));
        game.tap("tabBar/tab2");
        EXPECT_TRUE(game.shows("pointer"));
    }
}

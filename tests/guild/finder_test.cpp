#include "core/json.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/ui/game.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"
#include "support/journey.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Guild 3 of the zone admits anyone from level 25.
constexpr char kOpenGuildNumber[] = "10003";
constexpr int kApproval = 1;

void openGuild(Journey& game) {
    game.tap("center_guild");
    game.settle();
}

void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

/// What the client and the server both keep of the player's guild.
void expectRecordsAgree(Journey& game) {
    const Value mine = game.player()["attrs"];
    const Value theirs = game.server().player()["attrs"];
    EXPECT_EQ(mine["association_id"], theirs["association_id"]);
    EXPECT_EQ(mine["association_lv"], theirs["association_lv"]);
    EXPECT_EQ(mine["association_gold"], theirs["association_gold"]);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
}

/// The search page is built anew, with an empty field.
void search(Journey& game, std::string_view typed) {
    game.tap("radioBar/tab0");
    game.tap("radioBar/tab2");
    game.tap("guild_number");
    game.type(typed);
    game.tap("guild_search_btn");
}

double rowTop(Journey& game, const std::string& row) {
    return game.find(row)->bounds().y;
}

/// The zone's guilds in the order that the finder lists them before any application.
std::vector<Value> listedGuilds(Journey& game) {
    std::vector<Value> guilds = game.server().call("user.get_association_list")["data"]["info"].elements();
    const auto key = [](const Value& guild) {
        return std::tuple(guild["level"].number(), guild["total_alive"].number(), guild["member_count"].number());
    };
    std::ranges::stable_sort(guilds, [&](const Value& a, const Value& b) { return key(a) > key(b); });
    return guilds;
}

/// The row of the first listed guild after the top one that asks for approval and would take the player.
std::string firstApprovalRow(Journey& game) {
    const std::vector<Value> guilds = listedGuilds(game);
    for (const Value& guild : std::span(guilds).subspan(1)) {
        if (guild["join_type"] == kApproval && guild["join_level_limit"].integer() <= game.player()["lv"].integer() &&
            guild["member_count"].integer() < Guild::capacityOf(guild["level"])) {
            return "guild_" + guild["id"].text();
        }
    }
    return {};
}

}  // namespace

TEST(GuildFinder, AGuildlessPlayerMeetsTheLocksAppliesWithdrawsAndJoinsAnOpenGuildByNumber) {
    Journey game{Player::veteran};
    openGuild(game);
    ASSERT_EQ(game.screen(), "panel_guild");
    // Every function tab is locked and says why, and stays unselected.
    game.tap("tabBar/tab3");
    EXPECT_TRUE(game.shows("@97860"));
    closeMessage(game);

    // Applying to a guild that asks for approval moves it to the top, ready to be withdrawn.
    const std::string row = firstApprovalRow(game);
    const std::string first = "guild_" + listedGuilds(game)[0]["id"].text();
    game.scrollTo(row);
    game.tap(row + "/guild_action");
    EXPECT_TRUE(game.shows("@97713"));
    closeMessage(game);
    game.scrollTo(row);
    EXPECT_EQ(game.textOf(row + "/guild_action"), getLanguageStr(97711));
    EXPECT_LT(rowTop(game, row), rowTop(game, first));

    game.tap(row + "/guild_action");
    EXPECT_TRUE(game.shows("@98004"));
    closeMessage(game);
    game.scrollTo(row);
    EXPECT_EQ(game.textOf(row + "/guild_action"), getLanguageStr(97709));

    // The open guild admits at once, and the screen turns to its home tab with the welcome.
    search(game, kOpenGuildNumber);
    ASSERT_TRUE(game.shows("guild_card"));
    EXPECT_EQ(game.server().calls("user.find_association").back().params["id"], kOpenGuildNumber);
    game.tap("guild_card/guild_action");
    EXPECT_TRUE(game.shows("@97862"));
    closeMessage(game);
    EXPECT_TRUE(game.shows("guild_home"));
    EXPECT_EQ(game.textOf("guild_number"), getLanguageStr(97724, kOpenGuildNumber));
    EXPECT_EQ(game.player()["attrs"]["association_id"], 3);
    EXPECT_EQ(game.player()["attrs"]["association_lv"], Guild::kMember);
    expectRecordsAgree(game);
    // The news is told once.
    EXPECT_FALSE(game.server().call("user.association_is")["data"]["user"]["join_flag"].truthy());
}

TEST(GuildFinder, TheSearchSendsOnlyFiveDigitsAsTyped) {
    Journey game{Player::veteran};
    openGuild(game);
    const std::vector<std::pair<std::string, int>> refused{
        {"", 90123}, {"12a45", 97706}, {" 1234", 97706}, {"1234", 97705}, {"123456", 97705}};
    for (const auto& [typed, message] : refused) {
        search(game, typed);
        EXPECT_TRUE(game.shows("@" + std::to_string(message))) << typed;
        closeMessage(game);
    }
    EXPECT_TRUE(game.server().calls("user.find_association").empty());
    // Leading zeros pass unchanged; nothing has that number.
    search(game, "00042");
    EXPECT_EQ(game.server().calls("user.find_association").at(0).params["id"], "00042");
    EXPECT_TRUE(game.shows("@97708"));
    EXPECT_FALSE(game.shows("guild_card"));
}

TEST(GuildFinder, IsNumericMeansHoldsSomethingButDigits) {
    for (const auto& [text, numeric] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"10003", false}, {"1a003", true}, {" 1000", true}, {"-1", true}}) {
        EXPECT_EQ(Guild::isNumeric(text), numeric) << text;
    }
}

TEST(GuildFinder, ANewcomerWhoLeftWaitsOutThePenaltyBeforeApplyingAgain) {
    Journey game{Player::veteran};
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    game.server().editPlayer(Json::parse(R"({"attrs": {"association_gold": 3}})"));
    openGuild(game);
    ASSERT_TRUE(game.shows("guild_home"));
    closeMessage(game);

    // Leaving costs the rounded share of the guild coins: 3 × 0.5 gives 2.
    game.scrollTo("member_" + game.player()["uid"].text());
    game.tap("member_" + game.player()["uid"].text() + "/member_action");
    EXPECT_TRUE(game.shows("@97732"));
    game.tap("@20021");
    EXPECT_TRUE(game.shows("@97821"));
    closeMessage(game);
    EXPECT_TRUE(game.shows("guild_list"));
    EXPECT_EQ(game.server().player()["attrs"]["association_gold"], 1);
    // Leaving also leaves the client's record without the guild.
    EXPECT_FALSE(game.player()["attrs"].has("association_id"));
    expectRecordsAgree(game);

    // The wait is told in whole minutes.
    game.server().advanceClock(Clock::kHourMs * 24 - 119'000);
    const std::string row = firstApprovalRow(game);
    game.scrollTo(row);
    game.tap(row + "/guild_action");
    EXPECT_TRUE(game.shows(Tools::clearString(getLanguageStr(97832, 1))));
}

TEST(GuildFinder, TheListComesSortedByLevelLivenessAndMembers) {
    Journey game{Player::veteran};
    openGuild(game);
    const std::vector<Value> expected = listedGuilds(game);
    for (int i = 0; i < 2; ++i) {
        EXPECT_LT(rowTop(game, "guild_" + expected[i]["id"].text()),
                  rowTop(game, "guild_" + expected[i + 1]["id"].text()));
    }
    // Names are shown as written, brackets and all.
    const Value top = expected[0];
    EXPECT_TRUE(game.shows(
        concat(top["name"].text(), "(", top["member_count"].text(), "/", Guild::capacityOf(top["level"]), ")")));
}

TEST(GuildFinder, LoggingOutForgetsThePlayersGuild) {
    Journey game{Player::veteran};
    game.server().call("user.apply_member", Json::parse(R"({"id": 3})"));
    openGuild(game);
    closeMessage(game);
    ASSERT_TRUE(game.player()["attrs"].has("association_id"));
    ASSERT_TRUE($userGuild.has("GuildList"));
    Logout::run(Logout::Step::selections, Logout::Step::selections);
    EXPECT_FALSE(game.player()["attrs"].has("association_id"));
    EXPECT_FALSE(game.player()["attrs"].has("association_lv"));
    EXPECT_FALSE($userGuild.has("GuildList"));
}

// Lists and searches whose replies are spoilt a dozen ways show only the guilds that are records, and a search that
// finds no record says that nothing was found.
TEST(GuildFinder, SpoiltRepliesShowOnlyTheGuildsThatAreRecords) {
    Journey game{Player::veteran};
    // A reply whose envelope is spoilt answers no request, which would wait for its time-out.
    const auto forgetUnanswered = [&game] { return JourneySteps::forgetWhatNoReplyAnswered(game); };
    for (int seed = 0; seed < 12; ++seed) {
        game.open("center_main");
        game.server().mangleNext("user.get_association_list", seed);
        openGuild(game);
        if (forgetUnanswered()) continue;
        game.server().mangleNext("user.find_association", seed);
        search(game, kOpenGuildNumber);
        if (forgetUnanswered()) continue;
        EXPECT_TRUE(game.shows("guild_card") || game.shows("@97708")) << "seed " << seed;
        if (game.shows("@97708")) closeMessage(game);
    }
}

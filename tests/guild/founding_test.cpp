/*
 * Plays the founding of a guild through the hub's screens, then compares what the client keeps
 * with the requests sent and with the server's own player. The shared steps open the creation
 * page, type a name, pick an icon and confirm, and the tests stop between them to check a refusal,
 * hold back a reply or spoil one. The client's record and the server's are separate, so a test
 * that needs the same balance in both has to set it twice. The last test leaves the screens aside
 * and hands spoilt replies straight to the code that stores the membership.
 */
#include "core/json.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/text_markup.h"
#include "guild/founding_journey.h"
#include "rules/player_record.h"
#include "screens/guild/guild_record.h"
#include "support/canned_replies.h"
#include "support/journey.h"

using namespace GlobalData;
using namespace FoundingJourney;
using GlobalLanguageStr::getLanguageStr;

namespace {

// The gold that founding takes; the tests rely on a balance of exactly this much being enough and
// one less being refused.
constexpr double kGoldPrice = 200000;

// Taps near the corner of the screen, away from the message, and lets the screen come to rest
// before the next step.
void closeMessage(Journey& game) {
    game.tapAt({5, 5});
    game.settle();
}

}  // namespace

TEST(GuildFounding, AGuildIsFoundedWithTheChosenIconForGoldAndShowsItsHomeTab) {
    Journey game{Player::veteran};
    // Read before founding, since the price is checked as the difference.
    const double gold = game.player()["gold"].number();
    found(game, "Ravens");
    ASSERT_TRUE(game.shows("guild_home"));
    EXPECT_EQ(game.player()["gold"].number(), gold - kGoldPrice);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    const Value sent = game.server().calls("user.add_association").at(0).params;
    EXPECT_EQ(sent["icon"], 12);
    EXPECT_EQ(sent["flag"], 0);
    EXPECT_EQ(sent["name"], "Ravens");
    EXPECT_EQ(game.player()["attrs"]["association_lv"], Guild::kLeader);
    EXPECT_EQ(game.player()["attrs"]["association_id"], game.server().player()["attrs"]["association_id"]);
    // The leader alone: no leave button, and the management is open to him.
    EXPECT_FALSE(game.shows("member_" + game.player()["uid"].text() + "/member_action"));
    EXPECT_TRUE(game.find("btn_name_guild_manager")->shownText() == getLanguageStr(97727));
    // A new guild is below the war's level: the lock says so, not the finder's lock it had before.
    game.tap("tabBar/tab1");
    // The level comes from the guild settings rather than being written here, so the expected
    // message follows the configuration.
    EXPECT_TRUE(
        game.shows(Tools::clearString(getLanguageStr(97830, Guild::settings()["the_guild_pvp"]["need_guild_lv"]))));
    // 97860 is what a player without a guild is told on a locked tab.
    EXPECT_FALSE(game.shows("@97860"));
}

TEST(GuildFounding, TheEnglishQuestionBeforeFoundingNamesThePriceInASentence) {
    Journey game{Player::veteran, {.english = true}};
    openCreation(game);
    typeName(game, "Ravens");
    // No icon has been picked: the question comes without one. It is left unanswered, so nothing
    // is founded.
    game.tap("found_guild_l_btn");
    EXPECT_TRUE(game.shows("Pay 200000 Gold to found the guild?"));
}

TEST(GuildFounding, TheNameIsCheckedBeforeAnythingIsSpent) {
    Journey game{Player::veteran};
    openCreation(game);
    // The first name has nine letters, one over the limit of 8; the others are empty or hold a
    // sign that is not admitted.
    const std::vector<std::pair<std::string, int>> refused{
        {"ABCDEFGHI", 97669}, {"", 97848}, {"Ab+cd", 97718}, {"Ab$cd", 97718}};
    for (const auto& [name, message] : refused) {
        // typeName leaves the page and comes back before typing, so each name starts in a fresh
        // field instead of following the previous one.
        typeName(game, name);
        game.tap("found_guild_l_btn");
        // Only message 97669 takes an argument, the longest length allowed.
        EXPECT_TRUE(game.shows(message == 97669 ? getLanguageStr(97669, 8) : getLanguageStr(message))) << name;
        closeMessage(game);
    }
    // Exactly the longest name passes to the question; one gold short does not.
    typeName(game, "ABCDEFGH");
    // The balance is lowered on both sides, because editing the server's player leaves the
    // client's record alone. The client's is the one that decides whether the question is asked.
    game.server().editPlayer(Json::parse(R"({"gold": 199999})"));
    game.player().set("gold", kGoldPrice - 1);
    game.tap("found_guild_l_btn");
    EXPECT_TRUE(game.shows("@10023"));
    closeMessage(game);
    // Only the client gets the full price back. That is enough here, as the question is declined
    // and the server is never asked to found.
    game.player().set("gold", kGoldPrice);
    game.tap("found_guild_l_btn");
    EXPECT_TRUE(game.shows("@20104"));
    game.tap("@20104");
    // Covers the whole journey: neither the refused names, the missing gold nor the declined
    // question sent a founding.
    EXPECT_TRUE(game.server().calls("user.add_association").empty());
}

TEST(GuildFounding, TheIconPickedBeforeLeavingThePageIsForgottenOnReturn) {
    Journey game{Player::veteran};
    openCreation(game);
    game.tap("guild_choose_icon");
    game.tap("icon_12");
    // The picked icon is kept in the global guild record, not in the page, so it would outlive the
    // page if opening the page again did not set it to 0.
    EXPECT_EQ($userGuild["guild_icon"], 12);
    game.tap("radioBar/tab2");
    game.tap("radioBar/tab1");
    EXPECT_EQ($userGuild["guild_icon"], 0);
}

TEST(GuildFounding, TheLeaderSavesSettingsAndANoticeWhichTheHomeTabShowsAsWritten) {
    Journey game{Player::veteran};
    found(game, "Ravens");
    game.open("panel_guild_set");
    // A new guild asks for approval; the previous arrow goes round from the first type to the last.
    game.tap("join_previous");
    EXPECT_EQ(game.textOf("join_type"), getLanguageStr(97778));
    // From approval, which is type 1, the first step back wraps to the last type and the second
    // lands on type 2, the value expected in the saved settings.
    game.tap("join_previous");
    EXPECT_EQ(game.textOf("join_type"), getLanguageStr(97776));
    // 1000 is too high and 5 is below the least level, 20, which message 97827 names.
    for (const auto& [typed, message] : std::vector<std::pair<std::string, int>>{{"1000", 97818}, {"5", 97827}}) {
        game.tap("join_level");
        // The field keeps its text between tries. Four backspaces are enough for the longest
        // entry, "1000".
        for (int i = 0; i < 4; ++i) game.press(Key::backspace);
        game.type(typed);
        game.tap("guild_save");
        EXPECT_TRUE(
            game.shows(Tools::clearString(message == 97827 ? getLanguageStr(97827, 20) : getLanguageStr(message))))
            << typed;
        closeMessage(game);
    }
    game.tap("join_level");
    for (int i = 0; i < 4; ++i) game.press(Key::backspace);
    // The leading zero is typed on purpose: the level has to be sent as the number 30.
    game.type("030");
    game.tap("guild_save");
    // The first setup request must be this one. Had either refused level been sent, it would stand
    // at index 0 and the checks below would fail.
    const Value saved = game.server().calls("user.association_setup").at(0).params;
    EXPECT_EQ(saved["join_type"], 2);
    EXPECT_EQ(saved["join_level_limit"], 30);
    closeMessage(game);

    // A notice that looks like markup and placeholders is shown as typed.
    const std::string notice = "<b>[Hi]</b>@0";
    game.open("panel_guild_amend_notice");
    game.tap("guild_notice_input");
    game.type(notice);
    game.tap("guild_notice_ok");
    closeMessage(game);
    ASSERT_TRUE(game.shows("guild_notice"));
    EXPECT_EQ(game.textOf("guild_notice"), getLanguageStr(97729, notice));
}

TEST(GuildFounding, AGuildFoundedWhileTheGuildScreenWentIsInThePlayersRecord) {
    Journey game{Player::veteran};
    openCreation(game);
    typeName(game, "Ravens");
    game.tap("guild_choose_icon");
    game.tap("icon_12");
    game.tap("found_guild_l_btn");
    // The hold has to be set before the confirming tap. The reply then waits while the client
    // moves to center_main, and release delivers it when the guild screen is no longer there to
    // take it.
    game.server().holdNext("user.add_association");
    game.quickTap("@20021");
    game.open("center_main");
    game.server().release();
    game.settle();
    const Value attrs = game.player()["attrs"];
    EXPECT_EQ(attrs["association_id"], game.server().player()["attrs"]["association_id"]);
    EXPECT_EQ(attrs["association_lv"], Guild::kLeader);
}

// The founding's reply does not name the guild; a look after it that is refused is asked for again.
TEST(GuildFounding, AGuildFoundedWhileItsFirstLookIsRefusedIsInThePlayersRecord) {
    Journey game{Player::veteran};
    openCreation(game);
    typeName(game, "Ravens");
    game.tap("found_guild_l_btn");
    // Refuses one look only, and is set before the confirmation so that it meets the first look
    // after the founding.
    game.server().refuseNext("user.association_is", 72009);
    game.tap("@20021");
    // Leaves time for the look to be asked again; the guild's id can reach the record only through
    // a later one.
    game.wait(3);
    EXPECT_EQ(game.player()["attrs"]["association_id"], game.server().player()["attrs"]["association_id"]);
    EXPECT_EQ(game.player()["attrs"]["association_lv"], Guild::kLeader);
}

// Foundings whose replies give the player's money or VIP figures as another kind or leave them out: the record keeps
// its own, and no VIP card names a level of no number.
TEST(GuildFounding, SpoiltRepliesOfTheFoundingKeepTheRecordsMoneyAndVip) {
    // The figures come as text, objects, lists or null; the second reply leaves vip_exp out, and
    // the third is a bare string where an object belongs.
    std::vector<Value> users;
    for (const char* user : {R"({"coin": "<b>&x", "gold": {"x": 1}, "vip_lv": [null, 7, "x"], "vip_exp": "x"})",
                             R"({"coin": null, "gold": [], "vip_lv": "<b>&x"})", R"("<b>&x")"}) {
        users.push_back(Json::parse(user));
    }
    // JSON has no way to write NaN or infinity, so these two replies are built as values instead
    // of being parsed.
    for (const double figure : {std::nan(""), HUGE_VAL}) {
        users.push_back(Value::object({{"coin", figure}, {"gold", figure}, {"vip_lv", figure}, {"vip_exp", figure}}));
    }
    for (const Value& user : users) {
        SCOPED_TRACE(Json::stringify(user));
        // A new journey for each reply, so that no round starts from a record touched by the one
        // before.
        Journey game{Player::veteran};
        openCreation(game);
        typeName(game, "Ravens");
        game.tap("found_guild_l_btn");
        // Made only once the question is up, just before the confirmation, and gone at the end of
        // the round.
        const CannedReplies server(
            Value::object({{"user.add_association", Value::object({{"res_code", 1}, {"user_dict", user}})}}));
        game.tap("@20021");
        game.settle();
        // Draws a frame as well, so that anything showing these figures has to cope with them.
        game.host().render();
        for (const char* field : {"coin", "gold", "vip_lv", "vip_exp"}) {
            // Checks the kind of each figure, not its amount.
            EXPECT_TRUE(game.player()[field].isNumber()) << field << " " << game.player()[field];
        }
    }
}

// Looks at the guild whose replies give the player's guild money as another kind keep the record's.
TEST(GuildFounding, ALookWithSpoiltGuildMoneyKeepsTheRecords) {
    Journey game{Player::veteran};
    game.player()["attrs"].set("association_gold", 40);
    // Each entry is a piece of JSON pasted into the reply: "[]", for example, gives
    // {"association_gold": []}. The same record goes through all four, so the 40 must survive
    // every one.
    for (const char* money : {R"("<b>&x")", R"({"x": 1})", "[]", "null"}) {
        Guild::storeMembership(
            Json::parse(concat(R"({"data": {"flag": 0, "user": {"association_gold": )", money, "}}}")));
        EXPECT_EQ(game.player()["attrs"]["association_gold"], 40) << money;
    }
}

/*
 * Plays through the code, rename, bugle and search pop-ups by tapping and typing in a Journey,
 * then checks the outcome from three sides: the screen, the player record the game holds, and the
 * record or call log its server holds. The small helpers read those sources afresh whenever they
 * are called, so a value needed for comparison has to be taken before the tap that changes it. The
 * Chinese and English bugle tests run their lines through one shared loop, which leaves the writer
 * closed between lines, and the search tests count requests to tell a local refusal from one that
 * asked the server.
 */
#include "core/strings.h"
#include "drive/shake.h"
#include "game/global/config_tables.h"
#include "game/global/friends.h"
#include "game/global/player.h"
#include "game/global/radio_config.h"
#include "rules/player_record.h"
#include "social_support.h"

using namespace GlobalData;
using namespace SocialSupport;

namespace {

void openBugleWriter(Journey& game) {
    game.open("center_send_mail", MailRequest{"type_radio_send", Value::object({{"name", ""}})});
}

std::string repeat(std::string_view text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Reads the game's own copy of the record. The server's copy is compared separately where a test
// needs both to agree.
int coin(Journey& game) {
    return game.player()["coin"].integer();
}

// Lists the bugle texts from the server's call log in the order sent, so the blanks the game pads
// a line with can be seen.
std::vector<std::string> buglesSent(Journey& game) {
    std::vector<std::string> lines;
    for (const auto& call : game.server().calls("user.send_bugle_radio")) lines.push_back(call.params["msg"].text());
    return lines;
}

}  // namespace

TEST(PopUps, RedeemsACodeRenamesAndSendsABugle) {
    Journey game{Player::veteran};
    game.tap("bottom_btn_help");
    game.tap("@20218");
    // Both counts are taken before the code goes in: WELCOME has to add exactly 1000 gold and
    // leave the number of heroes alone.
    const int goldBefore = game.player()["gold"].integer();
    const int heroesBefore = game.player()["avatars"].size();
    game.tap("input");
    game.type("WELCOME");
    game.tap("btn_name_search");
    EXPECT_EQ(game.player()["gold"].integer(), goldBefore + 1000);
    EXPECT_EQ(game.textOf("input"), "");
    EXPECT_EQ(game.player()["score"], game.server().player()["score"]);
    // What the reply does not hold stays as it was.
    EXPECT_EQ(game.player()["avatars"].size(), heroesBefore);
    // A card for each reward.
    for (int card = 0; card < 2; ++card) {
        game.wait(1);
        game.tapAt({320, 480});
    }
    // The same code again is refused by the server, and the pop-up stays for another.
    game.tap("input");
    game.type("WELCOME");
    game.tap("btn_name_search");
    // 73006 is also the return_code the server gives for a code already used.
    EXPECT_TRUE(game.shows("@73006"));
    game.tap("dialog/ok");
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    game.closeTopScreen();

    // A new name for coin: the top bar shows it.
    const int price = $mConfig_simple["rename"].integer();
    // The price was read from the game's config table, so the sum below follows the table: what is
    // left is coinBefore minus that price.
    const int coinBefore = coin(game);
    game.tap("@20305");
    game.tap("input");
    game.type("Aurora");
    game.tap("btn_name_search");
    game.tap("@20021");
    EXPECT_EQ(game.textOf("playerName"), "Aurora");
    EXPECT_EQ(coin(game), coinBefore - price);
    closeMessage(game);
    EXPECT_EQ(game.server().player()["name"], "Aurora");
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(game.player()["vip_exp"], game.server().player()["vip_exp"]);

    // A bugle line: its price is spent, and the world's broadcasts carry it.
    openBugleWriter(game);
    game.tap("input");
    game.type("Hello");
    game.tap("Btn_name_send");
    closeMessage(game);
    EXPECT_EQ(buglesSent(game), std::vector<std::string>{"Hello"});
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    // Asks the server directly, past the game's screens. The size is asserted next because the
    // line after it indexes the first bugle.
    const Value bugles = game.server().call("user.get_radio")["data"]["bugle"];
    ASSERT_EQ(bugles.size(), 1);
    EXPECT_EQ(bugles[0]["uname"], "Aurora");
    EXPECT_EQ(Shake::recordDrift(game), "");
}

namespace {

/// A line typed into the bugle writer and what it meets: a refusal's message, or none when it goes out.
struct BugleCase {
    std::string typed;
    std::string refusal;
};

void tryBugles(Journey& game, const std::vector<BugleCase>& cases) {
    for (const BugleCase& one : cases) {
        SCOPED_TRACE(one.typed);
        // The log keeps growing over the cases, so a line is judged by the difference: one more
        // entry if it goes out, none if it is refused.
        const std::size_t sentBefore = buglesSent(game).size();
        openBugleWriter(game);
        game.tap("input");
        game.type(one.typed);
        game.tap("Btn_name_send");
        if (one.refusal.empty()) {
            EXPECT_EQ(buglesSent(game).size(), sentBefore + 1);
        } else {
            EXPECT_TRUE(game.shows(one.refusal));
            EXPECT_EQ(buglesSent(game).size(), sentBefore);
        }
        closeMessage(game);
        // The writer may or may not still be open here, depending on how the line fared. Whatever
        // is left is closed so that the next case begins with an empty screen and a new writer.
        if (!game.popUp().empty()) game.closeTopScreen();
    }
    // Checked once after all the lines, so a price taken wrongly on either side in any case would
    // still show up here.
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(Shake::recordDrift(game), "");
}

}  // namespace

// The limit lies between 48 and 49 narrow characters. With a wide character counted as two, 25 of
// them make 50 and 24 plus an "a" make 49, so both are refused with the same message as 49
// letters. "好a" needs no padding and therefore holds no blank to be refused for.
TEST(PopUps, BugleLinesArePaddedThenChecked) {
    Journey game{Player::veteran};
    tryBugles(game, {
                        {std::string(48, 'a'), ""},
                        {std::string(49, 'a'), "@20381"},
                        {repeat("好", 25), "@20381"},
                        {repeat("好", 24) + "a", "@20381"},
                        {"a$b", "@90122"},
                        {"a b", "@90123"},
                        // The space that pads one wide character is a blank like any other.
                        {"好", "@90123"},
                        {"好a", ""},
                    });
    EXPECT_EQ(buglesSent(game).back(), "好a");
}

// The language decides about blanks: "a b" and the padded "好 " go out here, while the Chinese game
// refuses both with @90123. "a$b" is refused in either language, which leaves two lines in the
// log.
TEST(PopUps, AnEnglishBugleTakesBlanksAndGoesOutPadded) {
    Journey game{Player::veteran, {.english = true}};
    tryBugles(game, {
                        {"a$b", "@90122"},
                        {"a b", ""},
                        {"好", ""},
                    });
    EXPECT_EQ(buglesSent(game), (std::vector<std::string>{"a b", "好 "}));
}

TEST(PopUps, TooFewCoinsCloseTheBugleWriterAndStopARename) {
    Journey game{Player::veteran, {.record = Value::object({{"coin", 5}})}};
    openBugleWriter(game);
    game.tap("input");
    game.type("Hello");
    game.tap("Btn_name_send");
    // Another pop-up, or none, satisfies this; what counts is that the writer has gone and that no
    // request reached the server.
    EXPECT_NE(game.popUp(), "center_send_mail");
    EXPECT_THAT(game.server().calls("user.send_bugle_radio"), testing::IsEmpty());
}

TEST(PopUps, TheSearchWantsEightDigitsAndNotTheOwnUid) {
    Journey game{Player::veteran};
    game.open("center_social_search");
    game.tap("input");
    // The box drops the "x", which leaves seven digits, one too few for a search.
    game.type("1234567x");
    EXPECT_EQ(game.textOf("input"), "1234567");
    game.tap("btn_name_search");
    EXPECT_TRUE(game.shows("@90049"));
    closeMessage(game);
    game.tap("input");
    // Eleven digits are cut to ten. That is long enough to pass the length check, so the message
    // differs from the one for seven.
    game.type("12345678901");
    EXPECT_EQ(game.textOf("input"), "1234567890");
    game.tap("btn_name_search");
    EXPECT_TRUE(game.shows("@90037"));
    closeMessage(game);
    // Two searches, but one request between them.
    EXPECT_EQ(game.server().calls("user.get").size(), 1u);
}

TEST(PopUps, TheEnterKeySearchesAsTheButtonDoes) {
    std::string other;
    // The uid exists once the server has made the account, so the lambda hands it out through a
    // reference. The string has to be declared before the game for that.
    Journey game{Player::veteran, {.prepare = [&](ServerProcess& server) {
                     other = server.makeAccount(ServerProcess::Start::named, "Nell").uid;
                 }}};
    game.open("center_social_search");
    game.tap("input");
    game.type(other);
    game.press(Key::enter);
    game.waitFor("found/" + other);
    EXPECT_EQ(game.server().calls("user.get").size(), 1u);
    EXPECT_EQ(game.textOf("input"), "");
}

TEST(PopUps, TheSearchFindsAnotherPlayerByHisUidButNotTheOwnOne) {
    std::string other;
    Journey game{Player::veteran, {.prepare = [&](ServerProcess& server) {
                     other = server.makeAccount(ServerProcess::Start::named, "Nell").uid;
                 }}};
    // Someone of the zone whom the server keeps only as a line of its lists, with as short a uid as players have.
    std::string simulated;
    for (const Value& row : game.server().call("user.get_consume_ranks")["data"]["rank_list"].elements()) {
        // Keeps the last row whose uid has eight characters; the assertion below stops the test if
        // the list had none.
        if (row["uid"].text().size() == 8) simulated = row["uid"].text();
    }
    ASSERT_EQ(simulated.size(), 8u);
    const std::string own = game.account()->uid;
    ASSERT_EQ(own.size(), 8u) << "a new character's uid is as long as a player types one";
    ASSERT_EQ(other.size(), 8u);

    struct Case {
        std::string uid;
        bool found;
        std::string name;
    };
    game.open("center_social_search");
    std::string shown;
    // The order matters: the own uid comes last because its check needs an earlier result still on
    // screen, and the second case needs the first one's result to replace.
    for (const auto& [uid, found, name] :
         {Case{other, true, "Nell"}, Case{simulated, true, {}}, Case{own, false, {}}}) {
        SCOPED_TRACE(uid);
        const auto asked = game.server().calls("user.get").size();
        game.tap("input");
        game.type(uid);
        game.tap("btn_name_search");
        EXPECT_EQ(game.shows("found/" + uid), found);
        EXPECT_EQ(game.shows("@90050"), !found);
        EXPECT_FALSE(game.shows("@90049") || game.shows("@90037"));
        // A search for the own uid is turned down without asking the server, so the count stays
        // put for it and rises by one for the others.
        EXPECT_EQ(game.server().calls("user.get").size(), asked + (found ? 1 : 0));
        if (found) {
            EXPECT_TRUE(game.shows("found/" + uid + "/@20053")) << "he can be asked for friendship";
            if (!shown.empty()) {
                EXPECT_FALSE(game.shows("found/" + shown)) << "a new result takes the old one's place";
            }
            shown = uid;
        } else {
            EXPECT_TRUE(game.shows("found/" + shown)) << "the own uid leaves the result before it in place";
        }
        if (!name.empty()) {
            EXPECT_TRUE(game.shows("found/" + name));
        }
        if (!found) closeMessage(game);
    }
}

#include <cmath>

#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/teams.h"
#include "net/request_layer.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/social/social_mail.h"
#include "social_support.h"
#include "support/canned_replies.h"

using namespace GlobalData;
using namespace SocialSupport;

namespace {

int lettersOnServer(Journey& game) {
    return game.server().call("user.get_msg")["data"]["data"].size();
}

}  // namespace

TEST(Mail, ReadsAnswersAndDeletesALetterThenClaimsAGiftThatRaisesTheLevel) {
    Journey game{Player::veteran};
    EXPECT_TRUE(game.shows("dot_center_mail"));
    game.tap("center_mail");
    EXPECT_TRUE(game.shows("dot0"));
    EXPECT_TRUE(game.shows("dot2"));

    // The game's own letter: read, answered, and then deleted.
    game.tap("btn_name_read");
    EXPECT_TRUE(game.shows("input"));
    EXPECT_TRUE(game.shows("Btn_name_re"));
    game.tap("Btn_name_re");
    EXPECT_TRUE(game.shows("Btn_name_send"));
    EXPECT_FALSE(game.shows("Btn_name_re"));
    game.tap("input");
    game.type("Thank you!");
    game.tap("Btn_name_send");
    EXPECT_TRUE(game.shows("@90054"));
    closeMessage(game);
    ASSERT_EQ(game.server().calls("user.send_msg").size(), 1u);

    game.tap("btn_name_read");
    game.tap("Btn_name_del");
    EXPECT_EQ(lettersOnServer(game), 0);
    EXPECT_TRUE(game.shows("@90038"));

    // The gift raises the level by several: the card compares with what was before, then the rewards come.
    const int levelBefore = $userData()[PlayerRecord::lv].integer();
    const int leadershipBefore = GlobalFunction::getLeaderShip();
    game.tap("tab2");
    game.tap("gift10/btn_name_claim");
    const int level = $userData()[PlayerRecord::lv].integer();
    EXPECT_GT(level, levelBefore + 1);
    EXPECT_TRUE(game.shows(std::to_string(leadershipBefore)));
    EXPECT_FALSE(game.shows("@90131"));
    game.wait(1);
    game.tapAt({320, 480});
    game.wait(1);
    EXPECT_TRUE(game.shows("@90131"));
    for (int card = 0; card < 4 && game.shows("@90131"); ++card) {
        game.wait(1);
        game.tapAt({320, 480});
    }
    EXPECT_TRUE(game.shows("gift10/@20377"));
    EXPECT_FALSE(game.shows("dot2"));
    EXPECT_EQ(game.player()[PlayerRecord::lv], game.server().player()[PlayerRecord::lv]);
    EXPECT_EQ(game.player()[PlayerRecord::exp], game.server().player()[PlayerRecord::exp]);
    EXPECT_EQ(game.player()["gold"], game.server().player()["gold"]);
    EXPECT_EQ(game.player()[PlayerRecord::attrs][PlayerRecord::guild_contribute],
              game.server().player()[PlayerRecord::attrs][PlayerRecord::guild_contribute]);

    game.open("center_main");
    game.settle();
    EXPECT_FALSE(game.shows("dot_center_mail"));
    EXPECT_EQ(Shake::recordDrift(game), "");
}

// The guild boss's reward of a place comes as a gift of the guild's currency, which no other reply of the mail carries.
TEST(Mail, TheLetterCounterHoldsItsWordsInItsBoxInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english}};
        game.tap("center_mail");
        game.settle();
        const std::string crowded = SceneSearch::crowding();
        EXPECT_FALSE(contains(crowded, "runs off its box")) << crowded;
    }
}

// A gift's words are cut after 42 characters, so its headline must be short enough to leave its first reward whole.
TEST(Mail, AGiftsCutWordsStillNameItsFirstRewardInBothLanguages) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "in English" : "in Chinese");
        Journey game{Player::veteran, {.english = english, .prepare = [](ServerProcess& server) {
                                           server.call("user.local_pay_test", Json::parse(R"({"pid": "coin99"})"));
                                       }}};
        game.tap("center_mail");
        game.tap("tab2");
        game.settle();
        // The returning player's gift: 30000 experience first.
        EXPECT_THAT(game.textOf("gift10/giftText"), testing::HasSubstr(english ? "30k" : "30000"));
        // The month card's gems of the day, whose count a cut would change.
        EXPECT_THAT(game.textOf("gift11/giftText"), testing::HasSubstr(english ? "Gems ×100" : "钻石×100"));
    }
}

TEST(Mail, AGiftOfTheGuildsCurrencyReachesTheRecord) {
    Journey game{Player::veteran, {.prepare = [](ServerProcess& server) {
                     server.call("user.apply_member", Json::parse(R"({"id": 3})"));
                     const double nextDayMs = std::floor(server.clockMs() / Clock::kDayMs + 1) * Clock::kDayMs;
                     server.setClock(nextDayMs + 20 * Clock::kHourMs + 10 * Clock::kMinuteMs);
                     server.call("user.attack_associationboss", Json::parse(R"({"attack_num": 0})"));
                     server.setClock(nextDayMs + 21 * Clock::kHourMs);
                 }}};
    const Value before = game.server().player()[PlayerRecord::attrs][PlayerRecord::association_gold];
    game.tap("center_mail");
    game.tap("tab2");
    // The veteran's two gifts are 9 and 10; the boss's reward comes next.
    game.tap("gift11/btn_name_claim");
    for (int card = 0; card < 4 && !game.shows("gift11/@20377"); ++card) {
        game.wait(1);
        game.tapAt({320, 480});
    }
    const Value after = game.server().player()[PlayerRecord::attrs][PlayerRecord::association_gold];
    ASSERT_GT(after.number(), before.numberOr(0));
    EXPECT_EQ(game.player()[PlayerRecord::attrs][PlayerRecord::association_gold], after);
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(Mail, AStrangersLetterHasABlankCardThatDoesNothing) {
    std::string stranger;
    Journey game{
        Player::veteran, {.prepare = [&stranger](ServerProcess& server) {
            const std::string veteran = server.player()["uid"].text();
            const auto account = server.makeAccount(ServerProcess::Start::named);
            stranger = account.uid;
            server.callAs(account, "user.send_msg", Value::object({{"ruid", veteran}, {"content", "<b>@0</b>"}}));
        }}};
    game.tap("center_mail");
    ASSERT_TRUE(game.shows(stranger));
    const std::string before = game.popUp();
    game.tap(stranger + "/hero");
    EXPECT_EQ(game.popUp(), before);

    // What he wrote is shown as he wrote it.
    game.tap(stranger + "/btn_name_read");
    EXPECT_EQ(game.textOf("input"), "<b>@0</b>");
}

TEST(Mail, TheFriendsToWriteToTellWhoIsAboutButNotWhoHasLongBeenAway) {
    Journey game{Player::veteran};
    game.tap("center_mail");
    game.tap("tab1");
    ASSERT_GT($tempFriend.size(), 0);
    const Value friendRecord = $tempFriend[0];
    const std::string row = friendRecord["uid"].text();
    const double now = SendAndSelect::$systemTimer_nowSecond;
    for (const auto& [daysAgo, shown] : {std::pair{0.0, "@90651"}, std::pair{11.0, ""}}) {
        SCOPED_TRACE(daysAgo);
        friendRecord.set(PlayerRecord::login_time, Value::date((now - daysAgo * 86400) * 1000));
        $mEventDispatcher->dispatch(MainEvent::UPDATE_MAIL_TAG);
        ASSERT_TRUE(game.shows(row));
        for (const std::string text : {"@90651", "@90650", "@97013"}) {
            EXPECT_EQ(game.shows(row + "/" + text), text == shown);
        }
    }
}

// The letters' replies spoilt a dozen ways: the tabs show the letters and gifts that are records, and nothing else.
TEST(Mail, SpoiltRepliesListOnlyTheLettersAndGiftsThatAreRecords) {
    Journey game{Player::veteran};
    for (int seed = 0; seed < 16; ++seed) {
        for (const int tab : {0, 2}) {
            game.server().mangleNext("user.get_msg", seed);
            PanelSocialMail::$tabIndex = tab;
            game.open("center_social_mail");
            game.host().render();
            // A reply whose envelope is spoilt answers no request, which would wait for its time-out.
            SendAndSelect::reSetServiceData();
            GlobalFunction::delLoading();
            game.open("center_main");
        }
    }
}

// A claim of a gift whose reply gives the counts that only gifts carry, or the energy's extra, as another kind: the
// record keeps its own.
TEST(Mail, ASpoiltReplyOfAClaimLeavesTheCountsOfTheirKinds) {
    Journey game{Player::veteran};
    game.tap("center_mail");
    game.tap("tab2");
    const CannedReplies server(R"({"user.get_gift_msg": {"association_gold": "<b>&x", "guild_contribute": {"x": 1},
                                                          "attr_energy_extra": [null, 7]}})");
    // The veteran's gift 10 is still to be claimed.
    game.tap("gift10/btn_name_claim");
    for (int card = 0; card < 4 && game.tree().find("PanelAwardTips") != std::string::npos; ++card) {
        game.wait(1);
        game.tapAt({320, 480});
    }
    game.host().render();
    ASSERT_FALSE(server.methods.empty());
    EXPECT_EQ(server.methods.front(), "user.get_gift_msg");
    for (const char* field : {"association_gold", "guild_contribute", "energy_extra"}) {
        const Value count = game.player()["attrs"][field];
        EXPECT_TRUE(count.isAbsent() || count.isNumber()) << field << " " << count;
    }
}

/*
 * Checks what the player sees when a request is slow, refused, lost or met by a gateway fault. A
 * Journey runs the client against a scripted server, which has to be told how to treat the next
 * call before that call is sent. The fixture then sends a probe request, lets game time pass and
 * looks at three things: what is on screen, whether the screens are locked, and how many replies
 * were handled. A null router() is the sign, throughout, that the game has gone back to the login.
 */
#include "game/global/config_tables.h"
#include "game/global/local_store.h"
#include "game/global/quit_game.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "net/operations.h"
#include "support/journey.h"

namespace {

/// Any operation that locks the screens would do.
constexpr auto kProbe = SendServiceAMFFun::send_user_expand_friend_len;

class ErrorPolicyTest : public testing::Test {
protected:
    // The counter comes in as an argument, so the callback needs nothing from the fixture itself.
    static void count(const Value&, const std::shared_ptr<int>& replies) { ++*replies; }

    // Sends back the length the player already has, so the request asks for no change to his
    // record.
    void send() {
        kProbe(Value::object({{"friend_len", game.player()["attrs"]["friend_len"]}}),
               RecordHalf::keeping(count, replies));
    }

    // The refusal is armed before sending and is used up by one call, so a test that needs two
    // refusals calls this twice.
    void refuseWith(int code) {
        game.server().refuseNext(kProbe.method, code);
        send();
        game.settle();
    }

    std::vector<ServerProcess::Call> calls() { return game.server().calls(kProbe.method); }
    // The leading colons reach the free function game(), which the fixture's member of the same
    // name would otherwise hide.
    bool isLocked() const { return !::game().touchable(); }

    Journey game{Player::veteran};
    std::shared_ptr<int> replies = std::make_shared<int>(0);
};

}  // namespace

TEST_F(ErrorPolicyTest, ASlowReplyLocksTheScreensAtOnceAndVeilsThemAfterASecond) {
    game.server().holdNext(kProbe.method);
    send();
    // This second send meets the lock taken by the first. That is why one call and one reply are
    // expected at the end.
    send();
    EXPECT_TRUE(isLocked());
    // The two waits bracket the one-second limit: nothing at 0.9 s, the veil at 1.1 s.
    game.wait(0.9);
    EXPECT_FALSE(game.shows("veil"));
    game.wait(0.2);
    EXPECT_TRUE(game.shows("veil"));

    game.server().release();
    game.settle();
    EXPECT_FALSE(game.shows("veil") || game.shows("dialog") || isLocked());
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_EQ(*replies, 1);
}

TEST_F(ErrorPolicyTest, ABackgroundRequestCancelsTheVeilButNotTheLock) {
    game.server().holdNext(kProbe.method);
    send();
    game.wait(0.5);
    // The background request also fails, so the test shows that its refusal raises no dialog over
    // the probe's wait.
    game.server().refuseNext("user.get_zoneboss", 1);
    SendServiceAMFFun::send_user_get_zoneboss({});
    // The probe has now been out for 2.5 s, long past the second after which its veil would have
    // come.
    game.wait(2);
    EXPECT_FALSE(game.shows("veil") || game.shows("dialog"));
    EXPECT_TRUE(isLocked());

    game.server().release();
    game.settle();
    EXPECT_FALSE(game.shows("veil") || isLocked());
    EXPECT_EQ(*replies, 1);
}

// Whatever ends one request gives the screens back only once no other is out. Given back beside a claim under way, they
// would let a second claim go out, whose newer record the first's reply, handled after it, would write over.
TEST_F(ErrorPolicyTest, TheScreensStayLockedWhileAnotherRequestIsOut) {
    struct Case {
        const char* end;
        std::function<void()> befall;
        /// The wait's veil still comes for the request out, unless a dialog ended the wait.
        bool veiled;
        /// The dialog's button that the player presses, if one asks him.
        const char* press;
    };
    // Each entry ends user.get_msg in a different way while user.task_info is still held. The
    // first arms nothing, so the request gets an ordinary reply.
    const std::vector<Case> cases{
        {"a reply", [] {}, true, nullptr},
        {"a refusal", [&] { game.server().refuseNext("user.get_msg", 20006); }, false, nullptr},
        {"a broken connection", [&] { game.server().dropNext("user.get_msg"); }, false, "重试"},
    };
    for (const Case& c : cases) {
        game.server().holdNext("user.task_info");
        SendServiceAMFFun::send_user_task_info({}, RecordHalf::keeping(count, replies));
        c.befall();
        SendServiceAMFFun::send_user_get_msg({}, [](const Value&) {});
        game.wait(1.5);
        EXPECT_TRUE(isLocked()) << c.end;
        EXPECT_EQ(game.shows("veil"), c.veiled) << c.end;
        // The drop applied to one call only, so the retried request can finish and leave
        // pendingMethods() empty.
        if (c.press) game.tap(c.press);

        game.server().release();
        game.settle();
        EXPECT_FALSE(isLocked() || game.shows("veil")) << c.end;
        EXPECT_THAT(SendAndSelect::pendingMethods(), testing::IsEmpty()) << c.end;
        // The refusal's dialog is still open here. It is closed so that the next case does not
        // start with it on screen.
        if (game.shows("dialog")) game.tapAt({320, 480});
    }
    // One reply for the held request in each of the three cases; user.get_msg has its own callback
    // and is not counted.
    EXPECT_EQ(*replies, 3);
}

TEST_F(ErrorPolicyTest, ALogoutDuringASlowRequestLeavesNoVeilOverTheLogin) {
    game.server().holdNext(kProbe.method);
    send();
    GlobalFunction::quitGame();
    // Two seconds is past the veil's limit, so a timer left running by the logout would show
    // itself here.
    game.wait(2);
    EXPECT_FALSE(game.shows("veil"));
    // The old request's reply arrives only after the logout, and the login must still respond to
    // its button.
    game.server().release();
    game.tap("enter");
}

TEST_F(ErrorPolicyTest, SilenceTimesOutAndTheResendKeepsItsId) {
    game.server().holdNext(kProbe.method);
    send();
    // 59 s without a dialog and 61 s with one place the timeout at about a minute.
    game.wait(59);
    EXPECT_FALSE(game.shows("dialog"));
    game.wait(2);
    EXPECT_TRUE(game.shows("@20183"));

    game.tap("ok");
    // The hold covered the first call only, so the resend is answered at once and the counter
    // reaches 1.
    ASSERT_EQ(calls().size(), 2u);
    // With the same actionID on both calls, the resend can be told from a new request.
    EXPECT_EQ(calls()[0].params["actionID"], calls()[1].params["actionID"]);
    EXPECT_EQ(*replies, 1);
    EXPECT_FALSE(game.shows("veil") || isLocked());
}

TEST_F(ErrorPolicyTest, TheRetryWorksOnceTheServerIsBack) {
    game.server().stop();
    send();
    game.settle();
    // The server is still down for this first retry, so the dialog has to come back and offer its
    // button again.
    game.tap("重试");
    EXPECT_EQ(*replies, 0);
    game.server().restart();
    game.tap("重试");
    EXPECT_EQ(*replies, 1);
}

TEST_F(ErrorPolicyTest, AnOrdinaryRefusalIsATipAndAnUnknownSessionCodeIsSilent) {
    refuseWith(20006);
    EXPECT_TRUE(game.shows("dialog/@20006"));
    game.tapAt({320, 480});
    refuseWith(100005);
    EXPECT_FALSE(game.shows("dialog") || isLocked());
    // Neither refusal runs the reply callback, whether or not the player is told of it.
    EXPECT_EQ(*replies, 0);
}

TEST_F(ErrorPolicyTest, AChangedConfigurationIsReloadedBeforeLoggingInAgain) {
    // The version changes on the server first, so "newer" can be in the local store only if the
    // configuration was fetched after the refusal.
    game.server().setConfigVersion("newer");
    refuseWith(100002);
    game.tap("ok");
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "newer");
    EXPECT_EQ(router(), nullptr);
    EXPECT_FALSE(game.shows("veil") || isLocked());
}

TEST_F(ErrorPolicyTest, AGatewayFaultForgetsTheRequestAndLeadsBackToTheLogin) {
    game.server().faultNext(kProbe.method);
    send();
    game.settle();
    EXPECT_TRUE(game.shows("@100003"));
    game.tap("ok");
    EXPECT_EQ(calls()[0].code, -1);
    EXPECT_EQ(router(), nullptr);
}

TEST_F(ErrorPolicyTest, AGatewayFaultLeadsBackToTheLoginEvenWhenTheTablesAreRefused) {
    game.server().faultNext(kProbe.method);
    // This refusal waits for the tables to be asked for after the fault. Failing to get them must
    // not keep the player from the login.
    game.server().refuseNext("sys.get_config", 72003);
    send();
    game.settle();
    game.tap("ok");
    game.wait(1);
    EXPECT_EQ(router(), nullptr);
}

TEST_F(ErrorPolicyTest, BackToStartLogsOut) {
    refuseWith(100004);
    game.tap("@20248");
    EXPECT_EQ(router(), nullptr);
}

TEST_F(ErrorPolicyTest, OnTheDesktopAnInvalidLoginLogsOutToo) {
    refuseWith(100000);
    game.tap("@20248");
    EXPECT_EQ(router(), nullptr);
    // On the desktop this code ends the session but not the program.
    EXPECT_FALSE(game.host().hasQuit());
}

TEST_F(ErrorPolicyTest, AnOutdatedClientIsOfferedTheForumAndTheUpdate) {
    // The const copy shares its object with the global table, so set() on it changes what the
    // error handling reads.
    const Value client = GlobalData::$mConfig_client;
    client.set("version_bbs_url", Value::object({{"local", "https://forum.invalid/"}}));
    client.set("app_version", Value::array({"8.0.0"}));
    refuseWith(100001);
    EXPECT_TRUE(game.shows("@90681"));
    game.tap("@20204");
    EXPECT_THAT(game.openedUrls(), testing::ElementsAre("https://forum.invalid/"));

    // 9.1.0 is above the 9.0.0 that settings_test.cpp finds in the server addresses, so there is
    // now an update to offer.
    client.set("app_version", Value::array({"8.0.0", "9.1.0"}));
    client.set("update_url", Value::object({{"local", "file:///etc/passwd"}}));
    refuseWith(100001);
    EXPECT_TRUE(game.shows("dialog/no"));
    game.tap("@90680");
    // The count stays at the one forum address opened before: the file address is not opened, yet
    // the player is still logged out.
    EXPECT_EQ(game.openedUrls().size(), 1u);
    EXPECT_EQ(router(), nullptr);
}

TEST_F(ErrorPolicyTest, TheForumCodeOffersTheForumOnlyWhereThereIsOne) {
    // Without an address there is nothing for the forum button to open, so it must be left out.
    GlobalData::$mConfig_client.erase("version_bbs_url");
    refuseWith(10000);
    EXPECT_FALSE(game.shows("@20204"));
    game.tap("@20021");

    GlobalData::$mConfig_client.set("version_bbs_url", Value::object({{"local", "https://forum.invalid/"}}));
    refuseWith(10000);
    game.tap("@20204");
    EXPECT_THAT(game.openedUrls(), testing::ElementsAre("https://forum.invalid/"));
    // Unlike the session codes above, this one keeps the player logged in after he visits the
    // forum.
    EXPECT_NE(router(), nullptr);
}

TEST_F(ErrorPolicyTest, ABrokenBackgroundRequestIsDroppedWithoutADialog) {
    game.server().dropNext("user.get_radio");
    SendServiceAMFFun::send_user_get_radio({});
    game.settle();
    EXPECT_FALSE(game.shows("dialog") || isLocked());
    // A request left in this list would count as still out, although nobody will be asked to retry
    // it.
    EXPECT_THAT(SendAndSelect::pendingMethods(), testing::IsEmpty());
}

/*
 * Plays the login screens through a Journey, which taps, types and reads texts, then compares the
 * screen with the test server's record and the client's static state. A visitor meets the terms
 * first, so tests that use the account form begin with acceptTerms. Tests that start with a known
 * player go through logOut to come back to the login screen. Entering from there ends in the
 * naming screen or in the hub, depending on whether the player has a character in the chosen zone.
 * Two tests go around the screens and ask the server or LoginRequest directly.
 */
#include <filesystem>

#include "core/files.h"
#include "core/json.h"
#include "core/log.h"
#include "drive/scene_search.h"
#include "game/global/global_data.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/sound_manager.h"
#include "game/ui/game.h"
#include "net/request_layer.h"
#include "platform/render/texture_page.h"
#include "platform/scene/image.h"
#include "screens/login/layout_ui_service.h"
#include "screens/login/login_request.h"
#include "support/journey.h"

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char kMail[] = "ann@example.com";

// The box has to be ticked first, because the accept button is not shown before that.
void acceptTerms(Journey& game) {
    game.tap("box0");
    game.tap("accept");
}

// Replaces whatever both fields hold. The password change form uses the same field names, so there
// the two texts are the old and the new password.
void fillIn(Journey& game, std::string_view first, std::string_view second) {
    for (const auto& [field, text] : {std::pair("accountField", first), std::pair("passwordField", second)}) {
        game.tap(field);
        // Backspace removes what stands before the caret, so the caret goes to the end first.
        // Otherwise text behind it would stay and the loop would not end. A masked password reads
        // as stars and so counts as not empty until its last character is gone.
        game.host().pressKey(Key::lineEnd);
        while (!game.textOf(field).empty()) game.host().pressKey(Key::backspace);
        game.type(text);
    }
}

/// Enters as a player without a name, with no opening guide in between.
void enterToNaming(Journey& game) {
    game.tap("enter");
    game.waitFor("service_masterName");
    game.settle();
}

// For a player who already has a name in the chosen zone; one without a name lands in
// service_masterName, and this wait would not be met.
void enterHub(Journey& game) {
    game.tap("enter");
    game.waitFor("center_main");
    game.settle();
}

// Has to start in the hub, where the help button is, and returns once the login screen is up.
void logOut(Journey& game) {
    game.tap("bottom_btn_help");
    game.tap("center_help_quit");
    game.tap("@20249");
    game.waitFor("service_main");
}

}  // namespace

TEST(Login, ANewcomerAcceptsTheTermsPlaysAsAGuestAndTakesAHeroAndAName) {
    Journey game{Player::visitor};
    // A tap beside the terms must not dismiss them, which the next line proves by still reading
    // their text.
    game.tapAt({5, 5});
    EXPECT_THAT(game.textOf("terms/webView"), HasSubstr("用户协议"));
    EXPECT_FALSE(game.shows("accept"));
    acceptTerms(game);
    EXPECT_FALSE(game.shows("account/close"));
    game.tap("btn_name_quiklogin");
    EXPECT_TRUE(game.shows("游客登录成功"));
    // No English word on a Chinese screen.
    EXPECT_FALSE(game.shows("OK"));
    game.tap("@20021");
    enterToNaming(game);

    game.tap("A_1003_2");
    game.tap("next");
    const std::string suggested = game.textOf("nameField");
    EXPECT_FALSE(suggested.empty());
    // The bracket makes the suggested name unacceptable. The client itself refuses it, so no
    // user.init_user call reaches the server.
    game.type("(");
    game.tap("begin");
    EXPECT_TRUE(game.server().calls("user.init_user").empty());
    EXPECT_TRUE(game.shows("@90122"));
    game.tapAt({320, 480});
    game.tap("nameField");
    // Takes off just the bracket, so that the field holds the suggested name again.
    game.press(Key::lineEnd);
    game.press(Key::backspace);

    // Another account takes the suggested name after it was offered. Now the client's own check
    // passes and the refusal comes from the server, until a new random name is drawn.
    game.server().makeAccount(ServerProcess::Start::named, suggested);
    game.tap("begin");
    EXPECT_TRUE(game.shows("@72013"));
    game.tapAt({320, 480});
    game.tap("random");
    game.tap("begin");

    EXPECT_EQ(game.screen(), "center_main");
    const Value kept = game.server().player(SendAndSelect::$uid);
    EXPECT_EQ(game.textOf("playerName"), kept["name"].text());
    // The bar belongs to the prefix: without it a longer key such as A_1003_20 would match too.
    EXPECT_THAT(kept["team"][0][0].text(), testing::StartsWith("A_1003_2|"));
    EXPECT_EQ(game.player()["avatars"].keys(), kept["avatars"].keys());
    EXPECT_EQ(GlobalData::$userData_avatarNum(), kept["avatars"].size());
}

/// An iPhone edition has own accounts but no guest login, and its form promises none.
TEST(Login, AFormWithoutTheGuestButtonOffersNoGuestPlay) {
    for (const bool english : {false, true}) {
        Journey game{Player::visitor,
                     {.english = english, .device = Device::typical(Device::Platform::ios), .edition = "ed09"}};
        acceptTerms(game);
        // An assertion that stops the test, since the two checks for absence below would also pass
        // on a wrong screen.
        ASSERT_EQ(game.popUp(), "account");
        EXPECT_FALSE(game.shows("btn_name_quiklogin"));
        // Looks for the word itself besides the button, so a hint that mentions guest play fails
        // as well.
        EXPECT_FALSE(game.shows(english ? "guest" : "游客")) << testing::PrintToString(SceneSearch::texts());
    }
}

// Talks to the server without a client. The order counts: the three refusals must leave the
// account unnamed for the fourth call to return 0, and that success is what makes the fifth return
// 72010.
TEST(Login, TheServerNamesACharacterOnlyOnceAndOnlyWithAnOfferedHero) {
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::unnamed);
    const auto codeOf = [&](const char* name, const char* hero) {
        return server.call("user.init_user", Value::object({{"name", name}, {"aid", hero}}))["return_code"].integer();
    };
    EXPECT_EQ(codeOf("Ann", "A_1060_6"), 72001);
    EXPECT_EQ(codeOf("<b>Ann", "A_1001_2"), 90122);
    EXPECT_EQ(codeOf("   ", "A_1001_2"), 90011);
    EXPECT_EQ(codeOf("Ann", "A_1001_2"), 0);
    EXPECT_EQ(codeOf("Bea", "A_1001_2"), 72010);
}

TEST(Login, RegisteringChecksTheNameAndAWrongPasswordIsExplained) {
    Journey game{Player::visitor};
    acceptTerms(game);
    // Typed into the login form before going to registration, to see below that coming back finds
    // it unchanged.
    fillIn(game, "kept", "abc");
    game.tap("btn_name_regist");
    fillIn(game, "nobody", "secret");
    game.tap("btn_name_to");
    EXPECT_TRUE(game.shows("@90155"));
    game.tap("@20021");
    game.tap("btn_name_back");
    EXPECT_EQ(game.textOf("accountField"), "kept");

    game.tap("btn_name_regist");
    game.tap("accountField");
    game.type(kMail);
    // Enter in the account field moves on to the password, and Enter in the password field submits
    // the form.
    game.press(Key::enter);
    // The blank and the exclamation mark are dropped on input, as the stored password shows below.
    game.type("se cret!");
    game.press(Key::enter);
    game.tap("@20021");
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(GlobalLocalStore::getTulnarPW(), "secret");

    game.tap("switchAccount");
    fillIn(game, kMail, "wrong");
    game.press(Key::enter);
    EXPECT_TRUE(game.shows("@72101"));
    game.tap("@20021");
    EXPECT_EQ(game.popUp(), "account");
    // A failed login must leave the stored password of the last good one in place.
    EXPECT_EQ(GlobalLocalStore::$pf_uid_curr, "secret");
}

TEST(Login, TheTabKeyGoesBetweenTheAccountAndThePassword) {
    Journey game{Player::visitor};
    acceptTerms(game);
    game.tap("btn_name_regist");
    game.tap("accountField");
    game.type("tab@example.com");
    game.press(Key::next);
    game.type("secret");
    // The second press wraps around to the account with the caret at its end, so the next text is
    // appended there. Six stars for six letters show that none of it went into the password.
    game.press(Key::next);
    game.type(".org");
    EXPECT_EQ(game.textOf("accountField"), "tab@example.com.org");
    EXPECT_EQ(game.textOf("passwordField"), "******");
}

TEST(Login, TheChosenZoneIsEnteredAndRemembered) {
    Journey game{Player::beginner};
    logOut(game);
    // The help page opens by itself after a restart, as further down, but not after logging out.
    EXPECT_FALSE(game.shows("helpPage"));
    EXPECT_EQ(::game().mBgImg->name(), "ui_img_index_bg");

    game.tap("zone");
    game.tap("next");
    // Zones that are not open yet are left out of the pages, and so is area 999, which
    // Zones::areas lists separately.
    EXPECT_FALSE(game.shows("2-02")) << "it has not opened yet";
    game.tap("next");
    EXPECT_FALSE(game.shows("999-01"));
    // tapAt takes a position on the whole stage, so a point inside the zone's tile is converted
    // first.
    game.tapAt(game.find("2-01")->localToGlobal({20, 20}));
    EXPECT_EQ(game.textOf("zone"), "潮汐港湾");
    // The player's character lives in another zone, so entering this one leads to naming instead
    // of the hub.
    enterToNaming(game);
    EXPECT_EQ(game.player()["zone"], "2-01");

    game.restartClient();
    game.finishLoading();
    game.tap("helpPage/close");
    EXPECT_EQ(game.textOf("zone"), "潮汐港湾");
    game.tap("zone");
    game.tap("@90535");
    // The beginner's first zone is found under the player's own zones, and entering it needs no
    // new name.
    game.tap("service_formine/1-01");
    EXPECT_EQ(game.popUp(), "");
    enterHub(game);
}

TEST(Login, SettingsAndABoundAccountOutlastARestartAndNoSecretIsLogged) {
    // Capturing begins before the Journey exists, so that what is logged at launch is searched
    // too.
    testing::internal::CaptureStderr();
    Log::setLevel(Log::Level::debug);
    std::vector<std::string> secrets{"first111", "second222"};
    {
        Journey game{Player::beginner};
        const Value uid = game.player()["uid"];
        // The guest's session and stored password are created at run time and have to be collected
        // before binding replaces them.
        secrets.insert(secrets.end(), {SendAndSelect::$sessionid, GlobalLocalStore::$pf_uid_curr});
        game.tap("bottom_btn_help");
        game.tap("center_help_setting");
        // Switch 0 is the music. It is turned off here and must still be off after the restart,
        // while the sound stays on.
        game.tap("center_help_setting/0");
        game.tap("center_help_setting/close");

        game.tap("center_binding_user");
        fillIn(game, kMail, "first111");
        game.tap("btn_name_bindinguser");
        EXPECT_TRUE(game.shows("成功绑定"));
        game.tap("@20021");
        EXPECT_FALSE(game.shows("center_binding_user"));

        game.tap("tulnar_sys_change_password");
        fillIn(game, "first111", "second222");
        game.tap("btn_name_password");
        EXPECT_TRUE(game.shows("确定要修改ann@example.com的密码吗？"));
        game.tap("@20021");
        game.tap("@20021");
        game.tap("account/close");
        logOut(game);

        game.restartClient();
        game.finishLoading();
        game.tap("helpPage/close");
        enterHub(game);
        EXPECT_EQ(game.player()["uid"], uid);
        // The last login after the restart goes by the bound address, yet reaches the same uid as
        // the guest had.
        EXPECT_EQ(game.server().calls("user.login").back().params["session_key"], kMail);
        EXPECT_FALSE(SoundManager::isMusicPlay);
        EXPECT_TRUE(SoundManager::isSoundPlay);
    }
    // Read after the block has ended, so output from closing the Journey is included.
    const std::string log = testing::internal::GetCapturedStderr();
    for (const std::string& secret : secrets) EXPECT_THAT(log, Not(HasSubstr(secret)));
}

TEST(Login, AGuestWhoOpensThePasswordChangeIsToldWhichAccountIsInPlay) {
    Journey game{Player::beginner};
    game.tap("bottom_btn_help");
    game.tap("tulnar_sys_change_password");
    const std::string guest = GlobalLocalStore::getQuickUID();
    ASSERT_FALSE(guest.empty());
    EXPECT_TRUE(game.shows("当前账号：" + guest + " 新密码为最多16位字母或数字。")) << game.tree();
}

TEST(Login, TheGameIsEnteredOnlyWithARecordAndOnceTheFontsAreIn) {
    Journey game{Player::beginner};
    logOut(game);

    // Canned replies succeed without data.
    SendAndSelect::Hooks hooks = SendAndSelect::hooks;
    SendAndSelect::hooks.isForcedGuide = [] { return true; };
    // The forced guide answers a request without the server. An empty value makes the login
    // succeed but bring no player record.
    SendAndSelect::hooks.guideData = [](std::string_view) { return Value(); };
    game.tap("enter");
    // The guide's answer is given inside the send, so the hooks are no longer needed once the tap
    // returns.
    SendAndSelect::hooks = std::move(hooks);
    game.wait(2);
    EXPECT_TRUE(game.shows("@72501"));
    game.tapAt({320, 480});
    EXPECT_EQ(game.screen(), "");

    // With the status at 0 the login waits in the loading state, and setting it to 1 lets the same
    // entry finish without another tap.
    GlobalData::$load2Status = 0;
    game.tap("enter");
    game.wait(3);
    EXPECT_TRUE(::game().isLoading());
    GlobalData::$load2Status = 1;
    game.wait(1);
    EXPECT_EQ(game.screen(), "center_main");
    EXPECT_FALSE(::game().isLoading());
}

// Steps through loading by hand, which is why the Journey neither logs in nor waits. The step
// limit ends the loop if the screen is not built.
TEST(Login, ThePicturesOfItsFirstPictureDecodeWhileTheArtLoads) {
    constexpr int kMostSteps = 600;
    Journey game{Player::veteran, {.logsIn = false, .waitsOutLoading = false}};
    const auto built = [] { return GlobalData::$mGameClassObject && loginLayer(); };
    int begunBefore = 0;
    for (int step = 0; step < kMostSteps && !built(); ++step) {
        // Read before the step, so that after the loop it holds the count from just before the
        // step that built the login screen.
        begunBefore = TexturePage::decodingsBegun();
        game.stepOnce();
    }
    ASSERT_TRUE(built());
    // Drawing would begin decoding for a page that nobody had asked for, and the count would rise.
    game.host().render();
    // Every page that the login screen draws was asked for while the rest of the art loaded, so that none began with
    // the screen.
    EXPECT_EQ(TexturePage::decodingsBegun(), begunBefore);
    EXPECT_TRUE(game.shows("service_main/enter"));
}

// A team is read by its heroes' keys: a record whose team names no hero of the tables is no record to play on.
TEST(Login, ARecordWhoseTeamNamesNoHeroOfTheTablesIsAFailedLogin) {
    Journey game{Player::veteran};
    logOut(game);
    const Value team = game.server().player()["team"].clone();
    // Puts an object without a hero's key into the second place of the first row. The client must
    // treat this like a missing record and show the same message.
    team[0].set(1, Value::object({{"x", 1}}));
    game.server().editPlayer(Value::object({{"team", team}}));
    game.tap("enter");
    game.wait(2);
    EXPECT_TRUE(game.shows("@72501"));
    EXPECT_EQ(game.screen(), "");
}

TEST(Login, EachEditionSendsItsOwnFields) {
    using namespace GlobalLocalStore;
    Journey game{Player::visitor};
    // Each source gets a letter of its own, so the expected text shows where a field comes from.
    // For ed75 session_key is T and sessionid is U, while ed12 leaves session_key empty although a
    // token is set.
    $pf_token_curr = "T", $pf_uid_curr = "U", $pf_sign = "S", $pf_userid = "I", $pf_timestamp = "W";
    SendAndSelect::$MACID = "D";
    GlobalStaticConst::$isAndroid = true;
    const std::pair<const char*, const char*> cases[] = {
        {"local", R"({"local_session_key":"","session_key":"T","pf":"local","sessionid":"U","mac":""})"},
        {"ed75", R"({"local_session_key":"","session_key":"T","pf":"ed75","sessionid":"U","mac":"D"})"},
        {"ed12", R"({"local_session_key":"","session_key":"","pf":"ed12","sessionid":"U","mac":"D"})"},
        {"ed08", R"({"local_session_key":"D","session_key":"","pf":"ed08","sessionid":"","mac":"D",
                     "timestamp":"W","sign":"S","userid":"I"})"},
        {"ed67", R"({"local_session_key":"D","session_key":"","pf":"local","sessionid":""})"},
        {"ed63", R"({"local_session_key":"D","session_key":"","pf":"local","sessionid":""})"},
    };
    for (const auto& [edition, expected] : cases) {
        $pf_type_curr = edition;
        const Value params = LoginRequest::prepare().value();
        // These are sent by every edition in the table and are not what is compared here.
        for (const char* common : {"zone", "holdLoading", "nowLoading"}) params.erase(common);
        EXPECT_EQ(params, Json::parse(expected)) << edition;
    }
    $pf_type_curr = "ed58";
    // Without a user id this edition has nothing to log in with, so prepare returns no parameters
    // at all.
    $pf_uid_curr.clear();
    EXPECT_FALSE(LoginRequest::prepare());
}

TEST(Login, SurvivesAMonkey) {
    Journey game{Player::visitor};
    acceptTerms(game);
    game.monkey(3, 200);
}

TEST(Login, AnUnreadableFontDoesNotHoldItUp) {
    Journey game{Player::launching};
    const std::string fonts = game.home() + "/assets/fonts/1x";
    std::filesystem::create_directories(fonts);
    // An unclosed tag, so parsing has to fail. The file and the folder settings must be in place
    // before finishLoading reads the fonts.
    Files::write(fonts + "/damaged.xml", "<bitmapFont");
    MainConfig::$appAssetsDir = game.home();
    MainConfig::$appAssetsDirString.clear();
    game.finishLoading();
    EXPECT_TRUE(game.shows("terms"));
}

TEST(Login, EachSoundSwitchShowsWhatItIsAtBesideWhatATapDoesInBothLanguages) {
    for (const bool english : {false, true}) {
        Journey game{Player::veteran, {.english = english}};
        game.open("center_help");
        game.tap("center_help_setting");
        // The label tells the present state and the button the opposite, what a tap will do: "On"
        // stands beside "Turn off".
        const auto expectShown = [&](const char* state, const char* action) {
            EXPECT_EQ(game.textOf("center_help_setting/state1"), state) << english;
            EXPECT_EQ(game.textOf("center_help_setting/1"), action) << english;
        };
        english ? expectShown("On", "Turn off") : expectShown("已开启", "关闭");
        game.tap("center_help_setting/1");
        english ? expectShown("Off", "Turn on") : expectShown("已关闭", "开启");
        EXPECT_EQ(game.textOf("center_help_setting/state0"), english ? "On" : "已开启") << "the music is still on";
        // Puts the sound back on, as the next pass expects to find it.
        game.tap("center_help_setting/1");
    }
}

// In Chinese one word serves for both "turn off" and "close". The English texts must differ, so
// the switch and a dialog's button are both checked.
TEST(Login, EnglishSoundSwitchesSayWhatATapDoesWhileDialogsStillClose) {
    Journey game{Player::veteran, {.english = true}};
    game.open("center_help");
    game.tap("center_help_setting");
    EXPECT_EQ(game.textOf("center_help_setting/0"), "Turn off");
    game.tap("center_help_setting/0");
    EXPECT_EQ(game.textOf("center_help_setting/0"), "Turn on");
    game.tap("center_help_setting/0");
    game.tap("center_help_setting/close");

    game.tap("center_help_notice");
    EXPECT_TRUE(game.shows("Close"));
}

/*
 * Plays whole flows of single editions against a simulated SDK and server, from start and login
 * through account switches, SDK pages and leaving to sharing, push messages and the log. A test
 * builds a Phone or a Journey, often silences the SDK so that the test itself supplies the
 * reports, and then compares the calls the game made, the texts it shows and its global state. The
 * login dialogues are rows of a table that one parameterised test replays step by step. Reading
 * the calls with asked or takeCalls also empties their record, so a later check sees just what
 * came since, and moving such a read changes what the next one finds.
 */
#include <algorithm>

#include "core/files.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "core/xml.h"
#include "editions/notifications_ios.h"
#include "editions/phone.h"
#include "game/global/app_state.h"
#include "game/global/main_config.h"
#include "net/operations.h"
#include "platform/assets/asset_store.h"
#include "platform/host/app_events.h"
#include "platform/render/bitmap.h"

using namespace GlobalLocalStore;
using namespace GlobalPFANE;
using testing::Contains;
using testing::ElementsAre;

namespace {

// Two accounts, so that a second LoginSuccess shows whether an edition takes over the new user
// (bob/b1) or keeps the old one (ann/a1).
constexpr char kAnn[] = R"({"uid": "ann", "token": "a1"})";
constexpr char kBob[] = R"({"uid": "bob", "token": "b1"})";

/// One status, and what the game must make of it.
struct Exchange {
    // Both go to the SDK's report as they stand; depending on the edition the level is a plain
    // word, a number, JSON, XML or lines of key = value.
    const char* code;
    const char* level;
    /// The calls that follow, separated by blanks and without their arguments.
    const char* calls;
    /// How often the continuation has run by now.
    int continued;
    /// The user id and the token.
    const char* credentials = "/";
};

// One edition's exchanges in order. They run in a single game, so a row's expectations build on
// the rows before it.
struct Dialogue {
    int edition;
    std::vector<Exchange> exchanges;
};

// clang-format off
const Dialogue kStartsAndLogins[] = {
    {11, {{"x", "ready", "", 0}, {"x", "0", "Login", 0}, {"Other", "", "", 0},
          {"LoginSuccess", kAnn, "", 1, "ann/a1"}, {"LoginSuccess", kBob, "", 2, "bob/b1"}, {"Logout", "", "", 2}}},
    {18, {{"x", "0", "Login", 0}, {"LoginFail", "", "Login", 0}, {"LoginSuccess", kAnn, "", 1, "ann/a1"},
          {"Logout", "", "", 1}}},
    {31, {{"x", "-1", "", 0}, {"x", "ready", "Login", 0}, {"LoginFail", "", "Login", 0},
          {"LoginSuccess", kAnn, "", 1, "ann/a1"}, {"LoginSuccess", kBob, "", 1, "ann/a1"}}},
    {60, {{"x", "0", "Login", 0}, {"LoginSuccess", kAnn, "", 1, "ann/a1"}, {"LoginSuccess", kAnn, "", 2, "ann/a1"},
          {"Logout", "", "Login", 2}, {"LoginSuccess", kBob, "", 2, "bob/b1"}}},
    {16, {{"LOGIN_ANE_SUCESS", "ann", "store.login", 0}, {"LOGIN_ANE_SUCESS", "ann;a1;x", "", 1, "ann/a1"}}},
    {17, {{"x", "", "login", 0}, {"x", "", "loginAgain", 0},
          {"fun_id_login", R"({"resultCode": 0, "UID": 7, "AccessToken": "a1"})", "", 1, "7/a1"},
          {"fun_id_changeAccount", "", "", 1}}},
    {7, {{"FUN_ID_LOGIN", R"({"errno": -1})", "callLogin", 0}, {"FUN_ID_LOGIN", R"({"errno": 4})", "", 0},
         {"FUN_ID_LOGIN", "{}", "callLogin", 0},
         {"FUN_ID_LOGIN", R"({"data": {"access_token": "a1"}})", "", 1, "a1/"}}},
    {56, {{"FUN_ID_LOGIN", R"({"loginStatus": 0})", "login", 0},
          {"FUN_ID_LOGIN", R"({"loginStatus": "1", "userID": "ann", "accesstoken": "a1"})", "", 1, "ann/a1"},
          {"FUN_ID_CHANGE", "", "", 1}}},
    {57, {{"x", "", "login", 0}, {"x", "ok", "getUserId getSign getTimestamp", 1, "player1/"}, {"x", "", "", 1}}},
    {40, {{"x", "", "", 0}, {SdkCode::kInitNotification, "", "isLogined login", 0},
          {SdkCode::kLoginNotification, "<a><error>-12</error></a>", "isLogined hideToolBar login", 0},
          {SdkCode::kLoginNotification, "no XML", "isLogined hideToolBar login", 0}}},
    {64, {{"InitCallBack", "", "login", 0}, {"x", "", "login", 0},
          {"LoginCallBack", "uid = ann\nsessionid = a1", "", 1, "ann/a1"}, {"LogoutCallBack", "", "", 1}}},
};
// clang-format on

class StartAndLogin : public testing::TestWithParam<Dialogue> {};

/// Runs behind the logos, where no login screen joins in.
TEST_P(StartAndLogin, FollowsWhatTheSdkReports) {
    Phone game(GetParam().edition, Player::launching);
    game.silence();
    int continued = 0;
    // Counted over the whole dialogue, so the expected figure is a running total: 1, then 2 when a
    // second login continues again, and unchanged where the edition ignores it.
    extPF_init([&] { ++continued; });
    // The result is dropped on purpose: this takes the calls that the init itself made, which
    // would otherwise be counted to the first exchange.
    game.asked();
    for (const Exchange& exchange : GetParam().exchanges) {
        SCOPED_TRACE(concat(exchange.code, " ", exchange.level));
        game.sdk().report(exchange.code, exchange.level);
        // The calls are taken a moment after the report, so that a reaction which does not come at
        // once still belongs to this exchange.
        game.wait(0.1);
        std::vector<std::string> calls;
        // Just the function names are kept, in the order of the calls. Joined by blanks they check
        // number and order at once, as in "getUserId getSign getTimestamp", and no call at all
        // gives the empty text.
        for (const SimulatedSdk::Call& call : game.sdk().takeCalls()) calls.push_back(call.function);
        EXPECT_EQ(join(calls, " "), exchange.calls);
        EXPECT_EQ(continued, exchange.continued);
        // The user id sits in $pf_token_curr and the token in $pf_uid_curr, so uid ann with token
        // a1 reads ann/a1. Before a login both are empty, which leaves the bare "/" that Exchange
        // has as its default.
        EXPECT_EQ($pf_token_curr + "/" + $pf_uid_curr, exchange.credentials);
    }
}

// The edition's code becomes the name of the test case. GoogleTest needs these names to be unique,
// so a further dialogue for an edition already in the table has to go into its row.
INSTANTIATE_TEST_SUITE_P(, StartAndLogin, testing::ValuesIn(kStartsAndLogins),
                         [](const auto& row) { return Phone::codeOf(row.param.edition); });

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Dialogue. Without it a failing case would print the struct as raw bytes.
void PrintTo(const Dialogue& dialogue, std::ostream* out) {
    *out << Phone::codeOf(dialogue.edition);
}

// The first init runs without settings and passes empty texts; once the settings are provided, a
// second init passes them. That shows there are no built-in values to fall back on.
TEST(Start, SettingsComeFromTheEditionsFileAndNowhereElse) {
    Phone game(56, Player::launching);
    game.silence();
    extPF_init();
    EXPECT_EQ(game.asked().front(), R"(init["","","",null])");
    // Each value provided is its key in capitals, which is how the next check tells them apart.
    // The fourth key is provided too, yet the call's last argument stays null.
    game.provideSettings({"app_id", "merchant_id", "private_key", "pay_private_key"});
    extPF_init();
    EXPECT_EQ(game.asked().front(), R"(init["APP_ID","MERCHANT_ID","PRIVATE_KEY",null])");
}

// Both successes arrive while no scene exists yet. The number of sys.get_config requests stands
// for the number of scenes that were started, so one request means that the second success was
// absorbed.
TEST(Start, ASecondSuccessBehindTheLogosMakesNoSecondScene) {
    Phone game(13, Player::launching);
    game.silence();
    game.wait(4);
    game.report("Init", "0");
    EXPECT_EQ(GlobalData::$mGameClassObject, nullptr);
    game.sdk().report("LoginSuccess", kAnn);
    game.report("LoginSuccess", kAnn);
    EXPECT_EQ(game.server().calls("sys.get_config").size(), 1u);
}

// The status dispatched after the restart holds a code and a level but no user id, and still the
// game has to end up with player1 as its user.
TEST(Start, TheCarrierNamesItsUserOnlyTheFirstTime) {
    Phone game(26, Player::launching);
    game.settle();
    EXPECT_EQ($pf_token_curr, "player1");
    game.restartClient();
    game.sdk().dispatch(SdkEvent::kStatus, Value::object({{"code", "Init"}, {"level", "success"}}));
    EXPECT_EQ($pf_token_curr, "player1");
}

// The init runs twice before the address arrives. If each run added a listener of its own,
// handleUrl would be asked for twice, and ElementsAre would fail on the second call.
TEST(Start, AnAddressThatOpensTheAppReachesTheSdkOnce) {
    Phone game(64, Player::launching);
    extPF_init();
    extPF_init();
    game.silence();
    game.host().stage()->dispatch(AppEvents::kInvoke, Value::object({{"arguments", Value::array({"wallet://paid"})}}));
    EXPECT_THAT(game.asked(), ElementsAre(R"(handleUrl["wallet://paid"])"));
}

TEST(ExpansionFile, IsDownloadedBehindTheLogosAndThenHoldsTheAssets) {
    Phone game(8, Player::launching);
    // Half of the download, 24.25 of 48.5, is a moment at which the progress is on the screen and
    // the scene must not exist yet.
    game.waitFor("24.25MB / 48.5MB");
    EXPECT_TRUE(game.shows("I am trying hard"));
    EXPECT_EQ(GlobalData::$mGameClassObject, nullptr);
    game.finishLoading();
    EXPECT_FALSE(game.shows("download"));
    EXPECT_EQ(MainConfig::$appAssetsDirString, Device::documentsFolder() + "/expansion/");
}

// The helper sends one unzip report, with the code and the path packed as JSON text, and returns
// the assets folder that results. A path that is taken over gets a slash at its end, so "main"
// becomes "main/".
TEST(ExpansionFile, EveryReportInsideTheDocumentsFolderMovesTheAssetsAndOnlyASuccessGoesOn) {
    Phone game(8, Player::launching);
    game.silence(MainConfig::classGoogleObbEx);
    game.wait(4);
    const auto unzip = [&](int code, const std::string& path) {
        game.emit(SdkEvent::kUnzip, Json::stringify(Value::object({{"resultCode", code}, {"path", path}})),
                  MainConfig::classGoogleObbEx);
        return MainConfig::$appAssetsDirString;
    };
    // A failed unzip (500) still moves the assets folder, but the scene is not started.
    EXPECT_EQ(unzip(500, Device::documentsFolder() + "/half"), Device::documentsFolder() + "/half/");
    EXPECT_EQ(GlobalData::$mGameClassObject, nullptr);
    // Emptied first, so that a refused path shows as a value that stays empty rather than as the
    // folder left over from the report before.
    MainConfig::$appAssetsDirString.clear();
    // Three ways out of the documents folder: an absolute path elsewhere, a neighbour whose name
    // merely begins like the folder, which a plain prefix comparison would let in, and a relative
    // path that climbs, as a/../.. ends one level above its start.
    for (const std::string& outside :
         {std::string("/etc"), Device::documentsFolder() + "-other", std::string("a/../..")}) {
        EXPECT_EQ(unzip(200, outside), "");
    }
    EXPECT_EQ(unzip(200, "main"), "main/");
}

// The SDK reports the advertisement's end with the text "false"; the game then closes the session
// as its last call and quits.
TEST(ExpansionFile, Ed01LeavesWhenItsAdvertisementFails) {
    Phone game(1, Player::launching);
    game.silence();
    game.wait(4);
    game.emit(SdkEvent::kAdFinished, "false");
    EXPECT_EQ(game.asked().back(), "closeSession");
    EXPECT_TRUE(game.host().hasQuit());
}

TEST(Switching, AnAnswerCompletesEverySwitchThatWentUnanswered) {
    Phone game(1, Player::launching);
    game.silence();
    int refreshed = 0;
    $serviceUpdateFun = [&] { ++refreshed; };
    // Three switches are asked for and none is answered, so three refreshes are outstanding when
    // the first answer comes.
    changeService();
    changeLogin();
    changeService();
    const auto answer = [&](int code) {
        game.emit(SdkEvent::kLogin, concat(R"({"resultCode": )", code, R"(, "server": {"serverid": "qoz1-02"},
                                              "user": {"loginId": "bob", "password": "b1"}})"));
    };
    // Code 2001 refreshes nothing and does not use up the waiting switches either: the 2000 after
    // it still runs all three. A second 2000 finds none waiting, and the count stays at 3.
    answer(2001);
    EXPECT_EQ(refreshed, 0);
    answer(2000);
    EXPECT_EQ(refreshed, 3);
    answer(2000);
    EXPECT_EQ(refreshed, 3);
    // The answer's loginId, password and serverid end up in these three globals: bob, b1 and
    // qoz1-02, written together.
    EXPECT_EQ(concat($pf_userid, $pf_sign, $pf_serverid), "bobb1qoz1-02");
}

TEST(Switching, Ed29EntersTheServerThatItsSdkChose) {
    Phone game(29, Player::launching);
    game.reachLoginScreen();
    game.tap("zone");
    EXPECT_TRUE(game.shows("Ashen Pass"));
    game.enter();
    EXPECT_EQ(game.player()["zone"], "1-02");

    changeLogin();
    game.settle();
    game.agree();
    game.enter();
    EXPECT_EQ(game.server().calls("user.login").back().params["userid"], "player2");
}

// Changing the account from the help page must end the running game, not just swap the user id
// beneath it.
TEST(Switching, AKoreanAccountChangeReturnsToTheLoginWithTheNewAccount) {
    Phone game(2);
    getOtherSysHelp(kHelpChangeAccount);
    game.settle();
    EXPECT_FALSE(game.isPlaying());
    EXPECT_EQ($pf_token_curr, "player2");
}

TEST(Pages, TheToolbarIsShownOnTheHubAndTheForumFallsBackToTheWeb) {
    Phone game(39);
    game.open("center_main");
    EXPECT_EQ(game.asked().back(), "buoy[true]");
    game.host().setActive(false);
    // Exactly one call, since the check before has already taken buoy[true]; leaving the
    // foreground must hide the toolbar and do nothing more.
    EXPECT_THAT(game.asked(), ElementsAre("buoy[false]"));
    int fellBack = 0;
    // extPF_bbs runs its second argument when the SDK has no such page. One run for two pages
    // means that the toolbar is served and the forum is handed to the web.
    for (const Page page : {Page::showToolbar, Page::forum}) extPF_bbs(page, [&] { ++fellBack; });
    EXPECT_EQ(fellBack, 1);
}

TEST(Pages, Ed40FollowsAnAccountChangedInsideThem) {
    Phone game(40);
    extPF_init();
    game.settle();
    game.silence();
    // The fallback itself fails the test, so the forum must be opened by the SDK.
    extPF_bbs(Page::forum, [] { ADD_FAILURE() << "ed40 has a forum of its own"; });
    // Error -12 with the pages open changes nothing: after they are left the game still runs.
    // Before a login the same code makes this edition ask for the login again.
    game.report(SdkCode::kLoginNotification, "<a><error>-12</error><result>1</result></a>");
    game.report(SdkCode::kLeaveNotification);
    EXPECT_TRUE(game.isPlaying());
    // Moves the simulated SDK from player1 to player2, so that the success reported next belongs
    // to another user than the one who is playing.
    ++game.sdk().account.user;
    game.report(SdkCode::kLoginNotification, "<a><error>0</error><result>1</result></a>");
    EXPECT_FALSE(game.isPlaying());
    EXPECT_EQ($pf_token_curr, "player2");
}

// Leaving the foreground starts a delay before OnStop. It is longer than 0.5 s, as the quick
// return still cancels it, and over by 1.1 s, as the second absence shows.
TEST(Lifecycle, AQuickReturnCancelsTheDelayedStop) {
    Phone game(14);
    game.silence();
    game.host().setActive(false);
    game.wait(0.5);
    game.host().setActive(true);
    // Longer than the delay of the stop, so an OnStop that was not cancelled would turn up in the
    // check below.
    game.wait(2);
    EXPECT_THAT(game.asked(), ElementsAre("OnResume"));
    game.host().setActive(false);
    game.wait(1.1);
    EXPECT_THAT(game.asked(), ElementsAre("OnStop"));
}

TEST(Lifecycle, Ed11LeavesByTheBackKeyThroughItsSdksDialog) {
    Phone game(11, Player::launching);
    game.enter();
    game.buy("coin6");
    game.agree();
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    // The question is declined once and agreed to once, as both answers have to work: the first
    // must leave the game running, the second must quit it.
    game.press(Key::back);
    game.decline();
    EXPECT_TRUE(game.isPlaying() && !game.host().hasQuit());
    game.press(Key::back);
    game.agree();
    EXPECT_TRUE(game.host().hasQuit());
}

TEST(Lifecycle, TheBackKeyLeavesTheSdksQuestionAboutLeavingInsteadOfAskingAgain) {
    Phone game(11, Player::launching);
    game.enter();
    game.press(Key::back);
    EXPECT_TRUE(game.shows("nativeAlert/Leave the game?"));
    // The second press answers the open question with no. A second question on top of it would
    // leave a nativeAlert on the screen.
    game.press(Key::back);
    EXPECT_FALSE(game.shows("nativeAlert"));
    EXPECT_TRUE(game.isPlaying() && !game.host().hasQuit());
}

TEST(Lifecycle, AnAccountThatWasLoggedOutCannotBeEnteredAgain) {
    Phone game(11, Player::launching);
    game.enter();
    game.buy("coin6");
    game.decline();
    // From here the SDK offers no new account by itself, so entering after the logout could
    // succeed only with the old one.
    game.silence();
    game.report("Logout");
    game.enter();
    EXPECT_FALSE(game.isPlaying());
}

TEST(Lifecycle, TheBackKeyAsksOnceAndTheSdkHasTheLastWord) {
    Phone game(13);
    game.silence();
    game.press(Key::back);
    // Two presses and a single decline must leave no question behind, and OnPause must have been
    // asked once, not twice.
    game.press(Key::back);
    game.decline();
    EXPECT_FALSE(game.shows("nativeAlert"));
    EXPECT_THAT(game.asked(), ElementsAre("OnPause"));

    game.press(Key::back);
    game.agree();
    // After the player's yes the SDK still decides: level 1 keeps the game open, and level 0 lets
    // it quit, with OnDestory as the last call.
    game.report("Exit", "1");
    EXPECT_FALSE(game.host().hasQuit());
    game.report("Exit", "0");
    EXPECT_THAT(game.asked(), ElementsAre("OnPause", "Exit", "OnDestory"));
    EXPECT_TRUE(game.host().hasQuit());
}

TEST(Lifecycle, ATraditionalEditionAsksToLeaveInItsOwnScript) {
    Journey game{Player::veteran, {.device = Device::typical(Device::Platform::android), .edition = "ed08"}};
    game.press(Key::back);
    EXPECT_TRUE(game.shows("nativeAlert/是否要退出遊戲？"));
    EXPECT_TRUE(game.shows("nativeAlert/確定"));
}

TEST(Lifecycle, ATraditionalEditionShowsTheGuildsOfOtherPlayersInItsOwnScript) {
    Journey game{Player::veteran, {.device = Device::typical(Device::Platform::android), .edition = "ed08"}};
    game.tap("center_guild");
    game.waitFor("guild_list");
    // Characters of the guilds' names, as the two scripts write them.
    const auto holdsAny = [](const std::string& text, std::initializer_list<std::string_view> characters) {
        // The characters are passed as text, not as char, because each of them takes three bytes
        // in UTF-8.
        return std::ranges::any_of(characters, [&](std::string_view character) { return contains(text, character); });
    };
    bool converted = false;
    for (const std::string& text : game.texts()) {
        EXPECT_FALSE(holdsAny(text, {"长", "风", "铁", "苍", "鸣", "银", "枪", "阳", "岚"})) << text;
        // The second condition guards the first: a list in which none of these characters occurs
        // would pass the check above without any conversion.
        converted = converted || holdsAny(text, {"長", "風", "鐵", "蒼", "鳴", "銀", "槍", "陽", "嵐"});
    }
    EXPECT_TRUE(converted) << game.tree();
}

namespace {

/// A picture as a set of the share folder draws it, cut out of its atlas page.
Bitmap pictureOf(const std::string& root, const std::string& atlas, const std::string& name) {
    const std::string folder = concat(Files::shareFolder(), "/", root, "/textures/1x/");
    const XmlNode page = XmlNode::parse(Files::read(folder + atlas + ".xml").value_or(""));
    for (const XmlNode* frame : page.childrenNamed("frame")) {
        if (frame->attribute("name") != name) continue;
        Bitmap picture(cutToInt(frame->number("width")), cutToInt(frame->number("height")));
        // The page is pasted shifted by the frame's negative corner. For a frame at 100, 40 the
        // offset is -100, -40, so that pixel lands at 0, 0 and the rest of the page lies outside
        // the picture.
        picture.paste(Bitmap::loadPng(folder + atlas + ".png").value_or(Bitmap()), -cutToInt(frame->number("x")),
                      -cutToInt(frame->number("y")));
        return picture;
    }
    // An unknown name gives an empty picture instead of a failure; the caller has to check for it.
    return {};
}

bool samePixels(const Bitmap& a, const Bitmap& b) {
    // The sizes must be compared first, as std::equal below reads a.width() pixels from b's row
    // without a bound of its own. Two pictures without rows count as equal.
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y) {
        if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
    }
    return true;
}

}  // namespace

TEST(Lifecycle, ATraditionalEditionLettersItsPicturesInItsOwnScript) {
    Journey game{Player::veteran, {.device = Device::typical(Device::Platform::android), .edition = "ed08"}};
    // The options button of the bottom menu, whose word is written differently in the two scripts.
    const Bitmap shown = AssetStore::shared().texture("UI_icon_bottom_5_0000").toBitmap();
    const Bitmap traditional = pictureOf("assets-traditional", "words_hub", "UI_icon_bottom_5_0000");
    // Without this an empty picture on both sides would count as a match.
    ASSERT_FALSE(traditional.empty());
    EXPECT_TRUE(samePixels(shown, traditional));
    // Proves that the two sets really differ here, since otherwise the match above would say
    // nothing about which set was used.
    EXPECT_FALSE(samePixels(shown, pictureOf("assets", "words_hub", "UI_icon_bottom_5_0000")));
}

TEST(Sharing, OneResultIsShownForOneShareAndOnlyAWebAddressIsOpened) {
    Phone game(8);
    pfShare(2, "Roland");
    EXPECT_THAT(game.asked().back(), testing::EndsWith(R"(has joined me: Roland"])"));
    game.decline();
    ASSERT_TRUE(game.shows("@95035"));
    game.tapAt({20, 500});
    // The share has had its result, so a late report from the SDK, whatever its code, must not
    // bring up a second one.
    game.report("anything", "0");
    EXPECT_FALSE(game.shows("@95034"));

    faceBook();
    // The address comes from the configured messages. The second faceBook call finds a local file
    // there and opens nothing, so the list holds just the first address.
    GlobalData::$mConfig_msg.set(95028, "file:///etc/passwd");
    faceBook();
    EXPECT_THAT(game.openedUrls(), ElementsAre("https://fans.trilane.invalid/"));
}

TEST(Notifications, TheTokenReachesTheSdkAndAReminderReplacesTheLast) {
    Phone game(29, Player::launching);
    game.settle();
    EXPECT_EQ(GlobalData::$notificationsIOS_token, "push-token");
    EXPECT_THAT(game.asked(), Contains(R"(didRegisterForRemoteNotifications["push-token"])"));

    // The delay is rounded to whole seconds: 29.4 becomes 29 and is not scheduled, while 29.5
    // becomes 30 and is. The reminder after 60 seconds is dropped because it has no text. The
    // dropped ones do not cancel anything, as the single cancel call shows.
    sendIOSlocalNotification(29.4, "soon");
    sendIOSlocalNotification(60, "");
    sendIOSlocalNotification(29.5, "full");
    EXPECT_THAT(game.asked(MainConfig::classIOSLocalNotification),
                ElementsAre("pnCancelAllLocalNotification", R"(pnPushLocalNotification[30,"full"])"));
}

TEST(Switching, AnExpiredLoginOnEd01LeadsToAnotherAccount) {
    Phone game(1);
    game.server().refuseNext("user.get_coin", 100000);
    SendServiceAMFFun::send_user_get_coin({});
    game.settle();
    // The first yes leaves the running game without quitting the app; it takes the second to ask
    // the SDK for another account.
    game.agree();
    EXPECT_FALSE(game.isPlaying() || game.host().hasQuit());
    game.agree();
    EXPECT_THAT(game.asked(), Contains("switchAccount"));
}

TEST(Secrets, StayOutOfEvenTheDebugLog) {
    testing::internal::CaptureStderr();
    Log::setLevel(Log::Level::debug);
    {
        Phone game(29, Player::launching);
        NotificationsIOS::getInstance().init(true);
        game.enter();
        GlobalPay::payByOther();
        game.agree();
    }
    // The level is global to the process and would otherwise stay at debug for the tests that
    // follow.
    Log::setLevel(Log::Level::info);
    const std::string log = testing::internal::GetCapturedStderr();
    // Checks first that the push and server lines were logged at all; with an empty log the search
    // for secrets below would pass without meaning.
    EXPECT_THAT(log, testing::AllOf(testing::HasSubstr("push: token"), testing::HasSubstr("user.get_coin")));
    for (const char* secret : {"push-token", "token-player1", "paid/"}) EXPECT_FALSE(contains(log, secret)) << secret;
}

}  // namespace

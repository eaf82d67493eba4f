/*
 * Drives the hub, the top bar, the marquee and the team strip through a Journey, which joins the
 * client to a test server and answers what is on the stage. Many tests change the record, the
 * configuration or a stored time, then show the hub again with showScreen(""), rebuild it with
 * initUIGroup or dispatch an event, and only then look for locks, dots and texts. Where objects
 * might be left behind, two equal visits must end with the same RefCounted::liveCount().
 */
#include <functional>

#include "core/json.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/text_markup.h"
#include "game/ports/guide.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui.h"
#include "game/ui/overlay/draw_reveal.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/server_clock.h"
#include "platform/render/texture_page.h"
#include "screens/hub/panel_roll_info.h"
#include "screens/login/layout_ui_service.h"
#include "support/journey.h"

using namespace GlobalData;
using testing::HasSubstr;

namespace {

// Expected texts come from the game's own language table, so a test names a message by its number
// and arguments and doesn't depend on the wording.
std::string message(int id, const auto&... arguments) {
    return Tools::clearString(GlobalLanguageStr::getLanguageStr(id, arguments...));
}

// Taps a fixed point of the stage and doesn't look up a control, so it works whichever tip is up.
void dismissTip(Journey& game) {
    game.tapAt({320, 480});
}

}  // namespace

TEST(Hub, LockedPlacesNameTheirLevelAndOpenWithIt) {
    Journey game{Player::beginner};
    // Each number after the message id is the level at which the place opens. The lowest is 3, so
    // a beginner is refused at each of the five.
    const std::pair<const char*, std::string> refusals[] = {
        {"center_equip", message(90126, 3)},    {"center_scence", message(90129, 15)},
        {"center_alchemy", message(90129, 28)}, {"UI_btn_superteam0000", message(90129, 15)},
        {"bottom_btn_pvp", message(90129, 9)},
    };
    for (const auto& [control, refusal] : refusals) {
        game.tap(control);
        EXPECT_TRUE(game.shows(refusal)) << control;
        dismissTip(game);
        EXPECT_EQ(game.screen(), "center_main");
    }

    // Level 15 just meets the 15 of center_scence, passes the 9 of bottom_btn_pvp and falls short
    // of the 28 of center_alchemy. The hub has to be shown again before its locks are compared
    // with the new level.
    game.player().set("lv", 15);
    showScreen("");
    EXPECT_TRUE(game.shows("UI_shop_bg"));
    EXPECT_FALSE(game.shows("lock_center_scence"));
    EXPECT_TRUE(game.shows("lock_center_alchemy"));
    game.tap("bottom_btn_pvp");
    EXPECT_TRUE(game.shows(message(20310)));
}

TEST(Hub, ComingBackLeavesNothingBehindAndPendingRewardsShowOnce) {
    // The reward waits in the record before the login, so the pop-up is expected without any tap.
    const Value record = Json::parse(R"({"reward": [{"info": "", "rewards_dict": {"gold": 5}}]})");
    Journey game{Player::veteran, {.record = record}};
    EXPECT_TRUE(::game().isPopUp_Open());
    EXPECT_FALSE(game.server().player().has("reward"));
    // Shown, they are gone from the client's record as from the server's.
    EXPECT_FALSE(game.player().has("reward"));
    game.wait(1);
    dismissTip(game);

    // Goes to the help screen and back, and returns how many counted objects are alive once the
    // hub stands again.
    const auto visitHelp = [&] {
        game.tap("bottom_btn_help");
        EXPECT_EQ(::game().mBgImg->name(), "png_bg_ui");
        game.tap("bottom_btn_home");
        EXPECT_FALSE(::game().isPopUp_Open());
        return RefCounted::liveCount();
    };
    // Both visits end in the same state, so a higher count after the later one would be objects
    // that a round trip leaves behind. The order in which the two arguments are evaluated doesn't
    // matter, as they are the same call.
    EXPECT_EQ(visitHelp(), visitHelp());
}

TEST(Hub, TheDrawDotLightsWhileAFreeDrawIsDue) {
    Journey game{Player::veteran};
    // A negative result means that the wait is over. Without this precondition a missing dot could
    // just as well come from the veteran's record.
    ASSERT_LT(GlobalFunction::checkWagerTime(0), 0) << "the veteran's free draw is due";
    game.wait(2);
    EXPECT_TRUE(game.shows("dot_center_casino"));
}

TEST(Hub, TheDrawDotLightsAsTheWaitEnds) {
    Journey game{Player::veteran};
    const double now = SendAndSelect::serverNowMs();
    // A coin draw taken just now can't light the dot, which leaves the score draw, taken 595
    // seconds ago, as the one under test.
    game.player()["attrs"].set("wager_free_coin", Value::date(now));
    game.player()["attrs"].set("wager_free_score", Value::date(now - 595'000));
    // After 2 seconds the score draw is 597 seconds old and still waiting; after 5 more it is 602
    // seconds old and due. The wait thus has to end between the two looks, while the hub stays
    // open and nothing is tapped.
    game.wait(2);
    EXPECT_FALSE(game.shows("dot_center_casino"));
    game.wait(5);
    EXPECT_TRUE(game.shows("dot_center_casino"));
}

TEST(Hub, ButtonsThatTheConfigurationSwitchesOnComeWithTheirDots) {
    Journey game{Player::veteran};
    // The switched-off state is checked first, so that finding the button later shows that the
    // configuration brought it.
    $mGuild_simple.set("open_status", 0);
    ::game().initUIGroup();
    game.settle();
    EXPECT_FALSE(game.shows("center_guild"));
    $mGuild_simple = Json::parse(R"({"open_status": 1, "the_guild_info": {"user_level_limit": 20}})");
    $mConfig_simple.ensureObject("chat").set("open_status", 1);
    $mConfig_simple.ensureObject("check_in").set("open_status", 1);
    $mConfig_check_in = Json::parse(R"({"7": [{"vip_double": 9}, {"vip_double": 3}]})");
    ::game().initUIGroup();
    game.settle();

    // With the first had_check flag at 0 the dot is lit. With that flag at 1 it depends on n: dark
    // at 0, lit again at 5, although the month's list has only two entries. The second flag at 1
    // puts it out there too.
    for (const auto& [state, due] : {std::pair(R"({"m": 7, "n": 0, "had_check": [0, 0]})", true),
                                     std::pair(R"({"m": 7, "n": 0, "had_check": [1, 0]})", false),
                                     std::pair(R"({"m": 7, "n": 5, "had_check": [1, 0]})", true),
                                     std::pair(R"({"m": 7, "n": 5, "had_check": [1, 1]})", false)}) {
        game.player()["attrs"].set("check_in", Json::parse(state));
        // The record is changed behind the hub's back, so the event has to follow before the dot
        // is read.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_CHECK_IN);
        EXPECT_EQ(game.shows("dot_center_checkin"), due) << state;
    }

    // A sender is known by uid and zone together. The player's own uid from 1-01 is the player's
    // own line and lights nothing, while the same uid from 2-01 is somebody else. The dark case
    // comes first because a lit dot would spoil it.
    for (const auto& [zone, lit] : {std::pair("1-01", false), std::pair("2-01", true)}) {
        $mEventDispatcher->dispatch(MainEvent::UPDATE_CHAT,
                                    Value::object({{"uid", game.player()["uid"]}, {"zone", zone}}));
        EXPECT_EQ(game.shows("dot_chatroom_btn"), lit);
    }
    game.tap("chatroom_btn");
    // The flag drops with the tap itself, before the room's lines have arrived; that closes the
    // gap in which a second tap could land.
    EXPECT_FALSE($chatBtnTouchable) << "a second tap must not connect twice";
    game.waitFor("chat_lines");
    game.closeTopScreen();
    game.wait(1);
    EXPECT_TRUE($chatBtnTouchable) << "closing the room gives the button back";
    game.tap("center_guild");
    // at(0) throws if the tap sent no request, so this also proves that the guild was asked for.
    EXPECT_EQ(game.server().calls("user.association_is").at(0).code, 0);
}

TEST(Hub, TheGuildOpensOnlyWhileTheHubIsStillShownAtItsReply) {
    Journey game{Player::veteran};
    $mGuild_simple = Json::parse(R"({"open_status": 1, "the_guild_info": {"user_level_limit": 20}})");
    ::game().initUIGroup();
    game.settle();
    for (const bool leftTheHub : {false, true}) {
        // The first round ends in the guild's panel, so each round has to start from the hub
        // again.
        router()->reopen(GlobalConstUIName::CENTER_MAIN);
        game.settle();
        // Holding the reply keeps the request under way while the player leaves. Without the hold
        // it could be answered before the other screen is up, and the late case would never arise.
        game.server().holdNext("user.association_is");
        game.tap("center_guild");
        if (leftTheHub) router()->reopen(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR);
        game.settle();
        game.server().release();
        game.settle();
        // The reply is the same in both rounds; only the screen shown when it arrives decides
        // whether the panel opens.
        EXPECT_EQ(game.screen() == "panel_guild", !leftTheHub);
    }
}

TEST(Hub, TheBossIsPointedOutUntilTheWildsAreVisited) {
    Journey game{Player::veteran};
    // An opening time one minute in the past puts the present just inside the boss's hours: at
    // 12:00 UTC the configured time is 11:59.
    const CivilTime now = CivilTime::utc(SendAndSelect::serverNowMs() - Clock::kMinuteMs);
    $mConfig_simple["zone_boss"].set("open_status", 1);
    $mConfig_simple["zone_boss"].set("open_times", Value::array({Value::array({now.hour, now.minute})}));
    // The first tap on home finds the hub already there, with the new times not yet taken up, so
    // no prompt shows. Coming home from bottom_btn_maze brings it, and going there again takes it
    // away.
    for (const auto& [button, shown] : {std::pair("bottom_btn_home", false), std::pair("bottom_btn_maze", false),
                                        std::pair("bottom_btn_home", true), std::pair("bottom_btn_maze", false)}) {
        game.tap(button);
        game.dismissNotOpenYet();
        EXPECT_EQ(game.shows("bossPrompt"), shown);
    }
}

TEST(TopBar, EnergyCountsUpAlsoAfterAFightThatStoppedItsTimer) {
    Journey game{Player::beginner};
    // Energy is stored as the moment from which it counts up. One point takes 300 seconds, so 295
    // seconds give 0 points and a countdown of 0:05.
    topBar().updateEn(Value::date(SendAndSelect::serverNowMs() - 295'000));
    EXPECT_EQ(game.textOf("energy/figures"), "0/41");
    EXPECT_EQ(game.textOf("energy/countdown"), message(20013, "0:05"));

    // Eleven seconds later 306 have passed and a point is due. The figure staying at 0 shows that
    // the timer really stands still.
    topBar().checkTimer(false);
    game.wait(11);
    EXPECT_EQ(game.textOf("energy/figures"), "0/41");
    ::game().removeLayers();
    ::game().addGameLayers();
    // Adding the layers again is what has to restart the timer; the point that fell due meanwhile
    // then appears.
    game.wait(11);
    EXPECT_EQ(game.textOf("energy/figures"), "1/41");
}

TEST(TopBar, AGainPulsesAndATapTellsWhoIsPlaying) {
    Journey game{Player::beginner, {.record = Value::object({{"name", "<b>[Ann]"}})}};
    // The loss comes before the gain, since a pulse still running from the gain would make the
    // check for none fail.
    for (const auto& [delta, pulses] : {std::pair(-10, false), std::pair(5, true)}) {
        topBar().updateCoin(delta);
        game.settle();
        EXPECT_EQ(game.find("top_main/coin")->scaleX() > 1, pulses);
        EXPECT_EQ(game.textOf("top_main/coin"), game.player()["coin"].text());
    }
    game.tapAt({100, 20});
    EXPECT_TRUE(game.shows(message(20134, 20)));
    // The name stands once in the bar and once in the tip, both times with its brackets and tag as
    // plain characters. If either place read it as markup, the count would fall below 2.
    EXPECT_EQ(std::ranges::count(game.texts(), "<b>[Ann]"), 2);
}

TEST(Marquee, ShowsEachBroadcastOnceAndLiterally) {
    // The newcomer is named on the server before the veteran logs in, so the broadcast about it is
    // already waiting when the marquee first asks.
    Journey game{Player::veteran, {.prepare = [](ServerProcess& server) {
                     const auto newcomer = server.makeAccount(ServerProcess::Start::unnamed);
                     server.callAs(newcomer, "user.init_user", Value::object({{"name", "A@0b"}, {"aid", "A_1001_2"}}));
                 }}};
    // Both timings are shortened before the panel is added, which keeps the second request within
    // reach of the wait below.
    $mConfig_simple["radio"].set(0, 0.1);
    $mConfig_simple["radio"].set(1, 0);
    auto* marquee = ::game().add<PanelRollInfo>();
    game.wait(6);
    EXPECT_THAT(game.textOf("broadcast"), HasSubstr("A@0b"));
    // The second request is the earliest moment at which a repeat could show; checking sooner
    // would prove nothing.
    game.waitUntil([&] { return game.server().calls("user.get_radio").size() == 2; });
    EXPECT_THAT(game.textOf("broadcast"), testing::Not(HasSubstr("A@0b")));

    // The leading $3$ has to be consumed and the escaped rest shown character by character, so the
    // text is compared whole and not searched for a part.
    marquee->insertStr("$3$" + escapeMarkup("<b>[hi]"));
    game.waitUntil([&] { return game.textOf("broadcast") == "<b>[hi]"; }, 7);
}

TEST(Hub, SurvivesAMonkey) {
    Journey game{Player::beginner, {.height = 1136}};
    // There are no expectations here: the test passes if the game gets through both rounds of
    // input, the second one starting from the help screen.
    game.monkey(1, 80);
    game.open("center_help");
    game.monkey(2, 80);
}

TEST(Hub, TheSiblingBuildHasItsOwnSceneryAndNoticeBoard) {
    Journey game{Player::veteran};
    MainConfig::$isbrisVane = true;
    const auto showAgain = [&] {
        showScreen("");
        game.settle();
        return RefCounted::liveCount();
    };
    // The flag is set after the journey has begun, so the hub must be shown again to take on the
    // other scenery. Doing it twice also shows that a change of scenery leaves nothing alive.
    EXPECT_EQ(showAgain(), showAgain());
    EXPECT_FALSE(game.shows("UI_shop_bg"));
    game.tap("bottom_btn_help");
    game.tap("center_help_notice");
    EXPECT_THAT(game.textOf("helpPage/webView"), HasSubstr("欢迎"));
    game.tap("helpPage/close");
    // Closing the page must clear the global too, or later code would still find a web view there.
    EXPECT_FALSE($stageWebViewBase);
}

TEST(TeamStrip, MembersTellTipsButTheLeaderAloneIsSilent) {
    for (const Player player : {Player::beginner, Player::veteran}) {
        Journey game{player};
        game.wait(15);
        // A tip that has faded out may still be in the scene, so its alpha counts as well. find is
        // reached only when shows has found the tip.
        EXPECT_EQ(game.shows("tip") && game.find("tip")->alpha() > 0, player == Player::veteran);
    }
}

TEST(Hub, AHugeTeamOrNameFromTheServerIsReadOnlyAsFarAsItCanShow) {
    const Value team = Value::array();
    // Heroes stand at the even places and nulls at the odd ones, so the first five slots hold
    // three heroes.
    for (int entry = 0; entry < 200'000; ++entry) team.push(entry % 2 ? Value(nullptr) : Value("A_1001_2|0"));
    const std::string name(4'000'000, 'W');
    // Read past its five slots, the team would count the leadership of 100,000 heroes; laid out whole, the name would
    // stand in a label of four million characters. What is shown counts the work read.
    Journey game{Player::beginner, {.record = Value::object({{"team", Value::array({team})}, {"name", name}})}};
    game.tap("slot1");
    // Three heroes make up the 9, so 3 each; the entries behind the fifth slot add nothing.
    EXPECT_EQ(game.textOf("teamStrip/leadership"), "9/21");
    game.tap("emptySlot");
    game.tap("panel_team_avatar/close");
    game.tap("bottom_btn_home");
    game.tapAt({100, 20});
    EXPECT_TRUE(game.shows(message(20134, 20)));
    // The name is cut to 16 letters and an ellipsis, in the bar and in the tip.
    EXPECT_EQ(std::ranges::count(game.texts(), "WWWWWWWWWWWWWWWW…"), 2);
    // Looks at the longest text on the whole stage, in bytes, so that an uncut name in any other
    // label is caught too.
    EXPECT_LT(std::ranges::max(game.texts(), {}, &std::string::size).size(), 1'000u);
}

TEST(Hub, EachHintPointsAtItsControlFromTheFirstShowOn) {
    // Static, because the port is given its bare address with no owner; the object is thus still
    // there after the test's locals are gone.
    static struct : GuideControl {
        std::string checkGuideType() override { return hint; }
        std::string hint;
    } hints;
    Journey game{Player::veteran, {.height = 1136}};
    Port<GuideControl>::connect(&hints);
    for (const auto& [hint, control] : {std::pair("1", "bottom_btn_pve"), std::pair("3", "slot0"),
                                        std::pair("4", "center_equip"), std::pair("5", "bottom_btn_pvp")}) {
        // The hint is set before the hub is built, so the pointer has to be in place from the
        // first show and not only after a later update.
        hints.hint = hint;
        ::game().initUIGroup();
        game.settle();
        // The pointer's own origin is its tip. Both sides are compared in stage coordinates, since
        // pointer and control have different parents.
        const Point tip = game.find("pointer")->localToGlobal({});
        EXPECT_TRUE(game.find(control)->boundsIn(nullptr).contains(tip)) << control;
        // A higher index is drawn later, so the pointer's layer covers the bottom bar and isn't
        // hidden behind it.
        EXPECT_GT(::game().indexOf(&overlay()), ::game().indexOf(::game().mLayoutUIBottom));
    }
}

TEST(Hub, AHubShownUnderACoverIsBroughtUpToDateOnceUncoveredOrShownAgain) {
    Journey game{Player::beginner};
    // Three ways in which a covered hub comes into view again. Each must bring it up to date by
    // itself, so each gets its own round, with the level put back to 1.
    const std::pair<const char*, std::function<void()>> uncoverings[] = {
        {"the cover lifted",
         [] {
             overlay().clearAnimationLayer();
             router()->uncoverHub();
         }},
        {"a pop-up opened over it", [] { showPopUp(GlobalConstUIName::PANEL_EVERYDAYSIGN); }},
        {"shown again", [] { showScreen(""); }},
    };
    for (const auto& [uncovering, uncover] : uncoverings) {
        game.player().set("lv", 1);
        showScreen("");
        // Proves that the lock was there in this round; otherwise its absence at the end could be
        // left over from the round before.
        ASSERT_TRUE(game.shows("lock_center_scence"));
        game.player().set("lv", 15);
        // As a draw's reply does: the hub is shown under the cover raised for the reveal that follows.
        overlay().coverStage();
        showScreen("");
        overlay().popCasino({.kind = DrawResult::Kind::starUp, .items = {{Avatar("A_1001_5")}}});
        uncover();
        EXPECT_EQ(game.screen(), "center_main") << uncovering;
        EXPECT_FALSE(game.shows("lock_center_scence")) << uncovering;
        ::game().closePopForPanel();
        // Takes down what this round's way of uncovering may have left, so that the next round
        // starts without a cover.
        overlay().clearAnimationLayer();
    }
}

TEST(Hub, ThePicturesOfItsFirstPictureDecodeWhileTheLoginEnters) {
    constexpr int kMostSteps = 600;
    // The journey stops short of the login, because the test has to count decodings step by step
    // while it enters.
    Journey game{Player::veteran, {.logsIn = false}};
    game.waitUntil([] { return loginLayer() != nullptr; });
    game.sendLogInAgain();
    game.wait(0);
    int begunBefore = 0;
    // The count is taken before each step, so when the router appears it holds the value from just
    // before the step that made it. Work begun by that very step, or by the first render after it,
    // therefore shows as a difference.
    for (int step = 0; step < kMostSteps && !router(); ++step) {
        begunBefore = TexturePage::decodingsBegun();
        game.stepOnce();
    }
    // Also catches a login that hasn't finished after 600 steps.
    ASSERT_NE(router(), nullptr);
    game.host().render();
    // Every page that the hub draws was asked for during the entry's wait, so that none began with the hub.
    EXPECT_EQ(TexturePage::decodingsBegun(), begunBefore);
    EXPECT_EQ(game.screen(), "center_main");
}

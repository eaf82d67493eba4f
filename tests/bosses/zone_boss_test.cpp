/*
 * Plays the zone boss from the maze tab through the fight to the result and the ranking, checking
 * the screens against the test server's own record. A Journey owns client and server together, so
 * a tap travels to the server and its reply comes back into the player record and the display. The
 * steps within a test build on each other: the clock, a refusal or a canned reply has to be set
 * before the tap or opening that it should affect, and settle, wait or waitFor has to run before
 * the outcome is read.
 */
#include "bosses/boss_journey.h"
#include "core/json.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/schedules.h"
#include "game/ui/alert_queue.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/widgets/progress_bars.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/container.h"
#include "support/canned_replies.h"

using namespace BossJourney;

namespace {

// Seconds the last-hit test waits before it attacks a second time without tapping a revive button;
// a shorter wait could leave the player still down.
constexpr double kReviveWait = 40;
// The limit in seconds for a revive button to appear after an attack.
constexpr double kOfferAfter = 30;

// The cast is unchecked, so the name must belong to a progress bar that is on the screen.
double ratioOf(Journey& game, std::string_view bar) {
    return static_cast<display::ProgressBar*>(game.find(bar))->ratio();
}

int delayFor(const Value& uid, double dayMs) {
    // Day 0 of the epoch was a Thursday, so adding 4 before taking the remainder makes Sunday 0.
    // The delay is then an even number of seconds from 0 to 12: uid 12 on a Thursday gives (12 +
    // 4) mod 7 = 2, hence 4 seconds.
    const int weekday = static_cast<int>(std::fmod(std::floor(dayMs / Clock::kDayMs) + 4, 7));
    return static_cast<int>(std::fmod(uid.number() + weekday, 7)) * 2;
}

// A reply changes the client's record piece by piece, so comparing it with the server's after a
// step shows a figure that was missed or counted twice.
void expectSameFigures(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "gold", "mark", "medal", "lv", "exp", "vip_exp"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    // Only the keys are compared: a piece gained or lost is noticed, a difference inside a piece
    // is not.
    EXPECT_EQ(game.player()["my_equips"].keys(), server["my_equips"].keys());
}

void attack(Journey& game) {
    game.tap("bossAttack");
    game.settle();
}

// The revive button only opens a question; the tap on the second button confirms it and sends the
// request. The player must have attacked before, or the button does not come.
void revive(Journey& game, std::string_view button) {
    game.waitFor(button, kOfferAfter);
    game.tap(button);
    game.tap("@20021");
    game.settle();
    // What the coin brought in VIP experience.
    if (game.shows("@20121")) game.tap("@20121");
}

}  // namespace

// Three states follow one another: the closed entry with its countdown, the open entry that still
// refuses this player, and the fight once the personal delay has run out.
TEST(ZoneBoss, TheCountdownReachesTheWindowTheStaggerRefusesAndThenTheFightOpens) {
    Journey game{Player::veteran, looked()};
    // A day on which this player's wave waits a few seconds.
    int days = 0;
    while (delayFor(game.player()["uid"], eveningWindowMs(days)) < 6) ++days;
    // Each further day moves the remainder on by one, so at most three days are skipped: delays of
    // 0, 2 and 4 are passed over and 6 is taken. Six seconds or more leave time to tap while the
    // refusal still applies.
    const int delay = delayFor(game.player()["uid"], eveningWindowMs(days));
    // Someone looked at the noon boss, which escaped.
    game.server().setClock(eveningWindowMs(days) - 8 * Clock::kHourMs + 10 * Clock::kMinuteMs);
    // This look has to happen between the two clock settings, so that a boss of the earlier window
    // exists when the evening one comes near.
    EXPECT_TRUE(serverBoss(game)["boss"].isObject());
    // Eight seconds ahead keeps all but the last digit of the countdown at zero, and the 12
    // seconds allowed below for the button leave four to spare.
    game.server().setClock(eveningWindowMs(days) - 8000);
    openBossTab(game);
    EXPECT_THAT(game.textOf("bossCountdown"), testing::HasSubstr("00:00:0"));
    EXPECT_TRUE(game.shows("bossRanking"));
    shot(game, "entry_closed");
    game.waitFor("bossEnter", 12);
    // The client's timer counts seconds and the window is in milliseconds, hence the factor.
    EXPECT_GE(SendAndSelect::$systemTimer_nowSecond * 1000, eveningWindowMs(days)) << "not before the window";
    EXPECT_FALSE(game.shows("bossCountdown"));
    // The client works out the delay on its own; it has to agree with delayFor, or the wait below
    // would end at the wrong moment.
    EXPECT_EQ(GlobalFunction::checkBossInDelay(), delay);
    shot(game, "entry_open");

    game.tap("bossEnter");
    EXPECT_EQ(game.screen(), "panel_maze") << "the player's wave has not come";
    shot(game, "entry_stagger");
    // The tap closes the refusal. The wait then runs one second past the whole delay, so the
    // second try cannot come early.
    game.tapAt({5, 5});
    game.wait(delay + 1);
    game.tap("bossEnter");
    game.settle();
    EXPECT_EQ(game.screen(), "center_boss_battle");
    EXPECT_TRUE(game.find("bossAttack"));
}

// No window is asked for and nobody has attacked, so both lists are empty and their placeholder
// texts stand in for them. The next test checks that the placeholders go once there are entries.
TEST(ZoneBoss, AnEmptyLiveRankingAndAnEmptyTickerSayWhatWillShowThere) {
    Journey game{Player::veteran};
    game.open("center_boss_battle");
    EXPECT_TRUE(game.shows("noRanks"));
    EXPECT_EQ(static_cast<List*>(game.find("bossLiveRanks"))->itemCount(), 0);
    EXPECT_TRUE(game.shows("noReports"));
    EXPECT_EQ(static_cast<Container*>(game.find("tickerLines"))->numChildren(), 0);
}

// The coin is traced from one starting figure: the plain revive takes 10 and the super revive 30,
// so the balance ends 40 lower.
TEST(ZoneBoss, AttacksAndBothRevivesFollowTheServerWhileTickerAndRankingMove) {
    Journey game{Player::veteran, atWindow(30)};
    game.open("center_boss_battle");
    game.settle();
    crowdHits(game, 6);
    game.wait(11);
    // The player has not attacked yet, so these rows come from the crowd. The null check turns a
    // missing list into a count of 0, which fails the expectation instead of crashing the run.
    EXPECT_GT(game.find("bossLiveRanks") ? static_cast<List*>(game.find("bossLiveRanks"))->itemCount() : 0, 5);
    EXPECT_FALSE(game.shows("noRanks"));
    // The boss's health is spread over two bars. While the damage is still small only barB
    // shrinks, and barA has to stay at exactly 1.
    EXPECT_LT(ratioOf(game, "barB"), 1) << "the upper half loses first";
    EXPECT_EQ(ratioOf(game, "barA"), 1);
    game.wait(4);
    EXPECT_GE(static_cast<Container*>(game.find("tickerLines"))->numChildren(), 1);
    EXPECT_FALSE(game.shows("noReports"));

    attack(game);
    const Value afterAttack = serverBoss(game);
    EXPECT_EQ(afterAttack["attack_log"]["attack_num"], 1);
    // After a single attack the server's damage figure is that one hit, so the same digits have to
    // stand in the attack line.
    EXPECT_THAT(game.textOf("attackLine"), testing::HasSubstr(afterAttack["attack_log"]["attack_hp"].text()));
    expectSameFigures(game);
    game.wait(0.5);
    shot(game, "fight_attack");
    // Half a second after the hit the waiting line is up but the revive offer is not, which is why
    // revive() waits for its button instead of tapping at once.
    EXPECT_TRUE(game.shows("coinAndClock"));
    EXPECT_FALSE(game.shows("revive"));
    EXPECT_THAT(game.textOf("bossCountdown"), testing::ContainsRegex("[0-9]"));
    game.wait(3);
    shot(game, "fight_grey");

    // The plain revive.
    const int coin = game.player()["coin"].integer();
    revive(game, "reviveButton");
    EXPECT_EQ(game.player()["coin"].integer(), coin - 10);
    expectSameFigures(game);
    EXPECT_TRUE(game.shows("bossAttack"));

    // The super revive raises the bonus by its whole percent.
    shot(game, "fight_after_revive");
    attack(game);
    game.wait(kOfferAfter - 20);
    game.waitFor("superReviveButton", kOfferAfter);
    // The three spellings cover the bare figure and the label in English and in Chinese, so the
    // check does not depend on the language in use.
    EXPECT_TRUE(game.shows("superRevive/+29%") || game.shows("superRevive/Bonus +29%") ||
                game.shows("superRevive/加成+29%"));
    shot(game, "fight_revive_offer");
    game.tap("superReviveButton");
    EXPECT_TRUE(::game().mPopUpContentManager->isOpen()) << "the super revive asks first";
    // Opening the question must not cost anything yet: the request may go out only with the
    // confirmation below.
    EXPECT_TRUE(game.server().calls("user.super_reborn").empty());
    const std::vector<std::string> shown = game.texts();
    EXPECT_TRUE(std::ranges::any_of(shown, [](const std::string& text) { return text.find("29%") != text.npos; }));
    // 28% would be the bonus cut off instead of rounded, and 28.9 the bonus not rounded at all.
    // Either would differ from the 29 that the server stores at the end.
    EXPECT_FALSE(std::ranges::any_of(shown, [](const std::string& text) {
        return text.find("28%") != text.npos || text.find("28.9") != text.npos;
    }));
    shot(game, "fight_super_revive_ask");
    game.tap("@20021");
    game.settle();
    if (game.shows("@20121")) game.tap("@20121");
    EXPECT_EQ(game.player()["coin"].integer(), coin - 40);
    // The line shows the whole strength, the base of 100 plus the bonus of 29, while the server's
    // field holds the 29 alone.
    EXPECT_THAT(game.textOf("bonus"), testing::HasSubstr("129%"));
    expectSameFigures(game);
    EXPECT_EQ(serverBoss(game)["attack_log"]["enhance"], 29);
}

// The player measures a hit, the crowd brings the boss down to less than that, and the player's
// second attack ends it. The result, the ranking and a rival's team are then opened on top of each
// other and closed again.
TEST(ZoneBoss, TheLastHitEndsInTheResultThePrizeTheRankingARivalsTeamAndTheClosedTab) {
    Journey game{Player::veteran, atWindow(30)};
    game.open("center_boss_battle");
    game.settle();
    attack(game);
    const double hit = serverBoss(game)["attack_log"]["attack_hp"].number();
    ASSERT_GT(hit, 0);
    // The crowd wears the boss down to within one hit.
    for (int tries = 0; tries < 400 && serverBoss(game)["boss"]["current_hp"].number() > hit * 0.8; ++tries) {
        // With a hit of 1000 the loop ends once 800 or less is left, so a somewhat weaker second
        // attack still kills. The limit of 400 tries ends the loop even if the health stops
        // falling.
        crowdHit(game);
    }
    // Had the crowd killed the boss, the player's attack could not be the last hit and everything
    // below would test the wrong case.
    ASSERT_GT(serverBoss(game)["boss"]["current_hp"].number(), 0);
    const int medals = game.player()["medal"].integer();
    game.wait(kReviveWait);
    game.settle();
    attack(game);
    EXPECT_TRUE(serverBoss(game)["boss"]["is_end"].truthy());
    EXPECT_EQ(game.player()["medal"].integer(), medals + 30);
    expectSameFigures(game);
    game.wait(1);
    shot(game, "fight_last_hit");
    game.waitFor("bossResult", 20);
    EXPECT_EQ(game.popUp(), "center_boss_lastaction");
    EXPECT_TRUE(game.shows("prizePiece"));
    EXPECT_TRUE(game.shows("@20378") || game.textOf("bossResult").find("!") != std::string::npos);
    game.wait(1);
    shot(game, "result_last_hit");
    // A prize's explanation has no buttons of its own, so a tap outside still closes it.
    game.tap(static_cast<Container*>(game.find("prize"))->childAt(0));
    EXPECT_TRUE(::game().mPopUpContentManager->isOpen());
    // This closes only the explanation. The result has to survive the tap, because its ranking
    // button is used next.
    game.tapAt({5, 5});
    EXPECT_FALSE(::game().mPopUpContentManager->isOpen());

    game.tap("toRanking");
    game.waitFor("bossRanks");
    game.wait(1);
    EXPECT_TRUE(game.shows("lastHit"));
    EXPECT_TRUE(game.shows("bossRank0/@90133")) << "first place, and a last hitter: the reward is in the mail";
    shot(game, "ranking");
    game.scrollTo("viewTeam");
    game.tap("viewTeam");
    game.settle();
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
    game.wait(1);
    shot(game, "ranking_rival_team");
    game.closeTopScreen();
    game.settle();
    // The rival's team is already closed, so this closes the ranking, and the result must go with
    // it: no pop-up may be left over the maze.
    game.tap("close");
    game.settle();
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(game.screen(), "panel_maze");
    EXPECT_TRUE(game.shows("bossRules")) << "the boss tab shows the closed view";
    shot(game, "entry_after_kill");
}

TEST(ZoneBoss, ABossThatEscapesSaysSoInTheResult) {
    Journey game{Player::veteran, atWindow(30)};
    game.open("center_boss_battle");
    game.settle();
    attack(game);
    // The jump goes from half a minute into the window to 31 minutes after its start. The wait
    // that follows lets the client learn from the server that the boss is gone.
    game.server().setClock(eveningWindowMs() + 31 * Clock::kMinuteMs);
    game.wait(12);
    game.waitFor("escaped", 20);
    EXPECT_EQ(game.popUp(), "center_boss_lastaction");
    EXPECT_THAT(game.textOf("bossResult"), testing::HasSubstr("30"));
    game.wait(1);
    shot(game, "result_escaped");
    EXPECT_FALSE(::game().mPopUpContentManager->isRandomTouchClose) << "alerts stay until their own buttons";

    game.tap("toRanking");
    game.waitFor("bossRanks");
    game.wait(1);
    EXPECT_FALSE(game.shows("lastHit"));
    EXPECT_TRUE(game.shows("bossRank0/@90526"));
    shot(game, "ranking_escaped");
    EXPECT_EQ(game.popUp(), "center_boss_list");
    game.tap("close");
    game.settle();
    EXPECT_EQ(game.popUp(), "") << "closing the ranking closes the result under it";
    EXPECT_EQ(game.screen(), "panel_maze");
    // The remembered selection is what brings the maze panel back on the boss tab instead of
    // another one.
    EXPECT_EQ(GlobalData::$tempMazeSelect, "zone_boss");
    // The result had switched this shared flag off. If closing did not switch it on again, later
    // messages would no longer close at a tap beside them.
    EXPECT_TRUE(::game().mPopUpContentManager->isRandomTouchClose);
}

// The fight is entered five seconds before the window, when the server has no boss to give.
TEST(ZoneBoss, WithoutABossYetTheAttackWaitsAndThePollBringsIt) {
    Journey game{Player::veteran, atWindow(-5)};
    game.open("center_boss_battle");
    game.settle();
    shot(game, "fight_no_boss");
    EXPECT_EQ(game.textOf("attackLine"), GlobalLanguageStr::getLanguageStr(98191)) << "the plate says why";
    game.tap("bossAttack");
    game.settle();
    // The tap must be dropped on the client, not sent and refused.
    EXPECT_TRUE(game.server().calls("user.attack_zoneboss").empty());
    // Twelve seconds cover the five until the window and leave about seven for the poll to fetch
    // the boss.
    game.wait(12);
    EXPECT_TRUE(serverBoss(game)["boss"].isObject());
    // The two zeros are the player's own figures before the first attack; they replace the message
    // that no boss is there.
    EXPECT_EQ(game.textOf("attackLine"), GlobalLanguageStr::getLanguageStr(20363, 0, 0));
    attack(game);
    // Exactly one request also proves that the early tap was not kept and sent later.
    EXPECT_EQ(game.server().calls("user.attack_zoneboss").size(), 1);
    EXPECT_EQ(game.server().calls("user.attack_zoneboss").back().code, 0);
}

TEST(ZoneBoss, AnAttackAfterARefusedFirstLookBringsTheBossItself) {
    Journey game{Player::veteran, atWindow(30)};
    // Set before the opening, because the opening itself sends the request that is to be refused.
    game.server().refuseNext("user.enter_zoneboss", 72003);
    game.open("center_boss_battle");
    game.settle();
    // The refusal's message goes at a touch anywhere.
    game.tapAt({320, 200});
    attack(game);
    ASSERT_EQ(game.server().calls("user.attack_zoneboss").back().code, 0);
    // The one row is the player's own. It can only have come through the attack, since the first
    // look brought nothing.
    EXPECT_EQ(game.find("bossLiveRanks") ? static_cast<List*>(game.find("bossLiveRanks"))->itemCount() : 0, 1);
}

TEST(ZoneBoss, RepliesAfterBackStillBringWhatTheyCarryAndDrawNothing) {
    Journey game{Player::veteran, atWindow(30)};
    game.open("center_boss_battle");
    game.settle();
    game.server().holdNext("user.attack_zoneboss");
    game.tap("bossAttack");
    // The screens are locked while the request waits: the player gets away as the lock lifts.
    game.closeTopScreen();
    game.server().release();
    game.settle();
    EXPECT_EQ(game.screen(), "center_main");
    expectSameFigures(game);
    EXPECT_GT(game.player()["gold"].number(), 0);
    // Three seconds outlast the two after which a damage number would appear, so an empty layer
    // means it was cancelled and not merely late.
    game.wait(3);
    EXPECT_EQ(overlay().animationLayer().numChildren(), 0) << "no damage number pops over another screen";

    // A revive's coin, too.
    game.open("center_boss_battle");
    // The attack made before leaving still counts on the server, so the reopened fight offers the
    // revive without a new attack.
    game.waitFor("reviveButton", kOfferAfter);
    game.tap("reviveButton");
    // Held only now, because the tap before it just opens the question; the request leaves with
    // the confirmation.
    game.server().holdNext("user.reborn");
    game.tap("@20021");
    // The screens are locked while the request waits: the player gets away as the lock lifts.
    game.closeTopScreen();
    game.server().release();
    game.settle();
    if (game.shows("@20121")) game.tap("@20121");
    EXPECT_EQ(game.server().calls("user.reborn").back().code, 0);
    expectSameFigures(game);

    // Leaving while the own hit plays cancels its damage number and bars, due two seconds after the reply.
    game.open("center_boss_battle");
    // The revive above went through, so the attack button is back and a new hit can be started.
    game.settle();
    game.tap("bossAttack");
    // Long enough for the reply to arrive and the hit to start playing, yet well short of the two
    // seconds.
    game.wait(0.3);
    game.tap(PanelCenterMainAvatar::BTN_NAME_BACK);
    game.wait(3);
    EXPECT_EQ(game.screen(), "panel_maze");
    EXPECT_EQ(overlay().animationLayer().numChildren(), 0) << "no damage number pops over another screen";
}

TEST(ZoneBoss, NamesInTheTickerAreShownAsTyped) {
    // Brackets, braces, an at sign and a tag could each be taken for markup or a placeholder, so
    // the name must reach the screen unchanged, character for character.
    constexpr char kName[] = "[GM]{x}@0 <b>";
    Journey game{Player::veteran, atWindow(30, {.record = Value::object({{"name", kName}})})};
    game.open("center_boss_battle");
    game.settle();
    attack(game);
    game.wait(3);
    const std::vector<std::string> shown = game.texts();
    EXPECT_TRUE(std::ranges::any_of(shown, [&](const std::string& text) { return text.find(kName) != text.npos; }));
}

TEST(ZoneBoss, TheCountdownsWhiteWordsOnTheLightPanelKeepAShadow) {
    Journey game{Player::veteran, atWindow(30)};
    game.open("center_boss_battle");
    game.settle();
    attack(game);
    ASSERT_TRUE(game.shows("bossCountdown"));
    EXPECT_TRUE(game.find("bossCountdown")->filter()) << "white on parchment is read only by its shadow";
}

// A report whose kind a spoilt reply names by no message id runs in the ticker without words; the others keep theirs.
TEST(ZoneBoss, AReportOfNoMessageIdRunsWithoutWords) {
    Journey game{Player::veteran, atWindow(30)};
    // Has to be in place before the fight opens, since the opening asks for the reports. Three
    // kinds are wrong in different ways, a string with markup, a boolean and an object, and the
    // fourth is sound.
    const CannedReplies server(R"({"user.enter_zoneboss": {"report_list": [
        {"type": "<b>&x", "data": {"id": "2"}}, {"type": true, "data": {"id": "3"}},
        {"type": {"a": 1}, "data": {"id": "4"}}, {"type": "zb_attack", "data": {"id": "1", "name": "Ann"}}]}})");
    game.open("center_boss_battle");
    game.settle();
    game.wait(8);
    // The names carry the report's id and not its position, so the check holds whatever the order
    // in the ticker.
    for (const char* report : {"report1", "report2", "report3", "report4"}) EXPECT_TRUE(game.shows(report)) << report;
}

// A bonus that a spoilt reply leaves as no figure reads as none, not as a number that is none.
TEST(ZoneBoss, ABonusOfNoFigureReadsAsNone) {
    // Each figure gets a new journey, so a bonus shown for one cannot pass for the next.
    for (const Value& figure : spoiltFigures()) {
        Journey game{Player::veteran, atWindow(30)};
        const CannedReplies server(Value::object(
            {{"user.enter_zoneboss",
              Value::object(
                  {{"boss", Value::object({{"hp", 1000}, {"max_hp", 1000}})},
                   {"attack_log", Value::object({{"enhance", figure}, {"attack_num", 0}, {"attack_hp", 0}})}})}}));
        game.open("center_boss_battle");
        game.settle();
        // Without a usable bonus only the base of 100 is left.
        EXPECT_EQ(game.textOf("bonus"), concat(GlobalLanguageStr::getStr(20368), "100%")) << Json::stringify(figure);
    }
}

TEST(ZoneBoss, TheEntrysTimesAndButtonsStandJustAboveTheBottomMenuOnEveryStage) {
    for (const int height : {960, 1136}) {
        // The lowest control depends on the time: an hour before the window it is the ranking
        // button, half a minute into it the enter button.
        for (const auto& [seconds, lowest] : {std::pair{-3600.0, "bossRanking"}, std::pair{30.0, "bossEnter"}}) {
            Journey game{Player::veteran, atWindow(seconds, {.height = height})};
            openBossTab(game);
            // Both edges are measured in the same space. A menu starting at 860 and a button
            // ending at 830 give a gap of 30; a negative gap would mean that they overlap.
            const double gap =
                game.find("bottom_main")->boundsIn(nullptr).y - game.find(lowest)->boundsIn(nullptr).bottom();
            EXPECT_GE(gap, 0) << lowest << " at " << height;
            EXPECT_LE(gap, 60) << lowest << " at " << height << ": a band under it stands empty";
        }
    }
}

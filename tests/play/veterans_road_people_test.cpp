// The veteran's road among other people, through the shop and its top-up, the tasks, a hero raised to his level cap
// and transformed, every event tab played, the wild area with a stage of its exploration, and the days later when
// the events pay what he bought.

#include <algorithm>

#include "core/clock.h"
#include "editions/phone.h"
#include "game/global/config_tables.h"
#include "game/global/schedules.h"
#include "game/global/selections.h"
#include "game/module/avatar.h"
#include "game/ui/widgets/buttons.h"
#include "play/veterans_events.h"
#include "play/veterans_road.h"
#include "screens/chat/chat_lines.h"
#include "social/social_support.h"
#include "support/journey_steps.h"
#include "wilds/wild_journey.h"

namespace {

void say(Road& game, std::string_view line) {
    game.tap("chat_input");
    game.type(line);
    game.tap("btn_send");
    game.waitFor(line);
}

/// He looks at the team of the one who spoke in the zone, writes to him privately from the sender's pop-up, and is
/// answered.
void aPrivateLineAnswered(Road& game) {
    game.tap("chat_sender");
    game.waitUntil([&game] { return game.popUp() == "panel_chatroom_usersetting"; });
    game.tap("btn_look");
    game.waitUntil([&game] { return game.popUp() == "equip_fun_change_pvp"; });
    EXPECT_FALSE(GlobalData::$tempTeamSelect_Other["aid"].text().empty()) << "his leader shown";
    game.closeTopScreen();
    game.wait(0.5);
    game.tap("btn_private");
    game.wait(0.5);
    const std::string partner = ChatLines::partnerUid(GlobalData::$mPrivateChatUserData).text();
    ASSERT_FALSE(partner.empty());
    say(game, "are you there?");
    const auto linesBefore = SceneSearch::findAll("chat_line_text").size();
    game.server().act("answer_privately", partner);
    game.waitUntil([&] { return SceneSearch::findAll("chat_line_text").size() > linesBefore; });
    const Value answers = game.server().tables()["_chat_phrases"]["answers"];
    EXPECT_TRUE(std::ranges::any_of(answers.elements(), [&game](const Value& answer) {
        return game.shows(answer.text());
    })) << game.tree();
    game.look("chat_private");
}

/// A line in the zone's chat and a private one to someone there, two people's friendship and the mail: a letter
/// answered, one written to a friend and a gift claimed.
void people(Road& game) {
    game.server().act("talk_in_zone", {}, game.player()["zone"].text());
    game.tap("bottom_btn_home");
    game.tap("chatroom_btn");
    game.waitFor("chat_lines");
    game.wait(1);
    EXPECT_TRUE(game.shows("chat_line_text")) << "what someone of the zone said before";
    aPrivateLineAnswered(game);
    game.tap("tab0");
    game.wait(0.5);
    say(game, "hello");
    game.look("chat");
    // A line to every zone costs nothing while the day's free lines last.
    const double coin = game.player()["coin"].number();
    game.tap("tab1");
    game.wait(0.5);
    say(game, "hello, every zone");
    EXPECT_EQ(game.server().player()["coin"].number(), coin);
    game.closePopUps();
    game.expectRecordsAgree("the chat");

    // Meanwhile two people ask for his friendship, which he sees when he comes back; he takes the first and turns
    // down the second.
    const std::vector<std::string> askers = SocialSupport::requestsFrom(game.server(), game.player()["zone"].text(), 2);
    ASSERT_EQ(askers.size(), 2u);
    game.comeBackAt(game.server().clockMs() + Clock::kHourMs);
    EXPECT_TRUE(game.shows("dot_center_social"));
    game.tap("center_social");
    game.look("friends");
    game.tap(askers[0] + "/btn_name_add");
    SocialSupport::closeMessage(game);
    game.tap(askers[1] + "/btn_name_giveUp");
    game.tap("tab2");
    EXPECT_TRUE(game.shows(askers[0])) << "a friend now";
    EXPECT_FALSE(game.shows(askers[1]));
    game.expectRecordsAgree("the friends");

    // The game's letter is read and answered; the gift in the box is claimed.
    game.tap("bottom_btn_home");
    game.tap("center_mail");
    game.tap("btn_name_read");
    game.tap("Btn_name_re");
    game.tap("input");
    game.type("Thank you!");
    game.tap("Btn_name_send");
    EXPECT_TRUE(game.shows("@90054"));
    SocialSupport::closeMessage(game);
    // He writes to the robot who has been his friend from the start, from the box's list of friends.
    game.tap("tab1");
    game.tap("bot_1/btn_name_write");
    game.tap("input");
    game.type("Ride with me tonight?");
    game.tap("Btn_name_send");
    EXPECT_TRUE(game.shows("@90054"));
    SocialSupport::closeMessage(game);
    game.tap("tab2");
    const int level = game.player()["lv"].integer();
    game.tap("gift10/btn_name_claim");
    for (int card = 0; card < 6 && (game.shows("@90131") || JourneySteps::showsAwardCard(game)); ++card) {
        game.wait(1);
        game.tapAt({320, 480});
    }
    EXPECT_GT(game.player()["lv"].integer(), level);
    game.closePopUps();
    game.look("mail");
    game.expectRecordsAgree("the mail");
}

/// What the tasks give today is claimed; in the shop a free draw brings a hero and a top-up coin, and the tasks that
/// the top-up fulfils are claimed.
void tasksAndATopUp(Road& game) {
    const auto claimWhatIsDue = [&game] {
        int claimed = 0;
        for (const std::string& task : game.named("task_")) {
            const auto* claim = dynamic_cast<QOZ_ButtonBase*>(game.find(task + "/claim"));
            if (!claim || !claim->enabled()) continue;
            game.tap(task + "/claim");
            JourneySteps::dismissAwardCards(game);
            game.closePopUps();
            ++claimed;
        }
        return claimed;
    };
    game.tap("bottom_btn_home");
    game.tap("center_award");
    ASSERT_TRUE(game.shows("content_task"));
    game.look("tasks");
    EXPECT_GT(claimWhatIsDue(), 0);
    game.expectRecordsAgree("the day's tasks");

    // The altar's free gem draw brings a hero.
    game.tap("bottom_btn_home");
    game.tap("center_casino");
    game.tap("btn_name_casino_B");
    game.wait(1);
    game.tapAt({5, 5});
    JourneySteps::endReveal(game);
    EXPECT_EQ(game.sent("wager_avatar"), 1);
    EXPECT_EQ(game.screen(), "center_shopAndVIP");
    game.expectRecordsAgree("a draw");

    game.tap("pay_btn");
    ASSERT_EQ(game.popUp(), "center_pvp_pay");
    const double coin = game.player()["coin"].number();
    game.tap("coin6/buy");
    game.waitUntil([&] { return game.player()["coin"].number() > coin; });
    JourneySteps::dismissAwardCards(game);
    game.closePopUps();
    EXPECT_EQ(game.player()["vip_exp"], game.server().player()["vip_exp"]);
    game.expectRecordsAgree("the top-up");

    game.tap("bottom_btn_home");
    game.tap("center_award");
    EXPECT_GT(claimWhatIsDue(), 0) << "the first top-up's gift";
    game.expectRecordsAgree("the top-up's tasks");
}

/// The campaign energy that the top bar shows.
int energyLeft(const Road& game) {
    return std::stoi(split(game.textOf("top_main/energy/figures"), "/").at(0));
}

/// Plays a stage of a chapter of the campaign and goes through its results, unless they offer a hero's
/// transformation, which stays on the screen. When his energy runs out he comes back later.
void playStage(Road& game, const std::string& chapter, const std::string& stage) {
    constexpr int kStageEnergy = 8;
    game.tap("bottom_btn_home");
    if (energyLeft(game) < kStageEnergy) game.comeBackAt(game.server().clockMs() + 10 * Clock::kHourMs);
    game.tap("bottom_btn_pve");
    if (!chapter.empty()) {
        game.dragStripTo(chapter, 240);
        game.tap(chapter);
    }
    game.scrollTo(stage + "/fight");
    game.tap(stage + "/fight");
    // Now and then someone offers his help first.
    if (game.shows("helpers/bot_1")) game.tap("helpers/bot_1");
    game.tap("btn_name_play");
    GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
    game.waitFor("endVeil", 600);
    game.wait(2.5);
    game.tapAt({320, 530});
    game.waitFor("center_GameEndAward");
    game.settle();
    if (game.shows("@90225")) return;
    game.closePopUps();
    game.leaveTheResults();
}

bool atHisCap(const std::string& key) {
    const Avatar hero(key);
    return hero.lv >= hero.getLvMax();
}

/// Feeds the hero what the level-up screen's own choice picks for him; false when it finds nothing to pick.
bool feed(Road& game, const std::string& key) {
    game.tap("bottom_btn_home");
    game.tap("center_main_avatar");
    game.tap("tabBar/tab1");
    game.scrollTo(key);
    game.tap(key);
    game.tap("select");
    const bool picked = !GlobalData::$tempAvatarBetterArr.empty();
    if (picked) {
        game.tap("feed");
        game.waitUntil([] { return ::game().touchable(); });
        game.settle();
    }
    game.closePopUps();
    return picked;
}

/// The leader of his team grows on the slimes that he has and on those of the lake in the mines, where he fights for
/// more whenever the level-up screen finds nothing left to feed, until the leader stands at his level cap.
void raiseTheLeaderToHisCap(Road& game, const std::string& leader) {
    for (int step = 0; step < 60 && !atHisCap(leader); ++step) {
        if (feed(game, leader)) continue;
        playStage(game, "M_003", "M_003_4");
        // A transformation offered before he is ready is declined for now.
        if (game.shows("@90225")) {
            game.tap("@44002");
            game.leaveTheResults();
        }
    }
    ASSERT_TRUE(atHisCap(leader)) << game.player()["avatars"][leader];
    game.expectRecordsAgree("the leader at his cap");
}

/// From level 50 a won stage may offer a hero's transformation, whose tab the activity hub then lists. He plays the
/// campaign's next stage, or once it is through the stages of its last chapter in turn, until one does; a chance that
/// is open already he finds among the events.
void playUntilATransformationIsOffered(Road& game) {
    for (int fight = 0; fight < 30 && GlobalFunction::checkMorph() < 0; ++fight) {
        game.tap("bottom_btn_home");
        game.tap("bottom_btn_pve");
        const std::string next = game.player()["cid"].text();
        const std::vector<std::string> stages = game.named(R"(M_\d+_\d)");
        playStage(game, "", game.shows(next) ? next : stages.at(fight % stages.size()));
        if (game.shows("@90225")) break;
    }
    ASSERT_GE(GlobalFunction::checkMorph(), 0) << "no fight offered a transformation";
    if (game.shows("@90225")) {
        game.tap("@90225");
    } else {
        game.tap("bottom_btn_home");
        game.tap("center_award");
        game.dragStripTo("tab_morph", 198);
        game.tap("tab_morph");
    }
    EXPECT_EQ(game.screen(), "center_activity");
    EXPECT_TRUE(game.shows("content_morph"));
    game.expectRecordsAgree("the transformation's offer");
}

/// In the event's tab he chooses the leader, sees him before and after, and transforms him: a level above his old
/// cap, and a cap higher by the event's rise. The tab goes with the chance.
void transform(Road& game, const std::string& leader) {
    const int cap = Avatar(leader).getLvMax();
    game.dragStripTo("tab_morph", 198);
    game.tap("tab_morph");
    game.tap("morphSlot");
    ASSERT_EQ(game.popUp(), "morph_select");
    game.look("morph_select");
    // A hero of the team below his cap is greyed and says why.
    game.tap("morph_" + game.player()["team"][0][1].text());
    EXPECT_TRUE(game.shows("@90216"));
    game.tapAt({320, 480});
    game.tap("morph_" + leader);
    ASSERT_EQ(game.popUp(), "morph_up");
    game.look("morph_up");
    game.tap("transform");
    game.tap("ok");
    game.waitFor("revealOk", 30);
    game.tap("revealOk");
    EXPECT_EQ(game.player()["avatars"][leader]["morph"], 1);
    EXPECT_EQ(game.player()["avatars"][leader]["lv"], cap + 1);
    EXPECT_GT(Avatar(leader).getLvMax(), cap);
    EXPECT_TRUE(game.shows("content_task"));
    EXPECT_FALSE(game.shows("tab_morph"));
    game.expectRecordsAgree("the transformation");
}

void openWildTab(Road& game, const std::string& tab) {
    game.dragStripTo("tab_" + tab, 164);
    game.tap("tab_" + tab);
    ASSERT_TRUE(game.shows("content_" + tab)) << tab;
    game.look("wild_" + tab);
}

/// An army of the first four heroes of the picker, and the run's first battle won with two of them.
void exploreOneStage(Road& game) {
    const std::vector<std::string> army = WildJourney::pickArmy(game);
    ASSERT_EQ(game.popUp(), "exploration_select_game");
    game.look("exploration_map");
    game.tap("battlename_1");
    game.settle();
    ASSERT_EQ(game.popUp(), "exploration_myteam");
    for (const std::string& id : {army[0], army[1]}) game.tap("army/" + id);
    WildJourney::fightAndComeBack(game);
    EXPECT_EQ(game.player()["exploration"]["current_stage_finish"], 1) << "the first battle is won";
    game.closePopUps();
    game.expectRecordsAgree("the exploration");
}

/// The month's check-in, the day's sign-in, the treasure sea's box, three heroes on an expedition, the exploration's
/// first stage, and a look at the other tabs.
void wildArea(Road& game) {
    game.tap("bottom_btn_home");
    // First the month's check-in on the hub: today's cell gives its gift.
    game.tap("center_checkin");
    game.settle();
    game.tap(concat("checkInDay", game.player()["attrs"]["check_in"]["n"].integer()));
    WildJourney::closeCards(game);
    game.closePopUps();
    game.expectRecordsAgree("the month's check-in");

    game.tap("bottom_btn_maze");
    openWildTab(game, "sign");
    game.tap("activitysign_btn");
    // The watering and the growth hold every touch for a while.
    game.wait(5);
    game.settle();
    game.expectRecordsAgree("the sign-in");

    openWildTab(game, "box_key");
    game.tap("boxKeyGet");
    WildJourney::closeCards(game);
    game.expectRecordsAgree("the sea's box");

    openWildTab(game, "expedition");
    game.tap("expeditionSlot0");
    for (const char* hero : WildJourney::kFreeHeroes) game.tap(hero);
    game.tap("close");
    game.tap("expeditionSend");
    game.tap("@20021");
    game.wait(1);
    ASSERT_EQ(game.popUp(), "center_activity_expeditionaward");
    game.tap("expeditionClose");
    game.expectRecordsAgree("the expedition");

    openWildTab(game, "exploration");
    exploreOneStage(game);
    openWildTab(game, "book_chip");
    game.expectRecordsAgree("the wild area");
}

}  // namespace

TEST_P(VeteransRoad, AmongPeopleThroughTheShopTheTasksEveryEventAndTheWild) {
    Road game(GetParam());
    people(game);
    tasksAndATopUp(game);
    const std::string leader = game.player()["team"][0][0].text();
    raiseTheLeaderToHisCap(game, leader);
    playUntilATransformationIsOffered(game);
    VeteransEvents::playEveryTab(game);
    transform(game, leader);
    wildArea(game);
    VeteransEvents::comeBackForWhatTheEventsPay(game);
}

/// The same top-up on phones, each through its store's own question.
TEST_P(VeteransRoad, TopsUpInTheShopOnAnIphoneAndOnAnAndroidPhone) {
    struct Store {
        int edition;
        const Weak<NativeSdk>& sdk;
        const char* purchase;
    };
    for (const auto& [edition, sdk, purchase] : {Store{41, MainConfig::classStoreIOS, "makePurchaseTransaction"},
                                                 Store{11, MainConfig::classMainExtension, "Pay"}}) {
        SCOPED_TRACE(Phone::codeOf(edition));
        Phone game(edition, Player::veteran, GetParam());
        const int coin = game.coin();
        game.tap("bottom_btn_shop");
        game.tap("pay_btn");
        ASSERT_EQ(game.popUp(), "center_pvp_pay");
        game.scrollTo("coin30/buy");
        Phone::asked(sdk);
        game.tap("coin30/buy");
        using testing::AllOf, testing::Contains, testing::HasSubstr, testing::StartsWith;
        EXPECT_THAT(Phone::asked(sdk), Contains(AllOf(StartsWith(concat(purchase, "[")), HasSubstr("\"coin30\""))));
        game.agree();
        EXPECT_EQ(game.coin(), coin + 315);
        JourneySteps::dismissAwardCards(game);
        EXPECT_EQ(Shake::recordDrift(game), "");
    }
}

/*
 * Drives a simulated client through the team pages, the hero picker, the member detail, the order
 * panel and the view of a rival's team, and checks what each shows and saves. A test builds a
 * Journey for a stored player, opens or taps its way to a panel, acts, and then compares the
 * screen with the client's record and often with the server's. The helpers read the page in view
 * and the client's record, and perform the gestures that several tests share. Some tests write the
 * client's record or globals such as $pvp_rival directly. They do so before the panel opens, so
 * that it is built from those values.
 */
#include "core/json.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/ports/guide.h"
#include "game/ui/item_team.h"
#include "game/ui/team_set.h"
#include "platform/host/host.h"
#include "platform/scene/stage.h"
#include "rules/player_record.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "teams/team_support.h"

using namespace GlobalData;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The members' pages are 0 to 4, and the board follows them as the strip's sixth entry.
constexpr int kBoard = 5;
// Given to refuseNext as the server's error. The refusal test looks for its message under the
// literal "@72009", so the two must change together.
constexpr int kRefused = 72009;

// The first team of the client's own record, not the server's. Callers also write through the
// result with set(), so it has to stay a view of the record and not become a copy.
Value team(const Driver& game) {
    return game.player()["team"][0];
}

/// The page in view, which must be the only one, at rest and selected in the strip.
int page(Journey& game) {
    const auto cards = SceneSearch::findAll("equip_fun_change/heroCard");
    // During a slide two pages exist at once, so this count also fails when a page is left behind.
    EXPECT_EQ(cards.size() + SceneSearch::findAll("equip_fun_change/board").size(), 1u);
    EXPECT_EQ(game.find(cards.empty() ? "board" : "heroCard")->x(), 0);
    // The board carries no index of its own, so its page is known by the lack of a hero card.
    const int index = cards.empty() ? kBoard : static_cast<QOZ_DetailAvatar*>(cards[0])->data()["index"].integer();
    EXPECT_EQ(static_cast<QOZ_TeamSet*>(game.find("teamStrip"))->mList->selectedIndex(), index);
    return index;
}

// The travel is relative: {-150, 0} from the default point ends at (170, 400). The wait outlasts
// the slide, since page() demands a single page at rest.
int swipe(Journey& game, Point travel, Point from = {320, 400}) {
    game.drag(from, from + travel);
    game.wait(0.6);
    return page(game);
}

std::vector<int> moveTargets(Journey& game) {
    std::vector<int> slots;
    for (int slot = 0; slot < 5; ++slot) {
        if (game.shows(concat("order", slot, "/move"))) slots.push_back(slot);
    }
    return slots;
}

// The first tap selects the member, which brings up the move buttons on the slots it may go to.
// The second therefore works only for a target that moveTargets() would list.
void moveMember(Journey& game, int from, int to) {
    game.tap(concat("order", from));
    game.tap(concat("order", to, "/move"));
}

// The template is the part of a row's id before the first bar, so "A_1002_5|7" gives "A_1002_5".
std::vector<std::string> pickerRows(Journey& game) {
    std::vector<std::string> templates;
    for (const Value& row : static_cast<PanelBase*>(game.find("panel_team_avatar"))->mList->items()) {
        templates.push_back(field(row["id"].text(), "|", 0));
    }
    return templates;
}

/// Puts a hero into the second slot, as only a record can.
void showMember(Journey& game, const std::string& templateId) {
    // This changes the client's record alone, so a test that uses it cannot go on to
    // expectServerAgrees().
    team(game).set(1, keyOf(game, templateId));
    // The row is built from the team just written, so it must follow the set() and precede the
    // opening of the panel.
    $tempTeamSelect = ItemTeam::rowsOfTeam(team(game))[1];
    game.open("panel_detailall");
}

}  // namespace

TEST(TeamPages, AHeroWhoseRecordIsSpoiltStandsAsAnEmptySlot) {
    // A reply may leave a member's record as a number: the strip's row for it is an empty slot, written without a
    // fault, and the members after it are counted without it.
    Journey game{Player::veteran};
    const Value keys = team(game);
    ASSERT_TRUE(keys[0] && keys[1]);
    // The number takes the place of the whole record of the leader, while the team still names
    // that hero.
    $userData()[PlayerRecord::avatars].set(keys[0].text(), 7);
    const std::vector<Value> rows = ItemTeam::rowsOfTeam(keys);
    EXPECT_TRUE(rows[0]["id"].isNull());
    EXPECT_EQ(rows[0]["indexID_s"].integer(), 0);
    EXPECT_EQ(rows[1]["id"], keys[1]);
    // The second member gets 1 and not 2, because the spoilt leader takes no number.
    EXPECT_EQ(rows[1]["index_fight"].integer(), 1);
}

TEST(TeamPages, SwipesTurnThemWithinTheirEnds) {
    Journey game{Player::veteran};
    game.tap("slot0");
    EXPECT_EQ(swipe(game, {200, 0}), 0);
    EXPECT_EQ(game.popUp(), "") << "a swipe is no tap on the figure";
    // A level drag of 150 stays and one of 151 turns the page. The drag after them turns it with
    // only 30 across and 60 down, so the horizontal distance is not the only measure.
    EXPECT_EQ(swipe(game, {-150, 0}), 0);
    EXPECT_EQ(swipe(game, {-151, 0}), 1);
    EXPECT_EQ(swipe(game, {-30, 60}), 2);
    EXPECT_EQ(swipe(game, {-200, 0}, {320, 740}), 2) << "it began below the figure";
    // The selected row has to follow the page in view, here the third member, and not the slot
    // that was tapped first.
    EXPECT_EQ($tempTeamSelect["id"], team(game)[2]);

    game.tap("slot4");
    EXPECT_EQ(swipe(game, {-200, 0}), kBoard);
    EXPECT_EQ(swipe(game, {-200, 0}), kBoard);
    EXPECT_EQ(swipe(game, {200, 0}), 4);

    // A tap on the strip overtakes a running slide.
    Stage& stage = *game.host().stage();
    // The phases go straight to the stage, without the wait in swipe(), so the slide of 220 to the
    // left is still running when the strip is tapped.
    stage.touch(TouchPhase::began, {420, 400});
    stage.touch(TouchPhase::moved, {200, 400});
    stage.touch(TouchPhase::ended, {200, 400});
    game.quickTap("slot2");
    game.wait(1);
    EXPECT_EQ(page(game), 2);
}

TEST(TeamPages, AReleaseTowardAClosedPageLeavesNoneDisplaced) {
    Journey game{Player::beginner};
    game.tap("slot2");
    // The third page is the last one open to this player, so a swipe that would turn it for a
    // veteran leaves it in place.
    EXPECT_EQ(swipe(game, {-200, 0}), 2);

    Stage& stage = *game.host().stage();
    stage.touch(TouchPhase::began, {320, 400});
    // Moving 100 to the right draws the previous card in beside this one. The release then lies
    // 200 to the left of the start, towards the closed page, and both cards must still settle: one
    // gone, the other at x 0.
    stage.touch(TouchPhase::moved, {420, 400});
    EXPECT_EQ(SceneSearch::findAll("heroCard").size(), 2u);
    stage.touch(TouchPhase::ended, {120, 400});
    game.wait(0.6);
    EXPECT_EQ(page(game), 2);
    game.tap("emptySlot");
    // The leader is already in the team, so choosing the same hero for the empty slot brings a
    // tip. It also proves that the page still answers taps.
    pick(game, team(game)[0].text());
    dismissTip(game, "@10132");
}

TEST(TeamPages, AMemberIsLockedReplacedAndRemoved) {
    Journey game{Player::veteran, {.english = true}};
    const std::string second = team(game)[1].text();
    const std::string newcomer = keyOf(game, "A_1095_5");
    game.tap("slot1");
    game.tap("figure");
    game.tap("panel_detailall/lock");
    EXPECT_TRUE(GlobalFunction::checkLock(second));
    EXPECT_TRUE(game.shows("equip_fun_change/unlock"));

    game.tap("replace");
    const std::vector<std::string> rows = pickerRows(game);
    EXPECT_THAT(std::vector(rows.begin(), rows.begin() + 9),
                ElementsAre("", "A_1002_5", "A_1001_5", "A_1003_5", "A_1006_5", "A_1008_5", "A_1028_6", "A_1012_4",
                            "A_1060_6"));
    EXPECT_EQ(rows.back(), "A_5001_3");
    // The member being replaced is not counted: five members at 12 each make 60, and without this
    // one 48.
    EXPECT_TRUE(game.shows("Leadership: 48/67"));
    pick(game, keyOf(game, "A_5001_3"));
    // The picker stays open after a refusal, so the next pick needs no new opening.
    dismissTip(game, "A building cannot join");
    pick(game, newcomer);
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(team(game)[1], Value(newcomer));
    EXPECT_EQ(page(game), 1);

    game.tap("figure");
    game.tap("replace");
    pick(game, "remove");
    EXPECT_TRUE(game.shows("emptySlot"));
    expectServerAgrees(game);

    // The refusal must be set before the pick that sends the request. Afterwards the slot is empty
    // again on both sides.
    game.server().refuseNext("user.fix_team", kRefused);
    game.tap("emptySlot");
    pick(game, keyOf(game, "A_1012_4"));
    EXPECT_TRUE(game.shows("emptySlot"));
    expectServerAgrees(game);
}

TEST(HeroPicker, BearsTheTitleThatItsOpenerGives) {
    Journey game{Player::veteran};
    const auto expectPickerTitled = [&](const char* title) {
        // An ASSERT in a lambda leaves only the lambda, so the test itself goes on after a wrong
        // pop-up.
        ASSERT_EQ(game.popUp(), "panel_team_avatar");
        EXPECT_TRUE(game.shows("panel_team_avatar/" + std::string(title)));
    };
    // With this type the screen opens on the board, so its slots can be tapped without a swipe.
    game.open("equip_fun_change", std::string("show_type_dn"));
    game.tap("boardSlot1");
    game.tap("replace");
    expectPickerTitled("@90452");
    game.tap("panel_team_avatar/close");
    game.tap("panel_detailDN/close");

    game.open("center_main");
    game.tap("slot1");
    game.tap("figure");
    game.tap("replace");
    expectPickerTitled("@90487");
    pick(game, "remove");
    game.tap("emptySlot");
    expectPickerTitled("@90487");
    game.tap("panel_team_avatar/close");

    game.tap("editTeam");
    game.tap("order0");
    game.tap("pick");
    expectPickerTitled("@90487");
    game.tap("panel_team_avatar/close");
    game.tap("done");
}

TEST(TeamPages, ThePickerAllowsExactlyThePlayersLeadership) {
    // 60 of 60 are used, and the members take 12 each.
    Journey game{Player::veteran, {.english = true, .record = Json::parse(R"({"lv": 38})")}};
    game.tap("slot0");
    game.tap("figure");
    game.tap("replace");
    EXPECT_FALSE(game.shows("remove")) << "the leader stays";
    // Replacing the leader frees 12 of the 60, so a newcomer may take 12 at most. The first hero
    // needs more and is refused, the second fits.
    pick(game, keyOf(game, "A_1060_6"));
    dismissTip(game, "You lack the leadership");
    pick(game, keyOf(game, "A_1095_5"));
    EXPECT_EQ(game.server().player()["team"][0][0], Value(keyOf(game, "A_1095_5")));
}

TEST(TeamPages, ThePickerOpenedByItsIdLooksAsItDoesWhenATeamCardLeadsThere) {
    Journey game{Player::veteran, {.english = true}};
    const auto frame = [&] {
        return std::pair(game.shows("panel_team_avatar/Change hero"),
                         SceneSearch::reachablePoint(*game.find("panel_team_avatar/close")));
    };
    game.open("panel_team_avatar");
    const auto opened = frame();
    game.tap("panel_team_avatar/close");

    game.tap("slot0");
    game.tap("figure");
    game.tap("replace");
    const auto reached = frame();
    EXPECT_TRUE(reached.first);
    // Since the title was found on the way through the card, equality also proves it for the
    // picker opened by its id.
    EXPECT_EQ(opened, reached);
}

TEST(TeamPages, TheGuideHoldsThemAndPointsAtAFreeSlot) {
    struct Guide : GuideControl, Owner {
        int currentId() const override { return 3; }
        std::string checkGuideType() override { return "3"; }
        // Each group asked about is noted and answered as not started, so the test can check which
        // ones the pages ask for.
        int checkGuide(std::string_view group, Callback) override {
            asked.emplace(group);
            return kNotStarted;
        }
        std::set<std::string> asked;
    };
    Journey game{Player::veteran};
    Guide fake;
    Port<GuideControl>::connect(&fake, &fake);
    game.tap("slot4");
    EXPECT_TRUE(game.find("equip1")->boundsIn(nullptr).contains(game.find("pointer")->localToGlobal({})));
    EXPECT_EQ(game.find("pointer")->localToGlobal({}), (Point{582, 288}));
    EXPECT_EQ(swipe(game, {-200, 0}), kBoard);
    // A superset is enough, as the pages may ask about further groups.
    EXPECT_THAT(fake.asked, testing::IsSupersetOf({"M3_1", "M13_1"}));

    $gUserData = $mUserData;
    // With a guide running, the same swipe that would lead to the fifth page must leave the
    // fourth, and the strip takes no touch.
    $currentGuide = "A";
    game.tap("slot3");
    EXPECT_EQ(swipe(game, {-200, 0}, {515, 400}), 3);
    EXPECT_FALSE(game.find("teamStrip")->touchable());
    $currentGuide.clear();
}

TEST(MemberDetail, LeadsToEachImprovementAndBack) {
    Journey game{Player::veteran};
    game.tap("slot2");
    // The element type is deduced from the first entry alone, and the bare braces after it are
    // converted to that type. The first must therefore keep its std::pair.
    for (const auto& [button, screen] : {std::pair{"rise", "center_better_start"},
                                         {"starUp", "center_starup_start"},
                                         {"foster", "center_avatar_foster"}}) {
        game.tap("figure");
        EXPECT_EQ(game.textOf("panel_detailall/stat5"), game.textOf("equip_fun_change/stat3"))
            << "attack with equipment";
        game.tap(button);
        EXPECT_EQ(game.popUp(), screen);
        game.tap("close");
        // Closing the improvement must not bring the detail back: the player lands on the page he
        // came from.
        EXPECT_EQ(game.popUp(), "");
        EXPECT_EQ(page(game), 2);
    }
}

TEST(MemberDetail, SaysWhyAHeroCannotImprove) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"lv": 12})")}};
    showMember(game, "A_2001_2");
    for (const auto& [button, reason] : {std::pair{"rise", "@90644"}, {"starUp", "@10071"}, {"foster", "及以上"}}) {
        game.tap(button);
        dismissTip(game, reason);
    }
    game.tap("close");
    showMember(game, "A_1095_5");
    // This hero could be fostered, but the player is at level 12 and the text asks for 16. The
    // first hero got another reason from the same button at the same level.
    game.tap("foster");
    dismissTip(game, "16级开启");
}

TEST(MemberDetail, OnlyATapOnTheOriginRedirectsTheCampaign) {
    Journey game{Player::veteran};
    showMember(game, "A_6001_2");
    EXPECT_THAT(static_cast<TextField*>(game.find("origin"))->text(), HasSubstr("</u>"));
    game.tap("origin");
    EXPECT_EQ(game.screen(), "center_pve");
    EXPECT_EQ(game.popUp(), "");
    EXPECT_TRUE(game.shows("M_001_4/details")) << "the campaign selects the hero's origin";
}

TEST(TeamOrder, NeverOffersToEmptyTheLeadOrToFillALockedSlot) {
    Journey game{Player::veteran, {.record = Json::parse(R"({"lv": 9})")}};
    for (const int slot : {2, 3, 4}) team(game).set(slot, nullptr);
    game.open("panel_editteam");
    // The taps run in one panel, so each starts from the selection the last one left. The leader
    // may only change with slot 1, as an empty target would empty the lead. The member in slot 1
    // may go to 0, 2 or 3, but not to 4, which is locked at level 9. Tapping it again ends the
    // selection. The empty slot 2 can take only the member from 1.
    const std::vector<std::pair<int, std::vector<int>>> taps{{0, {1}}, {1, {0, 2, 3}}, {1, {}}, {2, {1}}, {4, {}}};
    for (const auto& [slot, targets] : taps) {
        game.tap(concat("order", slot));
        EXPECT_EQ(moveTargets(game), targets) << slot;
    }
}

TEST(TeamOrder, EquipmentFollowsItsHero) {
    Journey game{Player::veteran};
    // The clone is needed because the record itself changes with every move.
    const Value before = game.player().clone();
    // Each entry names the slot where the hero now standing there began. After the first move {3,
    // 1, 2, 0, 4} means that 0 and 3 have changed places. The hero of slot 4 was removed, so
    // origin 4 stands for no hero, yet its equipment stays and travels with the empty place.
    const auto expectOrder = [&](const std::vector<int>& origins) {
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_EQ(team(game)[slot], origins[slot] == 4 ? Value(nullptr) : before["team"][0][origins[slot]]);
            EXPECT_EQ(game.player()["as_equips"][slot], before["as_equips"][origins[slot]]);
        }
        expectServerAgrees(game);
    };
    game.tap("slot0");
    game.tap("editTeam");
    game.tap("order4");
    game.tap("pick");
    pick(game, "remove");

    moveMember(game, 0, 3);
    expectOrder({3, 1, 2, 0, 4});
    moveMember(game, 1, 4);
    expectOrder({3, 4, 2, 0, 1});
    moveMember(game, 1, 2);
    expectOrder({3, 2, 4, 0, 1});
    EXPECT_FALSE(game.shows("pick"));
    game.tap("done");
    // The edit began on page 0, and 2 is the target of the last move.
    EXPECT_EQ(page(game), 2);
    EXPECT_FALSE($isUpdateMazeTeam);
}

TEST(TeamOrder, ARefusalOfEitherRequestRestoresBoth) {
    Journey game{Player::veteran};
    const Value before = game.player().clone();
    game.open("panel_editteam");
    // The heroes and their equipment are saved by two requests, so either may fail alone. All
    // three rounds share one game, and each can only start from the old order if the round before
    // restored it.
    const std::vector<std::vector<const char*>> refusals{
        {"user.fix_team"}, {"user.equip_dress"}, {"user.fix_team", "user.equip_dress"}};
    for (const auto& methods : refusals) {
        for (const char* method : methods) game.server().refuseNext(method, kRefused);
        moveMember(game, 0, 3);
        while (game.shows("@72009")) game.shows("ok") ? game.tap("ok") : game.tapAt({5, 5});
        EXPECT_EQ(game.player()["team"], before["team"]);
        EXPECT_EQ(game.player()["as_equips"], before["as_equips"]);
        EXPECT_TRUE(game.shows("order0/" + $mConfig_avatar["A_1001_5"]["name"].text()));
        expectServerAgrees(game);
    }
}

TEST(TeamOrder, ASecondMoveWaitsUntilTheFirstIsSaved) {
    Journey game{Player::veteran};
    game.open("panel_editteam");
    // Holding the second request keeps the move half saved for as long as the test needs.
    game.server().holdNext("user.equip_dress");
    for (const char* step : {"order0", "order3/move"}) {
        game.quickTap(step);
        game.wait(0.1);
    }
    // The heroes' order is saved, the pieces not yet: the screens take no touch until they are.
    EXPECT_EQ(game.server().calls("user.fix_team").size(), 1u);
    EXPECT_FALSE(SceneSearch::reachablePoint(*game.find("order1")));
    game.server().release();
    game.settle();
    expectServerAgrees(game);

    for (const char* step : {"order1", "order2/move"}) game.tap(step);
    // Two calls in all: the first move's and this one's, so nothing was sent while the pieces were
    // held.
    EXPECT_EQ(game.server().calls("user.fix_team").size(), 2u);
    expectServerAgrees(game);
}

TEST(RivalTeam, ShowsMembersAndBoardButChangesNothing) {
    Journey game{Player::veteran, {.english = true}};
    game.open("equip_fun_change_pvp");
    EXPECT_FALSE(game.shows("heroCard"));
    EXPECT_TRUE(game.shows("@98163"));
    game.tap("close");

    // The first five entries are the members, with null for an empty slot, and the sixth is the
    // board, keyed by its slots from "1". In a member the id is followed by the level, which stat0
    // shows: 37 for the first and 11 for the third.
    $pvp_rival = Json::parse(R"({"name": "<b>Rook", "lv": 40, "data_base": [
        ["A_1060_6|1", 37, 2, 5, 5, 5, 5, 1, 0, 0, [{"eid": "E_1006_5", "lv": 19}], 1], null, ["A_1003_3|2", 11, 1], null, null,
        {"1": [3, "A_1012_4|3", [20, 0, 0, 0, 0, 0]], "3": [1, null]}]})");
    game.open("equip_fun_change_pvp");
    EXPECT_TRUE(game.shows("<b>Rook"));
    EXPECT_THAT(game.textOf("stat0"), HasSubstr("37"));
    EXPECT_TRUE(game.shows("equip0/Lv.19"));

    game.tap("equip_fun_change_pvp/slot5");
    EXPECT_FALSE(game.shows("heroCard") || game.shows("bondList") || game.shows("boardSlot4"));
    const Avatar lender("A_1012_4", Json::parse(R"({"lv": 20})"));
    // The board adds 4% of the lender's health, rounded down: 1030 would give 41.
    EXPECT_EQ(game.textOf("total_hp"), concat("Team health +", std::floor(lender.getHpMax() * 0.04)));
    // The slot is filled, but a tap on it must open neither a picker nor a detail.
    game.tap("boardSlot1");
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");

    game.tap("equip_fun_change_pvp/slot2");
    EXPECT_FALSE(game.shows("boardSlot1") || game.shows("equip0/Lv.19"));
    EXPECT_THAT(game.textOf("stat0"), HasSubstr("11"));
}

// A rival's team from a spoilt reply names heroes that no table holds, as leader, member and on the board: their
// places show empty, and nothing asks for a hero of nothing.
TEST(TeamPages, ARivalsHeroesOfNoTableLeaveTheirPlacesEmpty) {
    Journey game{Player::veteran};
    // Three places name no known hero: the leader's id is a number, the third member's template is
    // in no table, and the first board slot holds "0". Valid heroes stand among them, to show that
    // these are still displayed.
    $pvp_rival = Json::parse(R"({"name": "Rook", "lv": 40, "data_base": [
        [0, 37, 2], ["A_1003_3|2", 11, 1], ["A_9999_9|3", 5, 1], null, null,
        {"1": [3, "0", [20, 0, 0, 0, 0, 0]], "2": [3, "A_1012_4|3", [20, 0, 0, 0, 0, 0]], "3": [1, null]}]})");
    game.open("equip_fun_change_pvp");
    EXPECT_TRUE(game.shows("Rook"));
    game.tap("equip_fun_change_pvp/slot1");
    EXPECT_THAT(game.textOf("stat0"), HasSubstr("11"));
    game.tap("equip_fun_change_pvp/slot5");
    game.tap("boardSlot2");
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
}

TEST(TeamPages, SurviveAMonkey) {
    Journey game{Player::veteran};
    std::uint64_t seed = 0;
    for (const char* type : {"show_type_team", "show_type_dn"}) {
        game.open("equip_fun_change", std::string(type));
        // The seeds are fixed, 1 and 2 for the team and 3 and 4 for the board, and differ for each
        // run. There is no expectation here: the test is about getting through the taps at all.
        game.monkey(++seed, 40);
        game.open("panel_editteam");
        game.monkey(++seed, 40);
    }
}

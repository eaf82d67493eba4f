/*
 * Plays the board panel, where slots are unlocked, levelled and given heroes, through a client and
 * its server, and mostly judges the outcome by comparing the records that the two keep. Refused
 * and late replies are arranged on the server; spoilt ones are given on the spot by CannedReplies
 * or the SendAndSelect hooks, so that the server's record stays untouched and serves as the
 * reference. Two tests do without the panel: one puts its requests straight to the server, the
 * other reads bond texts made from a table of its own.
 */
#include "core/json.h"
#include "core/strings.h"
#include "drive/line_up.h"
#include "drive/scene_search.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/text_markup.h"
#include "game/module/avatar.h"
#include "game/module/bond_texts.h"
#include "net/request_layer.h"
#include "support/canned_replies.h"
#include "teams/team_support.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

void openBoard(Journey& game) {
    game.open("equip_fun_change", std::string("show_type_dn"));
}

// Finds the slots by their "bonus" child and reads the number from the parent's name:
// "boardSlot12" gives 12. std::size counts the literal's terminating zero, hence the minus one. A
// slot drawn twice would appear twice.
std::vector<int> slotsShown() {
    std::vector<int> slots;
    for (const DisplayObject* slot : SceneSearch::findAll("bonus")) {
        slots.push_back(std::stoi(slot->parent()->name().substr(std::size("boardSlot") - 1)));
    }
    return slots;
}

// A board with every slot from 1 to 14 at level 1 and without a hero, except the locked one, which
// has no entry. With 0, which is no slot, all fourteen are open.
Value boardWithout(int lockedSlot) {
    const Value board = Value::object();
    for (int slot = 1; slot <= 14; ++slot) {
        if (slot != lockedSlot) board.set(slot, Value::array({1, nullptr}));
    }
    return board;
}

// Needed after a test has edited the player's record directly: the event makes the open panel draw
// itself from the new values.
void redraw(Journey& game) {
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_DN_TEAM_UI);
    game.settle();
}

/// Opens the board and takes the first slot's hero off, which the server refuses: the team's health stays as it was.
void removeTheFirstHeroAgainstARefusal(Journey& game) {
    openBoard(game);
    const std::string health = game.textOf("total_hp");
    game.tap("boardSlot1");
    game.tap("replace");
    // The refusal must be arranged before the pick, which is what sends the request.
    game.server().refuseNext("user.fix_team", 72009);
    pick(game, "remove");
    EXPECT_EQ(game.textOf("total_hp"), health);
}

// Strips markup and outer spaces, so that the bond lines can be matched by their plain words.
std::vector<std::string> wordsOf(std::vector<std::string> lines) {
    for (std::string& line : lines) line = std::string(trim(Tools::clearHtmlTag(line)));
    return lines;
}

}  // namespace

TEST(Board, AnUnlockedSlotLendsItsHeroToBondsTotalsAndTheNextFight) {
    Journey game{Player::veteran, {.english = true}};
    const std::string partner = keyOf(game, "A_1060_6");
    // Builds the first team's leader anew at each call, so that the skill reflects the bonds and
    // board of that moment.
    const auto leaderSkill = [&] {
        Avatar leader(game.player()["team"][0][0].text());
        leader.setDestinyAndDN();
        return leader.mDestiny->skill0;
    };
    openBoard(game);
    EXPECT_THAT(slotsShown(), ElementsAre(1, 3, 4, 6, 7, 9, 12));
    const double power = GlobalData::$tempTeamPower;
    const std::string armour = game.textOf("total_de_ph");
    const std::string attack = game.textOf("total_ap");

    game.tap("boardSlot9");
    game.tap("ok");
    // Unlocking 9 brings up 10, which was not shown before.
    EXPECT_THAT(slotsShown(), ElementsAre(1, 3, 4, 6, 7, 9, 10, 12));
    game.tap("boardSlot9");
    game.tap("rise");
    dismissTip(game, "@90675");
    game.tap("emptySlot");
    game.tap("tab2");
    EXPECT_TRUE(game.shows("Leadership: 60/67")) << "only heroes proper are offered, whichever tab is tapped";
    pick(game, partner);
    EXPECT_EQ(game.popUp(), "");
    EXPECT_EQ(leaderSkill(), "S_4001_5");
    // The slot raises armour, as its level text says below, so the armour total moves while attack
    // must stay the same.
    EXPECT_NE(game.textOf("total_de_ph"), armour);
    EXPECT_EQ(game.textOf("total_ap"), attack);
    EXPECT_EQ(SceneSearch::findAll("toast").size(), 1u);

    game.tap("boardSlot9");
    EXPECT_TRUE(game.shows("bonds/6-star"));
    game.tap("levelUp");
    game.tap("ok");
    // The level-up has been made by now: the text gives the bonus in force, 6%, and that of the
    // next level, 7%, with its price of 12 stones.
    EXPECT_THAT(game.textOf("level"), AllOf(HasSubstr("6% Armour"), HasSubstr("7% Armour"), HasSubstr("12 stones")));
    game.tap("replace");
    EXPECT_TRUE(game.shows("Leadership: 60/67")) << "a hero on the board uses none";
    game.tap("close");
    game.tap("close");
    EXPECT_EQ(game.player()["attrs"]["dn"]["9"], Value::array({2, partner}));
    // Of 300 stones, 40 went on unlocking the slot and 3 on raising it from level 1 to 2, which
    // leaves 257.
    EXPECT_EQ(game.player()["attrs"]["dn_stone"], Value(300 - 40 - 3));
    EXPECT_GT(GlobalData::$tempTeamPower, power);
    expectServerAgrees(game);

    game.tap("bondList");
    EXPECT_TRUE(game.shows("A Master's Lesson"));
    EXPECT_EQ(SceneSearch::findAll("center_PanelDestinyList/leader").size(), 1u);
    game.tap("close");

    // A replay that differs from the server's fight is reported.
    startFightWithFirstTeam("M_005_3");
    game.waitFor("endVeil", 300);
    EXPECT_THAT(game.server().calls("user.pk_combat_errlog"), testing::IsEmpty());
}

TEST(Board, ShowsEachSlotOnceAndTheLastOnlyAfterAllOthers) {
    Journey game{Player::veteran};
    game.open("center_DNTeam");
    // A single locked slot, be it 2 or 14, is still shown, and once only; 0 locks none.
    for (const int locked : {2, 14, 0}) {
        game.player()["attrs"].set("dn", boardWithout(locked));
        redraw(game);
        EXPECT_THAT(slotsShown(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14)) << locked;
    }
    game.player()["attrs"].set("dn", Value::object());
    redraw(game);
    EXPECT_THAT(slotsShown(), ElementsAre(1));
    // With no slot open, the board adds nothing to the team's health.
    EXPECT_THAT(game.textOf("total_hp"), testing::EndsWith(" +0"));
}

TEST(Board, ExplainsWhatIsLackingAndSendsNothing) {
    // Each value falls just short: level 22 where slot 12 wants 23, and one stone where slot 1
    // wants two. Slot 6 is at level 10, the top, so it has no next level to show.
    Journey game{
        Player::veteran,
        {.english = true, .record = Json::parse(R"({"lv": 22, "attrs": {"dn_stone": 1, "dn": {"6": [10, null]}}})")}};
    openBoard(game);
    EXPECT_EQ(game.textOf("boardSlot12/need"), "Lv.23");
    EXPECT_EQ(game.textOf("boardSlot9/need"), "40 stones");
    EXPECT_FALSE(game.shows("affordable"));
    game.tap("boardSlot12");
    dismissTip(game, "opens at level 23");
    game.tap("boardSlot9");
    dismissTip(game, "You need 40 stones");

    game.tap("boardSlot1");
    game.tap("levelUp");
    dismissTip(game, "You need 2 stones");
    game.tap("close");
    game.tap("boardSlot6");
    EXPECT_THAT(game.textOf("level"), Not(HasSubstr("Next")));
    game.tap("levelUp");
    dismissTip(game, "top level, 10");
    // Sizes cannot be negative, so a sum of 0 means that neither request was sent.
    EXPECT_EQ(game.server().calls("user.dn_unlock").size() + game.server().calls("user.dn_lvup").size(), 0u);
}

TEST(Board, ALevelUpIsKeptWhenItsPopUpHasClosed) {
    Journey game{Player::veteran};
    openBoard(game);
    game.tap("boardSlot1");
    game.tap("levelUp");
    // Holding the reply leaves time to close the pop-up that asked for the level-up. The reply
    // then has to reach the record and the slot's label without it.
    game.server().holdNext("user.dn_lvup");
    game.quickTap("ok");
    game.wait(0.3);
    GlobalFunction::closePopAllPanel();
    game.wait(0.3);
    game.server().release();
    game.settle();
    EXPECT_THAT(game.textOf("boardSlot1/bonus"), HasSubstr("3%"));
    expectServerAgrees(game);
}

TEST(Board, AReplyWithoutTheBoardWipesNothing) {
    Journey game{Player::veteran};
    openBoard(game);
    SendAndSelect::hooks.isForcedGuide = [] { return true; };
    // The reply gives a text where the board should be. Neither the unlock nor the level-up
    // reaches the server, so any loss on the client would show as a difference from the server's
    // record.
    SendAndSelect::hooks.guideData = [](std::string_view) { return Value::object({{"dn", "?"}}); };
    for (const char* step : {"boardSlot9", "ok", "boardSlot1", "levelUp", "ok"}) game.tap(step);
    EXPECT_THAT(game.server().calls("user.dn_unlock"), testing::IsEmpty());
    expectServerAgrees(game);
}

// A level-up whose reply gives a board of slots that are no entries, or of heroes that the tables lack, leaves the
// board as it was.
TEST(Board, AReplyOfABoardOfHeroesOfNothingIsNotTaken) {
    Journey game{Player::veteran};
    openBoard(game);
    // Kept as text, so that no later change to the record can alter what it is compared with.
    const std::string board = Json::stringify(game.player()["attrs"]["dn"]);
    game.tap("boardSlot1");
    // The entries go from a list with a wrong second part, such as a hero unknown to the tables,
    // to no list at all. Each is put in as slot 1 of an otherwise well-formed reply, and the
    // pop-up stays open from one to the next.
    for (const char* slot : {R"([2, "05"])", "[2, 0]", R"([2, "A_9999_9"])", R"([2, {"a": 1}])", "[2, [1]]", "7",
                             R"("A_1001_2")", "null"}) {
        const CannedReplies server(concat(R"({"user.dn_lvup": {"dn_stone": 5, "dn": {"1": )", slot, "}}}"));
        game.tap("levelUp");
        game.tap("ok");
        game.settle();
        EXPECT_EQ(Json::stringify(game.player()["attrs"]["dn"]), board) << slot;
    }
}

// Level-ups whose replies give the stones spoilt, a figure of no number among them, keep the record's.
TEST(Board, SpoiltRepliesOfALevelUpKeepTheStones) {
    Journey game{Player::veteran};
    for (const Value& figure : spoiltFigures()) {
        SCOPED_TRACE(figure.text());
        // Lives for one round only: its destructor puts the former hooks back before the next
        // figure is tried.
        const CannedReplies server(Value::object({{"user.dn_lvup", Value::object({{"dn_stone", figure}})}}));
        openBoard(game);
        for (const char* step : {"boardSlot1", "levelUp", "ok"}) game.tap(step);
        game.settle();
        // The server never heard of the level-up, so its count of stones is the one the client
        // must still have.
        expectServerAgrees(game);
        GlobalFunction::closePopAllPanel();
        game.settle();
    }
}

TEST(Board, ARefusedChoiceGivesTheSlotItsHeroBack) {
    Journey game{Player::veteran};
    removeTheFirstHeroAgainstARefusal(game);
    expectServerAgrees(game);
}

TEST(Board, ARefusalRestoresTheTeamsAroundOneThatADamagedReplyMadeNoList) {
    Journey game{Player::veteran};
    // The third team becomes a record instead of a list, on the client only. Restoring the others
    // must neither fail on it nor change it.
    game.player()["team"].set(2, Value::object({{"slot", "A_1001_2|0"}}));
    removeTheFirstHeroAgainstARefusal(game);
    EXPECT_EQ(game.player()["team"][2], Value::object({{"slot", "A_1001_2|0"}}));
    // Only the board is compared with the server here, because the teams differ on purpose.
    EXPECT_EQ(game.player()["attrs"]["dn"], game.server().player()["attrs"]["dn"]);
}

TEST(Board, TheServerJudgesUnlocksAndLevelsItself) {
    constexpr int kBadRequest = 72001, kTooFewStones = 72005, kLevelTooLow = 72007, kAtTop = 72008, kNotOpen = 72009,
                  kAlreadyOpen = 72010;
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::veteran);
    // The edit is merged into the record: slot 1, which it does not name, counts as open below. 39
    // stones are one short of the 40 that slot 9 costs.
    server.editPlayer(Json::parse(R"({"lv": 22, "attrs": {"dn_stone": 39, "dn": {"6": [10, null], "3": [5, null]}}})"));
    const auto codeOf = [&](const char* method, const char* key, int level = 0) {
        return server.call(method, Value::object({{"key", key}, {"lv", level}}))["return_code"].integer();
    };
    // Each slot meets a different obstacle, apart from 2 and 5, and 15 lies beyond the last slot.
    for (const auto& [key, code] : {std::pair{"1", kAlreadyOpen},
                                    {"2", kNotOpen},
                                    {"5", kNotOpen},
                                    {"12", kLevelTooLow},
                                    {"9", kTooFewStones},
                                    {"15", kBadRequest}}) {
        EXPECT_EQ(codeOf("user.dn_unlock", key), code) << key;
    }
    EXPECT_EQ(codeOf("user.dn_lvup", "9"), kNotOpen);
    EXPECT_EQ(codeOf("user.dn_lvup", "1", 0), kBadRequest);
    // Slots 6 and 3 are asked for with the levels that the record gives them, so that the refusals
    // are about the top level and the price.
    EXPECT_EQ(codeOf("user.dn_lvup", "6", 10), kAtTop);
    EXPECT_EQ(codeOf("user.dn_lvup", "3", 5), kTooFewStones);
    // None of the refusals has cost a stone.
    EXPECT_EQ(server.player()["attrs"]["dn_stone"], Value(39));

    // Slot 2 was refused as not open above; with the thirteen others unlocked it can be bought.
    server.editPlayer(
        Value::object({{"lv", 45}, {"attrs", Value::object({{"dn_stone", 200}, {"dn", boardWithout(2)}})}}));
    EXPECT_EQ(codeOf("user.dn_unlock", "2"), 0);
}

TEST(Bonds, NameTheirPartnersOncePerHero) {
    Journey game{Player::veteran, {.english = true}};
    const auto nameOf = [](const char* id) { return GlobalData::$mConfig_avatar[id]["name"].text(); };
    // Each bond lists a text's number, the partners it needs and its effect. A_1001 has three
    // bonds with forms of A_1012, of which only the one for A_1012_4, worth 120 health, may be
    // named for that hero.
    GlobalData::$mConfig_destiny = Json::parse(R"({
        "A_1001": [[72320, ["E_1001_2"], ["ap", 0.125, 0]], [72321, ["E_1001_2"], ["hp", 9, 1]],
                   [72322, ["A_1012_5"], ["hp", 1, 1]], [72323, ["A_1012_4"], ["hp", 120, 1]], [72324, ["A_1012"], ["hp", 2, 1]]],
        "A_1002": [[72325, ["E_3003_4", "E_1001_2"], ["ap", 3, 1]], [72326, ["A_1012", "A_1003"], ["skill", "S_4001_5", 1]]]})");

    EXPECT_THAT(
        wordsOf(BondTexts::getDestinyByDN("A_1012_4|7")),
        ElementsAre(AllOf(testing::StartsWith(nameOf("A_1001_5")), HasSubstr("4-star"), HasSubstr("Health\u00A0+120")),
                    AllOf(testing::StartsWith(nameOf("A_1002_5")), HasSubstr("becomes"))));
    EXPECT_THAT(wordsOf(BondTexts::getDestinyByDN("A_1028_6|8")), ElementsAre(HasSubstr("has no bond")));
    // 0.125 is shown as 13%. Of the three bonds that list this item, only this one gives a line.
    EXPECT_THAT(wordsOf(BondTexts::getDestinyByEquip("E_1001_2")),
                ElementsAre(AllOf(HasSubstr("Old Friends"), HasSubstr("Attack\u00A0+13%"))));
    EXPECT_THAT(wordsOf(BondTexts::getDestinyByEquip("A_1012_4")), ElementsAre("No bonds"));
}

// A new player's road from the terms to the end of the second chapter, by taps alone.

#include <algorithm>

#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/ui/game.h"
#include "guide/pupil.h"
#include "net/request_layer.h"
#include "teams/team_support.h"

namespace {

/// Follows the hand, reads every card, and otherwise goes for the next stage.
class Newcomer : public Pupil {
public:
    using Pupil::Pupil;

    // Replaces the name that the field proposes. Backspace takes what stands before the caret,
    // hence the move to the line's end first. The presses are counted once, from the text's size
    // before any is made.
    void takeHeroAs(std::string_view id, std::string_view name) {
        tap(id);
        tap("next");
        press(Key::lineEnd);
        for (std::size_t left = textOf("nameField").size(); left > 0; --left) press(Key::backspace);
        type(name);
        press(Key::enter);
    }

    /// Ends on the campaign screen, with nothing left to read or to follow.
    void playUntil(std::string_view stage) {
        // Stage ids are compared as text, which suits a chapter's first stage as the goal: M_001_9
        // sorts before M_002_1, but an M_001_10 would sort before M_001_9 too.
        for (int turn = 0; nextStage() < stage || !isIdleOnTheMap(); ++turn) {
            // The count runs over the whole call and does not start afresh when a stage is won.
            if (turn > kPatience) throw std::runtime_error(concat("Stuck at ", nextStage(), ". Shown:\n", tree()));
            takeTurn();
            wait(1);
        }
    }

    // Takes a hero whose key begins with A_1 and does not occur in the first team. The team is
    // read anew at each call, so filling slot 2 and then slot 3 picks two different heroes.
    void enlistASpareHero(int slot) {
        const Value team = player()["team"][0];
        const std::vector<std::string> heroes = player()["avatars"].keys();
        const auto spare = std::ranges::find_if(
            heroes, [&](const std::string& key) { return key.starts_with("A_1") && !contains(team.text(), key); });
        // Must stand before the iterator is read. A failed assertion leaves only this method, and
        // the test goes on.
        ASSERT_NE(spare, heroes.end());
        tap("bottom_btn_home");
        tap(concat("slot", slot));
        tap("emptySlot");
        pick(*this, *spare);
        EXPECT_EQ(player()["team"][0][slot].text(), *spare);
    }

    void feedTheLeader() {
        const std::string leader = player()["team"][0][0].text();
        tap("bottom_btn_home");
        tap("center_main_avatar");
        tap("tabBar/tab1");
        tap(leader);
        tap("select");
        tap("feed");
        waitUntil([] { return game().touchable(); });
        settle();
        EXPECT_GT(player()["avatars"][leader]["lv"].integer(), 1);
        tap("close");
    }

    /// Through the settings' question, which on a computer leads back to the login screen.
    void quitTheGame() {
        tap("bottom_btn_help");
        tap("center_help_quit");
        tap("@20250");
        waitFor("service_main");
    }

    Value kept() { return server().player(SendAndSelect::$uid); }
    int sent(std::string_view operation) { return static_cast<int>(server().calls(concat("user.", operation)).size()); }

private:
    static constexpr int kPatience = 120;
    static constexpr std::string_view kHardHint = "2";

    std::string nextStage() const { return player()["cid"].text(); }

    bool isIdleOnTheMap() const {
        return screen() == "center_pve" && popUp().empty() && !shows("story") && !shows("pointer") &&
               canReach(nextStage() + "/fight");
    }

    // The order matters: find's result is dereferenced, so shows has to come first. Being shown is
    // not enough, as something may lie over the control.
    bool canReach(std::string_view query) const { return shows(query) && SceneSearch::reachablePoint(*find(query)); }

    // Does one thing and returns, so that the next turn judges the screen afresh. What blocks the
    // player comes first: a running battle, a question, a story, then the hand; the way to the
    // next stage comes after them.
    void takeTurn() {
        if (const Ref<GameMap> battle = GameMap::currentMap; battle && battle->isFight()) {
            return waitUntil([&] { return !battle->isFight(); }, 300);
        }
        if (canReach("dialog/ok")) return tap("dialog/ok");
        // A dialog gets here only when its ok button cannot be reached.
        if (shows("story") || shows("dialog")) return tapAt(kAnywhere);
        if (shows("pointer")) return tapAt(find("pointer")->position());

        if (screen() == "center_pve" && canReach("tab0")) {
            if (guide().checkGuideType() == kHardHint) return tap("fight");
            // The chapter is the stage's id without its last part: M_002_1 is looked for under
            // chapters/M_002.
            if (!canReach(nextStage() + "/fight")) {
                tap("tab0");
                return tap("chapters/" + nextStage().substr(0, nextStage().rfind('_')));
            }
        }
        // In order of preference, as the first that can be reached is tapped: a fight goes before
        // closing a window, and the way to the campaign comes last.
        const std::string controls[] = {nextStage() + "/fight", "helpers/bot_1", "btn_name_play", "OK", "close",
                                        "bottom_btn_pve"};
        const auto next = std::ranges::find_if(controls, [this](const auto& control) { return canReach(control); });
        next == std::end(controls) ? tapAt(kAnywhere) : tap(*next);
    }
};

struct Start {
    const char* hero;
    bool english;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Start.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Start& start, std::ostream* out) {
    *out << start.hero;
}

class FirstEvening : public testing::TestWithParam<Start> {};

}  // namespace

TEST_P(FirstEvening, WhatTheGameGivesAndTeachesIsEnoughForTwoChapters) {
    Newcomer game(960, GetParam().english);
    game.enter();
    game.followToTheEnd();
    game.takeHeroAs(GetParam().hero, "Mira");
    game.tap("ok");
    game.followToTheEnd();

    game.playUntil("M_002_1");
    EXPECT_TRUE(game.player()["as_equips"][0][0].truthy()) << "the hand has dressed the leader";
    // What the guide advises at the edge of the wood.
    game.enlistASpareHero(2);
    game.enlistASpareHero(3);
    game.feedTheLeader();

    // A copy of its own, so that the comparison after the return is with the record as it stood
    // before quitting.
    const Value before = game.player().clone();
    game.quitTheGame();
    game.comeBack();
    EXPECT_EQ(game.textOf("playerName"), "Mira");
    for (const char* key : {"lv", "exp", "gold", "cid", "team", "as_equips"}) {
        EXPECT_EQ(game.player()[key], before[key]) << key;
    }

    game.playUntil("M_003_1");
    EXPECT_EQ(game.kept()["cid"], "M_003_1");
    // The bound is 10 + 1 + 2 = 13 fights.
    EXPECT_LE(game.sent("pk_combat"), 13) << "ten stages, the first hard one, and at most two defeats";
    EXPECT_EQ(game.sent("equip_rise"), 5) << "the hand has led through the raising, and let go";
    EXPECT_EQ(game.sent("pk_combat_errlog"), 0);
}

INSTANTIATE_TEST_SUITE_P(Play, FirstEvening,
                         testing::Values(Start{"A_1001_2", false}, Start{"A_1002_2", true}, Start{"A_1003_2", false}));

// No step returns to the hub in between, so the second tap shows that the menu works on the
// activity screen, and the third that it works on the campaign.
TEST(HubButtons, TheActivityButtonOpensTheTaskListAndTheBottomMenuLeadsOnFromIt) {
    Journey game{Player::veteran};
    game.tap("center_award");
    game.settle();
    EXPECT_EQ(game.screen(), "center_activity");
    EXPECT_TRUE(game.shows("content_task"));
    game.tap("bottom_btn_pve");
    EXPECT_EQ(game.screen(), "center_pve");
    game.tap("bottom_btn_home");
    EXPECT_EQ(game.screen(), "center_main");
}

/*
 * Checks that the pictures of a screen are decoded before the screen opens, while a request is
 * under way or while the player is still on the screen before it. Asking ahead makes the router's
 * PagesAhead hold the pages that the screen's table entry names; opening the screen, newer
 * requests or the passing of time let them go. The tests therefore look twice, once while the
 * pages should be held and once after the screen has taken over. For battles the named pictures
 * include the grounds of a map, so the map drawn ahead has to be the one that is then fought on.
 */
#include "game/ui/pages_ahead.h"

#include <algorithm>

#include "core/strings.h"
#include "game/command/game_map_manager.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "platform/assets/asset_store.h"
#include "platform/controls/list.h"
#include "platform/render/texture_page.h"
#include "support/journey.h"

using namespace GlobalConstUIName;

namespace {

/// Screens that the replies of requests open, each naming the pictures of its first picture.
constexpr const char* kOpenedByReplies[] = {EXPLORATION_SELECT_GAME, PANEL_BOSS_ALL_FIGHT,
                                            PANEL_ACTIVITY_TIME_AVATAR_EXTRACT};

/// Whether every page that the screen names for its first picture holds pixels, or is decoding them.
bool namedPagesDecoding(std::string_view id) {
    // A name without a picture, or a picture that does not come from a texture page, counts as a
    // failure. A screen that names nothing passes, so a caller who needs proof must also check
    // holds. The id has to be registered, as the result of find is used unchecked.
    for (const std::string& name : ScreenTable::find(id)->picturesShownFirst()) {
        const Texture picture = AssetStore::shared().texture(name);
        const auto* page = picture ? dynamic_cast<const TexturePage*>(picture.frame()->source.get()) : nullptr;
        if (!page || (page->bytesHeld() == 0 && !page->isDecodingAhead())) return false;
    }
    return true;
}

}  // namespace

TEST(PagesAhead, AreHeldForTheNewestScreensAskedForAndOnlyForTheirSeconds) {
    Journey game{Player::veteran};
    const PagesAhead& ahead = router()->pagesAhead();
    for (const char* id : kOpenedByReplies) {
        askAhead(id);
        EXPECT_TRUE(namedPagesDecoding(id)) << id;
    }
    // Two screens are held at most: the third request pushes out the first, although its seconds
    // are not over.
    EXPECT_FALSE(ahead.holds(kOpenedByReplies[0])) << "the oldest gives way";
    EXPECT_TRUE(ahead.holds(kOpenedByReplies[1]));
    EXPECT_TRUE(ahead.holds(kOpenedByReplies[2]));
    // Asked again, a screen's seconds start again.
    game.wait(PagesAhead::kHeldSeconds / 2);
    askAhead(kOpenedByReplies[2]);
    // With H for kHeldSeconds, 1.25 H have now passed since screen 1 was asked for, but only 0.75
    // H since screen 2 was asked for again. A further half brings screen 2 to 1.25 H as well, and
    // it is let go.
    game.wait(PagesAhead::kHeldSeconds * 3 / 4);
    EXPECT_FALSE(ahead.holds(kOpenedByReplies[1]));
    EXPECT_TRUE(ahead.holds(kOpenedByReplies[2]));
    game.wait(PagesAhead::kHeldSeconds / 2);
    EXPECT_FALSE(ahead.holds(kOpenedByReplies[2]));
    // A screen that names nothing holds nothing.
    askAhead(CENTER_HELP);
    EXPECT_FALSE(ahead.holds(CENTER_HELP));
}

TEST(PagesAhead, TheRunsMapDecodesWhileEitherRequestThatOpensItIsAnsweredAndIsLetGoOnceOpen) {
    Journey game{Player::veteran};
    // Chosen before the panel opens, so that the panel comes up on this tab.
    GlobalData::$tempMazeSelect = "exploration";
    game.open("panel_maze");
    game.settle();
    // The first entry has no army yet, and opens the picker.
    game.tap("mbtn_in");
    game.settle();
    const PagesAhead& ahead = router()->pagesAhead();
    // Opening the picker sends neither of the two requests, so nothing may be held yet.
    EXPECT_FALSE(ahead.holds(EXPLORATION_SELECT_GAME));
    const auto& picks = static_cast<List*>(game.find("armyPicker"))->items();
    for (std::size_t pick = 0; pick < 3; ++pick) game.tap("armyPicker/" + picks.at(pick)["id"].text());
    game.tap("exploration_select/_btn_ok");
    game.settle();

    // Holds back the reply to one request, so that the time between tap and answer can be examined
    // at leisure. The pages must be held and decoding then; once the reply is released, the map
    // opens and takes them over. The hold has to be set before the tap that sends the request.
    const auto answered = [&](const char* method, const char* tap) {
        SCOPED_TRACE(method);
        game.server().holdNext(method);
        game.tap(tap);
        game.settle();
        EXPECT_TRUE(ahead.holds(EXPLORATION_SELECT_GAME));
        EXPECT_TRUE(namedPagesDecoding(EXPLORATION_SELECT_GAME));
        game.server().release();
        game.settle();
        game.wait(0.5);
        EXPECT_EQ(game.popUp(), EXPLORATION_SELECT_GAME);
        EXPECT_FALSE(ahead.holds(EXPLORATION_SELECT_GAME));
    };
    // Confirming the army is the first way in and makes the run; the second way, further down,
    // resumes it.
    answered("user.exploration_make_army", "exploration_select_sure/_btn_ok");
    // Back on the tab with an army, the entry takes the run up again on its map.
    ::game().closePopForPanel();
    game.settle();
    answered("user.exploration_start", "mbtn_in");
}

TEST(PagesAhead, TheGroundsAskedForAModesLineUpAreThoseOfTheMapItMakesNext) {
    Journey game{Player::veteran};
    using Mode = GameMapManager::Mode;
    // Pairs each mode with the call that makes its next map. The lambdas capture nothing, as they
    // must to become plain function pointers.
    const struct {
        Mode mode;
        GameMapManager::Map (*next)();
    } kModes[] = {
        {Mode::arena, [] { return GameMapManager::getPVPData(); }},
        {Mode::arenaOfOneLane, [] { return GameMapManager::getPVPData(GameMapManager::kAny, 1); }},
        {Mode::tournament, [] { return GameMapManager::getExtremeData(); }},
        {Mode::peak, [] { return GameMapManager::getBattleOfThePeak(); }},
        {Mode::fragment, [] { return GameMapManager::getFragmentData(); }},
    };
    // Two layouts each: a next map that drew its own would differ within a few turns.
    constexpr int kTurns = 10;
    for (const auto& [mode, next] : kModes) {
        // Each turn asks for the grounds twice and then makes the map, which uses up the draw and
        // lets the next turn draw afresh. With two equally likely layouts, a map that ignored the
        // draw would still agree ten times running only once in 1024.
        for (int turn = 0; turn < kTurns; ++turn) {
            const std::vector<std::string> grounds = GameMapManager::groundsAhead(mode);
            ASSERT_FALSE(grounds.empty());
            EXPECT_EQ(GameMapManager::groundsAhead(mode), grounds) << "drawn once, until a map takes it";
            EXPECT_EQ(next()->grounds(), grounds) << static_cast<int>(mode) << " turn " << turn;
        }
    }
}

TEST(PagesAhead, TheHelpersListHasTheLineUpsPagesDecodedAndTheLineUpShowsThemAndLetsGo) {
    Journey game{Player::veteran};
    game.open("center_pve");
    // A chapter's last stage may be fought with a helper's hero.
    game.tap("M_005");
    game.tap("M_005_5/fight");
    game.settle();
    // Stops the test here if the helpers' list did not open, because its list is looked up and
    // used unchecked below.
    ASSERT_EQ(game.popUp(), CENTER_PVE_FRIEND);
    const PagesAhead& ahead = router()->pagesAhead();
    ASSERT_TRUE(ahead.holds(CENTER_PVE_EMBATTLE));
    EXPECT_TRUE(namedPagesDecoding(CENTER_PVE_EMBATTLE));
    // Read before the line-up opens, so that the names are those the pages were decoded for; the
    // map's real grounds are compared with them afterwards.
    const std::vector<std::string> named = ScreenTable::find(CENTER_PVE_EMBATTLE)->picturesShownFirst();

    const auto& helpers = static_cast<List*>(game.find("helpers"))->items();
    game.tap("helpers/" + helpers.at(0)["uid"].text());
    game.settle();
    EXPECT_EQ(game.popUp(), CENTER_PVE_EMBATTLE);
    EXPECT_FALSE(ahead.holds(CENTER_PVE_EMBATTLE));
    for (const std::string& ground : GameMapManager::getOnlyExample().getData("M_005_5")->grounds()) {
        EXPECT_NE(std::ranges::find(named, ground), named.end()) << ground;
        EXPECT_TRUE(game.shows(ground)) << ground;
    }
}

TEST(PagesAhead, AnUnfoldedStagesRowHasTheLineUpThatItsFightOpensDecodedWithThatStagesGrounds) {
    Journey game{Player::veteran};
    const PagesAhead& ahead = router()->pagesAhead();
    // A row comes unfolded when the list points at its stage, or unfolds at a tap.
    const struct {
        const char* stage;
        bool pointedAt;
    } kRows[] = {{"M_005_2", true}, {"M_005_4", false}};
    for (const auto& [stage, pointedAt] : kRows) {
        SCOPED_TRACE(stage);
        // The screen is already current in the second round, and showing a current screen again
        // does nothing. Reopening builds it anew with the new target. A row to be tapped open
        // needs the list to point elsewhere, and the last stage serves for that because it asks
        // for nothing ahead.
        router()->reopen("center_pve", CampaignTarget{"M_005", pointedAt ? stage : "M_005_5"});
        game.settle();
        // A chapter's last stage takes a helper, and its helpers' list asks for the line-up instead.
        EXPECT_EQ(ahead.holds(CENTER_PVE_EMBATTLE), pointedAt);
        if (!pointedAt) game.tap(concat(stage, "/fold"));
        game.settle();
        ASSERT_TRUE(ahead.holds(CENTER_PVE_EMBATTLE));
        // Looks at this stage's own grounds and not at all named pages, as the grounds are what
        // differs between one stage and another.
        const std::vector<std::string> grounds = GameMapManager::getOnlyExample().getData(stage)->grounds();
        for (const std::string& ground : grounds) {
            const Texture picture = AssetStore::shared().texture(ground);
            const auto* page = dynamic_cast<const TexturePage*>(picture.frame()->source.get());
            ASSERT_NE(page, nullptr) << ground;
            EXPECT_TRUE(page->bytesHeld() > 0 || page->isDecodingAhead()) << ground;
        }
        game.tap(concat(stage, "/fight"));
        game.settle();
        EXPECT_EQ(game.popUp(), CENTER_PVE_EMBATTLE);
        // The open line-up now keeps its pictures itself, and the grounds must still be drawn
        // after the pages held ahead were let go.
        EXPECT_FALSE(ahead.holds(CENTER_PVE_EMBATTLE));
        for (const std::string& ground : grounds) EXPECT_TRUE(game.shows(ground)) << ground;
        ::game().closePopForPanel();
        // The closing must be over before the next row is reached, or the line-up would still
        // cover the list.
        game.settle();
    }
}

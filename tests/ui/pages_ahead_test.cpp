#include "game/ui/pages_ahead.h"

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
    EXPECT_FALSE(ahead.holds(kOpenedByReplies[0])) << "the oldest gives way";
    EXPECT_TRUE(ahead.holds(kOpenedByReplies[1]));
    EXPECT_TRUE(ahead.holds(kOpenedByReplies[2]));
    // Asked again, a screen's seconds start again.
    game.wait(PagesAhead::kHeldSeconds / 2);
    askAhead(kOpenedByReplies[2]);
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
    GlobalData::$tempMazeSelect = "exploration";
    game.open("panel_maze");
    game.settle();
    // The first entry has no army yet, and opens the picker.
    game.tap("mbtn_in");
    game.settle();
    const PagesAhead& ahead = router()->pagesAhead();
    EXPECT_FALSE(ahead.holds(EXPLORATION_SELECT_GAME));
    const auto& picks = static_cast<List*>(game.find("armyPicker"))->items();
    for (std::size_t pick = 0; pick < 3; ++pick) game.tap("armyPicker/" + picks.at(pick)["id"].text());
    game.tap("exploration_select/_btn_ok");
    game.settle();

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
    answered("user.exploration_make_army", "exploration_select_sure/_btn_ok");
    // Back on the tab with an army, the entry takes the run up again on its map.
    ::game().closePopForPanel();
    game.settle();
    answered("user.exploration_start", "mbtn_in");
}

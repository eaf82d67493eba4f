/*
 * Drives the router with small screens of its own, registered beside those of the game: a pop-up
 * that counts its updates, a centre screen with tabs, and signs that show their input. Tests open
 * and close them by id or by tapping, then compare the router's ids, the pop-up layer's children
 * and what is visible. Closing is animated, so most checks wait for the game to settle first;
 * those that don't are about what happens within the call. Several tests set global state such as
 * the current guide or the closing effect, and put it back as soon as the call under test is done.
 */
#include "game/ui/router.h"

#include "core/json.h"
#include "core/log.h"
#include "core/strings.h"
#include "drive/scene_search.h"
#include "game/global/app_state.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/game.h"
#include "game/ui/item_base.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "support/journey.h"

namespace {

// A pop-up with a button that closes it more often than needed.
class Card : public PanelBase {
public:
    void update() override { ++updates; }
    int updates = 0;

private:
    void initializeHandler() override {
        setPopPanelBg("Card", {.height = 300, .width = 500});
        // Closing twice and then disposing must count as one close and must not take the pop-up
        // beneath. The handler goes on using the panel after the first close, so the panel has to
        // live until the handler ends.
        add(make<QOZ_Scale9Button>("twice"), {250, 150})->onTap(this, [this] {
            closeSelf();
            closeSelf();
            dispose();
        });
    }
};

class Tabs : public PanelCenterMainAvatar {
public:
    // The selected index at each call of the tab handler, including the one made when the screen
    // is built.
    std::vector<int> shown;

private:
    void initializeHandler() override {
        setHeaderFun("Tabs", {}, true);
        const auto show = [this] { shown.push_back(mTabBar->selectedIndex()); };
        setTabBar({"one", "two", "three"}, show, show)->setY(90);
        // The third tab is switched off, so a tap on it must not reach the handler.
        mTabBar->setChildStatus(2, false);
    }
};

/// What the sign below is opened with.
struct Words {
    std::string text;
    // The prefix tells a value that was converted here from Words that were passed on as they are.
    static Words fromValue(const Value& words) { return {"from " + words["text"].text()}; }
};

/// A pop-up that shows what it was opened with.
template <class Input>
class Sign : public PanelBase {
public:
    // Reduces either kind of input to its text at once, before initializeHandler needs it for the
    // title.
    explicit Sign(Input input) : mText(textOf(input)) {}

private:
    static std::string textOf(const std::string& text) { return text; }
    static std::string textOf(const Words& words) { return words.text; }

    // Empty text becomes "blank", which gives a test something visible to look for when no input
    // was given.
    void initializeHandler() override { setPopPanelBg(mText.empty() ? "blank" : mText, {.height = 300, .width = 500}); }

    std::string mText;
};

// Nothing refers to this table by name: constructing it, before the tests run, is what makes the
// ids known to the router.
const ScreenTable kScreens{
    Screen::popUp<Card>("card_a").updatedBy("update_card_a"),
    Screen::popUp<Card>("card_b"),
    Screen::centre<Tabs>("tabs"),
    Screen::popUp<Sign<std::string>, std::string>("sign_text"),
    Screen::popUp<Sign<Words>, Words>("sign_words"),
};

// Counts pop-ups alone, whereas the layer's numChildren also includes the backdrop behind them.
int openPopUps() {
    return game().mLayoutUIPop->count();
}

}  // namespace

TEST(Router, StacksPopUpsOverOneBackdropAndLeavesNothingBehind) {
    Journey game{Player::beginner};
    game.open("tabs");
    // The frame's pictures and letters stay in their stores after the first use.
    game.open("card_a");
    // Opening, drawing and closing a card once fills the stores, so the counts taken next are a
    // fair base. Without this round the first use would look like a leak.
    game.host().capture();
    game.tap("close");
    const int objects = RefCounted::liveCount();
    const int textures = Texture::liveCount();

    game.open("card_a");
    game.open("card_b");
    // A card 300 high is centred on the 960 high stage: (960 - 300) / 2 = 330.
    EXPECT_EQ(game.find("card_b")->localToGlobal({}).y, 330);
    EXPECT_FALSE(router()->checkPanelIsCurrentScreen());
    // The backdrop lies directly under the top pop-up and so covers the lower card as well as the
    // screen's own button.
    EXPECT_THROW(game.tap("card_a/close"), std::runtime_error);
    EXPECT_THROW(game.tap("btn_name_back"), std::runtime_error);

    game.host().capture();
    // The button closes card_b twice, yet card_a must still be open afterwards.
    game.tap("card_b/twice");
    EXPECT_EQ(game.popUp(), "card_a");
    game.tap("card_a/close");
    EXPECT_EQ(RefCounted::liveCount(), objects);
    EXPECT_EQ(Texture::liveCount(), textures);
    game.tap("btn_name_back");
    EXPECT_EQ(game.screen(), "center_main");
}

TEST(Router, APopUpRequestedAgainReplacesItself) {
    Journey game{Player::beginner};
    game.open("card_a");
    game.open("card_a");
    EXPECT_EQ(openPopUps(), 1);
    // One update proves that the replaced card no longer listens and that the new one was
    // connected once.
    GlobalData::$mEventDispatcher->dispatch("update_card_a");
    EXPECT_EQ(openPanel<Card>("card_a")->updates, 1);

    game.tap("close");
    EXPECT_EQ(::game().mLayoutUIPop->numChildren(), 0);
    // No card is left to hear this; the event must pass without touching the closed one.
    GlobalData::$mEventDispatcher->dispatch("update_card_a");
}

TEST(Router, ClosingAllSparesThePopUpThatReplacesThem) {
    Journey game{Player::beginner};
    game.open("card_a");
    router()->showPanel("card_b", false, true, {}, true);
    game.settle();
    EXPECT_FALSE(game.shows("card_a"));
    EXPECT_EQ(game.popUp(), "card_b");
    // The two children are card_b and the backdrop.
    EXPECT_EQ(::game().mLayoutUIPop->numChildren(), 2);
}

TEST(Router, ACloseHookTakesTheTopPopUpOrAllAndIsAnnouncedBeforeTheyHaveGone) {
    Journey game{Player::beginner};
    game.open("tabs");
    Scope listening;
    std::vector<std::string> order;
    GlobalData::$mEventDispatcher->on(MainEvent::CLOSE_POPBLACK_SELF, &listening, [&] { order.push_back("event"); });
    const auto closed = [&] { order.push_back("closed"); };
    const auto openBoth = [&] {
        game.open("card_a");
        game.open("card_b");
    };

    openBoth();
    // Called on the lower card, the hook still closes the top one, card_b. By contrast, closeSelf
    // further down removes the very card it is called on, wherever it lies in the stack.
    openPanel("card_a")->onCLOSE_PANEL_SELF();
    game.settle();
    EXPECT_EQ(game.popUp(), "card_a");
    game.open("card_b");
    openPanel("card_a")->closeSelf();
    game.settle();
    EXPECT_EQ(game.popUp(), "card_b");
    EXPECT_FALSE(game.shows("card_a"));
    openBoth();
    // On a centre screen the same hook closes every pop-up.
    openPanel("tabs")->onCLOSE_PANEL_SELF();
    game.settle();
    EXPECT_EQ(::game().mLayoutUIPop->numChildren(), 0);

    // Drops the events recorded by the closes above.
    order.clear();
    openBoth();
    ::game().closePopForPanel(2, closed);
    ::game().closePopForPanel(Game::kTopPopUp, closed);
    // Two closes in a row are each announced straight away, but only one callback runs, and it
    // comes last, when the animation is over.
    game.settle();
    EXPECT_THAT(order, testing::ElementsAre("event", "event", "closed"));

    order.clear();
    // Without the effect the close is finished inside the call, so the callback precedes the event
    // and no settling is needed. The switch is static and shared by all pop-ups, hence it is put
    // back on the next line but one.
    LayoutUIPop::_effect = false;
    ::game().closePopForPanel(Game::kAllPopUps, closed);
    LayoutUIPop::_effect = true;
    EXPECT_THAT(order, testing::ElementsAre("closed", "event"));
    EXPECT_FALSE(game.shows("card_a"));
}

TEST(Router, AnIdWithoutAScreenBecomesCurrentAndBuildsNothing) {
    Journey game{Player::beginner};
    game.open("tabs");
    // The bars are not the router's: their ids are strangers to it. Nothing gives the free extraction content.
    for (const char* id : {"center_boss", "no_such_screen", "top_main", "bottom_main",
                           GlobalConstUIName::PANEL_ACTIVITY_FREE_EXTRACTION}) {
        showScreen(id);
        // The ids move on even though the old screen stays in view, so an id alone does not prove
        // that its screen was built.
        EXPECT_EQ(router()->mCurrPanel, id);
        EXPECT_EQ(router()->screenID(), id);
        EXPECT_TRUE(game.shows("tabs")) << id;
    }
}

// The walks count what they reached by feature, and a feature is the folder whose table registers the id, wherever
// else the id is named.
TEST(Router, EachScreenBelongsToTheFolderOfItsTable) {
    const struct {
        std::string_view id, feature;
    } cases[] = {
        {GlobalConstUIName::PANEL_GUILD_SKILL_REPLACE, "guild/economy"},
        {GlobalConstUIName::PANEL_GUILD, "guild"},
        {GlobalConstUIName::CENTER_MAIN, "hub"},
        {GlobalConstUIName::CENTER_GAMEENDAWARD, "battle/scene/results"},
        // A table outside the game's source, as this file's own, and an id that nothing registers.
        {"card_a", ""},
        {"no_such_screen", ""},
    };
    for (const auto& [id, feature] : cases) EXPECT_EQ(ScreenTable::featureOf(id), feature) << id;
}

TEST(Router, ARefusedScreenLeavesEveryIdAsItWas) {
    Journey game{Player::veteran};
    game.open("tabs");
    // A running guide makes the router refuse this screen. The name is cleared right after the
    // request, as it is global and would influence what follows.
    GlobalData::$currentGuide = "B";
    showScreen(GlobalConstUIName::PANEL_DETAIL_AVATAR);
    GlobalData::$currentGuide.clear();
    EXPECT_EQ(router()->mCurrPanel, "tabs");
    EXPECT_EQ(router()->screenID(), "tabs");
    EXPECT_EQ(router()->lastPanel_ID(), "tabs");
    EXPECT_TRUE(game.shows("tabs"));
}

TEST(Router, TheCurrentScreenIsBuiltAgainOnlyWhenReopened) {
    Journey game{Player::beginner};
    game.open("tabs");
    // A weak reference tells whether the same object survives, which a look at the screen could
    // not.
    const Weak<Tabs> first = openPanel<Tabs>("tabs");
    showScreen("tabs");
    ASSERT_TRUE(first);

    for (const char* tab : {"two", "two", "three", "one"}) game.tap(tab);
    // Building the screen gives 0 and the first tap on "two" gives 1. The second tap on it changes
    // nothing, "three" is switched off, and "one" gives 0 again.
    EXPECT_THAT(first->shown, testing::ElementsAre(0, 1, 0));

    router()->reopen("tabs");
    EXPECT_FALSE(first);
    EXPECT_TRUE(game.shows("tabs"));
}

TEST(Router, AScreenGetsItsInputAsItsTypeOrAsTheDriversValue) {
    Journey game{Player::beginner};
    // Input arrives either as the screen's own type or as a Value to be converted. Without input
    // the screen gets a default one: "sign_words" then shows "blank" and not the prefix "from ",
    // so fromValue was not involved.
    const struct {
        const char* id;
        std::any data;
        const char* shown;
    } cases[] = {
        {"sign_text", std::string("typed"), "typed"},
        {"sign_text", Value("text"), "text"},
        {"sign_text", {}, "blank"},
        {"sign_words", Words{"typed"}, "typed"},
        {"sign_words", Json::parse(R"({"text": "json"})"), "from json"},
        {"sign_words", {}, "blank"},
    };
    for (const auto& each : cases) {
        showPopUp(each.id, each.data);
        game.settle();
        EXPECT_EQ(game.popUp(), each.id);
        EXPECT_TRUE(game.shows(concat(each.id, "/", each.shown))) << each.id << " " << each.shown;
        game.closeTopScreen();
    }
    EXPECT_THAT(Log::takeFaults(), testing::IsEmpty());

    // A number is no text, whether as a Value or as an int, and a string is no Words. Each wrong
    // input must open nothing and log one fault; taking the faults empties the log, so each round
    // counts from zero.
    for (const std::any& wrong : std::vector<std::any>{Value(5), 5, std::string("text")}) {
        showPopUp(wrong.type() == typeid(std::string) ? "sign_words" : "sign_text", wrong);
        game.settle();
        EXPECT_EQ(game.popUp(), "");
        EXPECT_EQ(Log::takeFaults().size(), 1u);
    }
}

TEST(Router, TheHeroRollOnATallStageEndsAboveItsCounter) {
    // A stage 176 higher than the usual 960 stretches the list, which must still keep clear of
    // what stands below it.
    Journey game{Player::veteran, {.height = 1136}};
    game.open("center_main_avatar");
    EXPECT_EQ(SceneSearch::crowding(), "");
}

TEST(Router, TheHeroListIsSortedAndItsRowsForgetTheirLastHero) {
    Journey game{Player::veteran};
    game.open("center_main_avatar");

    List& list = *openPanel("center_main_avatar")->mList;
    ASSERT_EQ(list.itemCount(), game.player()["avatars"].size());
    // Higher stars come first and the level decides between equals: 5 stars at level 10, then 5 at
    // level 9, then 4 at level 50. Full ties may stand in either order.
    EXPECT_TRUE(std::ranges::is_sorted(list.items(), std::greater(), [](const Value& hero) {
        return std::pair(hero["star"].integer(), hero["lv"].integer());
    }));

    auto& row = dynamic_cast<ItemBase&>(*list.rowAt(0));
    // Marks the row as a used one, then gives it another hero as scrolling would. The mask of the
    // first hero must not show on the second.
    row.visibleMask(true);
    row.visibleTeam(ItemBase::TeamBand::mainTeam, 0);
    EXPECT_TRUE(game.shows("center_main_avatar/@20015"));
    row.setData(list.items().back());
    EXPECT_FALSE(row.isMasked());
    EXPECT_EQ(row.mAvatarData->id, list.items().back()["id"].text());
}

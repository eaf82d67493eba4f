// The run's map: a battle and a gift for every stage along a trail that climbs over stacked map pictures, the pointer
// at the node to play, a fog over the trail ahead, and the restart of the whole run.

#include <algorithm>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_manager.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/scroll_container.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "screens/wilds/exploration/exploration_run.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{90554}, kRestartsLeft{90560}, kRestart{90648}, kNoRestartsLeft{90561};
constexpr MessageId kGiftNotYet{90595}, kBattleNotYet{10030}, kGiftHeading{90131};
constexpr MessageId kRestartTitle{90589}, kUntouched{90669}, kFreeRestart{90616}, kPaidTitle{90619},
    kPaidRestart{90618};

constexpr double kFrameHeight = 730;
constexpr double kViewTop = 70;
constexpr double kViewBelowFrame = 200;
constexpr Size kRestartButton{150, 56};
constexpr Tint kGrey = Tint::of(0x666666);
// How far the fog moves up when a gift is opened, and also its head start at node 3.
constexpr double kFogRise = 150;
constexpr double kFogSeconds = 0.7;
constexpr double kPulseSeconds = 0.5;
/// The view shows the first nodes from the bottom, and the last ones from the top.
constexpr int kFirstNodesShownFromBottom = 4, kLastNodesShownFromTop = 7, kFogAhead = 5;

const char* giftLook(int stage, bool opened) {
    const bool second = ExplorationRun::config().hasSecondChest(stage);
    static constexpr const char* kLooks[] = {"UI_explor_gift_0000", "UI_explor_gift_0001", "UI_explor_gift_0002",
                                             "UI_explor_gift_0003"};
    // The pictures come in pairs, closed then opened, with the second pair for stages that have a
    // second chest: an opened gift there is 2 + 1, the last one.
    return kLooks[(second ? 2 : 0) + (opened ? 1 : 0)];
}

// Declared ahead because `tapNode` passes it on before its definition.
void storeGift(const Value& reply);

// Nodes count from 1, two to a stage: stage s has its battle at node 2s - 1 and its gift at node
// 2s, so odd nodes are battles and stage 4 owns nodes 7 and 8. The record is the source of all
// progress; each method reads the position afresh, so replies must be stored before anything is
// drawn.
class PanelActivityExplorationMap : public PanelBase {
protected:
    void initializeHandler() override;

private:
    Point centreOf(int node) const;
    void addNode(int node);
    void tapNode(int node);
    void createGuideSpr();
    void updateGuidePos();
    void updateMapPos();
    void holdTheView();
    void restart();
    void askToRestart();
    void giftOpened(const Value& reply);
    void opponentFound(const Value& reply);

    int _cfgNum = 0;
    // Number of nodes, twice the number of stages.
    int _count = 0;
    int _mapNum = 0;
    double mMapHeight = 0;
    // Restarts left as they stood when the map was opened; not updated while it is open.
    int freshNum = 0;
    Ref<ScrollContainer> mScrollMap;
    // Borrowed: the scroll container's content holds the layer, so this pointer is good only while
    // that stays in place.
    Container* mLayer = nullptr;
    // Pictures of the nodes in order, borrowed from the layer; node n is at index n - 1.
    std::vector<Image*> mPart_arr;
    Ref<Container> mGuideSpr;
    Ref<Image> mWarFog;
    // Top edge of the fog in the layer's coordinates, which is also the highest point the player
    // may scroll to.
    double mFogTop = 0;
};

// The order matters: the map pictures give the height that places the nodes, the pointer goes over
// the nodes and the fog over both, and the first scroll needs the view and the fog to exist.
void PanelActivityExplorationMap::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = kFrameHeight});
    _cfgNum = ExplorationRun::config().mapMax();
    _count = 2 * _cfgNum;
    _mapNum = Rules::mapsFor(_count);
    freshNum = $exploration_data[PlayerRecord::refresh_count].integer();

    auto content = make<Container>();
    mLayer = content.get();
    for (int k = 0; k < _mapNum; ++k) {
        Ref<Image> map = createImage(GlobalConstUIName::PNG_MAP_BG_EXPLORATION, true);
        // All map pictures are the same, so the last height read holds for each of them.
        mMapHeight = map->height();
        map->setTouchable(false);
        content->add(map, {0, k * mMapHeight});
    }
    for (int node = 1; node <= _count; ++node) addNode(node);
    createGuideSpr();
    updateGuidePos();

    const Rules::RunPosition position = ExplorationRun::position();
    // No fog is made once the end is near. With 30 stages there are 60 nodes, so it is there while
    // twice the stage is at most 55, up to stage 27.
    if (2 * position.stage <= _count - kFogAhead) {
        mWarFog = createImage("pic_war_fog", true);
        mWarFog->setTouchable(false);
        mWarFog->setName("fog");
        content->add(mWarFog, {0, 0});
    }
    const double viewHeight = kFrameHeight - kViewBelowFrame;
    // The view is at most 640 wide, and is placed as if it were 640 wide in the middle of the
    // panel.
    mScrollMap = add(make<ScrollContainer>(Size{std::min(_width, mMapHeight > 0 ? 640.0 : _width), viewHeight}),
                     {(_width - 640) / 2, kViewTop});
    mScrollMap->setName("mapView");
    mScrollMap->setElasticEdges(false);
    mScrollMap->setClipContent(true);
    mScrollMap->content()->addChild(content);
    // Runs on each scroll, also on those that the panel makes itself.
    mScrollMap->on(Events::kScroll, this, [this](const Event&) { holdTheView(); });

    const double areaY = kViewTop + viewHeight + 20;
    add(GlobalTextStyle::getTextField(getLanguageStr(kRestartsLeft, freshNum), 20, 0xFFFFFF, HAlign::left, 300, 32),
        {50, areaY + 12})
        ->setName("restartsLeft");
    auto* button = add(make<QOZ_Scale9Button>(getLanguageStr(kRestart), kRestartButton.width, kRestartButton.height),
                       {_width - 50 - kRestartButton.width, areaY});
    button->setName("fresh_btn_name");
    button->onTap(this, &PanelActivityExplorationMap::restart);
    // Last, since it reads the view's height and moves both the fog and the scroll position.
    updateMapPos();
}

// Places repeat from map to map, so the table gives a position within one picture and the map's
// number gives the offset. Maps are stacked from the bottom up: with 3 maps 1000 high, a node at
// 200 on map 1 lies at 1000 * (3 - 1) + 200 = 2200, on the lowest picture. A node without a row
// gives the origin.
Point PanelActivityExplorationMap::centreOf(int node) const {
    const UiPos* row = ConfigManager::getInstance().getUIPos(concat("explor_", Rules::placeOfNode(node)));
    if (!row) return {};
    return {static_cast<double>(row->posX), mMapHeight * (_mapNum - Rules::mapOfNode(node)) + row->posY};
}

void PanelActivityExplorationMap::addNode(int node) {
    const UiPos* row = ConfigManager::getInstance().getUIPos(concat("explor_", Rules::placeOfNode(node)));
    // `giftOpened` finds pictures by node number, so the table needs a row for each place in use;
    // a skipped node adds no picture and shifts those after it.
    if (!row) return;
    const Rules::RunPosition position = ExplorationRun::position();
    const Point centre = centreOf(node);
    const bool isGift = node % 2 == 0;
    Ref<Image> picture;
    if (isGift) {
        const int stage = node / 2;
        Ref<Image> shadow = createImage("UI_gift_shadow_0000");
        shadow->setTouchable(false);
        mLayer->add(shadow, {centre.x - shadow->width() / 2, centre.y + 20 - shadow->height() / 2});
        picture = createImage(giftLook(stage, position.isGiftOpened(stage)));
        // A gift is grey while it cannot be taken yet: its stage lies ahead, or is the current one
        // with its battle not won.
        if (stage > position.stage || (stage == position.stage && !position.battleWon)) picture->setTint(kGrey);
    } else {
        const int stage = (node + 1) / 2;
        picture = createImage(row->ui);
        // A scale of 0 or less in the table means the picture's own size.
        picture->setScale(row->scale > 0 ? row->scale : 1);
        // The current battle and those behind it keep their colours; only battles ahead are grey.
        if (stage > position.stage) picture->setTint(kGrey);
    }
    picture->setTouchable(false);
    picture->setName(concat("node_", node));
    mLayer->add(picture, {centre.x - picture->width() / 2, centre.y - picture->height() / 2});
    mPart_arr.push_back(picture.get());

    // The picture itself ignores touches. This button takes them over an area with the table's
    // size, so the area to tap does not depend on the picture.
    auto* button = mLayer->add(make<QOZ_Scale9Button>("", row->width, row->height, QOZ_Scale9Button::BUTTON_NULL),
                               {centre.x - row->width / 2.0, centre.y - row->height / 2.0});
    button->setName(concat(isGift ? "giftname_" : "battlename_", node));
    // `node` is captured by value because the parameter is gone when the tap comes.
    button->onTap(this, [this, node] { tapNode(node); });
}

void PanelActivityExplorationMap::createGuideSpr() {
    mGuideSpr = make<Container>();
    mGuideSpr->setTouchable(false);
    mGuideSpr->setName("pointer");
    Image* ring = mGuideSpr->add(createImage("guideClick0000"), {});
    // With the pivot in the middle the ring grows evenly around its centre, not away from its
    // corner.
    ring->setPivot(ring->width() / 2, ring->height() / 2);
    ring->setAlpha(0.6);
    ring->setScale(1.1);
    tween(ring, kPulseSeconds).scaleTo(1.3).ease(Ease::inOut).reverse().repeat(0);
    Image* hand = mGuideSpr->add(createImage("guideMouse0000"), {});
    hand->setScale(0.7);
    tween(hand, kPulseSeconds).moveTo({20, 35}).ease(Ease::inOut).reverse().repeat(0);
    mLayer->addChild(mGuideSpr);
}

void PanelActivityExplorationMap::updateGuidePos() {
    // The pointer is gone for good once the run is finished, so later calls have nothing to move.
    if (!mGuideSpr) return;
    const Rules::RunPosition position = ExplorationRun::position();
    // Past the last node there is nothing left to play: the pointer is removed from the scene and
    // the reference cleared, which the check above relies on.
    if (position.currentNode() > _count) {
        mGuideSpr->dispose();
        mGuideSpr = nullptr;
        return;
    }
    mGuideSpr->setPosition(centreOf(position.currentNode()));
}

// Picks where the view opens and how far up it may go. Scroll positions grow downwards and the
// trail climbs, so a smaller number is further along the trail.
void PanelActivityExplorationMap::updateMapPos() {
    const double view = mScrollMap->height();
    // The lowest scroll position: 3 maps of 1000 and a view of 530 give 2470. Maps shorter than
    // the view give 0.
    const double bottom = std::max(0.0, mMapHeight * _mapNum - view);
    const Rules::RunPosition position = ExplorationRun::position();
    const int c = position.currentNode();
    double scroll = 0;
    if (c > _count) {
        scroll = 0;
    } else if (c < kFirstNodesShownFromBottom) {
        scroll = bottom;
        // At node 3 the fog already sits 150 higher, so the player can scroll up that far; at
        // nodes 1 and 2 the view is held at the bottom.
        mFogTop = scroll - (c == 3 ? kFogRise : 0);
    } else if (c > _count - kLastNodesShownFromTop) {
        scroll = 0;
        mFogTop = 0;
    } else {
        // Puts the node in the middle of the view as far as the map allows: a node at 1500 in a
        // view of 530 gives 1235.
        scroll = std::clamp(centreOf(c).y - view / 2, 0.0, bottom);
        mFogTop = scroll;
    }
    // The fog moves before the view: scrolling calls `holdTheView`, which compares with the fog's
    // position and would otherwise use the old one.
    if (mWarFog) mWarFog->setY(mFogTop);
    mScrollMap->scrollTo(scroll);
}

void PanelActivityExplorationMap::holdTheView() {
    // The trail beyond the fog stays hidden.
    if (mWarFog && mScrollMap->scrollPosition() < mWarFog->y()) mScrollMap->scrollTo(mWarFog->y());
}

// Only the node that is next in the run sends a request: the current battle until it is won, then
// its gift. A node ahead shows a hint, and one already done does nothing.
void PanelActivityExplorationMap::tapNode(int node) {
    const Rules::RunPosition position = ExplorationRun::position();
    if (node % 2 == 0) {
        const int stage = node / 2;
        if (position.battleWon && stage == position.stage) {
            return SendServiceAMFFun::send_user_exploration_get_reward(
                {}, storeGift, drawOn(this, &PanelActivityExplorationMap::giftOpened));
        }
        // The current stage is included here because its gift is ready only after the battle, and
        // that case has returned above.
        if (stage >= position.stage) overlay().popWords(getLanguageStr(kGiftNotYet));
        return;
    }
    const int stage = (node + 1) / 2;
    if (!position.battleWon && stage == position.stage) {
        // Nothing is stored from this reply, hence the empty first handler; the opponent is only
        // passed on to the next screen.
        return SendServiceAMFFun::send_user_exploration_opponent(
            Value::object({{"stage", stage}}), {}, drawOn(this, &PanelActivityExplorationMap::opponentFound));
    }
    if (stage > position.stage) overlay().popWords(getLanguageStr(kBattleNotYet));
}

// The team screen gets the opponent as its data. An empty reply opens nothing, and the map stays
// as it is.
void PanelActivityExplorationMap::opponentFound(const Value& reply) {
    if (reply["data"]) showPopUp(GlobalConstUIName::EXPLORATION_MYTEAM, reply["data"]);
}

// Moves the run on in the record before the event goes out and before `giftOpened` draws, since
// that method works out the opened gift from the new stage.
void storeGift(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    ExplorationRun::storeRunFields(data,
                                   {PlayerRecord::current_stage_finish, PlayerRecord::stage, PlayerRecord::stage_mode});
    update_UserData(data);
    // Carries the stage alone, so the tab updates its progress label and leaves the restarts as
    // they are.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_EXPLORATION_FRESH_STAGE,
                                Value::object({{"stage", data[PlayerRecord::stage]}}));
    // Every gift of the list shows its own cards, also two of one kind.
    for (const Value& gift : data["gifts"].elements())
        showReward2(Value::object({{"info", getLanguageStr(kGiftHeading)}}), gift);
}

void PanelActivityExplorationMap::giftOpened(const Value& reply) {
    if (!reply["data"]) return;
    // Moving the fog up also moves the limit in `holdTheView`, so the player can scroll on along
    // the trail as it rises.
    if (mWarFog) tween(mWarFog.get(), kFogSeconds).yTo(mWarFog->y() - kFogRise).ease(Ease::out);
    SoundManager::getOnlyExample().playSound("sound03");
    const Rules::RunPosition position = ExplorationRun::position();
    // The record already stands at the next stage, so the gift just opened belongs to the one
    // before. After the gift of stage 4 the position says 5: the gift is node 8 at index 7, and
    // the next battle is node 9 at index 8.
    const int opened = position.stage - 1;
    // Guards the index in case the record did not move on or the node has no picture.
    if (opened >= 1 && opened * 2 <= std::ssize(mPart_arr)) {
        Image* gift = mPart_arr[opened * 2 - 1];
        gift->setTexture(getTexture(giftLook(opened, true)));
        // White leaves the picture's own colours, which lifts the grey.
        gift->setTint(Tint::of(0xFFFFFF));
    }
    updateGuidePos();
    // After the last stage there is no next battle to light up, as the position is then one past
    // `_cfgNum`.
    if (position.stage <= _cfgNum) mPart_arr[position.stage * 2 - 2]->setTint(Tint::of(0xFFFFFF));
}

// Puts the counters and the run's position back as the reply gives them, and empties the army in
// combat, which the reply is not asked for.
void storeRestart(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    update_UserData(data);
    const Value times = ExplorationRun::times();
    for (const std::string_view key :
         {PlayerRecord::refresh_count, PlayerRecord::refresh_buy, PlayerRecord::relive_buy})
        times.set(key, data[key]);
    ExplorationRun::storeRunFields(data,
                                   {PlayerRecord::stage_mode, PlayerRecord::stage, PlayerRecord::current_stage_finish});
    ExplorationRun::run().set(PlayerRecord::combat_army, Value::array());
}

// Runs after `storeRestart`. The map closes instead of being redrawn, and the event then brings
// the tab's restarts and stage up to date. The panel is taken only as the handler's first argument
// and is not used.
void closeAfterRestart(PanelActivityExplorationMap&, const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    game().closePopForPanel();
    $mEventDispatcher->dispatch(MainEvent::UPDATE_EXPLORATION_FRESH_COUNT,
                                Value::object({{"refresh_count", data[PlayerRecord::refresh_count]},
                                               {"stage", data[PlayerRecord::stage]},
                                               {"current_stage_finish", data[PlayerRecord::current_stage_finish]}}));
}

void PanelActivityExplorationMap::restart() {
    // Ends here without any question when no restart is left.
    if (freshNum <= 0) return overlay().popWords(getLanguageStr(kNoRestartsLeft)), void();
    const Rules::RunPosition position = ExplorationRun::position();
    // A run still at its first battle has nothing to lose, so the player is asked once more. The
    // second question waits 0.1 seconds after the first is confirmed, so that the two do not
    // overlap.
    if (position.stage == 1 && !position.battleWon) {
        return popAlert(getLanguageStr(kRestartTitle),
                        Tools::formatLineX(getLanguageStr(kUntouched), GlobalTextStyle::COLOR_F_FFCC66),
                        askTo(whileAlive(this, [this] { after(this, 0.1, [this] { askToRestart(); }); })));
    }
    askToRestart();
}

void PanelActivityExplorationMap::askToRestart() {
    const Rules::ExploreConfig explore = ExplorationRun::config();
    // Shared by the free and the paid question. It does nothing once the panel has gone, since the
    // answer may come later than that.
    const auto send = whileAlive(this, [this] {
        SendServiceAMFFun::send_user_exploration_refresh({}, storeRestart, drawOn(this, closeAfterRestart));
    });
    // The counter holds restarts already made: with 2 free ones, counts 0 and 1 ask the free
    // question and count 2 is the first to name a price.
    if (ExplorationRun::times()[PlayerRecord::refresh_buy].integer() < explore.freeRestarts()) {
        return popAlert(getLanguageStr(kRestartTitle),
                        Tools::formatLineX(getLanguageStr(kFreeRestart), GlobalTextStyle::COLOR_F_FFCC66), askTo(send));
    }
    const int price = explore.restartPrice();
    // Checked before the question, so a price the player cannot pay leads to the coin message
    // instead.
    if ($userData()[PlayerRecord::coin].number() < price) return popErrorCoin(price);
    popAlert(getLanguageStr(kPaidTitle),
             Tools::formatLineX(getLanguageStr(kPaidRestart, price), GlobalTextStyle::COLOR_F_FFCC66), askTo(send));
}

/// At least one picture of each page that the map's first picture draws: the map, the fog over the trail ahead, the
/// nodes' buildings and gifts, and the pointer.
std::vector<std::string> picturesShownFirst() {
    std::vector<std::string> names{GlobalConstUIName::PNG_MAP_BG_EXPLORATION, "UI_gift_shadow_0000", "guideClick0000"};
    const int count = 2 * ExplorationRun::config().mapMax();
    // Has to stay the same condition as in `initializeHandler`, or the fog would be loaded without
    // use or be missing from the first picture.
    if (2 * ExplorationRun::position().stage <= count - kFogAhead) names.emplace_back("pic_war_fog");
    // Steps over the odd nodes only, as battles take their picture from the table while gifts do
    // not.
    for (int node = 1; node <= count; node += 2) {
        const UiPos* row = ConfigManager::getInstance().getUIPos(concat("explor_", Rules::placeOfNode(node)));
        // Places repeat along the trail, so each building's name is added just once.
        if (row && std::ranges::find(names, row->ui) == names.end()) names.push_back(row->ui);
    }
    return names;
}

// Ties the map to its screen id, which is how other files open it: the class itself cannot be
// named outside this one.
const ScreenTable kScreens{Screen::popUp<PanelActivityExplorationMap>(GlobalConstUIName::EXPLORATION_SELECT_GAME)
                               .showingFirst(picturesShownFirst)};

}  // namespace

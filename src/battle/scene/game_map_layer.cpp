/*
 * Shows the field as one clipped column per lane, under separators, effects and panels, and runs
 * the battle's clock. `show` builds the columns, `startMg` and `moveMg` slide them in, `closeLine`
 * shuts decided lanes and widens the rest, and `clear` takes everything down for the next fight.
 * Delayed calls, sounds and tweens share mJuggler, which onEnterFrame advances, so a pause or a
 * change of speed affects them all alike.
 */
#include "battle/scene/game_map_layer.h"

#include "battle/scene/door_layer.h"
#include "battle/scene/game_map_config.h"
#include "battle/scene/info_layer.h"
#include "battle/scene/lane_layers.h"
#include "battle/scene/ui_layer.h"
#include "battle/sim/battlefield.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_event.h"
#include "game/global/sound_manager.h"
#include "game/module/avatar.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "platform/scene/image.h"
#include "platform/scene/one_per_stage.h"

using namespace GameMapConfig;

namespace {

constexpr MessageId kAutoOn{32003};
constexpr MessageId kAutoOff{32004};

// From the moment at which a lane's gates begin to shut.
constexpr double kLaneSignDelay = 1;
constexpr double kWidenDelay = 1.6;
constexpr double kWidenSeconds = 0.4;
constexpr double kLaneGoneDelay = 2;

// A column's x is its middle, so the clip reaches equally far to both sides: a width of 240 runs
// from -120 to 120.
Rect columnClip(double width) {
    return {-roundHalfUp(width / 2), 0, roundHalfUp(width), groundHeight()};
}

}  // namespace

GameMapLayer& GameMapLayer::gl() {
    return onePerStage<GameMapLayer>();
}

// Setting the same state again shows no words and sends no event. Only switching off is announced
// to listeners.
void GameMapLayer::setAuto(bool on) {
    constexpr double kToastSeconds = 1;
    constexpr double kToastHeight = 0.3;
    if (std::exchange(isAuto, on) == on) return;
    overlay().popWords(GlobalLanguageStr::getLanguageStr(on ? kAutoOn : kAutoOff), kToastSeconds, kToastHeight);
    if (!on) GlobalData::$mEventDispatcher->dispatch(MainEvent::AUTO_OFF);
}

// The door layer is made outside mMapStage. Hiding or disposing the map stage therefore doesn't
// reach it, and onDispose and `clear` handle it separately.
GameMapLayer::GameMapLayer()
    : mJuggler(make<AnimationClock>()),
      mMapStage(make<BaseLayer>()),
      mMgLayer(mMapStage->add<BaseLayer>()),
      mLineLayer(mMapStage->add<LineLayer>()),
      mEffectLayer(mMapStage->add<BaseLayer>()),
      mUiLayer(mMapStage->add<UiLayer>()),
      mInfoLayer(mMapStage->add<InfoLayer>()),
      mDoorLayer(make<DoorLayer>()) {
    mMapStage->setName("mapStage");
    mMapStage->setTouchable(true);
    mMapStage->setVisible(false);
    mMgLayer->setTouchable(true);
    // A stored style of 0 leaves Avatar::iconStyle as it is.
    if (const int style = GlobalLocalStore::getIconStyle().integer()) Avatar::iconStyle = style;
    mMapStage->on(Events::kEnterFrame, this, &GameMapLayer::onEnterFrame);
}

GameMapLayer::~GameMapLayer() = default;

void GameMapLayer::onDispose() {
    mJuggler->dispose();
    mMapStage->dispose();
    mDoorLayer->dispose();
    mLanes.clear();
    RefCounted::onDispose();
}

// The clock stands still while paused or hidden. The chosen speed counts only once `isReady` is
// set, so whatever comes before runs at normal pace. At a factor of 2, a frame of 0.02 seconds
// moves the clock by 0.04.
void GameMapLayer::onEnterFrame(const FrameEvent& frame) {
    if (isPlay && mMapStage->visible()) mJuggler->advance(frame.passedSeconds * (isReady ? FPS_LIST[fpsLv] : 1));
}

// With a delay of zero or less the call runs at once, before this method returns, and not on the
// next frame.
void GameMapLayer::delayCall(const Owner* owner, double delay, std::function<void()> call) {
    if (delay > 0) {
        mJuggler->after(owner, delay, std::move(call));
    } else {
        call();
    }
}

void GameMapLayer::delaySound(double delay, std::string sound, double gain) {
    delayCall(this, delay, [sound = std::move(sound), gain] { SoundManager::getOnlyExample().playSound(sound, gain); });
}

// For three lanes on a view 720 wide, each column is 240 wide, with middles at 120, 360 and 600.
// Columns of an earlier fight are disposed by `clear`, not here; this only drops the list of them.
void GameMapLayer::show(int lanes) {
    mLanes.clear();
    const double width = FIGHT_WIDTH() / lanes;
    for (int i = 0; i < lanes; ++i) {
        Container* column = mMgLayer->add(make<Container>(), {roundHalfUp(width * (i + 0.5)), 0});
        column->setName(concat("lane", i));
        column->setClipRect(columnClip(width));
        mLanes.push_back({column, column->add<BgLayer>(), column->add<AvatarLayer>()});
    }
    mLineLayer->addLineFg(lanes);
    mMapStage->setVisible(true);
}

// Gives null for a lane that doesn't exist, which getLineSpr and getLineBg pass on to their
// callers.
const GameMapLayer::Lane* GameMapLayer::laneAt(int lane) const {
    return lane >= 0 && lane < lanes() ? &mLanes[lane] : nullptr;
}

Container* GameMapLayer::getLineSpr(int lane) const {
    return laneAt(lane) ? laneAt(lane)->column.get() : nullptr;
}

BgLayer* GameMapLayer::getLineBg(int lane) const {
    return laneAt(lane) ? laneAt(lane)->background.get() : nullptr;
}

void GameMapLayer::addAvatar(DisplayObject* token, int lane, int index) {
    if (!laneAt(lane)) return;
    AvatarLayer* layer = laneAt(lane)->tokens;
    // A token already in this layer isn't counted, since it only changes its place. A negative
    // index counts from the top: with four others, -1 gives 4, above them all, and -2 gives 3,
    // just below the topmost.
    const int others = layer->numChildren() - (token->parent() == layer ? 1 : 0);
    layer->addChildAt(token, std::clamp(index < 0 ? others + index + 1 : index, 0, others));
}

void GameMapLayer::sortAvatar() {
    for (const Lane& lane : mLanes) {
        // Lanes that have closed keep the order they had.
        if (!lane.tokens->isClose()) lane.tokens->sort();
    }
}

void GameMapLayer::clearAvatar() {
    for (const Lane& lane : mLanes) lane.tokens->removeChildren();
}

// Example for a view 720 wide whose middle lane of three closes: the two open columns become 360
// wide, starting at 0 and 360. Separators 0 and 1 both slide to 360, and separator 2 goes to 720,
// where it is hidden. With no lane open, nothing widens and all separators slide to 0 and vanish.
void GameMapLayer::closeLine(const Battlefield& field) {
    int remaining = 0;
    for (int lane = 0; lane < lanes(); ++lane) {
        if (field.isOpen(lane)) {
            // addClose decides whether a closed lane still has to be shut, so the sounds and the
            // sign needn't repeat on later calls.
            ++remaining;
        } else if (mLanes[lane].tokens->addClose()) {
            shut(lane, field.laneWinner(lane));
        }
    }
    if (remaining > 0) setOpenLanes(remaining);

    const double width = remaining > 0 ? roundHalfUp(FIGHT_WIDTH() / remaining) : 0;
    double left = 0;
    for (int lane = 0; lane < lanes(); ++lane) {
        if (field.isOpen(lane)) {
            widen(mLanes[lane].column, left, width);
            left += width;
        }
        slideSeparator(lane, left);
    }
}

void GameMapLayer::shut(int lane, int winner) {
    Container* column = mLanes[lane].column;
    // Put beneath the other columns, so that the neighbours cover it as they widen.
    mMgLayer->addChildAt(column, 0);
    delaySound(0, "doorOpen");
    delaySound(kLaneSignDelay, winner == 1 ? "E_9020" : "E_9021");
    delayCall(this, kLaneSignDelay, [=, this] { mUiLayer->changeSignBar(lane, winner); });
    // Two seconds is also when the widening ends, 1.6 + 0.4. The column only leaves the display;
    // mLanes still holds it, so lane numbers stay valid and `clear` can dispose it.
    delayCall(column, kLaneGoneDelay, [column] { column->removeFromParent(); });
}

// Columns and separators share this timing, so that the edges and the lines between them move
// together.
Tween& GameMapLayer::afterGates(DisplayObject* object) {
    return mJuggler->tween(object, kWidenSeconds).ease(Ease::inOut).delay(kWidenDelay);
}

// Position and clip are animated together, as the clip is centred on x. It starts from the present
// width, so the column must already have the clip that `show` gives it.
void GameMapLayer::widen(Container* column, double left, double width) {
    afterGates(column)
        .xTo(roundHalfUp(left + width / 2))
        .animate([column] { return column->clipRect()->width; },
                 [column](double now) { column->setClipRect(columnClip(now)); }, width);
}

void GameMapLayer::slideSeparator(int lane, double x) {
    DisplayObject* separator = mLineLayer->childAt(lane);
    if (!separator) return;
    // Hidden only on arrival, so a separator that ends at the view's edge is still seen sliding
    // there.
    afterGates(separator).xTo(x).onComplete(separator, [=] { separator->setVisible(x > 0 && x < FIGHT_WIDTH()); });
}

std::vector<DisplayObject*> GameMapLayer::ground() const {
    std::vector<DisplayObject*> pieces;
    for (const Lane& lane : mLanes) pieces.push_back(lane.column);
    for (const Ref<DisplayObject>& separator : mLineLayer->children()) pieces.push_back(separator);
    return pieces;
}

// Lifts the ground by a fifth of the view's height, for example to -256 for 1280; moveMg then
// brings it down to 0.
void GameMapLayer::startMg() {
    for (DisplayObject* piece : ground()) piece->setY(-FIGHT_HEIGHT() * FIGHT_EXTRA_Y);
}

void GameMapLayer::moveMg() {
    for (DisplayObject* piece : ground()) mJuggler->tween(piece, MG_MOVE_TIME).yTo(0);
}

void GameMapLayer::restorePlacement() {
    mMapStage->setClipRect({});
    mMapStage->setScale(1);
    mMapStage->setPosition(0, 0);
    mMapStage->setPivot(0, 0);
}

void GameMapLayer::clear() {
    isPlay = true;
    isReady = false;
    // Pending calls and tweens go first, since they may refer to columns and layers that are
    // emptied or disposed below.
    mJuggler->purge();
    mMapStage->setVisible(false);
    restorePlacement();

    // The list is emptied before the columns are disposed, so no lookup can find a lane that is
    // being taken down.
    for (const Lane& lane : std::exchange(mLanes, {})) lane.column->dispose();
    mMgLayer->setTouchable(true);
    for (BaseLayer* layer :
         std::initializer_list<BaseLayer*>{mEffectLayer, mDoorLayer, mLineLayer, mUiLayer, mInfoLayer}) {
        layer->clear();
    }
    // GameMap::readyFight turns touch off until the fight starts. Clearing in between would
    // otherwise leave the whole game untouchable.
    if (Game* root = GlobalData::$mGameClassObject) root->setTouchable(true);
}

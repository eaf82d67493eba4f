/*
 * Plays the door sequence as a chain of delayed calls: the doors slide shut, the two sides are
 * shown, the screens behind are exchanged for the battle view, and the doors slide away. The steps
 * are scheduled under `mSequence`, and `clear`, which also ends a normal run, drops what is still
 * due by resetting it. A fight with a reply outside PVE shows the powers too, which lengthens the
 * stay and shifts the later steps by the same time.
 */
#include "battle/scene/door_layer.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/ui_layer.h"
#include "core/random.h"
#include "game/global/fight_state.h"
#include "game/global/image_tools.h"
#include "game/global/main_config.h"
#include "game/global/number_texts.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/game.h"
#include "game/ui/hero_pictures.h"
#include "platform/assets/asset_store.h"
#include "platform/render/filter.h"

using namespace GameMapConfig;
using DisplayTools::newImg;

namespace {

constexpr char kDoor[] = "fightDoor";
constexpr char kEmblem[] = "fightDoorFg";

constexpr double DOOR_SPACE_HEIGHT = 70;
// Seconds.
constexpr double DOOR_MOVE_TIME = 0.5;
constexpr double AVATAR_MOVE_TIME = 0.15;
constexpr double AVATAR_STOP_TIME = 1.2;
constexpr double PVP_ADD_TIME = 0.5;
/// From the swap of the view: when the player's heroes set off, each up to `kMarchScatter` later, and the lanes.
constexpr double kMarchAt = 1.9;
constexpr double kMarchScatter = 0.4;
constexpr double kLanesDropAt = 2.1;

double doorHeight() {
    return FIGHT_HEIGHT() / 2 + 8;
}

Point screenCenter() {
    return {FIGHT_WIDTH() / 2, FIGHT_HEIGHT() / 2};
}

// Just off the screen. With a fight height of 960 a door is 488 high and its centre lies 724 from
// the middle, so its inner edge is at 480, the screen's border.
Point openPlace(int side) {
    return screenCenter() + Point{2, side * (FIGHT_HEIGHT() + doorHeight()) / 2};
}

// In the same example the centre comes 453 nearer, to 271, which leaves the inner edge 27 from the
// middle and a gap of 54 between the doors.
Point shutPlace(int side) {
    return openPlace(side) - Point{0, side * (doorHeight() - DOOR_SPACE_HEIGHT / 2)};
}

/// It plays once. Null when its pictures are missing.
Ref<FrameClip> flash(std::string_view name, Point place, double framesPerSecond) {
    const Ref<FrameClip> clip = DisplayTools::newMc(name, place.x, place.y, framesPerSecond, true);
    if (!clip) return nullptr;
    clip->setScale(2);
    clip->setClock(&GameMapLayer::gl().juggler());
    return clip;
}

void fadeAway(DisplayObject* piece, double delay) {
    battleTween(piece, AVATAR_MOVE_TIME).fadeTo(0).ease(Ease::inOut).delay(delay).thenDispose();
}

double plateY(int side) {
    return screenCenter().y + side * 1.8 * DOOR_SPACE_HEIGHT;
}

void addPowerPlate(Container* panel, int side, double power) {
    constexpr double kLeft = 10;
    constexpr double kShadowDrop = 5;
    Image* plate = panel->add(newImg("combatDoorPower"), {0, plateY(side)});
    plate->setX(kLeft + plate->width() / 2);
    const std::string figure = Tools::formateNum(power);
    panel->add(DisplayTools::newTextField(figure, {}, 30, 0x333333), plate->position() + Point{0, kShadowDrop});
    panel->add(DisplayTools::newTextField(figure, {}, 30, 0xFF9900), plate->position())
        ->setName(side > 0 ? "myPower" : "othersPower");
}

}  // namespace

std::vector<Texture> DoorLayer::decodeAhead() {
    std::vector<Texture> asked;
    // Asking the store for a picture to be shown starts its decoding.
    for (const char* name : {kDoor, kEmblem})
        asked.push_back(AssetStore::shared().texture(Tools::withFrameNumber(name)));
    return asked;
}

void DoorLayer::doorClose(GameMap& map) {
    GameMapLayer& stage = GameMapLayer::gl();
    stage.mgLayer()->setTouchable(false);
    // Ends a sequence that may still be running, before its calls can act on the new one.
    clear();
    setName("doors");
    game().addChild(this);
    for (const Side side : {1, -1}) addDoor(side);
    stage.delaySound(0.1, "doorClose");
    stage.delayCall(&mSequence, DOOR_MOVE_TIME, whileAlive(&map, [this, &map] { doorWait(map); }));
}

void DoorLayer::addDoor(Side side) {
    Image* door = add(newImg(kDoor), openPlace(side));
    // The 6 extra make up for the shift of 2 in `openPlace`: the door passes the left edge by 1
    // and the right one by 5.
    door->setSize(FIGHT_WIDTH() + 6, doorHeight());
    // `setSize` has just set the scale, so the sign goes in after it; the bottom door is the one
    // turned over.
    door->setScaleY(-side * door->scaleY());
    battleTween(door, DOOR_MOVE_TIME).moveTo(shutPlace(side)).ease(Ease::out);
    mDoors.emplace_back(side, door);
}

// Times from here, without and with the powers: the swap at 0.15 seconds, the portraits' fade at
// 1.35 or 1.85, and the doors' opening at 1.47 or 1.97, just before that fade ends.
void DoorLayer::doorWait(GameMap& map) {
    const bool showsPowers = map.re() && !GlobalData::$isPVE();
    const double extra = showsPowers ? PVP_ADD_TIME : 0;
    const double stay = AVATAR_STOP_TIME + extra;

    if (const Ref<FrameClip> seam = flash("fightDoorBg", screenCenter(), 20)) {
        seam->setWidth(FIGHT_WIDTH() + 8);
        // At the bottom, so that the seam shows through the gap between the doors and not over
        // them.
        addChildAt(seam, 0);
    }
    addEmblem();
    if (const Fighters& own = map.field().getTeamList(1); !own.empty()) addPortrait(1, own.front()->resId(), stay);
    addPortrait(-1, map.getBossResId(), stay);
    if (showsPowers) addPowerPanel(map, stay);

    GameMapLayer& stage = GameMapLayer::gl();
    stage.delayCall(&mSequence, AVATAR_MOVE_TIME, whileAlive(&map, [this, &map, extra] { swapMap(map, extra); }));
    stage.delayCall(&mSequence, 1.8 * AVATAR_MOVE_TIME + stay, [this] { doorOpen(); });
}

void DoorLayer::addEmblem() {
    Image* emblem = add(newImg(kEmblem), screenCenter());
    emblem->setScale(0.4);
    emblem->setAlpha(0);
    emblem->setRotation(0.2);
    battleTween(emblem, 0.36).fadeTo(1).scaleTo(1).rotateTo(0).ease(Ease::outBack);
    battleTween(emblem, 0.24).fadeTo(0.2).scaleTo(2.2).ease(Ease::in).delay(1.02).thenDispose();
}

void DoorLayer::addPortrait(Side side, std::string_view res, double staySeconds) {
    constexpr ColorMatrix kYellowSilhouette{{0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}};
    if (res.empty()) return;
    const Point place = shutPlace(side);
    fadeAway(add(GameMapTools::newAvatarImg(res), place), AVATAR_MOVE_TIME + staySeconds);

    Image* glow = add(GameMapTools::newAvatarImg(res), place);
    glow->setFilter(Filter::color(kYellowSilhouette));
    glow->setAlpha(0);
    battleTween(glow, AVATAR_MOVE_TIME).fadeTo(1).delay(AVATAR_MOVE_TIME);
    fadeAway(glow, 2 * AVATAR_MOVE_TIME);
    GameMapLayer::gl().delayCall(&mSequence, AVATAR_MOVE_TIME,
                                 [this, place] { addChild(flash("fightDoorGlow", place, 15)); });
}

void DoorLayer::addPowerPanel(const GameMap& map, double staySeconds) {
    Container* panel = add<Container>();
    addPowerPlate(panel, 1, map.re()["data"]["my_pr_power"].numberOr(0));
    addPowerPlate(panel, -1, map.re()["data"]["pr_power"].numberOr(0));

    Image* first = panel->add(newImg("combatDoorFirst"), {150, plateY(map.firstTeam == 1 ? 1 : -1) - 8});
    first->setName("firstSign");
    first->setScaleY(0.4);
    first->setAlpha(0);
    battleTween(first, AVATAR_MOVE_TIME)
        .xTo(FIGHT_WIDTH() - 80)
        .fadeTo(1)
        .scaleYTo(1)
        .ease(Ease::outBack)
        .delay(4 * AVATAR_MOVE_TIME);
    fadeAway(panel, AVATAR_MOVE_TIME + staySeconds);
}

void DoorLayer::swapMap(GameMap& map, double extraSeconds) {
    GameMapLayer& stage = GameMapLayer::gl();
    if (!MainConfig::$isFightTest) replaceScreens(!map.re());
    stage.restorePlacement();
    stage.uiLayer()->show(!map.hasRandom());
    stage.uiLayer()->addName();

    map.readyTokens();
    // The doors have finished opening 1.82 seconds after the swap, and a hero sets off at 1.9 at
    // the earliest. `extraSeconds` moves both alike.
    for (const auto& hero : map.getTeamList(1))
        hero->token().showMove(extraSeconds + kMarchAt + Random::unit() * kMarchScatter);
    const double dropAt = extraSeconds + kLanesDropAt;
    stage.startMg();
    // Tied to the stage and not to `mSequence`: by then the doors are gone and `clear` has reset
    // the sequence, which would have dropped this call.
    stage.delayCall(&stage, dropAt, [&stage] { stage.moveMg(); });
    for (const auto& [delay, gain] : {std::pair{0.0, 1.5}, {0.5, 2.0}, {1.0, 1.5}}) {
        stage.delaySound(dropAt + delay, "move", gain);
    }
}

void DoorLayer::replaceScreens(bool keepsSecondLayer) {
    const auto screens = game().children();
    // The view moves first: a screen that has borrowed it would take it along to its end.
    BaseLayer* view = GameMapLayer::gl().mapStage();
    game().addChild(view);
    game().addChild(this);
    // The copied list keeps the order from before the two calls above, and removing children does
    // not disturb it. Index 0, the background, stays; index 1 stays too for a fight without a
    // reply.
    for (std::size_t i = keepsSecondLayer ? 2 : 1; i < screens.size(); ++i) {
        if (screens[i].get() != view && screens[i].get() != this) game().removeChild(screens[i]);
    }
}

void DoorLayer::doorOpen() {
    GameMapLayer& stage = GameMapLayer::gl();
    stage.delaySound(0, "doorOpen");
    for (const auto& [side, door] : mDoors)
        battleTween(door.get(), DOOR_MOVE_TIME).moveTo(openPlace(side)).ease(Ease::inOut);
    stage.delayCall(&mSequence, DOOR_MOVE_TIME, [this] { clear(); });
}

void DoorLayer::clear() {
    mSequence.reset();
    mDoors.clear();
    BaseLayer::clear();
    removeFromParent();
}

/*
 * Lays out the hub's buildings from the position table and draws each as open or locked. The
 * constructor makes the lasting buttons over an empty scenery layer. `refresh` then clears that
 * layer and fills it again from `isOpen`, so it must be called once before `bob`, which moves the
 * crystal made there, and again when a building opens.
 */
#include "screens/hub/town.h"

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/config_manager.h"
#include "game/global/config_tables.h"
#include "game/global/main_config.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/widgets/buttons.h"
#include "platform/animation/animation_clock.h"
#include "platform/scene/frame_clip.h"

using namespace GlobalConstUIName;
using namespace GlobalFunction;

namespace {

struct Building {
    std::string_view name;
    std::string_view plate;
    /// Empty for one that is painted into the town.
    std::string_view picture;
};

constexpr Building kBuildings[] = {
    {CENTER_CASINO, "UI_txt_mainFun_0000", ""},
    {CENTER_MAIN_AVATAR, "UI_txt_mainFun_0001", ""},
    {CENTER_EQUIP, "UI_txt_mainFun_0002", "UI_equip_bg"},
    {CENTER_SCENCE, "UI_txt_mainFun_0006", "UI_shop_bg"},
    {CENTER_ALCHEMY, "UI_txt_mainFun_0007", "UI_alchemy_bg"},
};

/// Keeps the doors clear of the name plates.
constexpr Point kPictureLift{0, -16};
constexpr double kCrystalAbovePlate = 90;
constexpr double kBobHeight = 4;
constexpr int kBobDegreesPerFrame = 10;

// A name without an entry gives an empty rectangle at 0, 0. `refresh` relies on this for the
// "_offXY" entries: a building without one is simply not shifted.
Rect areaOf(std::string_view entry) {
    const UiPos* place = ConfigManager::getInstance().getUIPos(entry);
    if (!place) return {};
    return {double(place->posX), double(place->posY), double(place->width), double(place->height)};
}

Point cornerOf(const Rect& area) {
    return {area.x, area.y};
}

}  // namespace

// The scenery is added first and so lies beneath the buttons, even though its contents come later.
Town::Town() : mScenery(add<Container>()) {
    mScenery->setTouchable(false);
    for (const Building& building : kBuildings) {
        const Rect area = areaOf(building.name);
        auto* button = add(make<QOZ_Button>("", UI_BTN_MAINFUN), cornerOf(area));
        button->setName(std::string(building.name));
        button->setSize(area.width, area.height);
    }
}

// A negative result of the check means open. The smithy is checked under `EQUIP_FUN_CHANGE` rather
// than its own name, alchemy must also be switched on in the configuration, and the casino and the
// avatar hall are always open.
bool Town::isOpen(std::string_view building) {
    if (building == CENTER_EQUIP) return checkGameFunIsOpenByType(EQUIP_FUN_CHANGE) < 0;
    if (building == CENTER_ALCHEMY && GlobalData::$mConfig_simple["equip_alchemy"]["open_status"].integer() != 1) {
        return false;
    }
    return (building != CENTER_ALCHEMY && building != CENTER_SCENCE) || checkGameFunIsOpenByType(building) < 0;
}

std::vector<std::string> Town::pictures() {
    std::vector<std::string> names;
    for (const Building& building : kBuildings) {
        names.emplace_back(building.plate);
        if (!building.picture.empty()) names.emplace_back(building.picture);
    }
    return names;
}

// Centres the plate on the building's width and rests it on the lower edge. An area from 100, 200
// wide, with a plate of 90 gives x 155. The name must be one of `kBuildings`, as the search result
// is used unchecked.
Rect Town::plateOf(std::string_view building) {
    const Texture plate = getTexture(std::ranges::find(kBuildings, building, &Building::name)->plate);
    const Rect area = areaOf(building);
    const double shift = MainConfig::$isbrisVane && building == CENTER_ALCHEMY ? -20 : 0;
    return {std::trunc(area.center().x - plate.width() / 2 + shift), area.bottom() - plate.height(), plate.width(),
            plate.height()};
}

void Town::refresh() {
    // This also disposes of the old crystal and clips, so `mCrystal` has to be made anew below.
    mScenery->disposeChildren();
    for (const Building& building : kBuildings) {
        const Rect area = areaOf(building.name);
        if (!isOpen(building.name)) {
            Image* lock = mScenery->add(createImage("UI_main_lock_0000"), {});
            lock->setName(concat("lock_", building.name));
            lock->centerAt(area.center());
        } else if (building.name == CENTER_SCENCE && MainConfig::$isbrisVane) {
            addClip("science_mc_", area.center(), 4);
        } else if (!building.picture.empty()) {
            const Rect offset = areaOf(concat(building.name, "_offXY"));
            mScenery->add(createImage(building.picture), cornerOf(area) + cornerOf(offset) + kPictureLift)
                ->setName(std::string(building.picture));
        }
    }
    if (MainConfig::$isbrisVane) addSiblingScenery();
    // The plates have a pass of their own, after all pictures and clips, so that no neighbour's
    // picture covers a name.
    for (const Building& building : kBuildings) {
        if (isOpen(building.name)) mScenery->add(createImage(building.plate), cornerOf(plateOf(building.name)));
    }

    const Rect altarPlate = plateOf(CENTER_CASINO);
    mCrystalRestY = altarPlate.y - kCrystalAbovePlate;
    mCrystal = mScenery->add(createImage("UI_main_clip_casino_0_0000"), {altarPlate.center().x, mCrystalRestY});
    // The pivot is at the middle of the lower edge, so the crystal's foot stands 90 above the
    // plate, whatever its height.
    GlobalFunction::setPivot(mCrystal, 0.5, 1);
}

void Town::addSiblingScenery() {
    if (isOpen(CENTER_EQUIP)) {
        const Point smithy = areaOf(CENTER_EQUIP).center();
        Image* pool = mScenery->add(DisplayTools::newImg("ui_pool_0000"), smithy + Point{0, 30});
        pool->setAlpha(0);
        // The pool starts invisible, then fades in and out without end.
        tween(pool, 1).fadeTo(1).repeat(0).reverse();
        addClip("ui_light_", smithy, 10);
    }
    if (isOpen(CENTER_ALCHEMY)) addClip("ui_alchemy_", areaOf(CENTER_ALCHEMY).center(), 10);

    const Point altar = areaOf(CENTER_CASINO).center();
    addClip("ui_card_", altar + Point{-55, -40}, 10);
    addClip("ui_water_", altar + Point{55, 10}, 10);
    const Rect hall = areaOf(CENTER_MAIN_AVATAR);
    for (int flag = 0; flag < 3; ++flag) {
        // The three flags stand at -50, 10 and 70 from the hall's middle and run at 6, 8 and 10
        // frames a second, so they do not wave in step.
        addClip("ui_flag_", {hall.center().x + 60 * (flag - 1) + 10, hall.y}, 6 + 2 * flag);
    }
}

void Town::addClip(std::string_view frames, Point center, double framesPerSecond) {
    // If no clip comes back, that piece of scenery is left out.
    if (const Ref<FrameClip> clip = DisplayTools::newMc(frames, center.x, center.y, framesPerSecond)) {
        clip->setClock(&AnimationClock::main());
        mScenery->addChild(clip);
    }
}

void Town::bob() {
    // The angle starts over after 360, where the sine is the same as at 0, so the crystal does not
    // jump. It swings 4 either side of its rest: at 90 degrees it is 4 lower.
    mBobDegrees = mBobDegrees >= 360 ? 0 : mBobDegrees + kBobDegreesPerFrame;
    mCrystal->setY(mCrystalRestY + kBobHeight * std::sin(mBobDegrees * kPi / 180));
}

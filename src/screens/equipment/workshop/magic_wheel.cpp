#include "screens/equipment/workshop/magic_wheel.h"

#include "core/strings.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "platform/animation/animation_clock.h"
#include "screens/equipment/common/controls.h"

namespace {

constexpr int kPlaces = 5;
constexpr double kTurn = 2 * kPi;
constexpr double kPlaceAngle = kTurn / kPlaces;
constexpr double kTurnSeconds = 1;
constexpr double kStripHeight = 150;

int iconOf(int mark) {
    // The last icon stands for no mark, and for one that the client does not know.
    return mark >= 0 && mark < kPlaces ? mark : kPlaces - 1;
}

/// The first angle after `from` that stands at the place; a whole turn on when it is there already.
double nextAngleAt(int place, double from) {
    constexpr double kRounding = 1e-6;
    const double angle = place * kPlaceAngle;
    return angle + (std::floor((from - angle) / kTurn + kRounding) + 1) * kTurn;
}

}  // namespace

/// At the angle 0 it is lowest, largest and brightest.
class ItemMagicIcon : public Image {
public:
    ItemMagicIcon(int index, double radian)
        : Image(GlobalFunction::getTexture(concat(GlobalConstUIName::UI_MAGIC_ICON_, index))) {
        setName(concat("mark", index));
        setTouchable(false);
        centerPivot();
        setRadian(radian);
    }

    double radian() const { return mRadian; }

    void setRadian(double radian) {
        mRadian = radian;
        const double depth = std::cos(radian);
        setPosition(std::sin(radian) * 195, depth * 30 + 40);
        setScale(depth * 0.3 + 0.9);
        setColor(cutToUint((depth * 0.5 + 0.3) * 155 + 120) * 0x010101);
    }

private:
    double mRadian = 0;
};

MagicWheel::MagicWheel(int mark) {
    setName("wheel");
    add(make<Quad>(GlobalData::$mStageWidth, kStripHeight, 0, 0), {-GlobalData::$mStageWidth / 2, -25});
    const double start = (iconOf(mark) + kPlaces - 1) * kPlaceAngle;
    for (int index = 0; index < kPlaces; ++index) mArr_icon[index] = add<ItemMagicIcon>(index, start);
    showSymp(mark);
}

void MagicWheel::showSymp(int mark) {
    EquipControls::playSound("E_8008", 0.5);
    // From the back to the front.
    for (const int place : {2, 3, 1, 4, 0}) {
        ItemMagicIcon* icon = mArr_icon[(place + iconOf(mark)) % kPlaces];
        addChild(icon);
        stopAnimationsOf(icon);
        tween(icon, kTurnSeconds)
            .animate(icon->radian(), nextAngleAt(place, icon->radian()), [icon](double r) { icon->setRadian(r); })
            .ease(Ease::out);
    }
}

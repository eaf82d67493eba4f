/*
 * Builds four small scene pieces: a child moved by angles, a pair of turning glows, an icon on a
 * background and a row of stars. The angle setters place the child at once, and the last one
 * called decides where it stands. The glows turn through a frame listener that `start` adds and
 * `stop` removes. The icon and the stars are laid out once, in their constructors.
 */
#include "game/ui/widgets/decorations.h"

#include "core/numbers.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"

namespace {

constexpr Size kEllipseRadius{220, 30};
constexpr double kDegree = kPi / 180;
constexpr double kStarGap = 2;

}  // namespace

AnimationSprite::AnimationSprite(DisplayObject* child) : mChild(child) {
    addChild(child);
}

// The cosine runs from 1 in front to -1 behind: the scale goes from 1.2 to 0.6 times `scale`, y
// from 30 to -30 and the brightness from 255 to 100. Multiplying by 0x010101 copies the brightness
// to red, green and blue, so 100 gives the grey 0x646464.
void AnimationSprite::setRadian(double radian) {
    mRadian = radian;
    const double nearness = std::cos(radian);
    mChild->setScale((0.3 * nearness + 0.9) * scale);
    mChild->setPosition(kEllipseRadius.width * std::sin(radian), kEllipseRadius.height * nearness);
    if (auto* image = dynamic_cast<Image*>(mChild.get())) {
        image->setColor(cutToUint((0.5 * nearness + 0.5) * 155 + 100) * 0x010101);
    }
}

void AnimationSprite::setPolarRadian(double radian) {
    mPolarRadian = radian;
    placeOnPolarPath();
}

void AnimationSprite::setPolarZ(double distance) {
    mPolarZ = distance;
    placeOnPolarPath();
}

void AnimationSprite::placeOnPolarPath() {
    // Angle 0 points along positive y, and at pi / 2 the child is `mPolarZ` to the right of the
    // centre.
    mChild->setPosition(polarX + std::sin(mPolarRadian) * mPolarZ, polarY + std::cos(mPolarRadian) * mPolarZ);
}

QOZ_EffectLight::QOZ_EffectLight(double scale, double firstSpeed, double secondSpeed)
    : mGlows{Glow{DisplayTools::newImg("combatGlow1"), firstSpeed},
             Glow{DisplayTools::newImg("combatGlow2"), secondSpeed}} {
    for (const Glow& glow : mGlows) {
        glow.image->setScale(scale);
        addChild(glow.image);
    }
    stop();
}

void QOZ_EffectLight::start() {
    for (const Glow& glow : mGlows) glow.image->setVisible(true);
    on(Events::kEnterFrame, this, &QOZ_EffectLight::turn);
}

void QOZ_EffectLight::stop() {
    for (const Glow& glow : mGlows) glow.image->setVisible(false);
    off(Events::kEnterFrame, this);
}

void QOZ_EffectLight::turn() {
    for (const auto& [image, speed] : mGlows) image->setRotation(image->rotation() + speed * kDegree);
}

PanelIconBaseSprite::PanelIconBaseSprite(std::string_view background, std::string_view icon,
                                         std::optional<Point> iconPosition) {
    const Image* ground = add(GlobalFunction::createImage(background), {});
    if (icon.empty()) return;
    Image* picture = add(GlobalFunction::createImage(icon), iconPosition.value_or(ground->bounds().center()));
    if (!iconPosition) picture->centerPivot();
}

QOZ_StarLevel::QOZ_StarLevel(int lv, int max, double scale) {
    for (int number = 1; number <= max; ++number) {
        const bool filled = number <= lv;
        const auto star =
            GlobalFunction::createImage(filled ? "UI_icon_avatarStar_0_0000" : "UI_icon_avatarStar_0_0002");
        star->centerPivot();
        star->setScale(scale);
        star->setTouchable(false);
        // The width already includes the scale: stars drawn 30 wide stand at 32, 64 and 96.
        mWidth = number * (star->width() + kStarGap);
        add(star, {mWidth, filled ? 0.0 : -1.0});
    }
}

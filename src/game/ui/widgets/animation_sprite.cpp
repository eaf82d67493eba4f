/*
 * Turns angles into the child's position, and on the ellipse also into its size and brightness, at
 * each call of a setter.
 */
#include "game/ui/widgets/animation_sprite.h"

#include "core/numbers.h"
#include "platform/scene/image.h"

namespace {

constexpr Size kEllipseRadius{220, 30};

}  // namespace

AnimationSprite::AnimationSprite(DisplayObject* child) : mChild(child) {
    addChild(child);
}

void AnimationSprite::setRadian(double radian) {
    mRadian = radian;
    const double nearness = std::cos(radian);
    // Runs from 1.2 in front to 0.6 behind, times `scale`.
    mChild->setScale((0.3 * nearness + 0.9) * scale);
    mChild->setPosition(kEllipseRadius.width * std::sin(radian), kEllipseRadius.height * nearness);
    if (auto* image = dynamic_cast<Image*>(mChild.get())) {
        // Gives a grey from 255 in front to 100 behind; the multiplication copies it into all
        // three channels. Children that are not images keep their colour.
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
    mChild->setPosition(polarX + std::sin(mPolarRadian) * mPolarZ, polarY + std::cos(mPolarRadian) * mPolarZ);
}

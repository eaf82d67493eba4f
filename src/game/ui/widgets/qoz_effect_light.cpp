/*
 * Makes both glows once and turns them from a frame listener that is there only between start and
 * stop. Stopping leaves the angles alone, so the next start goes on from them.
 */
#include "game/ui/widgets/qoz_effect_light.h"

#include "core/numbers.h"
#include "game/ui/effects/display_tools.h"

namespace {

constexpr double kDegree = kPi / 180;

}  // namespace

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
    // Rotation is in radians: a speed of 1 adds about 0.0175 a frame, a full turn in 360 frames.
    for (const auto& [image, speed] : mGlows) image->setRotation(image->rotation() + speed * kDegree);
}

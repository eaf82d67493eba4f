/*
 * Simulates and draws the particles that a `ParticleConfig` describes. Each step of the clock
 * calls `advance`, which moves the living particles, removes the dead and then emits new ones at a
 * rate derived from the capacity and the lifespan. `newParticle` draws all the random figures of a
 * particle once, at birth, so that `move` and `draw` only follow courses already set. A particle
 * is kept only while its age is below its lifespan, and `draw` relies on that when it divides the
 * one by the other.
 */
#include "platform/animation/particle_system.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "platform/render/painter.h"

namespace {

// Bounds the number of living particles whatever the configuration asks for.
constexpr int kParticleLimit = 4096;

// With a unit draw from 0 to 1, a value of 10 and a variance of 2, a draw of 0.25 gives 9. Without
// variance no random number is used up.
double vary(double value, double variance) {
    return variance == 0 ? value : value + variance * (Random::unit() * 2 - 1);
}

double vary(const ParticleConfig::Spread& spread) {
    return vary(spread.value, spread.variance);
}

}  // namespace

ParticleSystem::ParticleSystem(const ParticleConfig& config, Texture texture)
    : mConfig(config), mTexture(std::move(texture)), mClock(this, [this](double seconds) { advance(seconds); }) {
    setTouchable(false);
    setClock(&AnimationClock::main());
}

// If no particles are left after this, the next `advance` returns at its first line, so
// `Events::kComplete` is not dispatched.
void ParticleSystem::stop(bool dropParticles) {
    mEmissionLeft = 0;
    if (dropParticles) mParticles.clear();
    markChanged();
}

void ParticleSystem::advance(double seconds) {
    // Keeps an idle system from marking a change, or dispatching its completion again, at every
    // step.
    if (!isEmitting() && mParticles.empty()) return;
    for (Particle& particle : mParticles) move(particle, seconds);
    std::erase_if(mParticles, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    // New particles come after the move above because `emit` already brings them to the end of
    // this step; emitted earlier, they would move twice. When the emission ends within the step,
    // only the time it had left counts.
    if (isEmitting()) emit(std::min(seconds, mEmissionLeft));
    markChanged();
    if (!isEmitting() && mParticles.empty()) dispatch(Events::kComplete);
}

void ParticleSystem::emit(double seconds) {
    // Taken off before the early return, so that a system which cannot emit anything still reaches
    // its end.
    mEmissionLeft -= seconds;
    const int capacity = std::min(mConfig.maxParticles, kParticleLimit);
    if (capacity <= 0 || !(mConfig.lifespan.value > 0)) return;

    // This rate keeps about `capacity` particles alive: 100 of them living 2 seconds each make 50
    // a second.
    const double perSecond = capacity / mConfig.lifespan.value;
    // The fraction carries over to later steps. At 50 a second, a step of 0.05 seconds owes 2.5
    // particles: two are emitted now, moved ahead by 0.03 and 0.01 seconds, and 0.5 stays owed.
    // The cap keeps a very long step from looping for longer than one full set.
    mOwed = std::min<double>(mOwed + seconds * perSecond, capacity);
    while (mOwed >= 1) {
        --mOwed;
        // A particle that finds no room is forfeited, not saved for later.
        if (numParticles() >= capacity) continue;
        Particle particle = newParticle();
        // It was due part of the way through this step; starting all at its end would emit them in rings.
        move(particle, mOwed / perSecond);
        // Variance can make a lifespan shorter than this first move, or even negative; such a
        // particle is never stored.
        if (particle.age < particle.lifespan) mParticles.push_back(particle);
    }
}

ParticleSystem::Particle ParticleSystem::newParticle() const {
    const ParticleConfig& c = mConfig;
    const auto channel = [&c](double ParticleConfig::Rgba::*part) {
        return Course{vary(c.startColor.*part, c.startColorVariance.*part),
                      vary(c.endColor.*part, c.endColorVariance.*part)};
    };
    // Drawn once, since it serves both as the direction of the velocity and as the starting angle
    // on the circle of the radial type.
    const double angle = vary(c.emitAngle);
    const double speed = vary(c.speed);
    return {
        .age = 0,
        .lifespan = vary(c.lifespan),
        .origin = mEmitter,
        .position = {vary(mEmitter.x, c.emitterVariance.x), vary(mEmitter.y, c.emitterVariance.y)},
        .velocity = {speed * std::cos(angle), speed * std::sin(angle)},
        .radialAcceleration = vary(c.radialAcceleration),
        .tangentialAcceleration = vary(c.tangentialAcceleration),
        .angle = angle,
        .anglePerSecond = vary(c.rotatePerSecond),
        .radius = {vary(c.maxRadius), vary(c.minRadius)},
        .size = {std::max(0.0, vary(c.startSize)), std::max(0.0, vary(c.endSize))},
        .rotation = {vary(c.startRotation), vary(c.endRotation)},
        .red = channel(&ParticleConfig::Rgba::r),
        .green = channel(&ParticleConfig::Rgba::g),
        .blue = channel(&ParticleConfig::Rgba::b),
        .alpha = channel(&ParticleConfig::Rgba::a),
    };
}

// The radial type works out the position afresh from the current emitter, so its living particles
// follow when the emitter moves. The gravity type builds on the last position and measures from
// the origin stored at birth.
void ParticleSystem::move(Particle& particle, double seconds) const {
    particle.age += seconds;
    if (mConfig.type == ParticleConfig::Type::radial) {
        particle.angle += particle.anglePerSecond * seconds;
        const double radius = particle.radius.at(particle.age / particle.lifespan);
        particle.position = mEmitter + Point{radius * std::cos(particle.angle), radius * std::sin(particle.angle)};
        return;
    }

    const Point away = particle.position - particle.origin;
    // The floor avoids a division by zero for a particle still at its origin.
    const double distance = std::max(std::sqrt(away.x * away.x + away.y * away.y), 0.01);
    // Dividing by the distance here makes the products below unit directions times the
    // acceleration. With `away` at (3, 4) and a radial acceleration of 10, `outward` is 2 and adds
    // (6, 8), which is 10 long. The tangential part uses `away` turned by a quarter.
    const double outward = particle.radialAcceleration / distance;
    const double around = particle.tangentialAcceleration / distance;
    particle.velocity.x += (mConfig.gravity.x + away.x * outward - away.y * around) * seconds;
    particle.velocity.y += (mConfig.gravity.y + away.y * outward + away.x * around) * seconds;
    particle.position = particle.position + Point{particle.velocity.x * seconds, particle.velocity.y * seconds};
}

void ParticleSystem::draw(Painter& painter) {
    if (!mTexture) return;
    // The configured factors apply only while the object has no source factor of its own.
    if (blend().source == Blend::Factor::inherited) {
        // Colours are drawn multiplied by their alpha already.
        const bool byAlpha = mConfig.blendSource == Blend::Factor::sourceAlpha;
        painter.setBlend({byAlpha ? Blend::Factor::one : mConfig.blendSource, mConfig.blendDestination});
    }

    // Puts the middle of the texture at the origin, so that it scales and turns about its centre.
    const Matrix centered = Matrix::placing({-mTexture.width() / 2, -mTexture.height() / 2});
    for (const Particle& particle : mParticles) {
        const double progress = particle.age / particle.lifespan;
        const auto channel = [progress](const Course& course) {
            // Variance may carry a colour outside 0 to 1, and it is cut back only here.
            return static_cast<float>(std::clamp(course.at(progress), 0.0, 1.0));
        };
        // The size is a width in pixels: 16 on a texture 32 wide gives 0.5, and the height shrinks
        // alike.
        const double scale = particle.size.at(progress) / mTexture.width();
        const Matrix placement = Matrix::placing(particle.position, {scale, scale}, particle.rotation.at(progress));
        painter.drawTransformed(mTexture, centered.then(placement),
                                {channel(particle.red), channel(particle.green), channel(particle.blue)},
                                channel(particle.alpha));
    }
}

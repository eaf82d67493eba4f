#pragma once

#include <vector>

#include "core/numbers.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/particle_config.h"
#include "platform/scene/display_object.h"
#include "platform/scene/texture.h"

/// A fountain of copies of one texture. It has no extent and takes no touches. It runs on the main clock unless given
/// another, and dispatches `Events::kComplete` when its last particle has died after the emission ended.
class ParticleSystem : public DisplayObject {
public:
    ParticleSystem(const ParticleConfig& config, Texture texture);

    /// Changes apply to the particles emitted from then on.
    ParticleConfig& config() { return mConfig; }
    /// Where new particles appear. Moving it, unlike moving the object, leaves a trail.
    Point emitter() const { return mEmitter; }
    void setEmitter(Point emitter) { mEmitter = emitter; }

    void start(double seconds = kInfinity) { mEmissionLeft = seconds; }
    /// The living particles live on, unless they are dropped.
    void stop(bool dropParticles = false);
    bool isEmitting() const { return mEmissionLeft > 0; }
    int numParticles() const { return static_cast<int>(mParticles.size()); }

    /// Null takes it off any clock; `advance` still moves it.
    void setClock(AnimationClock* clock) { mClock.join(clock); }
    void advance(double seconds);

    Rect localBounds() const override { return {}; }
    void draw(Painter& painter) override;

private:
    /// A figure that changes evenly over a particle's life.
    struct Course {
        double from, to;
        double at(double progress) const { return from + (to - from) * progress; }
    };

    struct Particle {
        double age, lifespan;
        Point origin, position, velocity;
        double radialAcceleration, tangentialAcceleration;
        double angle, anglePerSecond;
        Course radius, size, rotation, red, green, blue, alpha;
    };

    void emit(double seconds);
    Particle newParticle() const;
    void move(Particle& particle, double seconds) const;

    ParticleConfig mConfig;
    Texture mTexture;
    Point mEmitter;
    std::vector<Particle> mParticles;
    double mEmissionLeft = 0;
    /// Particles that are due, with the fraction.
    double mOwed = 0;
    ClockLink mClock;
};

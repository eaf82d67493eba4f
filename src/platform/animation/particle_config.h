#pragma once

#include "core/xml.h"
#include "platform/render/blend.h"

/// How a particle system emits. Lengths are pixels, times are seconds and angles are radians, clockwise.
struct ParticleConfig {
    enum class Type { gravity, radial };

    /// Each particle draws its own figure from `value` plus or minus `variance`.
    struct Spread {
        double value = 0;
        double variance = 0;

        void scale(double factor) { *this = {value * factor, variance * factor}; }
    };

    /// With straight alpha, each from 0 to 1.
    struct Rgba {
        double r = 0, g = 0, b = 0, a = 0;
    };

    /// docs/assets.md gives the format.
    static ParticleConfig fromXml(const XmlNode& root);

    Type type = Type::gravity;
    int maxParticles = 0;
    Blend::Factor blendSource = Blend::Factor::one;
    Blend::Factor blendDestination = Blend::Factor::oneMinusSourceAlpha;
    Point emitterVariance;
    Spread lifespan, startSize, endSize, emitAngle, startRotation, endRotation;
    Rgba startColor, startColorVariance, endColor, endColorVariance;

    /// For the gravity type.
    Point gravity;
    Spread speed, radialAcceleration, tangentialAcceleration;

    /// For the radial type, whose particles circle the emitter on their way from the one radius to the other.
    Spread maxRadius, minRadius, rotatePerSecond;
};

/*
 * Builds a `ParticleConfig` from one XML element. The type and the blend factors are attributes of
 * that element, while each spread, point and colour is read from a child named after its field.
 * Angles stand in the data as degrees and become radians here, so that the simulation can hand
 * them straight to sine and cosine.
 */
#include "platform/animation/particle_config.h"

#include "core/numbers.h"

namespace {

constexpr double kRadiansPerDegree = kPi / 180;

// Matches the whole name, case included. Any name not in the table gives the fallback, and that
// includes "inherited", which the table leaves out.
Blend::Factor factorNamed(std::string_view name, Blend::Factor fallback) {
    using enum Blend::Factor;
    constexpr std::pair<std::string_view, Blend::Factor> kNames[] = {
        {"zero", zero},
        {"one", one},
        {"sourceColor", sourceColor},
        {"oneMinusSourceColor", oneMinusSourceColor},
        {"sourceAlpha", sourceAlpha},
        {"oneMinusSourceAlpha", oneMinusSourceAlpha},
        {"destinationColor", destinationColor},
        {"oneMinusDestinationColor", oneMinusDestinationColor},
        {"destinationAlpha", destinationAlpha},
        {"oneMinusDestinationAlpha", oneMinusDestinationAlpha},
    };
    for (const auto& [known, factor] : kNames) {
        if (known == name) return factor;
    }
    return fallback;
}

}  // namespace

ParticleConfig ParticleConfig::fromXml(const XmlNode& root) {
    // The unit scales the variance along with the value, so 90 degrees give or take 45 become
    // about 1.571 and 0.785 radians.
    const auto spread = [&root](std::string_view name, double unit = 1) {
        return Spread{root.child(name).number("value") * unit, root.child(name).number("variance") * unit};
    };
    const auto point = [&root](std::string_view name) {
        return Point{root.child(name).number("x"), root.child(name).number("y")};
    };
    const auto color = [&root](std::string_view name) {
        const XmlNode& node = root.child(name);
        return Rgba{node.number("r"), node.number("g"), node.number("b"), node.number("a")};
    };

    // Any type but "radial" gives gravity. The figures of both types are read whichever is chosen.
    // These initializers must keep the order in which the struct declares its fields.
    return {
        .type = root.attribute("type") == "radial" ? Type::radial : Type::gravity,
        .maxParticles = cutToInt(root.number("maxParticles")),
        .blendSource = factorNamed(root.attribute("blendSource"), Blend::normal().source),
        .blendDestination = factorNamed(root.attribute("blendDestination"), Blend::normal().destination),
        .emitterVariance = point("emitterVariance"),
        .lifespan = spread("lifespan"),
        .startSize = spread("startSize"),
        .endSize = spread("endSize"),
        .emitAngle = spread("emitAngle", kRadiansPerDegree),
        .startRotation = spread("startRotation", kRadiansPerDegree),
        .endRotation = spread("endRotation", kRadiansPerDegree),
        .startColor = color("startColor"),
        .startColorVariance = color("startColorVariance"),
        .endColor = color("endColor"),
        .endColorVariance = color("endColorVariance"),
        .gravity = point("gravity"),
        .speed = spread("speed"),
        .radialAcceleration = spread("radialAcceleration"),
        .tangentialAcceleration = spread("tangentialAcceleration"),
        .maxRadius = spread("maxRadius"),
        .minRadius = spread("minRadius"),
        .rotatePerSecond = spread("rotatePerSecond", kRadiansPerDegree),
    };
}

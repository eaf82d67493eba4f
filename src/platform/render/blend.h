#pragma once

#include <cstdint>

#include "platform/scene/geometry.h"

/// How a drawn pixel, whose colour is multiplied by its alpha, is combined with what is behind it.
struct Blend {
    enum class Factor : std::uint8_t {
        inherited,
        zero,
        one,
        sourceColor,
        oneMinusSourceColor,
        sourceAlpha,
        oneMinusSourceAlpha,
        destinationColor,
        oneMinusDestinationColor,
        destinationAlpha,
        oneMinusDestinationAlpha,
    };

    /// By default an object blends as its parent does.
    Factor source = Factor::inherited;
    Factor destination = Factor::inherited;
    /// Multiplies the colours of the object and of everything in it.
    Tint tint;

    static constexpr Blend normal() { return {Factor::one, Factor::oneMinusSourceAlpha}; }
    static constexpr Blend add() { return {Factor::one, Factor::one}; }
    static constexpr Blend none() { return {Factor::one, Factor::zero}; }
    bool operator==(const Blend&) const = default;
};

#pragma once

#include <string>

#include "platform/scene/geometry.h"

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

/// Where something begins when it is aligned in a space that has this much room to spare.
constexpr double alignedOffset(HAlign align, double spare) {
    return align == HAlign::left ? 0 : align == HAlign::center ? spare / 2 : spare;
}
constexpr double alignedOffset(VAlign align, double spare) {
    return align == VAlign::top ? 0 : align == VAlign::center ? spare / 2 : spare;
}

/// How text looks where no markup says otherwise.
struct TextFormat {
    /// A font of the font pack, or a bitmap font. Any other name gives the standard face.
    std::string font;
    double size = 12;
    Color color = 0x000000;
    HAlign align = HAlign::left;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool kerning = true;

    bool operator==(const TextFormat&) const = default;
};

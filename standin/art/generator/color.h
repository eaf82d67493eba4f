#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace art {

/// Channels run from 0 to 1. Alpha is straight, except inside a `Canvas`.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    Color operator+(const Color& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    Color premultiplied() const { return {r * a, g * a, b * a, a}; }
    /// Towards warm white for an amount up to 1, towards a cool black for one down to -1, as a painter would.
    Color lit(float amount) const {
        if (amount >= 0) return {r + (1 - r) * amount, g + (1 - g) * amount * .96f, b + (1 - b) * amount * .86f, a};
        return {r * (1 + amount), g * (1 + amount), b * (1 + amount * .88f), a};
    }
};

inline Color mix(const Color& from, const Color& to, float share) {
    return from * (1 - share) + to * share;
}

/// Named colours and gradients, as they are written.
using Palette = std::map<std::string, std::string, std::less<>>;

/// Reads a name or RRGGBB, changed by any of "+20" (lighter), "-20" (darker), "/50" (opacity) and "~red:30" (mixed).
/// Brackets group, as in "blue~(red+20):30".
Color parseColor(std::string_view text, const Palette& palette);

class Gradient {
public:
    /// Reads colours between commas. They are evenly spaced, except that "gold@30" stands at 30 percent.
    Gradient(std::string_view text, const Palette& palette);

    const Color& at(float position) const {
        return mSteps[static_cast<size_t>(std::clamp(position, 0.f, 1.f) * (kSteps - 1))];
    }

private:
    static constexpr size_t kSteps = 512;
    std::array<Color, kSteps> mSteps;
};

}  // namespace art

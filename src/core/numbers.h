#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// The number conventions that client and server share. All reals are doubles.

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
inline constexpr double kPi = 3.14159265358979323846;

/// The wrap of a real too large for a 64-bit cut, or not finite, to 32 bits.
std::uint32_t cutHugeToUint(double value);

/// The plain cut: drops the fraction and wraps to 32 bits. NaN and the infinities give 0.
/// Use it in place of a cast, which is undefined for a real that does not fit.
inline std::uint32_t cutToUint(double value) {
    // The fights call it at every step: the common case stays inline.
    if (std::abs(value) < 9e18) return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
    return cutHugeToUint(value);
}
inline std::int32_t cutToInt(double value) {
    return static_cast<std::int32_t>(cutToUint(value));
}

/// Rounds to the nearest whole number, halves upward: 2.5 gives 3 and -2.5 gives -2.
double roundHalfUp(double value);

/// The shortest text that reads back as the same number: "3", "0.35", "1e+21", "NaN".
std::string numberToText(double value);

/// The number with exactly `decimals` digits after the point, halves away from zero.
std::string numberToFixed(double value, int decimals);

/// The whole text as a number. Surrounding blanks are ignored, "" is 0, "0x1F" is hexadecimal, anything else is NaN.
double textToNumber(std::string_view text);

/// The whole number at the start of the text ("12px" gives 12), or NaN when there is none.
double parseLeadingInt(std::string_view text, int radix = 10);

/// The real at the start of the text ("1.5s" gives 1.5), or NaN when there is none.
double parseLeadingReal(std::string_view text);

namespace Tools {

/// Rounds to five decimals, then cuts and wraps like `cutToInt`: 2.999999 gives 3. Replays depend on it.
inline std::int32_t toInt(double value) {
    // Beyond 2^53 every double is whole, so only the plain cut is left; NaN goes that way too.
    if (!(std::abs(value) < 9e18)) return cutToInt(value);
    // Rounding to five decimals matters only where it carries into the whole part. The fraction is exact, and
    // no double is exactly the decimal 0.999995: the one nearest to it lies just below. The fights cut a few dozen
    // times an action, so the whole part is taken by the integer cut rather than by `std::trunc`.
    const auto whole = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(whole);
    const std::int64_t carried = fraction > 0.999995 ? whole + 1 : fraction < -0.999995 ? whole - 1 : whole;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(carried));
}

}  // namespace Tools

/*
 * Turns doubles into text, text into doubles, and huge reals into 32-bit integers. The `take`
 * helpers each consume what they recognise from the front of a view, so the parsers chain them:
 * sign, hexadecimal prefix, digits. Whatever is left in the view then tells `textToNumber` whether
 * the whole text was a number, while the two `parseLeading` functions ignore it. NaN stands for
 * "no number here".
 */
#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/strings.h"

namespace {

constexpr double kTwoTo32 = 4294967296.0;

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Larger than any radix, so a character that is no digit fails every comparison.
    return std::numeric_limits<int>::max();
}

double takeSign(std::string_view& text) {
    const double sign = text.starts_with('-') ? -1 : 1;
    if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
    return sign;
}

bool takeHexPrefix(std::string_view& text) {
    if (!text.starts_with("0x") && !text.starts_with("0X")) return false;
    text.remove_prefix(2);
    return true;
}

double takeDigits(std::string_view& text, int radix) {
    if (text.empty() || digitValue(text.front()) >= radix) return kNaN;
    double value = 0;
    for (; !text.empty() && digitValue(text.front()) < radix; text.remove_prefix(1)) {
        value = value * radix + digitValue(text.front());
    }
    return value;
}

double takeUnsignedReal(std::string_view& text) {
    constexpr std::string_view kInfinityWord = "Infinity";
    if (text.starts_with(kInfinityWord)) {
        text.remove_prefix(kInfinityWord.size());
        return kInfinity;
    }
    // Keeps out what `from_chars` would accept by itself: a second minus sign, as in "--5", and
    // the words "inf" and "nan".
    if (text.empty() || (digitValue(text.front()) > 9 && text.front() != '.')) return kNaN;
    double value = kNaN;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `from_chars` leaves the value untouched when it is out of range; `strtod` tells too large
    // from too small: "1e999" becomes infinity, "1e-999" becomes 0.
    if (error == std::errc::result_out_of_range) value = std::strtod(std::string(text.data(), end).c_str(), nullptr);
    text.remove_prefix(end - text.data());
    return value;
}

std::string format(double value, std::chars_format style, auto... precision) {
    char buffer[512];
    return {buffer, std::to_chars(buffer, buffer + sizeof buffer, value, style, precision...).ptr};
}

}  // namespace

std::uint32_t cutHugeToUint(double value) {
    if (!std::isfinite(value)) return 0;
    // The remainder keeps the sign and fits 64 bits; the unsigned cast then wraps it: -(2^64 +
    // 4096) leaves -4096, which gives 4294963200.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(value, kTwoTo32)));
}

double roundHalfUp(double value) {
    const double below = std::floor(value);
    // Adding 0.5 before flooring would round in the addition itself and turn 0.49999999999999994
    // into 1.
    return value - below >= 0.5 ? below + 1 : below;
}

std::string numberToText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double size = std::abs(value);
    if (size < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<std::int64_t>(value));
    if (size >= 1e-6 && size < 1e15) return format(value, std::chars_format::fixed);

    const std::string scientific = format(value, std::chars_format::scientific);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const std::string mantissa = scientific.substr(0, e);
    if (exponent < 0 || exponent >= 21) return concat(mantissa, exponent < 0 ? "e" : "e+", exponent);

    // Large numbers keep their shortest digits and are filled up with zeros.
    std::string digits = replaceAll(mantissa, ".", "");
    // A minus sign takes a place too. 1.5e+15 has exponent 15, so 16 places: "15" is filled up to
    // "1500000000000000".
    const std::size_t wholeLength = exponent + (value < 0 ? 2 : 1);
    if (digits.size() > wholeLength) return digits.insert(wholeLength, ".");
    digits.resize(wholeLength, '0');
    return digits;
}

std::string numberToFixed(double value, int decimals) {
    if (!std::isfinite(value) || std::abs(value) >= 1e21) return numberToText(value);
    // The library rounds exact halves to even; one step outward moves only those.
    const double scaled = std::ldexp(value, decimals + 1);
    // A tie at d decimals is an odd multiple of 1 / 2^(d+1), so scaling makes it an odd whole
    // number: 0.125 at two decimals gives 1, and the text becomes "0.13", not "0.12".
    const bool exactHalf = std::abs(std::fmod(scaled, 2)) == 1;
    if (exactHalf) value = std::nextafter(value, value * 2);
    return format(value == 0 ? 0 : value, std::chars_format::fixed, decimals);
}

double textToNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) return 0;
    const double sign = takeSign(text);
    const double size = takeHexPrefix(text) ? takeDigits(text, 16) : takeUnsignedReal(text);
    return text.empty() ? sign * size : kNaN;
}

double parseLeadingInt(std::string_view text, int radix) {
    text = trim(text);
    const double sign = takeSign(text);
    // The prefix overrides a radix of 10: "0x1F" gives 31.
    if ((radix == 10 || radix == 16) && takeHexPrefix(text)) radix = 16;
    return sign * takeDigits(text, radix);
}

double parseLeadingReal(std::string_view text) {
    text = trim(text);
    const double sign = takeSign(text);
    return sign * takeUnsignedReal(text);
}

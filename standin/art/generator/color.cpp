/*
 * Reads the colour notation by eating it from the front: each take function returns a piece and
 * shortens the caller's view by it. `parseColor` applies the changes to a base colour in turn, and
 * brackets and palette names lead back into it. A gradient is read into stops and then sampled
 * into a table, so that looking up a colour while painting needs no search.
 */
#include "art/generator/color.h"

#include <charconv>

#include "art/generator/mistake.h"
#include "art/generator/words.h"

namespace art {
namespace {

constexpr std::string_view kOperators = "+-/~:";

std::string_view takeOperand(std::string_view& text) {
    const auto operand = text.substr(0, text.find_first_of(kOperators));
    text.remove_prefix(operand.size());
    return operand;
}

float takePercent(std::string_view& text) {
    return static_cast<float>(toNumber(takeOperand(text)) / 100);
}

// Expects the text to start with '('. From "(red+20):30" it returns "red+20" and leaves ":30".
// Counting the depth lets brackets nest.
std::string_view takeBracketed(std::string_view& text) {
    int depth = 0;
    for (size_t index = 0; index < text.size(); ++index) {
        depth += (text[index] == '(') - (text[index] == ')');
        if (depth > 0) continue;
        const auto inside = text.substr(1, index - 1);
        text.remove_prefix(index + 1);
        return inside;
    }
    throw Mistake("a '(' is not closed");
}

Color takeBase(std::string_view& text, const Palette& palette) {
    if (text.starts_with('(')) return parseColor(takeBracketed(text), palette);
    const auto name = takeOperand(text);
    // The palette is asked first, so a name that looks like six hex digits wins over the digits.
    if (const auto named = palette.find(name); named != palette.end()) return parseColor(named->second, palette);
    unsigned rgb = 0;
    // The end pointer is compared because `from_chars` stops quietly at the first character that
    // is no hex digit.
    if (name.size() != 6 || std::from_chars(name.begin(), name.end(), rgb, 16).ptr != name.end()) {
        throw Mistake("unknown colour '" + std::string(name) + "'");
    }
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xff) / 255; };
    return {channel(16), channel(8), channel(0), 1};
}

struct Stop {
    float position;
    Color color;
};

std::vector<Stop> parseStops(std::string_view text, const Palette& palette) {
    if (const auto named = palette.find(text); named != palette.end()) return parseStops(named->second, palette);
    const auto items = split(text, ',');
    std::vector<Stop> stops;
    for (const auto& item : items) {
        const auto parts = split(item, '@');
        // Three colours stand at 0, 0.5 and 1. The lower limit of 1 keeps a single colour from
        // dividing by zero and puts it at 0.
        const double even = static_cast<double>(stops.size()) / std::max(1.0, static_cast<double>(items.size()) - 1);
        const double position = parts.size() > 1 ? toNumber(parts[1]) / 100 : even;
        stops.push_back({static_cast<float>(position), parseColor(parts[0], palette)});
    }
    return stops;
}

}  // namespace

// Changes apply strictly from left to right: "red+20~blue:30" lightens the red first and then
// mixes in 30 percent of blue. Without a share, the mix is half and half.
Color parseColor(std::string_view text, const Palette& palette) {
    Color color = takeBase(text, palette);
    while (!text.empty()) {
        const char sign = text.front();
        text.remove_prefix(1);
        if (sign == '+') {
            color = color.lit(takePercent(text));
        } else if (sign == '-') {
            color = color.lit(-takePercent(text));
        } else if (sign == '/') {
            color.a *= takePercent(text);
        } else {
            const Color other = takeBase(text, palette);
            const bool hasShare = text.starts_with(':');
            text.remove_prefix(hasShare ? 1 : 0);
            color = mix(color, other, hasShare ? takePercent(text) : .5f);
        }
    }
    return color;
}

// `next` counts the stops already passed and only moves forward, so stops should be written in
// rising order. With stops at 0, 0.3 and 1, position 0.5 lies between the last two with a share of
// 0.2 / 0.7, about 0.29. Before the first stop and after the last, both ends are the same stop and
// its colour is used unmixed. Two stops at one position make a hard edge.
Gradient::Gradient(std::string_view text, const Palette& palette) {
    const auto stops = parseStops(text, palette);
    size_t next = 0;
    for (size_t step = 0; step < kSteps; ++step) {
        const float position = static_cast<float>(step) / (kSteps - 1);
        while (next < stops.size() && stops[next].position <= position) ++next;
        const Stop& from = stops[next == 0 ? 0 : next - 1];
        const Stop& to = stops[std::min(next, stops.size() - 1)];
        const float span = to.position - from.position;
        mSteps[step] = mix(from.color, to.color, span > 0 ? (position - from.position) / span : 0);
    }
}

}  // namespace art

/*
 * Helpers for rounding, versions, random picks, reshaping values, and dates and durations. Most
 * depend on their arguments alone, but the random ones draw from `Random`, and `coverObj`
 * remembers its last rate between calls. Values are handles to shared content, so a helper that
 * sets members through one changes what other holders see.
 */
#include "core/tools.h"

#include "core/clock.h"
#include "core/random.h"
#include "core/strings.h"

namespace Tools {

namespace {

double utcDay(double epochMs) {
    return std::floor(epochMs / Clock::kDayMs);
}

std::string twoDigits(double number) {
    return concat(number < 10 ? "0" : "", number);
}

Value covered(const Value& base, const Value& offsets, bool replace, double rate) {
    // A falsy offset leaves the base as it is, when replacing too. The handle is returned, so an
    // untouched subtree is shared with `base`.
    if (!offsets) return base;
    if (base.isNumber() || base.isBoolean()) return replace ? offsets : Value(base.number() + offsets.number() * rate);

    const Value result = base.isArray() ? Value::array() : Value::object();
    // Walks the base's members only: keys that just `offsets` has are ignored.
    for (const auto& [key, value] : base.members()) result.set(key, covered(value, offsets[key], replace, rate));
    return result;
}

}  // namespace

int toEffectiveInt(int number, int digits) {
    const std::string text = std::to_string(number);
    if (std::ssize(text) <= digits) return number;
    // (1278, 2): the head is 12, the next digit 7 rounds it to 13, and the two digits dropped
    // bring it back to 1300.
    const double head = textToNumber(text.substr(0, digits)) + (text[digits] >= '5' ? 1 : 0);
    return cutToInt(head * std::pow(10.0, std::ssize(text) - digits));
}

std::string formateIntToStrBy0(int number, int digits) {
    // The power of ten supplies the zeros, and its leading 1 is cut off: 1000 + 7 is "1007", then
    // "007".
    return numberToText(std::pow(10.0, digits) + number).substr(1);
}

int compareVersion(std::string_view a, std::string_view b) {
    const std::vector<std::string> partsA = split(a, ".");
    const std::vector<std::string> partsB = split(b, ".");
    // Checked before any number, so "1.2" against "1.2.0" gives -2, not 0.
    if (partsA.size() != partsB.size()) return -2;
    for (std::size_t i = 0; i < partsA.size(); ++i) {
        const int numberA = cutToInt(textToNumber(partsA[i]));
        const int numberB = cutToInt(textToNumber(partsB[i]));
        // Parts compare as numbers, so "1.10" is newer than "1.9".
        if (numberA != numberB) return numberA > numberB ? 1 : -1;
    }
    return 0;
}

int getRandom(int min, int max) {
    if (min > max) std::swap(min, max);
    // Widened to double first, since `max - min + 1` can overflow an int.
    return cutToInt(min + Random::unit() * (static_cast<double>(max) - min + 1));
}

Value getArrayRandom(const Value& array) {
    return array.empty() ? Value() : array[Random::below(array.size())];
}

std::string randomElement(const Value& object) {
    return object.empty() ? std::string() : object.keys()[Random::below(object.size())];
}

Value randomArray(const Value& array) {
    std::vector<Value> elements = array.elements();
    Random::shuffle(elements);
    // Written back through the handle, so all holders of this array see the new order.
    for (std::size_t i = 0; i < elements.size(); ++i) array.set(i, elements[i]);
    return array;
}

Value coverObj(const Value& base, const Value& offsets, bool replace, std::optional<double> rate) {
    static double rateY = 0;
    // Until a rate other than 0 has been given, `base` itself is returned, even with `replace`. A
    // given 0 is remembered as well.
    rateY = rate.value_or(rateY);
    return rateY == 0 ? base : covered(base, offsets, replace, rateY);
}

Value changeArrayToObject(const Value& objects) {
    const Value result = Value::object();
    for (const Value& object : objects.elements()) {
        for (const auto& [key, value] : object.members()) result.set(key, value);
    }
    return result;
}

Value::Member getObjectKeyValue(const Value& object) {
    const std::vector<Value::Member> members = object.members();
    return members.empty() ? Value::Member() : members.back();
}

int getArrayNum(const Value& array) {
    return static_cast<int>(std::ranges::count_if(array.elements(), &Value::truthy));
}

bool strIsNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool checkIsSameDay(double epochMsA, double epochMsB) {
    // A time of 0 or below matches no day, not even another 0.
    return epochMsA > 0 && epochMsB > 0 && utcDay(epochMsA) == utcDay(epochMsB);
}

bool checkIsPrevDay(double epochMsA, double epochMsB) {
    return epochMsA > 0 && epochMsB > 0 && std::abs(utcDay(epochMsA) - utcDay(epochMsB)) == 1;
}

std::string timeFormat(double seconds, bool showHours, bool showSeconds) {
    // Negative input and NaN both count as 0.
    const double total = seconds > 0 ? std::floor(seconds) : 0;
    const double hours = std::floor(total / 3600);
    const double minutes = std::floor(std::fmod(total, 3600) / 60);
    const std::string rest = showSeconds ? twoDigits(std::fmod(total, 60)) : "00";
    // The short form needs all three conditions: 125 gives "2:05", but 3725 gives "01:02:05" even
    // when hours need not show.
    if (showSeconds && !showHours && hours == 0) return concat(minutes, ":", rest);
    return concat(twoDigits(hours), ":", twoDigits(minutes), ":", rest);
}

}  // namespace Tools

/*
 * Turns numbers, dates and durations into the short texts and digit images that the player sees,
 * and resolves the message and date calls spelled out in the guide's canned data. Durations in
 * seconds are mostly split by `Duration` and then joined with translated unit texts through
 * `withUnit`. Both date formatters fill a `CivilTime`, one in UTC and one in local time, and share
 * `formatFields`. Nothing here keeps state between calls, but the language and edition settings
 * are read on each call that needs them.
 */
#include "game/global/number_texts.h"

#include <numeric>

#include "core/clock.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/textures.h"
#include "platform/scene/container.h"
#include "platform/scene/image.h"

namespace Tools {

namespace {

using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kDays{20478}, kHours{20479}, kMinutes{20480}, kSeconds{20481}, kNoTimeLeft{20482};
constexpr MessageId kMinutesInFull{20487}, kOClock{20488};

// In seconds, so `kDay` is 86400. They are doubles because they are used with `std::floor` and
// `std::fmod`.
constexpr double kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;

// Indexed by month - 1, as `CivilTime` counts months from 1. The "MMM" token is the first three
// letters, so each name must stay at least that long.
constexpr std::string_view kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
// Indexed from 0 for Sunday, without the shift that months need.
constexpr std::string_view kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// No space is put between the number and the unit, so a language that wants one must have it in
// the unit's text.
std::string withUnit(double count, MessageId unit) {
    return concat(count, getLanguageStr(unit));
}

/// A duration's whole hours, and the minutes and seconds beyond them.
struct Duration {
    // Zero, negative and NaN totals all become a duration of 0. For 90061 seconds, hours is 25,
    // minutes 1 and seconds 1; `hours` is the total and is not cut at a day.
    explicit Duration(double total) {
        const double whole = total > 0 ? std::floor(total) : 0;
        hours = std::floor(whole / kHour);
        minutes = std::floor(std::fmod(whole, kHour) / kMinute);
        seconds = std::fmod(whole, kMinute);
    }

    // With 25 hours, `days` gives 1 and `hoursOfDay` gives 1.
    double days() const { return std::floor(hours / 24); }
    double hoursOfDay() const { return std::fmod(hours, 24); }

    double hours, minutes, seconds;
};

std::string formatFields(const CivilTime& time, std::string_view format) {
    const auto twoDigits = [](int number) { return formateIntToStrBy0(number, 2); };
    const std::string_view month = kMonths[time.month - 1];
    const std::string_view weekday = kWeekdays[time.weekday];
    // Where one token begins another, the longer comes first.
    const std::pair<std::string_view, std::string> tokens[] = {
        {"YYYY", formateIntToStrBy0(time.year, 4)},
        {"YY", twoDigits(time.year % 100)},
        {"MMMM", concat(month)},
        {"MMM", concat(month.substr(0, 3))},
        {"MM", twoDigits(time.month)},
        {"M", concat(time.month)},
        {"DD", twoDigits(time.day)},
        {"D", concat(time.day)},
        {"A", time.hour < 12 ? "AM" : "PM"},
        {"HH", twoDigits(time.hour)},
        {"L", concat(time.hour % 12)},
        {"NN", twoDigits(time.minute)},
        {"SS", twoDigits(time.second)},
        {"EEEE", concat(weekday)},
        {"EEE", concat(weekday.substr(0, 3))},
        {"EE", twoDigits(time.weekday + 1)},
        {"E", concat(time.weekday + 1)},
    };

    std::string text;
    // At each position the first matching token is replaced, and a character that begins none is
    // copied. Inserted text is not scanned again, so the M of "March" stays. Literal letters such
    // as A, D, E, L or M in a format are taken as tokens.
    for (std::string_view rest = format; !rest.empty();) {
        const auto token =
            std::ranges::find_if(tokens, [&](const auto& entry) { return rest.starts_with(entry.first); });
        const bool isToken = token != std::end(tokens);
        text += isToken ? token->second : rest.substr(0, 1);
        rest.remove_prefix(isToken ? token->first.size() : 1);
    }
    // A format that stops at the hour, such as "MM-DD HH", gets the o'clock text after it.
    return format.ends_with('H') ? text + getLanguageStr(kOClock) : text;
}

/// Now, or so many milliseconds after the epoch. They must not be cut to 32 bits, which span only 25 days.
Value newDate(const std::string& milliseconds) {
    return Value::date(milliseconds.empty() ? Clock::wallMs() : std::trunc(textToNumber(milliseconds)));
}

/// The canned data spells a message or a date as the call that makes it, "|" and the argument.
Value resolveCall(const std::string& text) {
    // The argument is what follows the "|". For a date, an empty argument means the present
    // moment.
    const std::string argument = field(text, "|", 1);
    if (text.starts_with("GlobalLanguageStr.getLanguageStr")) return getLanguageStr(argument);
    if (text.starts_with("GlobalFunction.newDate")) return newDate(argument);
    return text;
}

Value resolveCalls(const Value& value) {
    if (value.isText()) return resolveCall(value.text());
    // Results are written back into the value passed in, which is why `formateGuideObj` passes a
    // clone; the canned data can then be resolved afresh next time.
    for (const auto& [key, member] : value.members()) value.set(key, resolveCalls(member));
    return value;
}

}  // namespace

// The largest unit is tried first and the quotient is rounded down, so 12999 gives "12k" in
// English. In the other branch 100000 itself is still written out, while 120000 gives "12萬".
std::string formateNum(double number) {
    const auto inUnits = [number](double unit, std::string_view name) {
        return concat(std::floor(number / unit), name);
    };
    if (MainConfig::$isEnglish) {
        if (number >= 1e10) return inUnits(1e9, "B");
        if (number >= 1e7) return inUnits(1e6, "M");
        if (number >= 1e4) return inUnits(1e3, "k");
    } else {
        if (number >= 1e9) return inUnits(1e8, "億");
        if (number > 1e5) return inUnits(1e4, "萬");
    }
    return numberToText(number);
}

std::string monthOfYear(int month) {
    if (!MainConfig::$isEnglish || month < 1 || month > std::ssize(kMonths)) return concat(month);
    return std::string(kMonths[month - 1]);
}

std::string dateFormat(double epochMs, std::string_view format, int hour) {
    CivilTime time = CivilTime::utc(epochMs);
    // Only the hour field is replaced. The date, minutes and seconds stay those of the instant,
    // and the day does not shift.
    if (hour >= 0) time.hour = hour;
    return formatFields(time, format);
}

std::string dateFormatByMS(double epochMs, std::string_view format) {
    return formatFields(CivilTime::local(epochMs), format);
}

std::string timeFormatAll(double seconds, bool withSeconds) {
    const Duration time(seconds);
    std::string text;
    if (time.days() > 0) text += withUnit(time.days(), kDays);
    if (time.hours > 0) text += withUnit(time.hoursOfDay(), kHours);
    // Zero minutes are kept once there are hours, so that no gap appears between hours and
    // seconds: 3605 seconds shows 1 hour, 0 minutes and [5] seconds.
    if (time.hours > 0 || time.minutes > 0) text += withUnit(time.minutes, kMinutes);

    // Below one minute the seconds are shown even though the caller did not want them, as the text
    // would otherwise be empty.
    if (!withSeconds) return text.empty() ? withUnit(time.seconds, kSeconds) : text;
    if (text.empty() && time.seconds == 0) return getLanguageStr(kNoTimeLeft);
    return concat(text, "[", time.seconds, "]", getLanguageStr(kSeconds));
}

std::string timeDay(double seconds) {
    const double days = Duration(seconds).days();
    return days > 0 ? withUnit(days, kDays) : "";
}

std::string timeFormatToDate(double seconds, bool totalHours) {
    const Duration time(seconds);
    std::string text = totalHours ? "" : timeDay(seconds);
    // 90000 seconds gives 1 day, 1 hour and 0 minutes, or 25 hours and 0 minutes with
    // `totalHours`.
    if (time.hours > 0) text += withUnit(totalHours ? time.hours : time.hoursOfDay(), kHours);
    return text + withUnit(time.minutes, kMinutesInFull);
}

std::string timeToFormatShort(double seconds) {
    const Duration time(seconds);
    if (time.hours > 0) return withUnit(time.hours, kHours);
    return time.minutes > 0 ? withUnit(time.minutes, kMinutes) : withUnit(std::trunc(seconds), kSeconds);
}

std::string getTimegoBySec(double seconds) {
    constexpr MessageId kSecondsAgo{98022};
    // Longest first, since the first unit that fits is used. 360 days are twelve of the 30-day
    // units, so the count of those never reaches 12: 359 days gives 11.
    constexpr std::pair<double, MessageId> kUnits[] = {
        {360 * kDay, 98027}, {30 * kDay, 98026}, {kDay, 98025}, {kHour, 98024}, {kMinute, 98023}};
    for (const auto& [length, unit] : kUnits) {
        if (seconds >= length) return withUnit(toInt(seconds / length), unit);
    }
    return withUnit(std::trunc(seconds), kSecondsAgo);
}

Value formateGuideObj(const Value& canned) {
    return resolveCalls(canned.clone());
}

}  // namespace Tools

namespace GlobalFunction {

std::string getNumber(int number) {
    constexpr std::string_view kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    constexpr std::pair<int, std::string_view> kPlaces[] = {{1000, "千"}, {100, "百"}, {10, "十"}, {1, ""}};
    if (number < 1 || number > 9999) return {};
    if (number == 10) return "十";

    std::string text;
    bool skippedZero = false;
    for (const auto& [place, name] : kPlaces) {
        const int digit = number / place % 10;
        if (digit != 0) text += concat(skippedZero ? kDigits[0] : "", kDigits[digit], name);
        // A zero is written only when a later digit follows it, and once for a run of zeros: 1005
        // becomes 一千零五, while 1050 becomes 一千零五十 with no trailing 零.
        skippedZero = digit == 0 && !text.empty();
    }
    return text;
}

Ref<Container> getBuleNumber(unsigned number) {
    Ref<Container> row = make<Container>();
    for (const char digit : std::to_string(number)) {
        const Ref<Image> image = createImage(concat("UI_ranking_number_000", digit));
        // Each digit is placed at the count of earlier digits times its own width, so the images
        // are expected to be equally wide.
        row->add(image, {row->numChildren() * image->width(), 0});
    }
    return row;
}

std::vector<int> getRandomNumber(int max, int count) {
    // The whole range is shuffled and then cut, which rules out repeats. Asking for 8 numbers
    // below 5 returns all 5, and a `max` of 0 or less returns none.
    std::vector<int> numbers(std::max(max, 0));
    std::iota(numbers.begin(), numbers.end(), 0);
    Random::shuffle(numbers);
    numbers.resize(std::clamp<int>(count, 0, std::ssize(numbers)));
    return numbers;
}

}  // namespace GlobalFunction

/*
 * Answers the time from one replaceable source and converts between instants and calendar fields.
 * The `Clock` functions go through `source()`, so a replacement set by `use` also governs the
 * local conversions of `CivilTime`. Instants pass through `usable` before they become whole
 * seconds, so the C library gets a bounded number.
 */
#include "core/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

/// A hundred million days either way, which keeps every calendar field within an int.
constexpr double kFurthestMs = 1e8 * Clock::kDayMs;

double usable(double epochMs) {
    return std::isnan(epochMs) ? 0 : std::floor(std::clamp(epochMs, -kFurthestMs, kFurthestMs));
}

std::time_t wholeSeconds(double epochMs) {
    // Rounding down, not toward zero, keeps milliseconds positive before 1970: instant -1 lies in
    // second -1, and `utc` gives it millisecond 999.
    return static_cast<std::time_t>(std::floor(usable(epochMs) / Clock::kSecondMs));
}

class SystemTime : public TimeSource {
public:
    double steadyMs() const override { return Milliseconds(std::chrono::steady_clock::now() - mStart).count(); }
    double wallMs() const override { return Milliseconds(std::chrono::system_clock::now().time_since_epoch()).count(); }

    double localOffsetMs(double epochMs) const override {
        const std::time_t seconds = wholeSeconds(epochMs);
        std::tm fields{};
        return localtime_r(&seconds, &fields) ? fields.tm_gmtoff * Clock::kSecondMs : 0;
    }

private:
    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
};

const TimeSource* replacement = nullptr;

const TimeSource& source() {
    // Made on the first call, even while a replacement is set; the system's steady time counts
    // from then.
    static const SystemTime system;
    return replacement ? *replacement : system;
}

}  // namespace

void Clock::use(const TimeSource* source) {
    replacement = source;
}

double Clock::steadyMs() {
    return source().steadyMs();
}

double Clock::wallMs() {
    return std::floor(source().wallMs());
}

double Clock::localOffsetMs(double epochMs) {
    return source().localOffsetMs(epochMs);
}

CivilTime CivilTime::utc(double epochMs) {
    const std::time_t seconds = wholeSeconds(epochMs);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return {.year = fields.tm_year + 1900,
            .month = fields.tm_mon + 1,
            .day = fields.tm_mday,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec,
            .millisecond = static_cast<int>(usable(epochMs) - seconds * Clock::kSecondMs),
            .weekday = fields.tm_wday};
}

CivilTime CivilTime::local(double epochMs) {
    // The instant is shifted by the offset and then read as UTC: at +8 hours, instant 0 gives
    // 08:00.
    return utc(epochMs + Clock::localOffsetMs(epochMs));
}

double CivilTime::toUtcMs() const {
    std::tm fields{.tm_sec = second,
                   .tm_min = minute,
                   .tm_hour = hour,
                   .tm_mday = day,
                   .tm_mon = month - 1,
                   .tm_year = year - 1900};
    // `timegm` carries fields over, so month 13 becomes the next January. Milliseconds are added
    // afterwards, as `tm` has no field for them.
    return timegm(&fields) * Clock::kSecondMs + millisecond;
}

double CivilTime::toLocalMs() const {
    // The offset belongs to the instant that is being sought, so it is first estimated.
    const double asUtc = toUtcMs();
    // Say the offset goes from -5 to -4 hours at 07:00 UTC. For 04:00 local, the first lookup at
    // 04:00 UTC gives -5 and the estimate 09:00; the second lookup there gives -4, and so 08:00
    // UTC.
    return asUtc - Clock::localOffsetMs(asUtc - Clock::localOffsetMs(asUtc));
}

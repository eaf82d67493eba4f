#pragma once

/// Where the time comes from. The game uses the system's; tests supply a `ManualTime`.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    /// Milliseconds since the program started. It never goes back.
    virtual double steadyMs() const = 0;
    /// Milliseconds since 1970 by the device's calendar clock.
    virtual double wallMs() const = 0;
    /// The device's local time minus UTC at an instant: +8 hours in Beijing.
    virtual double localOffsetMs(double epochMs) const = 0;
};

/// Time that moves only when it is told to.
class ManualTime : public TimeSource {
public:
    explicit ManualTime(double wallMs = 1'700'000'000'000, double localOffsetMs = 0)
        : mWallAtStart(wallMs), mLocalOffset(localOffsetMs) {}

    void advance(double ms) { mSteady += ms; }
    void setWallMs(double epochMs) { mWallAtStart = epochMs - mSteady; }
    void setLocalOffsetMs(double offset) { mLocalOffset = offset; }

    double steadyMs() const override { return mSteady; }
    double wallMs() const override { return mWallAtStart + mSteady; }
    double localOffsetMs(double) const override { return mLocalOffset; }

private:
    double mSteady = 0;
    double mWallAtStart;
    double mLocalOffset;
};

/// The one clock behind frames, timers, the calendar and the time zone.
namespace Clock {

inline constexpr double kSecondMs = 1000;
inline constexpr double kMinuteMs = 60 * kSecondMs;
inline constexpr double kHourMs = 60 * kMinuteMs;
inline constexpr double kDayMs = 24 * kHourMs;

/// Replaces the source, which must outlive its use. Null goes back to the system's.
void use(const TimeSource* source);

double steadyMs();
/// In whole milliseconds.
double wallMs();
double localOffsetMs(double epochMs);

}  // namespace Clock

/// An instant as calendar fields.
struct CivilTime {
    int year = 1970;
    int month = 1;  ///< 1 is January.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;  ///< 0 is Sunday. Ignored when converting to an instant.

    /// An instant that is no number reads as the start of 1970.
    static CivilTime utc(double epochMs);
    static CivilTime local(double epochMs);

    /// Fields out of range carry over: day 32 of January is the first of February.
    double toUtcMs() const;
    double toLocalMs() const;
};

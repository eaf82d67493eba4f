/*
 * Judges the day of a boss from the table of opening times, the boss entry of a record and an
 * instant that the caller passes in. bossWindows builds the list first; the open test, the
 * countdown and the count take it together with the end that bossEnd reads. That end has two
 * special values, 0 and -1, so several comparisons depend on its sign. bossBars and wholePercent
 * are separate arithmetic for display.
 */
#include "rules/zone_boss.h"

#include <cmath>

#include "core/clock.h"
#include "core/numbers.h"

namespace Rules {

namespace {

using Clock::kDayMs;
using Clock::kMinuteMs;

double dayOf(double ms) {
    return std::floor(ms / kDayMs);
}

}  // namespace

std::vector<BossWindow> bossWindows(const Value& zoneBoss, double nowMs) {
    // Midnight UTC of the day. An opening of [12, 30] with a max_alive_time of 30 runs from 12:30
    // to 13:00.
    const double day = dayOf(nowMs) * kDayMs;
    const double length = zoneBoss["max_alive_time"].number() * kMinuteMs;
    std::vector<BossWindow> windows;
    for (const Value& time : zoneBoss["open_times"].elements()) {
        const double start = day + (time[0].number() * 60 + time[1].number()) * kMinuteMs;
        windows.push_back({start, start + length, 0, 0});
    }
    // A second pass, because the neighbours need the complete list. A single window is its own
    // neighbour, one day later and one day earlier.
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i].nextStartT = i + 1 < windows.size() ? windows[i + 1].startT : windows.front().startT + kDayMs;
        windows[i].prevStartT = i > 0 ? windows[i - 1].startT : windows.back().startT - kDayMs;
    }
    return windows;
}

double bossEnd(const Value& record) {
    const Value boss = record["boss"];
    if (!boss.exists()) return 0;
    const Value end = boss["end_time"];
    return end.exists() ? end.number() : -1;
}

bool isBossOpen(const std::vector<BossWindow>& windows, double nowMs, double end) {
    for (const BossWindow& window : windows) {
        // The start belongs to the window and its endT does not. A boss's end inside the window
        // closes it; 0, -1 or the end of an earlier window leaves it open.
        if (window.startT <= nowMs && nowMs < window.endT && (end < window.startT || end > window.endT || end < 0))
            return true;
    }
    return false;
}

double bossCountdownTarget(const std::vector<BossWindow>& windows, double nowMs, double end) {
    for (const BossWindow& window : windows) {
        // The boss ended since the previous window began. With windows at 12:00 and 20:00, an end
        // at 12:10 and a time of 15:00, the second window matches and gives 20:00.
        if (window.prevStartT < nowMs && nowMs < window.startT && end > 0 && window.prevStartT < end &&
            end < window.startT)
            return window.startT;
        // Without any boss yet, the next start is the target even while a window is running.
        if (end == 0 && window.startT <= nowMs && nowMs < window.nextStartT) return window.nextStartT;
        if (end == 0 && window.prevStartT <= nowMs && nowMs < window.startT) return window.startT;
    }
    return 0;
}

bool isBossWindowDone(const BossWindow& window, const Value& record, double nowMs) {
    // Without a boss no window is marked, not even one whose time has passed.
    if (!record["boss"].exists()) return false;
    const double end = bossEnd(record);
    // The end is not held against endT, so a boss that ended at 20:10 also marks the day's 12:00
    // window. Testing for above 0 keeps out -1.
    return nowMs >= window.endT || (end > 0 && end > window.startT && nowMs >= end && dayOf(nowMs) == dayOf(end));
}

int bossWindowsBefore(const std::vector<BossWindow>& windows, double end) {
    int count = 0;
    for (const BossWindow& window : windows) count += window.startT <= end ? 1 : 0;
    return count;
}

std::optional<BossBars> bossBars(double maxHp, double currentHp) {
    if (currentHp >= maxHp) return std::nullopt;
    // Of 1000 points each half is 500: 750 left gives B 250 / 500 = 0.5 with A empty of light, and
    // 200 left gives A 0.4 and B 0.
    const double half = roundHalfUp(maxHp * 0.5);
    if (currentHp > half) return BossBars{1, (currentHp - half) / half, false};
    return BossBars{currentHp / half, 0, true};
}

int wholePercent(double share) {
    // In double, 0.29 * 100 is slightly below 29, and cutting without rounding first would give
    // 28.
    return cutToInt(roundHalfUp(share * 100));
}

}  // namespace Rules

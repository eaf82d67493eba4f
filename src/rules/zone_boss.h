#pragma once

#include <optional>
#include <vector>

#include "core/value.h"

/// The day of the zone boss as its screens judge it. Instants are milliseconds of the server clock, read by their UTC
/// calendar fields on every device.
namespace Rules {

/// One of the day's windows, with its neighbours; the last one's next and the first one's previous fall on the
/// following and the preceding day.
struct BossWindow {
    double startT = 0;
    double endT = 0;
    double nextStartT = 0;
    double prevStartT = 0;
};

/// The windows of `open_times` on the UTC day of `nowMs`, in the table's order.
std::vector<BossWindow> bossWindows(const Value& zoneBoss, double nowMs);

/// Of a zone boss record: 0 before any boss, its end while it has one, and -1 for a boss without an end.
double bossEnd(const Value& record);

/// A window holds now and its boss is not over within it.
bool isBossOpen(const std::vector<BossWindow>& windows, double nowMs, double end);

/// The instant that the closed view counts down to; 0 when there is none.
double bossCountdownTarget(const std::vector<BossWindow>& windows, double nowMs, double end);

/// Whether the window's time carries the mark of a boss that is over.
bool isBossWindowDone(const BossWindow& window, const Value& record, double nowMs);

/// How many windows began before the end; all of them means the day is done.
int bossWindowsBefore(const std::vector<BossWindow>& windows, double end);

/// The two halves of the boss's hit points. Bar B holds the upper half and empties first.
struct BossBars {
    double a = 1;
    double b = 1;
    /// Bar A's end light shows once the upper half is gone.
    bool aLight = false;
};

/// Nothing while the boss is unhurt.
std::optional<BossBars> bossBars(double maxHp, double currentHp);

/// A share as whole percent: 0.29 is 29, never 28.
int wholePercent(double share);

}  // namespace Rules

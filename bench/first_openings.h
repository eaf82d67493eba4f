#pragma once

// The openings that the screens' benchmarks time, and what the very first ones are summed up by.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <tuple>

#include "core/strings.h"
#include "login_and_field.h"

/// The goal of a very first opening, in milliseconds.
constexpr double kFirstGoalMs = 33;

/// A screen, and which of its tabs it opens on: a number for the screens that keep their tab in a selection and for
/// the guild, the id of a tab for the activity hub, the single tab and the wild area.
struct Opening {
    std::string id;
    int tab = 0;
    std::string tabId;

    std::string name() const {
        if (!tabId.empty()) return concat(id, ' ', tabId);
        return tab > 0 ? concat(id, ' ', tab) : id;
    }
};

/// What the first openings are summed up by: the slowest and its name, `cpu_ms`, the most that the main thread took
/// for any of them, and the walls' and the main thread's times of all of them together. A screen not on the stage at
/// its first picture fails the run, naming the screen.
class FirstOpenings {
public:
    /// With `TRILANE_OPENINGS` naming a file, each opening is added to it as a line of tab-separated columns: the
    /// benchmark, the opening, its wall and main thread, then its parts (`Took::Parts`) as they are declared. The
    /// login screen and the hub at the login have no parts.
    FirstOpenings(benchmark::State& state, std::string_view benchmark) : mState(state), mBenchmark(benchmark) {
        if (const char* path = std::getenv("TRILANE_OPENINGS")) mEach.open(path, std::ios::app);
    }

    void add(const Opening& opening, const Took& took) {
        if (mEach.is_open()) {
            const Took::Parts& parts = took.parts;
            mEach << fmt::format("{}\t{}\t{:.2f}\t{:.2f}\t{:.2f}\t{:.2f}\t{:.2f}\t{:.2f}\t{:.2f}\t{:.2f}\n", mBenchmark,
                                 opening.name(), took.wall, took.mainThread, parts.build, parts.step, parts.record,
                                 parts.recordMainThread, parts.finish, parts.reply);
        }
        if (took.wall > mSlowest) std::tie(mSlowest, mName) = std::pair(took.wall, opening.name());
        if (!took.shown) mNotShown += concat(' ', opening.name());
        if (opening.id == kFightField) mState.counters["field_first_ms"] = took.wall;
        if (opening.id == kLoginScreen) mState.counters["login_first_ms"] = took.wall;
        mState.counters["cpu_ms"] = std::max(mState.counters["cpu_ms"].value, took.mainThread);
        if (took.wall > kFirstGoalMs) ++mState.counters["over_goal"].value;
        // Of the openings that a tap's reply brings, the longest wait for the reply, the stand-in server's answer and
        // the decoding in it, and the slowest opening counted from the reply's arrival on.
        if (took.parts.reply > 0) {
            mState.counters["reply_ms"] = std::max(mState.counters["reply_ms"].value, took.parts.reply);
            mState.counters["after_reply_ms"] =
                std::max(mState.counters["after_reply_ms"].value, took.wall - took.parts.reply);
        }
        // All of them together, which varies less with the machine's load than the slowest; and the main thread's
        // time of all of them, which varies less still.
        mState.counters["all_ms"].value += took.wall;
        mState.counters["all_cpu_ms"].value += took.mainThread;
        ++mState.counters["screens"].value;
    }

    ~FirstOpenings() {
        mState.SetIterationTime(mSlowest / 1000);
        mState.SetLabel(mName);
        if (!mNotShown.empty())
            mState.SkipWithError(
                concat("not on the stage, or not on its tab, at its first picture:", mNotShown).c_str());
    }

private:
    benchmark::State& mState;
    std::string_view mBenchmark;
    std::ofstream mEach;
    double mSlowest = 0;
    std::string mName, mNotShown;
};

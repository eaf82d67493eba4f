#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/clock.h"

namespace standin {

/// What the command line says.
struct Options {
    /// Empty keeps everything in memory.
    std::string dataFolder;
    std::string worldFolder;
    bool startVeteran = false;
    bool english = false;
    /// The simplified texts in traditional characters, for the editions that are read in them.
    bool traditional = false;
    bool control = false;
    /// Quick to make and to attack: for tests, which also want the control interface.
    bool cheapPasswords = false;
    std::optional<std::uint64_t> seed;
    std::optional<double> clockMs;
};

/// Follows the system's time until it is set; from then on it moves only when it is set again.
class ServerClock {
public:
    explicit ServerClock(std::optional<double> stoppedAtMs) : mStoppedAtMs(stoppedAtMs) {}

    double nowMs() const { return mStoppedAtMs ? *mStoppedAtMs : Clock::wallMs(); }
    void set(double epochMs) { mStoppedAtMs = epochMs; }

private:
    std::optional<double> mStoppedAtMs;
};

}  // namespace standin

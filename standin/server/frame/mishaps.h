#pragma once

#include <map>
#include <random>
#include <string>

#include "core/value.h"

namespace standin {

/// What a test has ordered to befall one call.
struct Mishap {
    /// A stall stops a call with its changes written but not committed, so that the server can be killed there.
    enum class Kind { none, delay, drop, fault, refuse, stall, mangle };
    Kind kind = Kind::none;
    /// A delay's milliseconds on the server's clock, a refusal's code, or the seed of the mangling.
    double amount = 0;
};

/// Mishaps for shares of all calls, each chosen by the seed and the call's id. Calls that are under way together reach
/// the server in either order, and each still meets the same mishap.
class RandomMishaps {
public:
    RandomMishaps() = default;
    RandomMishaps(int seed, double troubled, double mangled) : mSeed(seed), mTroubled(troubled), mMangled(mangled) {}

    /// A call that is sent again may be delayed, dropped or faulted again, at most `kMostFailedResends` times, and is
    /// never refused: a server would not refuse what it has carried out.
    Mishap next(const std::string& actionId);

    static constexpr int kMostFailedResends = 2;

private:
    int mSeed = 0;
    /// How often each action has been sent.
    std::map<std::string, int> mSendings;
    double mTroubled = 0;
    double mMangled = 0;
};

/// A copy of a reply in which some fields, at any depth, are missing or of another kind.
Value mangled(const Value& reply, int seed);

}  // namespace standin

#include "server/frame/mishaps.h"

#include <cstdint>
#include <vector>

#include "server/refusal.h"

namespace standin {
namespace {

double unit(std::mt19937& dice) {
    return std::uniform_real_distribution<>()(dice);
}

Value ofAnotherKind(const Value& value, std::mt19937& dice) {
    const Value strangers[] = {nullptr,
                               true,
                               0,
                               -1,
                               4e9,
                               0.5,
                               "",
                               "<b>&x",
                               Value::date(0),
                               Value::array(),
                               Value::array({nullptr, 7, "x"}),
                               Value::object(),
                               Value::object({{"x", 1}})};
    for (;;) {
        const Value& stranger = strangers[dice() % std::size(strangers)];
        if (stranger.kind() != value.kind()) return stranger;
    }
}

/// Walks down from `holder` by chance, and spoils the field at which it stops.
void spoilOneField(const Value& holder, double goesDeeper, std::mt19937& dice) {
    const std::vector<std::string> keys = holder.keys();
    if (keys.empty()) return;
    const std::string& key = keys[dice() % keys.size()];
    if (!holder[key].empty() && unit(dice) < goesDeeper) return spoilOneField(holder[key], goesDeeper, dice);
    dice() % 3 == 0 ? holder.erase(key) : holder.set(key, ofAnotherKind(holder[key], dice));
}

Mishap trouble(std::mt19937& dice) {
    constexpr double kPastTheClientsTimeoutMs = 65'000;
    const double chance = unit(dice);
    if (chance < 0.01) return {Mishap::Kind::delay, kPastTheClientsTimeoutMs};
    if (chance < 0.40) return {Mishap::Kind::delay, 100 + unit(dice) * 2000};
    if (chance < 0.65) return {Mishap::Kind::drop};
    if (chance < 0.94) return {Mishap::Kind::refuse, double(Code::kNotEnoughCoin)};
    // These end the session, so more of them would keep the player at the login screen.
    if (chance < 0.97) return {Mishap::Kind::refuse, double(Code::kConfigChanged)};
    return {Mishap::Kind::fault};
}

}  // namespace

Mishap RandomMishaps::next(const std::string& actionId) {
    if (!mSeen.insert(actionId).second) return {};
    std::vector<std::uint32_t> material{std::uint32_t(mSeed)};
    material.insert(material.end(), actionId.begin(), actionId.end());
    std::seed_seq seeds(material.begin(), material.end());
    std::mt19937 dice(seeds);
    const double chance = unit(dice);
    if (chance < mTroubled) return trouble(dice);
    if (chance < mTroubled + mMangled) return {Mishap::Kind::mangle, double(dice() % 1'000'000)};
    return {};
}

Value mangled(const Value& reply, int seed) {
    std::mt19937 dice(seed);
    const Value copy = reply.clone();
    const double chance = unit(dice);
    if (chance < 0.1) {
        spoilOneField(copy, 0.5, dice);
    } else if (chance < 0.2) {
        copy.set("data", dice() % 2 ? Value::object() : ofAnotherKind(copy["data"], dice));
    } else {
        for (int left = 1 << dice() % 6; left > 0; --left) spoilOneField(copy["data"], 0.75, dice);
    }
    return copy;
}

}  // namespace standin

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

constexpr double kPastTheClientsTimeoutMs = 65'000;

Mishap trouble(std::mt19937& dice) {
    const double chance = unit(dice);
    if (chance < 0.01) return {Mishap::Kind::delay, kPastTheClientsTimeoutMs};
    if (chance < 0.40) return {Mishap::Kind::delay, 100 + unit(dice) * 2000};
    if (chance < 0.65) return {Mishap::Kind::drop};
    // The refusals that the operations give for any request, the commonest most often.
    if (chance < 0.80) return {Mishap::Kind::refuse, double(Code::kNotEnoughCoin)};
    if (chance < 0.86) return {Mishap::Kind::refuse, double(Code::kNotEnoughGold)};
    if (chance < 0.90) return {Mishap::Kind::refuse, double(Code::kNotOpen)};
    if (chance < 0.94) return {Mishap::Kind::refuse, double(Code::kBadRequest)};
    // These end the session, so more of them would keep the player at the login screen.
    if (chance < 0.97) return {Mishap::Kind::refuse, double(Code::kConfigChanged)};
    if (chance < 0.98) return {Mishap::Kind::refuse, double(Code::kSessionExpired)};
    return {Mishap::Kind::fault};
}

/// What befalls a call sent again. The server has carried out the first sending of a call that the client sends
/// again, and answers it with that reply, so nothing is refused: only the way back fails once more, or the gateway.
Mishap troubleAgain(std::mt19937& dice) {
    const double chance = unit(dice);
    if (chance < 0.02) return {Mishap::Kind::delay, kPastTheClientsTimeoutMs};
    if (chance < 0.50) return {Mishap::Kind::delay, 100 + unit(dice) * 2000};
    if (chance < 0.95) return {Mishap::Kind::drop};
    return {Mishap::Kind::fault};
}

}  // namespace

Mishap RandomMishaps::next(const std::string& actionId) {
    const int sending = ++mSendings[actionId];
    if (sending > 1 + kMostFailedResends) return {};
    std::vector<std::uint32_t> material{std::uint32_t(mSeed)};
    material.insert(material.end(), actionId.begin(), actionId.end());
    if (sending > 1) material.push_back(std::uint32_t(sending));
    std::seed_seq seeds(material.begin(), material.end());
    std::mt19937 dice(seeds);
    const double chance = unit(dice);
    if (sending > 1) return chance < mTroubled ? troubleAgain(dice) : Mishap{};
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

// The coin gamble of new accounts: each gamble stakes the configured coin and pays back an amount drawn between the
// entry's bounds. Every result joins the zone's reports, which the ticker shows to everyone.

#include "rules/player_record.h"
#include "rules/top_up_events.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

// An entry of "return_coin": the stake, and the least and most that it pays back, in tens.
constexpr int kStake = 0, kLeast = 1, kMost = 2;
constexpr double kPayoutStep = 10;
constexpr int kReportsKept = 20;
constexpr double kGamblesADay = 40;

Value config(const Context& context) {
    return context.table("ploy_system_simple")["gamble"];
}

Value reportsOf(Context& context, const std::string& zone) {
    return context.shared("gamble_reports/" + zone).ensureArray("list");
}

/// Stakes the coming gamble's coin and pays back its draw; gives the payout.
double playOnce(Request& request, const Rules::GambleState& state) {
    Character& player = request.caller();
    const Value entry = config(request)["return_coin"][std::to_string(state.coming)];
    payCoin(request, player, static_cast<int>(entry[kStake].number()));
    const int least = static_cast<int>(entry[kLeast].number() / kPayoutStep);
    const int most = static_cast<int>(entry[kMost].number() / kPayoutStep);
    const double payout = request.dice().between(least, std::max(least, most)) * kPayoutStep;
    player.record.add(PlayerRecord::coin, payout);
    player.record[PlayerRecord::attrs].add(PlayerRecord::gamble_index, 1);

    const Value reports = reportsOf(request, player.zone);
    reports.push(Value::object({{"uid", player.uid},
                                {"name", player.record["name"]},
                                {"coin", payout},
                                {"stake", entry[kStake]},
                                {"time", request.now()}}));
    while (reports.size() > kReportsKept) reports.erase(0);
    return payout;
}

Value gamble(Request& request) {
    const Rules::GambleState state = Rules::gambleState(config(request), request.player(), request.nowMs());
    require(state.open, state.played >= state.count ? Code::kLimitReached : Code::kNotOpen);
    playOnce(request, state);
    return request.player()[PlayerRecord::coin];
}

Value reports(Request& request) {
    return reportsOf(request, request.caller().zone).clone();
}

/// Someone of the zone has a gamble of their own; old accounts have the new accounts' odds, once for each entry.
Value gambleAsOther(Request& request) {
    Rules::GambleState state = Rules::gambleState(config(request), request.player(), request.nowMs());
    require(state.played < state.count, Code::kLimitReached);
    if (request.player()[PlayerRecord::coin].number() < state.stake) {
        perform(request, "user.local_pay_test", Value::object({{"pid", request.table("pay_config").keys().front()}}));
    }
    return Value::object({{"coin", playOnce(request, state)}});
}

void checkGamble(WorldCheck& check) {
    const Value stakes = check.tables()["ploy_system_simple"]["gamble"]["return_coin"];
    for (int gamble = 1; gamble <= stakes.size(); ++gamble) {
        check.expectList("ploy_system_simple/gamble/return_coin/" + std::to_string(gamble), kMost + 1);
    }
}

const Feature kGamble = Feature("gamble")
                            .operation("user.gamble", gamble)
                            .operation("user.get_gamble_reports", reports)
                            .act("gamble", kGamblesADay, gambleAsOther)
                            .checkWorld(checkGamble);

}  // namespace
}  // namespace standin

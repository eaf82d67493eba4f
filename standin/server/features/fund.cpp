// The investment fund: money topped up in its deposit phase is the deposit, and in its return phase a daily return
// on it is paid once a UTC day.

#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/top_up_events.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/top_ups.h"

namespace standin {
namespace {

Value config(const Context& context) {
    return context.table("ploy_system_simple")["fund"];
}

// The result is the live entry in the character's record; claimDailyReturn writes last_time
// through it.
Value ownFund(const Character& character) {
    return character.record[PlayerRecord::attrs][PlayerRecord::fund];
}

Value claimDailyReturn(Request& request) {
    const Value fund = config(request);
    const Rules::FundStatus status = Rules::fundStatus(fund, request.player(), request.nowMs());
    require(status.status == Rules::FundStatus::returning, Code::kNotOpen);
    const Value own = ownFund(request.caller());
    // A player without a deposit counts as having 0 and is measured against the least deposit like
    // anyone else.
    const double money = own["money"].numberOr(0);
    require(money >= Rules::fundLeastDeposit(fund), Code::kNotOpen);
    require(status.isCan, Code::kAlreadyDone);
    request.player().add(PlayerRecord::coin, Rules::fundDailyReturn(fund, money));
    own.set("last_time", request.now());
    return request.player()[PlayerRecord::coin];
}

// Gives a new character its fund_add_time, which countFundDeposit makes part of the window's name.
void startFund(Context&, Character& character) {
    character.record[PlayerRecord::attrs].set(PlayerRecord::fund_add_time, character.record[PlayerRecord::add_time]);
}

}  // namespace

void countFundDeposit(Context& context, Character& character, double money) {
    const Value fund = config(context);
    const int phase = Rules::fundStatus(fund, character.record, context.nowMs()).status;
    // Top-ups still count once the status is deposited, so a deposit can grow until the phase
    // ends.
    if (phase != Rules::FundStatus::depositing && phase != Rules::FundStatus::deposited) return;
    const Value own = character.record[PlayerRecord::attrs].ensureObject(PlayerRecord::fund);
    // The name keeps totals apart: a start of 1000 and a key of 2 give "fund 1000 2", and a change
    // in either begins a new total.
    const std::string window = concat(
        "fund ", character.record[PlayerRecord::attrs][PlayerRecord::fund_add_time].number(), ' ', own["key"].text());
    context.noteTopUp(character, money, window);
    // The deposit is replaced by the window's whole total, not added to, so this top-up must be
    // noted first.
    own.set("money", context.toppedUp(character.uid, window));
}

namespace {

const Feature kFund = Feature("fund").operation("user.fund", claimDailyReturn).newCharacter(Step::other, startFund);

}  // namespace
}  // namespace standin

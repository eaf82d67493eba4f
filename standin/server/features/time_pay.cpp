// The time-limited top-up: money topped up within the window reaches a ladder of tiers, claimed one at a time in order.

#include "core/json.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/tasks.h"
#include "rules/top_up_events.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/top_ups.h"

namespace standin {
namespace {

// Counts the money topped up during a timed window and hands out the gifts of the tiers it
// reaches. countTimePay() adds a payment to the window's sum and copies that sum into the player's
// record; claimTimePayTier() checks the next tier against the record and raises the number of
// claimed tiers. Both do nothing for the player outside the window.
constexpr std::string_view kTimePay = "time_pay";

Value config(const Context& context) {
    return context.table("task")[kTimePay];
}

std::string windowOf(const Value& timePay) {
    // The begin time is part of the key, so a window with another begin time starts its own sum.
    return concat("time_pay ", timePay["begin_time"].number());
}

}  // namespace

Value claimTimePayTier(Request& request) {
    require(request.textParam("task_key") == kTimePay && request.textParam("type") == kTimePay);
    const Value timePay = config(request);
    require(Rules::isTimePayOpen(timePay, request.nowMs()), Code::kNotOpen);
    const Value record = request.player();
    // The number of tiers claimed is also the index of the next one: after two claims, index 2 is
    // the third tier. A repeated request still names the old number and is refused.
    const int claimed = record[PlayerRecord::task][kTimePay].integer();
    require(request.intParam("task_code") == claimed, Code::kAlreadyDone);
    const Value tier = timePay["content"][claimed];
    require(tier.exists(), Code::kLimitReached);
    const Value attrs = record[PlayerRecord::attrs];
    const Rules::TaskContext context{.tables = tablesOf(request), .player = record, .nowS = request.nowMs() / 1000};
    require(Rules::checkTask(context, kTimePay, tier["need"], timePay)->ok, Code::kNotOpen);

    // The reward is the tier's last pair, which the client echoes.
    const std::string type = tier["gift"].keys().back();
    const Value item = tier["gift"][type];
    const Value sent = request.params()["awardItem"];
    require(request.textParam("giftType") == type &&
            (item.isObject() ? Json::stringify(sent) == Json::stringify(item) : sent.looseEquals(item)));
    // Room is checked before the grant, for the two kinds of reward that take up places.
    if (type == "avatar") requireHeroRoom(request.caller());
    if (type == "equip") requirePieceRoom(request, request.caller());
    // The clone keeps the award apart from the task table, which all players share.
    grantAward(request, request.caller(), Value::object({{type, tier["gift"][type].clone()}}));
    record.ensureObject(PlayerRecord::task).set(kTimePay, claimed + 1);

    const Value data = request.fields({"task", "catena", "attrs", "records", "avatars", "my_equips", "medal", "mark",
                                       "coin", "energy", "gold", "score", "avatar_soul", "equip_soul", "exp", "lv"});
    data.set("culture_book", attrs[PlayerRecord::culture_book]);
    data.set("attr_energy_extra", attrs[PlayerRecord::energy_extra]);
    return data;
}

void countTimePay(Context& context, Character& character, double money) {
    const Value timePay = config(context);
    if (!Rules::isTimePayOpen(timePay, context.nowMs())) return;
    const std::string window = windowOf(timePay);
    // Noted first, so that the sum read below already includes this payment.
    context.noteTopUp(character, money, window);
    character.record[PlayerRecord::attrs].set(
        PlayerRecord::time_pay,
        Value::object({{"money", context.toppedUp(character.uid, window)}, {"time_key", timePay["begin_time"]}}));
}

namespace {

void checkTiers(WorldCheck& check) {
    const Value tiers = check.tables()["task"][kTimePay]["content"];
    for (int tier = 0; tier < tiers.size(); ++tier) {
        // claimTimePayTier() takes the last key of the gift, so every tier needs at least one.
        if (!tiers[tier]["gift"].isObject() || tiers[tier]["gift"].size() == 0)
            check.report(concat("task/time_pay/content/", tier), "has no gift");
    }
}

const Feature kTimePayFeature = Feature("time_pay").checkWorld(checkTiers);

}  // namespace
}  // namespace standin

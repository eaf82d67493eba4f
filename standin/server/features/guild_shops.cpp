// The guild's shops: the realm shop, whose stock is the guild's and restocks on whole intervals or by hand, and what
// each member has bought of it and of the guild shop.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/guild_common.h"
#include "server/features/guilds.h"
#include "server/features/population.h"

namespace standin {
namespace {

using namespace guild_common;
namespace Record = PlayerRecord;

// The realm shop's stock is the guild's; what each member has bought of it, and of the guild shop, is the member's.

double restockIntervalMs(const Context& context) {
    return settings(context)["guild_shop"]["sever_shop"]["refresh_interval"].number() * Clock::kHourMs;
}

/// Each slot shows one of its candidates, chosen anew at each restock.
void restock(Request& request, const Value& guild, double epoch) {
    const Value slots = Value::array();
    const Value candidates = settings(request)["guild_shop"]["sever_shop"]["gift_info"];
    const int stock = request.table("_guilds")["slot_stock"].integer();
    for (int slot = 0; candidates.has(keyOf(slot)); ++slot) {
        slots.push(
            Value::object({{"index", request.dice().below(candidates[keyOf(slot)].size())}, {"total_count", stock}}));
    }
    guild.set("stock", Value::object({{"epoch", epoch}, {"slots", slots}, {"bought", Value::object()}}));
}

/// Restocks fall on whole intervals counted from the epoch.
Value stockOf(Request& request, const Value& guild) {
    const double interval = restockIntervalMs(request);
    const double epoch = interval > 0 ? std::floor(request.nowMs() / interval) : 0;
    if (!guild["stock"] || guild["stock"]["epoch"].number() != epoch) restock(request, guild, epoch);
    return guild["stock"];
}

Value shopInfo(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    const Value stock = stockOf(request, guild);
    const Value limits = request.table("_guilds");
    const Value mine = stock["bought"][request.caller().uid];
    const Value realm = Value::array();
    for (int slot = 0; slot < stock["slots"].size(); ++slot) {
        const Value entry = stock["slots"][slot];
        const int left = limits["slot_per_member"].integer() - mine[keyOf(slot)].integerOr(0);
        realm.push(Value::object({{"index", entry["index"]},
                                  {"total_count", entry["total_count"]},
                                  {"user_count", left},
                                  {"can_buy", left > 0 && entry["total_count"].integer() > 0}}));
    }
    const Value state = guildStateOf(request.caller());
    const Value own = Value::array();
    for (const auto& [group, items] : settings(request)["guild_shop"]["guild_shop"]["gift_info"].members()) {
        for (const std::string& key : items.keys()) {
            own.push(Value::array({key, limits["guild_shop_per_day"].integer() - state["shop_day"][key].integerOr(0)}));
        }
    }
    return Value::object({{"res_code", kDone},
                          {"sever_shop_info", realm},
                          {"guild_shop_info", own},
                          {"guild_shop_refresh_count", state["refreshes"].integerOr(0)}});
}

/// A restock by hand costs more with each one that the member made today.
Value restockByHand(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    const Value price = settings(request)["guild_shop"]["sever_shop"]["hand_renovate"];
    const Value state = guildStateOf(request.caller());
    const double cost = std::trunc(price[0].number()) + std::trunc(price[1].number()) * state["refreshes"].integerOr(0);
    const Value attrs = request.player()[Record::attrs];
    if (attrs[Record::association_gold].numberOr(0) < cost) return answer(kNoRight);
    attrs.add(Record::association_gold, -cost);
    state.add("refreshes", 1);
    restock(request, guild, stockOf(request, guild)["epoch"].number());
    return Value::object({{"res_code", kDone}, {"association_gold", attrs[Record::association_gold]}});
}

void resetDailyCounters(Context&, Character& character) {
    const Value state = guildStateOf(character);
    state.set("refreshes", 0);
    state.set("shop_day", Value::object());
}

const Feature kGuildShops = Feature("guild_shops")
                                .operation("user.assocication_sever_shop_info", shopInfo)
                                .operation("user.assocication_sever_shop_refresh", restockByHand)
                                .newDay(resetDailyCounters);

}  // namespace
}  // namespace standin

// The group buy: during its window everyone buys one or ten lots for coin, each a reward from the pool on show; the
// purchases of the whole server reach the tiers, whose rebates give back part of what each buyer spent; the biggest
// spenders of every zone are ranked. Other people buy too.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/event_milestones.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/mail.h"
#include "server/features/place_rewards.h"
#include "server/features/top_ups.h"

namespace standin {
namespace {

constexpr std::string_view kGroupon = "groupon";
constexpr int kTen = 10;
constexpr double kTenShare = 0.9;
using Clock::kMinuteMs;
constexpr int kRanked = 50;
constexpr double kBuysADay = 40;
constexpr int kTiersReached = 74514, kRewardOfPlace = 74515;

Value eventOf(const Context& context) {
    return context.table("ploy_system_simple")[kGroupon];
}

double windowEndMs(const Value& event) {
    return event["start_time"].number() + event["duration"].number() * kMinuteMs;
}

/// The purchases of one event, kept apart from those of the next: {"total_num", "buyers": {uid: {"zone", "num",
/// "consume_coin"}}}.
Value ledgerOf(Context& context, const Value& event) {
    const Value ledger = context.shared(concat("groupon/", event["start_time"].number()));
    if (!ledger.has("total_num")) ledger.set("total_num", 0);
    ledger.ensureObject("buyers");
    return ledger;
}

/// The rebate of the highest tier that the server's purchases have reached.
double rebateShare(const Value& event, int total) {
    double share = 0;
    for (const auto& [key, gift] : event["count_range"].members()) {
        if (Rules::tierStart(key) <= total && gift.has("discount")) share = std::max(share, gift["discount"].number());
    }
    return share;
}

double rebateOf(const Value& event, int total, double spent) {
    return std::floor(spent * rebateShare(event, total));
}

Value statusOf(Request& request, const Value& event, const Value& ledger) {
    const int total = ledger["total_num"].integer();
    const Value mine = ledger["buyers"][request.caller().uid];
    const double spent = mine["consume_coin"].numberOr(0);
    return Value::object({{"total_num", total},
                          {"my_num", mine["num"].integerOr(0)},
                          {"consume_coin", spent},
                          {"recoin", rebateOf(event, total, spent)}});
}

/// The biggest spenders of every zone, biggest first.
std::vector<Person> rankedBuyers(Context& context, const Value& ledger) {
    std::vector<std::pair<double, std::string>> spenders;
    for (const auto& [uid, buyer] : ledger["buyers"].members())
        spenders.emplace_back(-buyer["consume_coin"].number(), uid);
    std::ranges::sort(spenders);
    if (std::ssize(spenders) > kRanked) spenders.resize(kRanked);
    std::vector<std::string> uids;
    for (const auto& [spent, uid] : spenders) uids.push_back(uid);
    return context.people(uids);
}

Value rankingOf(Request& request, const Value& event, const Value& ledger) {
    const int total = ledger["total_num"].integer();
    const Value rows = Value::array();
    for (const Person& person : rankedBuyers(request, ledger)) {
        const Value buyer = ledger["buyers"][person.uid];
        rows.push(Value::object({{"rank", rows.size() + 1},
                                 {"uid", person.uid},
                                 {"zone", person.zone},
                                 {"name", person.name},
                                 {"vip_lv", person.vipLv},
                                 {"consume_coin", buyer["consume_coin"]},
                                 {"num", buyer["num"]},
                                 {"recoin", rebateOf(event, total, buyer["consume_coin"].number())}}));
    }
    return rows;
}

Value info(Request& request) {
    const Value event = eventOf(request);
    require(event["start_time"].exists() && request.nowMs() < event["end_time"].number(), Code::kNotOpen);
    const Value ledger = ledgerOf(request, event);
    Value data = statusOf(request, event, ledger);
    data.set("rank_list", rankingOf(request, event, ledger));
    return data;
}

/// The rewards on show, each as one lot.
std::vector<Value> lotsOf(const Value& event) {
    std::vector<Value> lots;
    for (const Value& entry : event["item"].elements()) lots.push_back(entry[0]);
    return lots;
}

Value buy(Request& request) {
    const Value event = eventOf(request);
    const double startMs = event["start_time"].number();
    require(startMs <= request.nowMs() && request.nowMs() < windowEndMs(event), Code::kNotOpen);
    const Value& player = request.player();
    require(player[PlayerRecord::lv].integer() >= event["start_lv"].integer(), Code::kLevelTooLow);
    const int count = request.intParam("num", 1, kTen);
    require(count == 1 || count == kTen);
    const double price = count == 1 ? event["coin"].number() : event["coin"].number() * kTen * kTenShare;
    payCoin(request, request.caller(), static_cast<int>(price));

    const std::vector<Value> lots = lotsOf(event);
    require(!lots.empty(), Code::kNotOpen);
    const Value gifts = Value::array();
    const Value data = Value::object({{"new_avatar_soul", Value::object()}, {"new_equip_soul", Value::object()}});
    for (int i = 0; i < count; ++i) {
        const Value lot = lots[request.dice().below(static_cast<int>(lots.size()))];
        gifts.push(lot.clone());
        for (const auto& [key, value] : grantAward(request, request.caller(), lot).members()) {
            if (key == "new_avatar_soul" || key == "new_equip_soul") {
                for (const auto& [id, souls] : value.members()) data[key].set(id, souls);
            } else {
                data.set(key, value);
            }
        }
    }

    const Value ledger = ledgerOf(request, event);
    ledger.add("total_num", count);
    const Value buyer = ledger["buyers"].ensureObject(request.caller().uid);
    buyer.set("zone", request.caller().zone);
    buyer.add("num", count);
    buyer.add("consume_coin", price);
    // Someone who took part may still look at the tab after the window.
    const Value tookPart = player[PlayerRecord::attrs].ensureArray(PlayerRecord::groupon);
    if (!tookPart[0].exists()) tookPart.set(0, 0);
    tookPart.set(1, 1);

    for (const auto& [key, value] : statusOf(request, event, ledger).members()) data.set(key, value);
    data.set("buy_gift", gifts);
    for (const std::string_view field : {PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_exp})
        data.set(field, player[field]);
    data.set(PlayerRecord::groupon, player[PlayerRecord::attrs][PlayerRecord::groupon]);
    return data;
}

/// Someone buys a lot, topping up first while the coin falls short.
Value buyALot(Request& request) {
    const double price = eventOf(request)["coin"].number();
    topUpToCover(request, price);
    perform(request, "user.groupon_buy", Value::object({{"num", 1}}));
    return Value::object({{"num", 1}});
}

/// What a buyer is owed for the tiers that the server's purchases reached: the rebate on their spending, in coin, and
/// the award of every award tier.
Value tierRewardsOf(const Value& event, int total, double spent) {
    const Value reward = Value::object();
    for (const auto& [key, gift] : event["count_range"].members()) {
        if (Rules::tierStart(key) > total || gift.has("discount")) continue;
        for (const auto& [kind, award] : giftOfReward(gift).members()) {
            if (award.isObject()) {
                for (const auto& [id, count] : award.members()) reward.ensureObject(kind).add(id, count.integer());
            } else {
                reward.add(kind, award.number());
            }
        }
    }
    if (const double rebate = rebateOf(event, total, spent); rebate > 0) reward.add("coin", rebate);
    return reward;
}

/// When the buying window ends, every player who bought finds in the mail box what the tiers reached give back, and
/// the biggest spenders the rewards of their places; once for each event.
void handOutRewards(Context& context) {
    const Value event = eventOf(context);
    if (!event["start_time"].exists() || context.nowMs() < windowEndMs(event)) return;
    const Value ledger = ledgerOf(context, event);
    if (ledger["settled"].truthy()) return;
    ledger.set("settled", true);

    const int total = ledger["total_num"].integer();
    for (const auto& [uid, buyer] : ledger["buyers"].members()) {
        const Value reward = tierRewardsOf(event, total, buyer["consume_coin"].number());
        if (!reward.empty()) giveGift(context, uid, kTiersReached, Value::array({total}), reward);
    }
    int place = 0;
    for (const Person& person : rankedBuyers(context, ledger)) {
        ++place;
        mailRewardOfPlace(context, person.uid, event["rank_range"], place, kRewardOfPlace);
    }
}

/// The activity hub's call once the window has ended: whether the player took part, which keeps the tab for him.
Value closeGroupBuy(Request& request) {
    const Value groupon = request.player()[PlayerRecord::attrs][PlayerRecord::groupon];
    return groupon.isArray() ? groupon[1] : Value(0);
}

const Feature kGroupBuy = Feature("group_buy")
                              .operation("user.groupon_info", info)
                              .operation("user.groupon_buy", buy)
                              .operation("user.groupon_close", closeGroupBuy)
                              .act("buy_in_group_buy", kBuysADay, buyALot)
                              .settle(handOutRewards);

}  // namespace
}  // namespace standin

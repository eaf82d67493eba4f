// The welfare lottery: dust of four colours bought for gold or coin until a while before the draw, each purchase a
// ticket on a number of its colour's row; at the draw time one winning number is drawn for all, and each colour with a
// ticket on it gives its prize once, until the event ends.

#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

constexpr int kSaleClosed = 74521;
constexpr int kNotDrawnYet = 74522;
constexpr int kNoTicket = 74523;
constexpr int kFreeTaken = 74524;

constexpr std::string_view kWelfare = "welfare";
constexpr int kColours = 4;
constexpr int kTen = 10;
using Clock::kMinuteMs;
constexpr int kNotDrawn = -1;

struct Window {
    double startMs, endMs, drawMs, saleCloseMs;
};

Value eventOf(const Request& request) {
    return request.table("ploy_system_simple")[kWelfare];
}

/// In whole seconds, as the tab counts.
Window windowOf(const Value& event) {
    const double start = std::floor(event["start_time"].number() * 0.001);
    const double draw = start + std::floor(event["duration"].number() * 60);
    return {start * 1000, std::floor(event["end_time"].number() * 0.001) * 1000, draw * 1000,
            (draw - event["buy_offset"].integer() * 60) * 1000};
}

Value zeros(int count) {
    const Value list = Value::array();
    while (list.size() < count) list.push(0);
    return list;
}

/// The caller's tickets and claims of this event: {"start", "info", "coin_times", "had_reward", "had_play"}.
Value stateOf(Request& request, const Value& event) {
    const Value hidden = request.caller().hidden;
    const Value state = hidden[kWelfare];
    if (state.isObject() && state["start"].number() == event["start_time"].number()) return state;
    const Value fresh = Value::object({{"start", event["start_time"].number()},
                                       {"info", Value::array()},
                                       {"coin_times", 0},
                                       {"had_reward", zeros(kColours)},
                                       {"had_play", 0}});
    for (int colour = 0; colour < kColours; ++colour) fresh["info"].push(zeros(event["number_pool"].integer()));
    hidden.set(kWelfare, fresh);
    // The free purchases of an earlier event count no more; the record says so at the next purchase.
    fresh.set("times_stale", true);
    return fresh;
}

/// The winning number, drawn for everyone by the first who asks after the draw time; -1 before.
int winningNumber(Request& request, const Value& event) {
    if (request.nowMs() < windowOf(event).drawMs) return kNotDrawn;
    const Value drawn = request.shared(concat("welfare/", event["start_time"].number()));
    if (!drawn.has("number")) drawn.set("number", request.dice().below(event["number_pool"].integer()));
    return drawn["number"].integer();
}

/// The free purchases taken in this event, by colour, as the record keeps them.
Value timesOf(Request& request, const Value& state) {
    const Value times = request.player()[PlayerRecord::records][PlayerRecord::welfare_times];
    return times.size() == kColours && !state["times_stale"] ? times.clone() : zeros(kColours);
}

/// The same, made the record's own before a purchase changes it.
Value ownTimes(Request& request, const Value& state) {
    const Value records = request.player()[PlayerRecord::records];
    records.set(PlayerRecord::welfare_times, timesOf(request, state));
    state.erase("times_stale");
    return records[PlayerRecord::welfare_times];
}

void requireRunning(Request& request, const Value& event) {
    require(event["start_time"].exists(), Code::kNotOpen);
    const Window window = windowOf(event);
    require(window.startMs <= request.nowMs() && request.nowMs() <= window.endMs, Code::kNotOpen);
}

Value rewardInfo(Request& request) {
    const Value event = eventOf(request);
    requireRunning(request, event);
    const Value state = stateOf(request, event);
    const int number = winningNumber(request, event);
    const Value data = Value::object({{"number", number},
                                      {"info", state["info"]},
                                      {"welfare_times", timesOf(request, state)},
                                      {"had_reward", state["had_reward"]},
                                      {"coin_times", state["coin_times"]},
                                      {"had_play", state["had_play"]}});
    // The draw is played once for each player; after that its result shows at once.
    if (number != kNotDrawn) state.set("had_play", 1);
    return data.clone();
}

Value buyDust(Request& request) {
    const Value event = eventOf(request);
    requireRunning(request, event);
    require(request.nowMs() < windowOf(event).saleCloseMs, kSaleClosed);
    const int colour = request.intParam("color", 0, kColours - 1);
    const int flag = request.intParam("flag", -1, 1);
    const Value state = stateOf(request, event);
    const Value times = ownTimes(request, state);
    const Value& player = request.player();

    const Value price = event["dust_price"][colour][flag == 1 ? 1 : 0];
    const std::string dust = price.keys().at(0);
    if (flag == -1) {
        require(event["free_times"][colour].integer() == 1 && times[colour].integer() == 0, kFreeTaken);
        times.set(colour, times[colour].integer() + 1);
    } else {
        const std::string currency = price[dust].keys().at(0);
        const int cost = price[dust][currency].integer();
        if (currency == "gold") {
            spend(player, PlayerRecord::gold, cost, Code::kNotEnoughGold);
        } else {
            payCoin(request, request.caller(), cost);
            state.add("coin_times", 1);
        }
    }
    const Value held = player[PlayerRecord::attrs].ensureArray(PlayerRecord::dust);
    while (held.size() < kColours) held.push(0);
    held.set(colour, held[colour].number() + std::stod(dust));

    const Value row = state["info"][colour];
    const auto ticket = [&] {
        const int number = request.dice().below(row.size());
        row.set(number, row[number].integer() + 1);
        return Value::object({{"pos_y", colour}, {"pos_x", number}, {"num", row[number]}});
    };
    Value tickets;
    if (flag == 1) {
        tickets = Value::array();
        for (int i = 0; i < kTen; ++i) tickets.push(ticket());
    } else {
        tickets = ticket();
    }
    return Value::object({{"flag", flag},
                          {"welfare_info", tickets},
                          {"welfare_times", times.clone()},
                          {"coin_times", state["coin_times"]},
                          {"coin", player[PlayerRecord::coin]},
                          {"gold", player[PlayerRecord::gold]},
                          {"dust", held.clone()},
                          {"vip_exp", player[PlayerRecord::vip_exp]},
                          {"vip_lv", player[PlayerRecord::vip_lv]}});
}

Value takePrize(Request& request) {
    const Value event = eventOf(request);
    requireRunning(request, event);
    const int number = winningNumber(request, event);
    require(number != kNotDrawn, kNotDrawnYet);
    const int colour = request.intParam("color", 0, kColours - 1);
    const Value state = stateOf(request, event);
    require(state["info"][colour][number].integer() > 0, kNoTicket);
    require(state["had_reward"][colour].integer() == 0, Code::kAlreadyDone);
    const Value prize = event["reward"][colour];
    if (prize.has("avatar")) requireHeroRoom(request.caller());
    if (prize.has("equip")) requirePieceRoom(request, request.caller());
    grantAward(request, request.caller(), prize);
    state["had_reward"].set(colour, 1);

    Value data = request.fields({PlayerRecord::coin, PlayerRecord::gold, PlayerRecord::medal, PlayerRecord::score,
                                 PlayerRecord::mark, PlayerRecord::avatars, PlayerRecord::my_equips,
                                 PlayerRecord::avatar_soul, PlayerRecord::equip_soul});
    data.set(PlayerRecord::culture_book, request.player()[PlayerRecord::attrs][PlayerRecord::culture_book].orElse(0));
    data.set("reward", prize.clone());
    data.set("had_reward", state["had_reward"].clone());
    return data;
}

const Feature kWelfareFeature = Feature("welfare")
                                    .operation("user.welfare_reward_info", rewardInfo)
                                    .operation("user.welfare_buy_dust", buyDust)
                                    .operation("user.welfare_get_reward", takePrize);

}  // namespace
}  // namespace standin

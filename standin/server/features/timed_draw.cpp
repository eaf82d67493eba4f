// The timed hero draw and the VIP lottery, which share one draw: heroes and hero souls from a weighted pool, for coin
// or, on the timed page, free once a cool-down. Inside the window each draw earns points: the timed page's score,
// which buys heroes, or else the VIP lottery's points of the window.

#include "server/features/timed_draw.h"
#include "core/clock.h"
#include "core/strings.h"
#include "rules/lottery.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

// An entry of the pool: "avatar" or "avatar_soul", the template, the count of souls, and the weight.
constexpr int kKind = 0, kTemplate = 1, kCount = 2, kWeight = 3;
constexpr int kTen = 10;
constexpr std::string_view kLastFreeDraw = "timed_free_draw";

Value config(const Context& context) {
    return context.table("ploy_system_simple")["extract_avatar"];
}

bool isWindowOpen(const Context& context) {
    const Value event = config(context);
    return event["start_time"].number() < context.nowMs() && context.nowMs() < event["end_time"].number();
}

Value lastFreeDraw(Request& request) {
    return request.caller().hidden[kLastFreeDraw];
}

Value cooldown(Request& request) {
    const Value last = lastFreeDraw(request);
    return Value::object({{"time", last.exists() ? last : Value(nullptr)}});
}

/// Draws one entry of the pool into the caller's record, and notes it in the reply's lists.
void drawOne(Request& request, const Value& drawn) {
    const Value pool = request.table("_timed_draw_pool");
    std::vector<double> weights;
    for (const Value& entry : pool.elements()) weights.push_back(entry[kWeight].number());
    const Value entry = pool[request.dice().weighted(weights)];
    Character& player = request.caller();
    const std::string id = entry[kTemplate].text();
    if (entry[kKind].text() == "avatar") {
        const std::string key = addHero(player, id);
        drawn.ensureArray("avatar").push(Value::object({{key, player.record[PlayerRecord::avatars][key].clone()}}));
    } else {
        player.record.ensureObject(PlayerRecord::avatar_soul).add(id, entry[kCount].number());
        drawn.ensureArray("avatar_soul").push(Value::object({{id, entry[kCount]}}));
    }
}

/// The points of the VIP lottery belong to one window; those of another count nothing.
double addLotteryPoints(Request& request, double points) {
    const Value attrs = request.player()[PlayerRecord::attrs];
    const Value record = attrs.ensureObject(PlayerRecord::lottery_activity);
    const Value start = config(request)["start_time"];
    if (record["start_time"].number() != start.number()) record.set("score", 0);
    record.set("start_time", start);
    record.add("score", points);
    return record["score"].number();
}

Value draw(Request& request) {
    const int flag = request.intParam("flag", 0, 1);
    const bool free = request.params()["free"].truthy();
    const bool activity = request.params()["activity"].truthy();
    const Value event = config(request);
    Character& player = request.caller();
    requireHeroRoom(player);
    if (free) {
        require(activity && flag == 0);
        const Value last = lastFreeDraw(request);
        require(!last.exists() || request.nowMs() >= last.number() + event["cdTime"].number() * Clock::kMinuteMs,
                Code::kNotOpen);
        player.hidden.set(kLastFreeDraw, request.now());
    } else {
        payCoin(request, player, static_cast<int>((flag == 0 ? event["coin_one"] : event["coin_ten"]).number()));
    }

    const Value drawn = Value::object();
    for (int count = flag == 0 ? 1 : kTen; count > 0; --count) drawOne(request, drawn);

    const Value attrs = player.record[PlayerRecord::attrs];
    const double points = isWindowOpen(request) && request.params()["hit"].truthy()
                              ? (flag == 0 ? event["score_one"] : event["score_ten"]).number()
                              : 0;
    double score = 0;
    if (activity) {
        attrs.add(PlayerRecord::activity_score, points);
        score = attrs[PlayerRecord::activity_score].number();
    } else {
        score = addLotteryPoints(request, points);
    }
    const Value data = request.fields({"coin", "vip_lv", "vip_exp"});
    data.set("score", score);
    data.set("avatars", drawn);
    return data;
}

/// A hero of the exchange list for its price in score; the client names both, as its row shows them.
Value exchange(Request& request) {
    const std::string aid = request.textParam("aid");
    const int price = request.intParam("score");
    bool offered = false;
    for (const Value& pair : Rules::scoreHeroOffers(config(request)).elements()) {
        const std::string id = pair.keys().empty() ? "" : pair.keys().back();
        offered = offered || (id == aid && pair[id].number() == price);
    }
    require(offered);
    Character& player = request.caller();
    requireHeroRoom(player);
    const Value attrs = player.record[PlayerRecord::attrs];
    spend(attrs, PlayerRecord::activity_score, price, Code::kNotEnoughMaterial);
    const std::string key = addHero(player, aid);
    return Value::object({{"avatar", Value::object({{key, player.record[PlayerRecord::avatars][key].clone()}})},
                          {"score", attrs[PlayerRecord::activity_score]}});
}

void checkPool(WorldCheck& check) {
    const Value pool = check.tables()["_timed_draw_pool"];
    for (int entry = 0; entry < pool.size(); ++entry) {
        const std::string path = concat("_timed_draw_pool/", entry);
        check.expectList(path, kWeight + 1);
        check.expectRow(path, "avatar", pool[entry][kTemplate]);
    }
    const Value event = check.tables()["ploy_system_simple"]["extract_avatar"];
    const Value prices = check.tables()["system_simple"]["vip_avatar"];
    if (prices[0].number() != event["coin_one"].number() || prices[1].number() != event["coin_ten"].number())
        check.report("system_simple/vip_avatar", "differs from the lottery's coin_one and coin_ten");
}

const Feature kTimedDraw = Feature("timed_draw")
                               .operation("user.get_activity_cd", cooldown)
                               .checkWorld(checkPool)
                               .forgetting(std::string(kLastFreeDraw),
                                           [](Character& player, const Value&) { player.hidden.erase(kLastFreeDraw); });

}  // namespace

Value drawTimedHeroes(Request& request) {
    return draw(request);
}

Value exchangeTimedScore(Request& request) {
    return exchange(request);
}

}  // namespace standin

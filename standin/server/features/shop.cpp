// The shop: hero draws for friendship points and for gems (the free ones that come back after a wait, paid singles
// and tens, and the hero that every round of single gem draws guarantees), and heroes and equipment for medals.

#include <algorithm>

#include "rules/draws.h"
#include "rules/lottery.h"
#include "rules/medal_exchange.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "rules/shop_offers.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/tasks.h"
#include "server/features/timed_draw.h"

namespace standin {
namespace {

constexpr int kNotEnoughPoints = 72901;
constexpr int kNotFreeYet = 72902;
constexpr int kNotEnoughMedals = 72903;
constexpr int kVipTooLow = 72904;
constexpr int kPackHad = 72905;
constexpr int kScoreAtCap = 72906;
constexpr int kTooFewLotteryPoints = 72907;

constexpr int kFriendship = 0;
constexpr int kGems = 1;
constexpr int kTen = 10;

/// A random hero of the stars that the pool's weights give.
std::string drawHero(Request& request, const Value& pool, int leastStars = 0) {
    std::vector<double> weights;
    for (const Value& tier : pool.elements()) {
        weights.push_back(tier["stars"].integer() >= leastStars ? tier["weight"].number() : 0);
    }
    const int stars = pool[request.dice().weighted(weights)]["stars"].integer();
    return request.dice().pick(request.table("_draws")["heroes"][std::to_string(stars)]).text();
}

void takeFreeDraw(Request& request, int kind) {
    const Value& player = request.player();
    require(Rules::isFreeDrawDue(tablesOf(request), player, kind, nowSeconds(request)), kNotFreeYet);
    const Value attrs = player[PlayerRecord::attrs];
    attrs.set(kind == kFriendship ? PlayerRecord::wager_free_score : PlayerRecord::wager_free_coin, request.now());
    if (kind == kFriendship) player[PlayerRecord::records].add(PlayerRecord::free_wager_count, 1);
}

Value wager(Request& request) {
    const std::string type = request.textParam("wager_type");
    require(type == "score" || type == "coin");
    const int kind = type == "coin" ? kGems : kFriendship;
    const bool free = request.intParam("free", 0, 1) == 1;
    const int times = request.intParam("times", 1, kTen);
    require(times == 1 || (times == kTen && !free));
    const Value& player = request.player();
    // The draw pop-ups say how many heroes they believe the player has, so that they never draw into a bag they think
    // full; the draw again of the results screen says nothing.
    if (request.params().has("avatar_len")) {
        require(request.intParam("avatar_len") == player[PlayerRecord::avatars].size());
    }
    requireHeroRoom(request.caller());

    const Rules::Tables tables = tablesOf(request);
    const Rules::DrawCost cost = Rules::drawCost(tables, kind == kGems, times, free);
    if (free) takeFreeDraw(request, kind);
    if (kind == kGems) {
        payCoin(request, request.caller(), static_cast<int>(cost.price));
        player.add(PlayerRecord::medal, cost.medals);
        Tasks::drewForCoin(request.caller(), times);
    } else {
        require(player[PlayerRecord::score].number() >= cost.price, kNotEnoughPoints);
        player.add(PlayerRecord::score, -cost.price);
        Tasks::drewForScore(request.caller(), times);
    }

    const Value draws = request.table("_draws");
    const Value pool = draws[type];
    bool guaranteed = false;
    if (kind == kGems && times == 1) {
        const Value attrs = player[PlayerRecord::attrs];
        attrs.add(PlayerRecord::wager_coin_1_count, 1);
        guaranteed = Rules::drawsToGuarantee(tables, attrs[PlayerRecord::wager_coin_1_count].integer()) ==
                     tables.draws().drawsBetweenGuarantees() + 1;
    }
    // In the order drawn, which the reveal shows.
    const Value drawn = Value::object();
    for (int i = 0; i < times; ++i) {
        const bool lastOfTen = times == kTen && i == times - 1;
        const int least = guaranteed  ? draws["guarantee_stars"].integer()
                          : lastOfTen ? draws["ten_least_stars"][type].integer()
                                      : 0;
        const std::string key = addHero(request.caller(), drawHero(request, pool, least));
        drawn.set(key, player[PlayerRecord::avatars][key]);
    }
    Value data = request.fields({PlayerRecord::attrs, PlayerRecord::records, PlayerRecord::score});
    data.set("new_avatars", drawn);
    return data;
}

/// The client names the medals it believes the player has and the price it showed; both must be the server's.
Value exchangeMedals(Request& request) {
    const std::string kind = request.textParam("exch_type");
    require(kind == "avatar" || kind == "equip");
    const std::string id = request.textParam("exch_id");
    const auto offers = Rules::medalOffers(tablesOf(request), kind, nowSeconds(request));
    const auto offer = std::ranges::find(offers, id, &Rules::MedalOffer::id);
    require(offer != offers.end(), Code::kNotOpen);
    const Value& player = request.player();
    require(request.intParam("need_medal") == offer->price);
    require(request.intParam("medal") == player[PlayerRecord::medal].number());
    require(player[PlayerRecord::medal].number() >= offer->price, kNotEnoughMedals);
    if (kind == "equip") {
        require(player[PlayerRecord::vip_lv].integer() >= offer->vipLevel, kVipTooLow);
        requirePieceRoom(request, request.caller());
        addPiece(request.caller(), id);
    } else {
        requireHeroRoom(request.caller());
        addHero(request.caller(), id);
    }
    player.add(PlayerRecord::medal, -offer->price);
    return request.fields({PlayerRecord::medal, kind == "equip" ? PlayerRecord::my_equips : PlayerRecord::avatars});
}

/// A VIP level's gift, taken once the level is reached, or its coin pack, bought once. The client names the level as
/// a text, and the pack's kind.
Value buyVipPack(Request& request) {
    const int level = std::stoi(request.textParam("vip_lv"));
    const auto kind = static_cast<Rules::VipPackKind>(request.intParam("type", 0, 1));
    const Rules::Tables tables = tablesOf(request);
    const Value pack = Rules::vipPack(tables, level, kind);
    require(pack.exists() && level >= 1);
    const Value& player = request.player();
    require(player[PlayerRecord::vip_lv].integer() >= level, kVipTooLow);
    require(!Rules::hasHadVipPack(player, level, kind), kPackHad);
    const Value contents = pack["data"];
    if (contents.has("avatar")) requireHeroRoom(request.caller());
    if (contents.has("equip")) requirePieceRoom(request, request.caller());
    constexpr int kScoreCap = 2;
    if (contents["score"].number() != 0) {
        require(player[PlayerRecord::score].number() < tables.simple("score_config")[kScoreCap].number(), kScoreAtCap);
    }
    constexpr int kCoinPrice = 1;
    if (kind == Rules::VipPackKind::coin) payCoin(request, request.caller(), pack["pay"][kCoinPrice].integer());
    grantAward(request, request.caller(), contents);
    player[PlayerRecord::attrs].ensureArray(Rules::vipPackBoughtList(kind)).push(level);

    const Value attrs = player[PlayerRecord::attrs];
    Value data =
        request.fields({PlayerRecord::avatars, PlayerRecord::my_equips, PlayerRecord::gold, PlayerRecord::score,
                        PlayerRecord::medal, PlayerRecord::mark, PlayerRecord::coin, PlayerRecord::vip_exp,
                        PlayerRecord::vip_lv, PlayerRecord::avatar_soul, PlayerRecord::equip_soul, PlayerRecord::exp});
    data.set("attr_energy_extra", attrs[PlayerRecord::energy_extra]);
    data.set(PlayerRecord::vip_gift_buy, attrs[PlayerRecord::vip_gift_buy].orElse(Value::array()));
    data.set(PlayerRecord::vip_gift_buy2, attrs[PlayerRecord::vip_gift_buy2].orElse(Value::array()));
    for (const std::string_view field : {PlayerRecord::dust, PlayerRecord::dn_stone, PlayerRecord::box_key}) {
        if (attrs[field].number() != 0) data.set(field, attrs[field]);
    }
    return data;
}

/// The lottery's record of the caller, with its points cleared when they belong to another window or the window is
/// closed, as the client reads it, and dated to the window that is configured.
Value lotteryRecord(Request& request, const Value& lottery) {
    const Value attrs = request.player()[PlayerRecord::attrs];
    const Value held = attrs.ensureObject(PlayerRecord::lottery_activity);
    held.set("score", Rules::lotteryPoints(lottery, held, request.nowMs()));
    held.set("start_time", lottery["start_time"]);
    return held;
}

/// One draw or ten of the VIP lottery, for gems (the timed page's draws go to its own half). Points are earned when the
/// client saw the window open, and the server's clock agrees.
Value drawLottery(Request& request) {
    if (request.params()["activity"].truthy()) return drawTimedHeroes(request);
    const bool ten = request.intParam("flag", 0, 1) == 1;
    const bool hit = request.params()["hit"].truthy();
    const Value lottery = request.table("ploy_system_simple")["extract_avatar"];
    requireHeroRoom(request.caller());
    payCoin(request, request.caller(), lottery[ten ? "coin_ten" : "coin_one"].integer());
    const Value& player = request.player();

    const Value pool = request.table("_lottery");
    const Value heroes = Value::array();
    const Value souls = Value::array();
    for (int i = 0; i < (ten ? kTen : 1); ++i) {
        const std::string id = drawHero(request, pool["stars"]);
        if (request.dice().chance(pool["soul_chance"].number())) {
            const int count = request.dice().between(pool["souls"][0].integer(), pool["souls"][1].integer());
            player[PlayerRecord::avatar_soul].add(id, count);
            souls.push(Value::object({{id, count}}));
        } else {
            const std::string key = addHero(request.caller(), id);
            heroes.push(Value::object({{key, player[PlayerRecord::avatars][key]}}));
        }
    }
    const Value record = lotteryRecord(request, lottery);
    if (hit && Rules::isLotteryOpen(lottery, request.nowMs())) {
        record.add("score", lottery[ten ? "score_ten" : "score_one"].number());
    }
    Value data = request.fields({PlayerRecord::vip_lv, PlayerRecord::vip_exp, PlayerRecord::coin});
    data.set("score", record["score"]);
    data.set("avatars", Value::object({{"avatar", heroes}, {"avatar_soul", souls}}));
    return data;
}

/// A reward of the lottery's exchange list for points, while the window is open. Heroes and fragments are named in
/// the fields the exchange shows them by; anything else comes as the record's new totals.
Value exchangeLotteryPoints(Request& request) {
    if (request.params().has("aid")) return exchangeTimedScore(request);
    const Value lottery = request.table("ploy_system_simple")["extract_avatar"];
    require(Rules::isLotteryOpen(lottery, request.nowMs()), Code::kNotOpen);
    const Value entry = lottery["exchange"][request.intParam("index", 0, lottery["exchange"].size() - 1)];
    const Value reward = entry[0];
    if (reward.has("avatar")) requireHeroRoom(request.caller());
    if (reward.has("equip")) requirePieceRoom(request, request.caller());
    const Value record = lotteryRecord(request, lottery);
    require(record["score"].number() >= entry[1].number(), kTooFewLotteryPoints);
    record.add("score", -entry[1].number());

    Value data = grantAward(request, request.caller(), reward);
    const Value heroes = data["new_avatars"].orElse(Value::object());
    data.erase(std::string("new_avatars"));
    data.erase(std::string("new_avatar_soul"));
    data.set("avatar", heroes);
    data.set("avatar_soul", reward["avatar_soul"].orElse(Value::object()));
    data.set("score", record["score"]);
    return data;
}

void resetFreeDraws(Context&, Character& character) {
    character.record[PlayerRecord::records].set(PlayerRecord::free_wager_count, 0);
}

const Feature kShop = Feature("shop")
                          .operation("user.wager_avatar", wager)
                          .operation("user.medal_exchange", exchangeMedals)
                          .operation("user.vip_gift_buy", buyVipPack)
                          .operation("user.get_lottery_activity", drawLottery)
                          .operation("user.exchange_activity_avatar", exchangeLotteryPoints)
                          .newDay(resetFreeDraws);

}  // namespace
}  // namespace standin

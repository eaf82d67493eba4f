// The activity hub: the daily, VIP and top-up gifts, the new-server races, the level race and the transformation of
// heroes, and the tasks that a new character starts with. The task list's operations and the counters that tasks go
// by are in tasks.cpp.

#include "server/features/activities.h"

#include <algorithm>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/activity_schedule.h"
#include "rules/heroes/hero.h"
#include "rules/player_record.h"
#include "rules/schedules.h"
#include "rules/tasks.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/owned_heroes.h"

namespace standin {
namespace {

using namespace PlayerRecord;

constexpr int kRankingLength = 20;
// Positions in the table's "morph" entry: the percent and the level index its "params", while the
// stars index its "attr".
constexpr int kMorphPercent = 0;
constexpr int kMorphLevel = 1;
constexpr int kMorphStars = 2;
constexpr char kKindOneHeroes[] = "A_1";

/// Souls of a random kind stand for "avatar_soul" and "equip_soul" gifts of a count.
Value givenGift(Request& request, const Value& gift) {
    const Value given = Value::object();
    for (const auto& [kind, item] : gift.members()) {
        const Value pool = request.table("_everyday_souls")[kind];
        // An item that is already an object names its own souls and passes unchanged, while a bare
        // count goes whole to one picked id: "avatar_soul": 5 becomes "avatar_soul": {id: 5}.
        if (pool.size() > 0 && !item.isObject()) {
            given.set(kind, Value::object({{request.dice().pick(pool).text(), item}}));
        } else {
            given.set(kind, item);
        }
    }
    return given;
}

// Checks a claim and gives its row without recording it; the caller pushes the index afterwards.
// `type` has to be the prefix followed by the same number as `gnum`. With an empty table the upper
// bound stays 0 instead of falling to -1, and `index < count` then refuses row 0.
int claimedIndex(Request& request, std::string_view prefix, int count, const Value& claimed) {
    const int index = request.intParam("gnum", 0, std::max(0, count - 1));
    require(request.textParam("type") == concat(prefix, index) && index < count);
    require(claimed.indexOf(index) < 0, Code::kAlreadyDone);
    return index;
}

Value everydayGift(Request& request) {
    const Value gifts = request.table("everyday_gift");
    const Value claimed = request.player()[records].ensureArray(everyday_gift);
    const int index = claimedIndex(request, Rules::kEverydayRow, gifts.size(), claimed);
    const Value gift = gifts[index];
    for (const auto& [kind, item] : gift.members()) {
        // The level needed is set for each kind of item, in another table than the gift's, and one
        // kind above the player's level refuses the whole gift before the row is marked as
        // claimed.
        const Value from = tablesOf(request).simple("everyday_gifts")["start_lv"][kind];
        require(request.player()[lv].integer() >= from.integer(), Code::kLevelTooLow);
    }
    claimed.push(index);
    // grantGift is an argument, so it runs before claimReply's body, which therefore reads the
    // fields with the award and the new claim in them.
    return claimReply(request, grantGift(request, gift));
}

Value vipGift(Request& request) {
    const Value player = request.player();
    const int level = player[vip_lv].integer();
    require(level > 0, Code::kLevelTooLow);
    const Value gifts = tablesOf(request).vipRow(level)["gift"];
    // The list holds row numbers without the VIP level. After gift 0 is taken at level 1, gift 0
    // of level 2 is refused with kAlreadyDone until renewDailyGifts empties the list.
    const Value claimed = player[records].ensureArray(vip_gift);
    const int index = claimedIndex(request, Rules::kVipRow, gifts.size(), claimed);
    claimed.push(index);
    return claimReply(request, grantGift(request, gifts[index]));
}

Value payGift(Request& request) {
    const Value player = request.player();
    const double need = Rules::payGiftNeed(tablesOf(request), player);
    require(need > 0 && player[attrs][pay_gift].number() >= need, Code::kNotOpen);
    requireHeroRoom(request.caller());
    // Taking off the need, rather than clearing the amount, keeps the surplus: with `pay_gift` at
    // 250 and a need of 100, 150 stays for later claims. The room check comes first, so that its
    // refusal precedes the charge.
    player[attrs].add(pay_gift, -need);
    player[attrs].add(pay_gift_count, 1);
    return claimReply(request, grantGift(request, tablesOf(request).simple("pay_gift")[1]));
}

/// The value that a race ranks by, for the people of the caller's zone; races that nobody keeps have no entries.
Value raceRanking(Request& request, std::string_view race) {
    const Value entries = Value::array();
    const auto add = [&entries](const Person& person, double value) {
        entries.push(Value::array({person.uid, person.name, person.vipLv, value}));
    };
    const std::string& zone = request.caller().zone;
    if (race == "lv") {
        for (const Person& person : request.people(zone, Ranking::level, kRankingLength)) add(person, person.lv);
    } else if (race == "power") {
        for (const Person& person : request.people(zone, Ranking::power, kRankingLength)) add(person, person.power);
    } else if (race == "pvp") {
        // Arena places are looked up among the 100 strongest people, so a holder outside them is
        // not listed. Those at 0 or below have no place, and the ascending sort puts rank 1 first.
        std::vector<Person> ranked = request.people(zone, Ranking::power, kRankingLength * 5);
        std::erase_if(ranked, [](const Person& person) { return person.arenaRank <= 0; });
        std::ranges::sort(ranked, {}, &Person::arenaRank);
        if (ranked.size() > kRankingLength) ranked.resize(kRankingLength);
        for (const Person& person : ranked) add(person, person.arenaRank);
    }
    return entries;
}

Value newZoneRanks(Request& request) {
    const Value ranks = Value::object();
    for (const Value& race : request.table("ploy_system_simple")["rank"]["gift"]["rank_sort"].elements()) {
        const Value entries = raceRanking(request, race.text());
        if (entries.size() > 0) ranks.set(race.text(), entries);
    }
    return ranks;
}

Value levelRace(Request& request) {
    const Value ploy = request.table("ploy_system_simple");
    const Value player = request.player();
    // The end is worked out from the character's own `add_time`, so the race can close at
    // different moments for two characters of one zone.
    require(request.nowMs() < Rules::levelRaceEndMs(ploy, player[add_time].number()), Code::kNotOpen);
    // `lv` names the row being claimed, not the player's level: a player at 35 can still claim a
    // row that needs 30. The same number goes into `rank_lv`, so that list holds needed levels,
    // not row positions.
    const int level = request.intParam("lv", 1);
    const auto rows = ploy["rank_lv"]["content"].elements();
    const auto row = std::ranges::find_if(rows, [level](const Value& row) { return row["need"].integer() == level; });
    require(row != rows.end());
    require(player[lv].integer() >= level, Code::kLevelTooLow);
    const Value claimed = player[attrs].ensureArray(rank_lv);
    require(claimed.indexOf(level) < 0, Code::kAlreadyDone);
    claimed.push(level);
    grantGift(request, (*row)["gift"]);
    return request.fields({coin, attrs, gold, score, medal, mark, avatars, my_equips, avatar_soul, equip_soul});
}

Value morphHero(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    const Value player = request.player();
    // Zero or more seconds left means an open chance; maybeOfferMorph uses the same test to avoid
    // opening a second one.
    require(Rules::morphSecondsLeft(tables, player, nowSeconds(request)) >= 0, Code::kNotOpen);
    const std::string key = request.textParam("aid");
    const Hero hero = ownedHero(request, key);
    const Value attr = tables.table("ploy_system_simple")["morph"]["attr"];
    require(contains(key, kKindOneHeroes) && hero.getStar() >= attr[kMorphStars].integer());
    require(hero.mData["morph"].integer() == 0, Code::kAlreadyDone);
    const int cap = hero.getLvMax();
    require(hero.lv >= cap, Code::kLevelTooLow);
    // The hero steps one level past the cap it had to reach: at a cap of 60 it goes to 61, with no
    // experience. The morph mark then makes a second attempt fail the check above.
    hero.mData.set("lv", cap + 1);
    hero.mData.set("exp", 0);
    hero.mData.set("morph", 1);
    // One chance transforms one hero.
    player[attrs].set(morph, Value::object());
    return Value::object({{"attr_morph", player[attrs][morph]}, {std::string(avatars), player[avatars]}});
}

/// Every task starts at its first tier.
void startTasks(Context& context, Character& character) {
    const Value tasks = character.record.ensureObject(task);
    for (const auto& [type, entry] : context.table("task").members()) {
        if (type != "time_pay_loop" && !tasks.has(type)) tasks.set(type, 0);
    }
}

/// The daily and VIP gifts come again each day.
void renewDailyGifts(Context&, Character& character) {
    // Claims carry no date, so emptying these lists is what opens the gifts again. It runs before
    // the day's first operation, hence before a claim can read yesterday's rows.
    character.record[records].set(everyday_gift, Value::array());
    character.record[records].set(vip_gift, Value::array());
}

const Feature kActivities = Feature("activities")
                                .operation("user.everyday_gift", everydayGift)
                                .operation("user.vip_gift", vipGift)
                                .operation("user.get_pay_gift", payGift)
                                .operation("user.get_newzone_ranks", newZoneRanks)
                                .operation("user.rank_lv", levelRace)
                                .operation("user.morph", morphHero)
                                .newCharacter(Step::other, startTasks)
                                .newDay(renewDailyGifts);

}  // namespace

Value claimReply(Request& request, const Value& gift) {
    Value reply = request.fields({attrs, records, avatars, my_equips, avatar_soul, equip_soul, medal, mark, coin,
                                  energy, gold, score, task, catena, vip_lv, vip_exp});
    reply.set(culture_book, request.player()[attrs][culture_book]);
    reply.set("gift", gift);
    return reply;
}

Value grantGift(Request& request, const Value& gift) {
    // The random ids are picked once, and the same object is awarded and returned, so the reply
    // names the souls that the player got.
    const Value given = givenGift(request, gift);
    grantAward(request, request.caller(), given);
    return given;
}

void maybeOfferMorph(Request& request, const Value& reply) {
    const Rules::Tables tables = tablesOf(request);
    const Value params = tables.table("ploy_system_simple")["morph"]["params"];
    const Value player = request.player();
    if (!params.exists() || Rules::morphSecondsLeft(tables, player, nowSeconds(request)) >= 0) return;
    if (player[lv].integer() < params[kMorphLevel].integer()) return;
    // The roll comes last, so dice are thrown only when a chance could open. With a percent of 30,
    // rolls 0 to 29 open it and 30 to 99 do not.
    if (request.dice().below(100) >= params[kMorphPercent].integer()) return;
    player[attrs].set(morph, Value::object({{"chance", request.now()}}));
    reply.set("attr_morph", player[attrs][morph]);
}

}  // namespace standin

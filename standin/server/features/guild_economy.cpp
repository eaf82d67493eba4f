// The guild economy: worshipping the guild at its altar and worshipping a member of a higher level, the worship gold
// that others' worships leave for a member, trades of gold and coin for contribution, the guild's research of skills
// and each member's learning, raising and replacing of them, and buying in the realm and guild shops. The guild boss
// of the daily window is in guild_boss.cpp.
//
// Answers that the guild's pop-ups explain themselves travel as `res_code`: 1 done, -1 the caller is in no guild, -2
// refused for a reason of the operation's own. Anything else that a fair client never sends is refused outright.
//
// Learned skills act in the guild's fights only, and only here: "gs_1001" adds its value in percent to the damage that
// a member deals the guild boss, "gs_1004" as much again, and "gs_1003" shortens the boss's cool-down by its value in
// percent. In the war's duels "gs_1002" adds its value in percent to a member's health and "gs_1005" to both defences.

#include "server/features/guild_economy.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/sim/fighter.h"
#include "core/clock.h"
#include "core/strings.h"
#include "rules/energy.h"
#include "rules/guild_economy.h"
#include "rules/guild_times.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guild_common.h"
#include "server/features/guilds.h"
#include "server/features/mail.h"
#include "server/features/place_rewards.h"

namespace standin {

// Moves gold, coin, contribution and guild gold between a player and their guild. Each operation
// first asks for the caller's guild, then checks its limits, takes the price, changes the state
// and replies with the new balances. Balances and learned skills live in the player's record, the
// worships, trades and purchases in `guildDealingsOf`, and the level, the opened skills and the
// stock in the guild itself. A skill must be opened for the guild by `research` before
// `raiseSkill` or `replaceSkill` can give it to a member, and `guildSkillShare` then turns its
// level into the bonus used in fights.
Value ownEconomy(const Context& context) {
    return context.table("_guild_economy");
}

// Looks up the learned level and turns its percent value into a share: a value of 5 gives 0.05. An
// unlearned skill or a level without a value gives 0, so callers can write 1 plus or 1 minus the
// share without a test.
double guildSkillShare(const Context& context, const Character& character, std::string_view skill) {
    const int level = character.record[PlayerRecord::attrs][PlayerRecord::guild_graduate_skill][skill].integerOr(0);
    if (level <= 0) return 0;
    const Value entry = context.table(
        "association_simple")["guild_graduate"]["guild_graduate_skill"][skill]["level"][std::to_string(level)];
    return entry["value"].numberOr(0) / 100;
}

namespace {

namespace Record = PlayerRecord;

// Raises the fighter in place before the duel, rounding down so that the figures stay whole.
void skillsInWarDuels(Context& context, const Value&, const Character& member, Fighter& fighter) {
    const double health = 1 + guildSkillShare(context, member, "gs_1002");
    const double defence = 1 + guildSkillShare(context, member, "gs_1005");
    fighter.hpMax = static_cast<int>(std::floor(fighter.hpMax * health));
    // The current health must be set after the maximum, or the fighter would start short of the
    // raised health: 1010 with 5 percent becomes 1060, and the fighter starts with 1060.
    fighter.setHp(fighter.hpMax);
    fighter.dePh = static_cast<int>(std::floor(fighter.dePh * defence));
    fighter.deMa = static_cast<int>(std::floor(fighter.deMa * defence));
}

// Setting this constant at program start has the side effect of hanging the function on the hook
// that the war's fights use. Nothing reads the constant itself, hence the attribute; removing it
// as unused would take the skills out of the duels.
[[maybe_unused]] const bool kSkillsInWarDuels = (guildSkillsInFights = &skillsInWarDuels, true);

using guild_common::answer;
using guild_common::kDone;
using guild_common::kNoRight;
using guild_common::kNotInGuild;
using guild_common::settings;

// The tier of `worshipGuild` that is paid in gold; its tiers 1 and 2 cost coin. `worshipMember`
// numbers them differently: 0 is free, 1 costs gold and 2 costs coin.
constexpr int kGold = 0;

/// Gold or coin, as the tier asks; refuses when there is too little.
void pay(Request& request, bool inGold, double price) {
    if (inGold) return spend(request.player(), Record::gold, price, Code::kNotEnoughGold);
    payCoin(request, request.caller(), static_cast<int>(price));
}

// Worship

Value worshipOf(Character& character) {
    // Holds the day's count under "guild" and the uids worshipped under "members". `resetTheDay`
    // swaps the whole object for an empty one, so this creates it again where needed.
    return guildDealingsOf(character).ensureObject("worship");
}

// A tier lists the price, the liveness for the guild and the guild gold for the member. A tier of
// 1000, 10 and 50 takes 1000, adds 10 to "total_alive" and puts 50 into the member's attributes.
Value worshipGuild(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const int type = request.intParam("type", 0, 2);
    const Value tier = settings(request)["guild_worship"][type];
    const Value worship = worshipOf(request.caller());
    // The day's limit is tested before the payment, so a worship too many costs nothing.
    if (worship["guild"].integerOr(0) >= settings(request)["guild_worship_times"].integer()) return answer(kNoRight);
    pay(request, type == kGold, tier[0].number());
    worship.add("guild", 1);
    const Value attrs = request.player()[Record::attrs];
    attrs.set(Record::association_gold, attrs[Record::association_gold].numberOr(0) + tier[2].number());
    guild.set("total_alive", guild["total_alive"].numberOr(0) + tier[1].number());
    // The level is worked out from the total just raised, so a worship that reaches the next step
    // lifts the guild in the same reply.
    guild.set("level", Rules::guildLevelFor(settings(request)["guild_level"], guild["total_alive"].number(),
                                            guild["level"].integer()));
    const Value user = request.fields({Record::coin, Record::gold, Record::vip_exp, Record::vip_lv});
    user.set(Record::association_gold, attrs[Record::association_gold]);
    user.set("guild_worship_count", worship["guild"]);
    return Value::object(
        {{"res_code", kDone},
         {"user", user},
         {"association", Value::object({{"level", guild["level"]}, {"total_alive", guild["total_alive"]}})}});
}

/// A worship leaves the worshipped member gold by its tier, to collect at the altar.
Value worshipMember(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const int type = request.intParam("type", 0, 2);
    const std::string target = request.params()["target_uid"].text();
    const Value worship = worshipOf(request.caller());
    const Value worshipped = worship.ensureArray("members");
    // The character is looked up only among the guild's own members; anyone else becomes null. The
    // test for null must stay first in the condition below, as its last part reads the member's
    // record.
    Character* member = guild["members"].has(target) ? request.character(target) : nullptr;
    if (!member || worshipped.indexOf(Value(target)) >= 0 ||
        worshipped.size() >= settings(request)["member_worship_times"].integer() ||
        member->record[Record::lv].integer() <= request.player()[Record::lv].integer()) {
        return answer(kNoRight);
    }
    const Rules::Tables tables = tablesOf(request);
    const Value player = request.player();
    const int vip = player[Record::vip_lv].integerOr(0);
    const double threshold =
        Rules::worshipEnergyThreshold(tables.simple("energy_config"), request.table("vip")[vip], vip);
    // Someone whose energy has reached the threshold is refused before paying, since the worship's
    // gain for the caller is energy.
    require(Rules::campaignEnergy(tables, player, nowSeconds(request)).energy < threshold, Code::kLimitReached);
    const Value tier = settings(request)["member_worship"][type];
    if (type > 0) pay(request, type == 1, tier[0].number());
    addEnergy(request, request.caller(), Energy::campaign, tier[1].integer());
    // Noting the uid both blocks a second worship of the same member that day and uses up one of
    // the day's worships, as the limit is the size of this list.
    worshipped.push(target);
    // The gold waits outside the "worship" object, so the new day does not wipe what has not been
    // collected.
    guildDealingsOf(*member).add("worship_gold", ownEconomy(request)["worship_gold"][type].number());
    const Value user = request.fields({Record::energy, Record::coin, Record::gold, Record::vip_exp, Record::vip_lv});
    user.set(Record::energy_extra, player[Record::attrs][Record::energy_extra].numberOr(0));
    return Value::object({{"res_code", kDone}, {"user_dict", user}});
}

Value worshipGoldInfo(Request& request) {
    if (!callersGuild(request)) return answer(kNotInGuild);
    return Value::object({{"res_code", kDone},
                          {"member_worship_count", worshipOf(request.caller())["members"].size()},
                          {"association_worship_gold", guildDealingsOf(request.caller())["worship_gold"].numberOr(0)}});
}

// Pays out the whole pile and sets it to 0. A second call adds 0 and still answers done.
Value collectWorshipGold(Request& request) {
    if (!callersGuild(request)) return answer(kNotInGuild);
    const Value dealings = guildDealingsOf(request.caller());
    request.player().add(Record::gold, dealings["worship_gold"].numberOr(0));
    dealings.set("worship_gold", 0);
    return Value::object({{"res_code", kDone}, {"user", request.fields({Record::gold})}});
}

// Trades

Value trade(Request& request) {
    if (!callersGuild(request)) return answer(kNotInGuild);
    const Value entry =
        settings(request)["guild_contribute_info"]["exchange_cost_info"][request.textParam("exchange_id")];
    require(entry.exists(), Code::kBadRequest);
    // Type 1 is the senior trade, paid in coin and counted under "expert"; the other is paid in
    // gold and counted under "normal". The two counts have separate limits by VIP level.
    const bool senior = entry["type"].integer() == 1;
    const Value trades = guildDealingsOf(request.caller()).ensureObject("trades");
    const char* kind = senior ? "expert" : "normal";
    const int limit = Rules::tradeLimit(settings(request)["guild_contribute_info"]["exchange_count_info"],
                                        request.player()[Record::vip_lv].integerOr(0), senior);
    // The count is of trades already made: with a limit of 3, the counts 0, 1 and 2 pass and 3 is
    // refused.
    require(trades[kind].integerOr(0) < limit, Code::kLimitReached);
    pay(request, !senior, entry["cost"].number());
    trades.add(kind, 1);
    const Value attrs = request.player()[Record::attrs];
    attrs.set(Record::guild_contribute, attrs[Record::guild_contribute].numberOr(0) + entry["contribute"].number());
    const Value reply = request.fields({Record::coin, Record::gold, Record::vip_exp, Record::vip_lv});
    reply.set("res_code", kDone);
    reply.set(Record::guild_contribute, attrs[Record::guild_contribute]);
    return reply;
}

// Skills

Value skillsTable(const Context& context) {
    return settings(context)["guild_graduate"];
}

// A guild that has not researched anything has no list yet; the empty one stands in for it and the
// answer is no.
bool isOpen(const Value& guild, std::string_view skill) {
    return guild["skills"].orElse(Value::array()).indexOf(Value(std::string(skill))) >= 0;
}

Value research(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const std::string skill = request.textParam("skill_id");
    require(skillsTable(request)["guild_graduate_skill"].has(skill), Code::kBadRequest);
    // Ranks count downwards from the leader at 0, so this lets the leader and the vice leaders
    // through.
    require(guildRankOf(guild, request.caller().uid) <= 1, Code::kNotOpen);
    const Value open = guild.ensureArray("skills");
    // The list is indexed by the guild's level, and a level without an entry allows none. Research
    // itself takes no payment; the guild's level is what limits it.
    const int most = skillsTable(request)["guild_use_skill_count"][guild["level"].integer()].integerOr(0);
    require(!isOpen(guild, skill), Code::kAlreadyDone);
    require(open.size() < most, Code::kLimitReached);
    open.push(skill);
    // The reply gets a copy, so it does not share the guild's own list.
    return Value::object({{"res_code", kDone}, {"guild_graduate_skill_list", open.clone()}});
}

// The map from skill id to level, made empty on first use. `guildSkillShare` reads the same map,
// so a change here counts in the next fight.
Value learned(Request& request) {
    return request.player()[Record::attrs].ensureObject(Record::guild_graduate_skill);
}

Value skillUserData(Request& request) {
    const Value data = request.fields({Record::coin, Record::gold, Record::vip_exp, Record::vip_lv});
    data.set(Record::guild_graduate_skill, learned(request).clone());
    data.set(Record::guild_contribute, request.player()[Record::attrs][Record::guild_contribute].numberOr(0));
    return data;
}

// Limits how many different skills a member holds, not their levels. A VIP level without an entry
// allows none.
int learnedLimit(Request& request) {
    return skillsTable(request)["vip_use_skill_count"][request.player()[Record::vip_lv].integerOr(0)].integerOr(0);
}

/// Learning comes free at level 1; every further level costs contribution and waits for the guild's level.
Value raiseSkill(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const std::string skill = request.textParam("skill_id");
    const Value record = skillsTable(request)["guild_graduate_skill"][skill];
    // The skill must be open in the caller's present guild for raising too, not just for the first
    // learning.
    require(record.exists() && isOpen(guild, skill), Code::kNotOpen);
    const Value skills = learned(request);
    if (!skills.has(skill)) {
        require(skills.size() < learnedLimit(request), Code::kLimitReached);
        skills.set(skill, 1);
    } else {
        const int level = skills[skill].integer();
        // A skill cannot pass the guild's level: in a guild of level 5 it may go from 4 to 5, but
        // not from 5 to 6.
        require(level < Rules::kGuildSkillTopLevel && level < guild["level"].integer(), Code::kLimitReached);
        // The price stands with the level to be reached: going from 3 to 4 costs the "up_demand"
        // of level 4.
        const double price = record["level"][std::to_string(level + 1)]["up_demand"].number();
        spend(request.player()[Record::attrs], Record::guild_contribute, price, Code::kNotEnoughMaterial);
        skills.set(skill, level + 1);
    }
    return Value::object({{"res_code", kDone}, {"user_data", skillUserData(request)}});
}

/// Type 1 keeps the level given up for the coin price of that level; type 0 starts the new skill at level 1.
Value replaceSkill(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const std::string given = request.textParam("skill_id_1");
    const std::string taken = request.textParam("skill_id_2");
    const int type = request.intParam("type", 0, 1);
    const Value skills = learned(request);
    // One skill must be held and the other not, which also refuses swapping a skill for itself.
    // The number of skills stays the same, so the limit of `learnedLimit` needs no test here.
    require(skills.has(given) && !skills.has(taken), Code::kNotOwned);
    require(skillsTable(request)["guild_graduate_skill"].has(taken) && isOpen(guild, taken), Code::kNotOpen);
    // The level is read before the old skill is erased, as it sets both the price and the new
    // level. From level 6, type 1 pays entry 6 of the cost list and keeps 6, while type 0 pays
    // nothing and starts at 1.
    const int level = skills[given].integer();
    if (type == 1) payCoin(request, request.caller(), skillsTable(request)["change_skill_cost"][level].integer());
    skills.erase(given);
    skills.set(taken, type == 1 ? level : 1);
    return Value::object({{"res_code", kDone}, {"user_data", skillUserData(request)}});
}

// The shops

double balanceOf(Request& request, std::string_view currency) {
    // Any currency name other than "gold" and "coin" is taken as guild gold, and `payPrice` makes
    // the same split; a new currency would have to be added to both.
    if (currency == "gold") return request.player()[Record::gold].number();
    if (currency == "coin") return request.player()[Record::coin].number();
    return request.player()[Record::attrs][Record::association_gold].numberOr(0);
}

/// Pays the price of {currency: amount}; guild money is kept in the player's attributes.
void payPrice(Request& request, const Value& price) {
    for (const auto& [currency, amount] : price.members()) {
        // A balance equal to the price is enough. Testing here gives a shortage the same answer in
        // all currencies, coin included.
        require(balanceOf(request, currency) >= amount.number(), Code::kNotEnoughMaterial);
        if (currency == "gold") {
            request.player().add(Record::gold, -amount.number());
        } else if (currency == "coin") {
            payCoin(request, request.caller(), amount.integer());
        } else {
            const Value attrs = request.player()[Record::attrs];
            attrs.set(Record::association_gold, attrs[Record::association_gold].numberOr(0) - amount.number());
        }
    }
}

/// The goods, and the balances that paid for them: the client takes both from the reply alone.
Value bought(Request& request, const Value& goods, const Value& price) {
    // Must run after `payPrice`: the balances are read as they stand after the payment and the
    // award, so goods that hold gold themselves are counted too.
    const Value changes = grantAward(request, request.caller(), goods);
    for (const auto& [currency, amount] : price.members()) {
        if (currency == "gold") changes.set(Record::gold, request.player()[Record::gold]);
        // A price in coin also sends the VIP level and experience along with the coin.
        if (currency != "coin") continue;
        for (const std::string_view field : {Record::coin, Record::vip_lv, Record::vip_exp})
            changes.set(field, request.player()[field]);
    }
    const Value attrs = request.player()[Record::attrs];
    return Value::object(
        {{"res_code", kDone}, {"association_gold", attrs[Record::association_gold].numberOr(0)}, {"data", changes}});
}

Value buyInGuildShop(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const std::string key = request.textParam("index");
    const int shopLevel =
        settings(request)["guild_level"][concat("level_", guild["level"].integer())]["guild_shop_level"].integer();
    Value item;
    for (const auto& [group, items] : settings(request)["guild_shop"]["guild_shop"]["gift_info"].members()) {
        // Goods lie in groups whose names carry a shop level. At shop level 3 the groups numbered
        // up to 3 are searched, and a key found in a higher group stays unknown and is refused
        // below.
        if (items.has(key) && textToNumber(field(group, "_", 1)) <= shopLevel) item = items[key];
    }
    require(item.exists(), Code::kNotOpen);
    const Value day = guildDealingsOf(request.caller()).ensureObject("shop_day");
    require(day[key].integerOr(0) < request.table("_guilds")["guild_shop_per_day"].integer(), Code::kLimitReached);
    // An item is a pair: the goods first, the price second. The purchase is counted after the
    // payment, and by key, so each item has its own count for the day.
    payPrice(request, item[1]);
    day.set(key, day[key].integerOr(0) + 1);
    return bought(request, item[0], item[1]);
}

/// A slot that has been restocked since the player looked answers -2: the offer is gone.
Value buyInRealmShop(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const int slot = request.intParam("index_1");
    const int index = request.intParam("index_2");
    // The shop's own look restocks when an interval has passed.
    const Value info = perform(request, "user.assocication_sever_shop_info");
    const Value entry = info["sever_shop_info"][slot];
    if (!entry || entry["index"].integer() != index || !entry["can_buy"].truthy()) return answer(kNoRight);
    // The offer holds the goods, the price and the lowest guild level that may buy; without a
    // third entry any level will do.
    const Value triple = settings(request)["guild_shop"]["sever_shop"]["gift_info"][std::to_string(slot)][index][0];
    require(triple.isArray(), Code::kBadRequest);
    require(guild["level"].integer() >= triple[2].integerOr(0), Code::kLevelTooLow);
    payPrice(request, triple[1]);
    const Value stock = guild["stock"];
    // Two counts change together: the slot's stock, which the guild's members share, and the
    // caller's own purchases from that slot.
    stock["slots"][slot].add("total_count", -1);
    const Value mine = stock["bought"].ensureObject(request.caller().uid);
    mine.set(std::to_string(slot), mine[std::to_string(slot)].integerOr(0) + 1);
    return bought(request, triple[0], triple[1]);
}

// Puts empty objects in place of the day's worships and trades, so both limits start again. Gold
// left by worships stays until it is collected.
void resetTheDay(Context&, Character& character) {
    const Value dealings = guildDealingsOf(character);
    dealings.set("worship", Value::object());
    dealings.set("trades", Value::object());
}

// Acts of simulated people

/// Someone worships a member of their guild above them, a real player first.
Value worshipSomeone(Request& request) {
    const Value guild = callersGuild(request);
    require(guild.exists(), Code::kNotOpen);
    const int level = request.player()[Record::lv].integer();
    std::vector<std::pair<bool, std::string>> candidates;
    for (const auto& [uid, entry] : guild["members"].members()) {
        const auto person = request.person(uid);
        if (person && person->lv > level) candidates.emplace_back(person->simulated, uid);
    }
    // The pairs sort by their first part, and false comes before true, so real players stand
    // before simulated ones; within each group the uid decides.
    std::ranges::sort(candidates);
    for (const auto& [simulated, uid] : candidates) {
        const Value reply = perform(request, "user.member_worship", Value::object({{"target_uid", uid}, {"type", 0}}));
        // An answer such as -2, for a member already worshipped today, moves on to the next
        // candidate; the first worship that succeeds ends the act. When none does, the act is
        // refused.
        if (reply["res_code"].integer() == kDone) return Value::object({{"uid", uid}});
    }
    refuse(Code::kLimitReached);
}

// Checks the tables for what the operations index without asking. The worship lists need 3 entries
// for types 0 to 2, and the lists indexed by a level need one more than the top level because
// index 0 counts too.
void checkEconomy(WorldCheck& check) {
    check.expectList("association_simple/guild_worship", 3);
    check.expectList("association_simple/member_worship", 3);
    check.expectList("association_simple/guild_graduate/change_skill_cost", Rules::kGuildSkillTopLevel + 1);
    check.expectList("association_simple/guild_graduate/guild_use_skill_count", Rules::kGuildTopLevel + 1);
    const Value costs = check.tables()["association_simple"]["guild_contribute_info"]["exchange_cost_info"];
    if (!costs["1"] || costs["1"]["type"].integer() != 0 || !costs["5"] || costs["5"]["type"].integer() != 1) {
        check.report("association_simple/guild_contribute_info/exchange_cost_info",
                     "needs the usual trade 1 and the senior trade 5, which the trades start on");
    }
    for (const auto& [id, skill] :
         check.tables()["association_simple"]["guild_graduate"]["guild_graduate_skill"].members()) {
        for (int level = 1; level <= Rules::kGuildSkillTopLevel; ++level) {
            // A missing value would go unnoticed in play, because `guildSkillShare` gives 0 for it
            // and the skill would simply do nothing.
            if (!skill["level"][std::to_string(level)]["value"].exists()) {
                check.report(concat("association_simple/guild_graduate/guild_graduate_skill/", id, "/level/", level),
                             "is missing");
            }
        }
    }
}

/// A few worships a day for each person.
constexpr double kWorshipsADay = 300;

// Two names differ by their ending alone: "user.get_association_worship_gold_info" shows the
// waiting gold, and the one without "_info" pays it out.
const Feature kGuildEconomy = Feature("guild_economy")
                                  .operation("user.guild_worship", worshipGuild)
                                  .operation("user.member_worship", worshipMember)
                                  .operation("user.get_association_worship_gold_info", worshipGoldInfo)
                                  .operation("user.get_association_worship_gold", collectWorshipGold)
                                  .operation("user.guild_contribute_exchange", trade)
                                  .operation("user.guild_graduate_skill_append", research)
                                  .operation("user.guild_graduate_skill_up", raiseSkill)
                                  .operation("user.guild_graduate_skill_change", replaceSkill)
                                  .operation("user.assocication_guild_shop_buy", buyInGuildShop)
                                  .operation("user.assocication_sever_shop_buy", buyInRealmShop)
                                  .newDay(resetTheDay)
                                  .act("worship_a_member", kWorshipsADay, worshipSomeone)
                                  .checkWorld(checkEconomy);

}  // namespace

// Picks skills in the order of the table until the guild's level allows no more, by the same list
// that limits `research`: where 2 are allowed, the first two. It returns a new list and changes no
// guild.
Value researchOpenedAt(const Context& context, int guildLevel) {
    const Value table = skillsTable(context);
    const int most = table["guild_use_skill_count"][guildLevel].integerOr(0);
    const Value opened = Value::array();
    for (const std::string& skill : table["guild_graduate_skill"].keys()) {
        if (opened.size() < most) opened.push(skill);
    }
    return opened;
}

}  // namespace standin

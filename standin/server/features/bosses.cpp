// The zone boss, which comes in the daily windows of "zone_boss" and which every player of a zone wears down.
//
// A zone's boss lives in the shared object "zone_boss/ZONE": the boss itself, each attacker's record against it, and
// the reports of what happened. The boss of a window appears when the first call after the window's start looks for
// it, and escapes when the first call after the window's end finds it still alive. A boss that falls mails the first
// ten of its ranking the rewards of their places; one that escapes leaves nobody a reward.

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/place_rewards.h"
#include "server/features/population.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

constexpr int kBossIsOver = 73301;
constexpr int kNotReady = 73302;
constexpr int kNoReviveYet = 73303;
constexpr int kWrongAttackCount = 73304;
/// The gift mail that brings the reward of a place.
constexpr int kRewardGift = 73310;

using Clock::kDayMs;
using Clock::kMinuteMs;
constexpr int kReportsShown = 20;
constexpr int kReportsKept = 200;
constexpr int kRanksShown = 50;
/// The places that a fallen boss rewards, as the ranking's own row tells its player.
constexpr int kRewardedPlaces = 10;

Value config(const Context& context) {
    return context.table("system_simple")["zone_boss"];
}

Value settings(const Context& context) {
    return context.table("_zone_boss");
}

Value stateOf(Context& context, std::string_view zone) {
    return context.shared(concat("zone_boss/", zone));
}

/// The starts of today's windows, in milliseconds, in the table's order.
std::vector<double> startsToday(const Context& context) {
    const double day = std::floor(context.nowMs() / kDayMs) * kDayMs;
    std::vector<double> starts;
    for (const Value& time : config(context)["open_times"].elements())
        starts.push_back(day + (time[0].number() * 60 + time[1].number()) * kMinuteMs);
    return starts;
}

double windowLength(const Context& context) {
    return config(context)["max_alive_time"].number() * kMinuteMs;
}

/// Those who attacked, most damage first.
std::vector<std::pair<std::string, Value>> attackersOf(const Value& state) {
    std::vector<std::pair<std::string, Value>> attackers;
    for (const auto& [uid, log] : state["attacks"].members()) {
        // Those who only looked have a record too, but no place.
        if (log["attack_num"].integer() > 0) attackers.emplace_back(uid, log);
    }
    std::ranges::stable_sort(attackers, std::greater(),
                             [](const auto& attacker) { return attacker.second["attack_hp"].number(); });
    return attackers;
}

/// The first ten attackers find the reward of their places in the mail box, as gifts to claim.
void mailRewards(Context& context, const Value& state) {
    const Value rewards = settings(context)["rank_rewards"];
    int place = 0;
    for (const auto& [uid, log] : attackersOf(state)) {
        if (++place > kRewardedPlaces) break;
        mailRewardOfPlace(context, uid, rewards, place, kRewardGift);
    }
}

void endFight(Context& context, const Value& state, double endMs, bool killed) {
    const Value boss = state["boss"];
    boss.set("is_end", true);
    boss.set("end_time", Value::date(endMs));
    if (killed) mailRewards(context, state);
}

/// Lets a boss whose window has passed escape, and brings the boss of the latest window that has begun; that of a
/// window that nobody looked at while it lasted has escaped already. A zone's first boss is that of the first window
/// that still lasted when anyone first looked.
Value currentState(Context& context, std::string_view zone) {
    const Value state = stateOf(context, zone);
    const double now = context.nowMs();
    if (!state.has("since")) state.set("since", Value::date(now));
    const double length = windowLength(context);
    if (const Value boss = state["boss"]; boss && !boss["is_end"].truthy()) {
        const double end = boss["add_time"].number() + length;
        if (now >= end) endFight(context, state, end, false);
    }
    std::vector<double> starts = startsToday(context);
    if (starts.empty()) return state;
    std::optional<double> latest;
    for (const double start : starts) {
        if (start <= now) latest = std::max(latest.value_or(start), start);
    }
    if (!latest) latest = *std::ranges::max_element(starts) - kDayMs;
    const Value boss = state["boss"];
    if (boss && boss["add_time"].number() >= *latest) return state;
    if (*latest + length < state["since"].number()) return state;

    const double hp = settings(context)["max_hp"].number();
    const bool gone = now >= *latest + length;
    state.set("boss", Value::object({{"is_end", gone},
                                     {"add_time", Value::date(*latest)},
                                     {"end_time", gone ? Value::date(*latest + length) : Value(nullptr)},
                                     {"current_hp", hp},
                                     {"max_hp", hp},
                                     {"killed_by", Value(nullptr)},
                                     {"kill_log", Value(nullptr)}}));
    state.set("attacks", Value::object());
    state.set("reports", Value::array());
    return state;
}

Value attackLogOf(const Value& state, const std::string& uid) {
    const Value attacks = state.ensureObject("attacks");
    if (!attacks.has(uid)) {
        const Value boss = state["boss"];
        attacks.set(uid, Value::object({{"attack_num", 0},
                                        {"attack_hp", 0},
                                        {"enhance", 0},
                                        {"next_attack_time", boss ? boss["add_time"] : Value::date(0)},
                                        {"gifts", Value(nullptr)}}));
    }
    return attacks[uid];
}

Value rankList(Context& context, const Value& state) {
    std::vector<std::string> uids;
    std::vector<double> damage;
    for (const auto& [uid, log] : attackersOf(state)) {
        if (std::ssize(uids) == kRanksShown) break;
        uids.push_back(uid);
        damage.push_back(log["attack_hp"].number());
    }
    const Value rows = Value::array();
    for (const std::string& uid : uids) {
        const std::optional<Person> person = context.person(uid);
        if (!person) continue;
        const auto at = std::ranges::find(uids, uid) - uids.begin();
        rows.push(Value::object({{"uid", person->uid},
                                 {"name", person->name},
                                 {"lv", person->lv},
                                 {"vip_lv", person->vipLv},
                                 {"attack_hp", damage[at]},
                                 {"team", person->heroes}}));
    }
    return rows;
}

int placeOf(const Value& state, const std::string& uid) {
    int place = 0;
    for (const auto& [attacker, log] : attackersOf(state)) {
        ++place;
        if (attacker == uid) return place;
    }
    return 0;
}

/// Newest first.
Value reportList(const Value& state) {
    const Value reports = state["reports"];
    const Value shown = Value::array();
    for (int i = reports.size() - 1; i >= 0 && shown.size() < kReportsShown; --i) shown.push(reports[i]);
    return shown;
}

void addReport(const Value& state, std::string_view type, const Value& data) {
    const int id = state["next_report"].integer() + 1;
    state.set("next_report", id);
    data.set("id", concat(id));
    const Value reports = state.ensureArray("reports");
    reports.push(Value::object({{"type", type}, {"data", data}}));
    while (reports.size() > kReportsKept) reports.removeAt(0);
}

/// The record that every zone boss screen shows.
Value bossRecord(Request& request, const Value& state) {
    const std::string& uid = request.caller().uid;
    const Value record = Value::object();
    const Value boss = state["boss"];
    if (boss) record.set("boss", boss.clone());
    if (boss) record.set("attack_log", attackLogOf(state, uid).clone());
    record.set("rank_list", rankList(request, state));
    record.set("report_list", reportList(state));
    record.set("my_rank", placeOf(state, uid));
    record.set("is_end", boss && boss["is_end"].truthy());
    return record;
}

Value showBoss(Request& request) {
    requireUnlocked(request, "center_boss");
    return bossRecord(request, currentState(request, request.caller().zone));
}

Value aliveBoss(const Value& state) {
    const Value boss = state["boss"];
    require(boss && !boss["is_end"].truthy(), kBossIsOver);
    return boss;
}

/// People hit for a share of the boss; a player for the team's power and the bonus.
double damageOf(Request& request, const Value& boss, const Value& log) {
    const Value setting = settings(request);
    Dice& dice = request.dice();
    if (isSimulated(request.caller())) {
        const Value share = setting["crowd_share"];
        return std::round(boss["max_hp"].number() *
                          (share[0].number() + dice.unit() * (share[1].number() - share[0].number())));
    }
    const std::optional<Person> self = request.person(request.caller().uid);
    const double power = self ? self->power : 0;
    const double spread = 0.9 + dice.unit() * 0.2;
    return std::max(
        1.0, std::round(power * setting["power_factor"].number() * spread * (100 + log["enhance"].number()) / 100));
}

/// The last hitter's prize: medals and experience, and the piece that the kill log names.
Value grantKillGifts(Request& request, const Value& killLog, Value& reply) {
    Character& killer = request.caller();
    const Value gifts = config(request)["kill_gifts"];
    const Value& record = killer.record;
    record.add(Record::medal, gifts["medal"].number());
    addPlayerExp(request, killer, gifts["exp"].number());
    const Value equip = Value::object();
    for (const auto& [eid, count] : gifts["equip"].members()) {
        for (int i = 0; i < count.integer(); ++i) {
            const std::string key = addPiece(killer, eid);
            equip.set(key, record[Record::my_equips][key]);
            killLog.set("eid", eid);
        }
    }
    if (equip.size() > 0) reply.set("equip", equip);
    return Value::object({{"medal", record[Record::medal]},
                          {"lv", record[Record::lv]},
                          {"exp", record[Record::exp]},
                          {"energy", record[Record::energy]}});
}

Value attack(Request& request) {
    requireUnlocked(request, "center_boss");
    Character& self = request.caller();
    const Value state = currentState(request, self.zone);
    const Value boss = aliveBoss(state);
    const Value log = attackLogOf(state, self.uid);
    require(request.intParam("attack_num") == log["attack_num"].integer(), kWrongAttackCount);
    const double now = request.nowMs();
    require(now >= log["next_attack_time"].number(), kNotReady);

    const Value setting = settings(request);
    const double hp = boss["current_hp"].number();
    const double damage = std::min(hp, damageOf(request, boss, log));
    boss.set("current_hp", hp - damage);
    log.add("attack_num", 1);
    log.add("attack_hp", damage);
    log.set("next_attack_time", Value::date(now + config(request)["relive_time"].number() * 1000));
    const double gold = std::round(damage * setting["gold_per_hp"].number());
    const double mark = std::round(damage * setting["mark_per_hp"].number());
    if (!log["gifts"].isObject()) log.set("gifts", Value::object());
    const Value gifts = log["gifts"];
    gifts.add("gold", gold);
    gifts.add("mark", mark);
    const Value& record = self.record;
    record.add(Record::gold, gold);
    record.add(Record::mark, mark);

    const bool killed = hp - damage <= 0;
    addReport(state, killed ? "zb_kill" : "zb_attack",
              Value::object({{"uid", self.uid}, {"name", record["name"]}, {"attack_hp", damage}}));

    Value reply = Value::object();
    if (killed) {
        const Value killLog = Value::object({{"uid", self.uid},
                                             {"name", record["name"]},
                                             {"lv", record[Record::lv]},
                                             {"vip_lv", record[Record::vip_lv]},
                                             {"eid", Value(nullptr)}});
        reply.set("kill_gifts", grantKillGifts(request, killLog, reply));
        boss.set("killed_by", self.uid);
        boss.set("kill_log", killLog);
        endFight(request, state, now, true);
    }
    const Value record2 = bossRecord(request, state);
    for (const char* field : {"boss", "attack_log", "rank_list", "report_list", "my_rank", "is_end"})
        reply.set(field, record2[field]);
    reply.set("attack_hp", damage);
    reply.set(Record::gold, record[Record::gold]);
    reply.set(Record::mark, record[Record::mark]);
    return reply;
}

/// Buys the end of the wait, once the offer has opened; the super revive also raises the bonus for the fight. A wait
/// that has already ended costs nothing.
Value revive(Request& request, bool super) {
    requireUnlocked(request, "center_boss");
    Character& self = request.caller();
    const Value state = currentState(request, self.zone);
    const Value boss = state["boss"];
    require(boss.exists(), kBossIsOver);
    Value reply = Value::object({{"is_end", boss["is_end"].truthy()}});
    if (boss["is_end"].truthy()) {
        reply.set("boss", boss.clone());
        reply.set("attack_log", attackLogOf(state, self.uid).clone());
        reply.set(Record::coin, self.record[Record::coin]);
        return reply;
    }
    const Value zoneBoss = config(request);
    const Value log = attackLogOf(state, self.uid);
    const double now = request.nowMs();
    const double next = log["next_attack_time"].number();
    if (now >= next) {
        // The wait ran out while the player was answering the question: the attack is ready, so nothing is charged.
        reply.set("attack_log", log.clone());
        reply.set(Record::coin, self.record[Record::coin]);
        return reply;
    }
    require(now >= next - (zoneBoss["relive_time"].number() - zoneBoss["min_relive_time"].number()) * 1000,
            kNoReviveYet);
    payCoin(request, self, zoneBoss["relive_coin"][super ? 1 : 0].integer());
    log.set("next_attack_time", Value::date(now));
    if (super) log.add("enhance", std::round(zoneBoss["super_relive"].number() * 100));
    reply.set("attack_log", log.clone());
    reply.set(Record::coin, self.record[Record::coin]);
    return reply;
}

/// Someone of the zone takes a turn at the boss, while one lives.
Value attackAsOneOfMany(Request& request) {
    const Value state = currentState(request, request.caller().zone);
    aliveBoss(state);
    const Value log = attackLogOf(state, request.caller().uid);
    require(request.nowMs() >= log["next_attack_time"].number(), kNotReady);
    const Value reply = perform(request, "user.attack_zoneboss", Value::object({{"attack_num", log["attack_num"]}}));
    return Value::object({{"attack_hp", reply["attack_hp"]}, {"current_hp", reply["boss"]["current_hp"]}});
}

void checkBossWorld(WorldCheck& check) {
    check.expectList("system_simple/zone_boss/open_times", 1);
    check.expectList("system_simple/zone_boss/relive_coin", 3);
    check.expectList("_zone_boss/crowd_share", 2);
    for (const auto& [range, reward] : check.tables()["_zone_boss"]["rank_rewards"].members()) {
        if (textToNumber(split(range, "-").back()) > kRewardedPlaces)
            check.report(concat("_zone_boss/rank_rewards/", range), "rewards a place after the tenth");
    }
    for (const auto& [eid, count] : check.tables()["system_simple"]["zone_boss"]["kill_gifts"]["equip"].members())
        check.expectRow(concat("system_simple/zone_boss/kill_gifts/equip/", eid), "equip", Value(eid));
    for (const char* type : {"zb_attack", "zb_kill"}) check.expectText(concat("return_msg_config/", type), type);
}

/// About two attacks a window for each person, in the two windows of a day.
constexpr double kBossAttacksADay = 4000;

const Feature kBosses = Feature("bosses")
                            .operation("user.enter_zoneboss", showBoss)
                            .operation("user.get_zoneboss", showBoss)
                            .operation("user.attack_zoneboss", attack)
                            .operation("user.reborn", [](Request& request) { return revive(request, false); })
                            .operation("user.super_reborn", [](Request& request) { return revive(request, true); })
                            .act("attack_zone_boss", kBossAttacksADay, attackAsOneOfMany)
                            .checkWorld(checkBossWorld);

}  // namespace
}  // namespace standin

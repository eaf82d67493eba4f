// The guild boss of the daily window: its health that grows with each kill, a member's attacks of the day and their
// cool-down, the damage that the learned skills raise, the members' ranking by damage, and the rewards by place of the
// day's damage, mailed when the window ends.

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/guild_times.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guild_common.h"
#include "server/features/guild_economy.h"
#include "server/features/guilds.h"
#include "server/features/mail.h"
#include "server/features/place_rewards.h"
#include "server/features/population.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

using guild_common::answer;
using guild_common::kDone;
using guild_common::kNotInGuild;
using guild_common::settings;

// Runs the guild boss on one shared record for each zone and guild, holding the boss's health, its
// kills, the members' total damage and their attack logs. Showing, striking and clearing the
// cool-down all go through `callersGuild`, `bossOf` and `attacksOf` in that order, so a dead boss
// is refilled and an old day's log is cleared before anything is read. The ranking reads the
// running totals in "damage", while the rewards read the day's "attack_hp" from the logs.
// Simulated people strike through the same operations as players.
constexpr int kBossRewardOfPlace = 74516;

// Finds or prepares the guild's record. Callers may index "damage" and "attacks" at once, because
// both are created here. Once "damage" exists, `rankedBossOf` makes up nothing more.
Value bossOf(Request& request, const Value& guild) {
    const Value kept = request.shared(concat("guild_boss/", request.caller().zone, "/", guild["id"].text()));
    kept.ensureObject("damage");
    kept.ensureObject("attacks");
    const Value boss = ownEconomy(request)["boss"];
    const int kills = kept["kill_num"].integerOr(0);
    // A new boss comes on the next look after a kill, not within the killing strike. With a base
    // of 1000, a growth of 0.5 and 2 kills it gets 1000 * (1 + 0.5 * 2) = 2000 health.
    if (!kept.has("max_hp") || kept["current_hp"].number() <= 0) {
        const double hp = std::round(boss["base_hp"].number() * (1 + boss["hp_growth"].number() * kills));
        kept.set("max_hp", hp);
        kept.set("current_hp", hp);
    }
    return kept;
}

/// The guild's boss as its damage ranking reads it. Until the boss is fought here, its members' damage so far is
/// made up once, from the dice; the fight (`attackBoss`) adds each hit to "damage" and counts the kills in "kill_num".
Value rankedBossOf(Request& request, const std::string& guild) {
    const Value kept = request.shared(concat("guild_boss/", request.caller().zone, "/", guild));
    // The presence of "damage" marks the record as filled, so later looks return the same numbers
    // instead of rolling new ones.
    if (kept.has("damage")) return kept;
    const Value madeUp = ownEconomy(request)["boss"]["made_up"];
    const Value damage = Value::object();
    constexpr int kLookedAt = 2000;
    for (const Person& person : request.simulatedOfGuild(request.caller().zone, guild, Ranking::power, kLookedAt,
                                                         madeUp["members"].integer())) {
        // The roll scales from one times the person's power upwards: a power of 1000 and a roll of
        // 0.25 give 2000.
        damage.set(person.uid, std::round(person.power * (1 + request.dice().unit() * 4)));
    }
    kept.set("damage", damage);
    kept.set("kill_num", request.dice().between(0, madeUp["most_kills"].integer()));
    return kept;
}

// The caller is entered with 0 damage when absent, so they find themselves in the list before
// their first strike.
Value bossRanks(Request& request) {
    const Value guildId = request.player()[Record::attrs][Record::association_id];
    if (!guildId.truthy()) return answer(kNotInGuild);
    const Value kept = rankedBossOf(request, guildId.text());
    const Value damage = kept["damage"];
    if (!damage.has(request.caller().uid)) damage.set(request.caller().uid, 0);

    std::vector<std::pair<std::string, double>> members;
    for (const auto& [uid, hp] : damage.members()) members.emplace_back(uid, hp.number());
    std::ranges::stable_sort(members, std::greater(), &std::pair<std::string, double>::second);
    const Value ranks = Value::array();
    // The rank is counted from the rows already pushed, so an uid without a person leaves no gap:
    // if the second of three is unknown, the third gets rank 2.
    for (const auto& [uid, hp] : members) {
        const std::optional<Person> person = request.person(uid);
        if (!person) continue;
        ranks.push(Value::object({{"uid", person->uid},
                                  {"rank", ranks.size() + 1},
                                  {"name", person->name},
                                  {"lv", person->lv},
                                  {"vip_lv", person->vipLv},
                                  {"attack_hp", hp}}));
    }
    return Value::object({{"ranks", ranks}, {"kill_num", kept["kill_num"].integerOr(0)}});
}

/// A member's attacks of the day; a new UTC day starts them anew.
Value attacksOf(Request& request, const Value& kept, const std::string& uid) {
    // Days are counted in whole UTC days. The reset also drops a cool-down that would reach past
    // midnight, and it replaces the earlier day's damage, since a member has one log.
    const double day = std::floor(request.nowMs() / Clock::kDayMs);
    const Value log = kept["attacks"].ensureObject(uid);
    if (log["day"].number() != day) {
        log.set("day", day);
        log.set("attack_num", 0);
        log.set("attack_hp", 0);
        log.set("next_attack_time", Value::date(0));
    }
    return log;
}

// The free attacks plus the extra ones of the caller's VIP level; a level without an entry adds 0.
// With 3 free and 2 extra, a member may strike 5 times.
int attacksAllowed(Request& request, Character& character) {
    const Value boss = ownEconomy(request)["boss"];
    return boss["free_attacks"].integer() +
           boss["vip_attacks"][character.record[Record::vip_lv].integerOr(0)].integerOr(0);
}

Value bossReply(Request& request, const Value& kept, const Value& log, const Value& boss) {
    const int left = std::max(0, attacksAllowed(request, request.caller()) - log["attack_num"].integer());
    return Value::object({{"res_code", kDone},
                          {"boss", boss},
                          {"attack_log", Value::object({{"attack_num", log["attack_num"]},
                                                        {"attack_hp", log["attack_hp"]},
                                                        {"next_attack_time", log["next_attack_time"]}})},
                          {"free_num", left},
                          {"vip_free_num", left},
                          {"kill_num", kept["kill_num"].integerOr(0)}});
}

// Builds a new object, so the strike can change what it shows without touching the kept record.
Value bossNow(const Value& kept) {
    return Value::object(
        {{"current_hp", kept["current_hp"]}, {"max_hp", kept["max_hp"]}, {"kill_num", kept["kill_num"].integerOr(0)}});
}

Value showBoss(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value kept = bossOf(request, guild);
    return bossReply(request, kept, attacksOf(request, kept, request.caller().uid), bossNow(kept));
}

// Someone without a person entry counts as 0 power; `attackBoss` still lets such a strike deal 1
// damage.
double teamPower(Request& request) {
    const auto person = request.person(request.caller().uid);
    return person ? person->power : 0;
}

Value attackBoss(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Rules::GuildBossWindow window = Rules::guildBossWindow(settings(request)["guild_BOSS"], request.nowMs());
    require(window.can, Code::kNotOpen);
    const Value kept = bossOf(request, guild);
    const std::string uid = request.caller().uid;
    const Value log = attacksOf(request, kept, uid);
    // The client sends the count of attacks it last saw. A request repeated after it succeeded
    // carries the old count and is refused, so it cannot strike twice.
    require(request.intParam("attack_num") == log["attack_num"].integer(), Code::kAlreadyDone);
    require(log["attack_num"].integer() < attacksAllowed(request, request.caller()), Code::kLimitReached);
    require(request.nowMs() >= log["next_attack_time"].number(), Code::kInUse);
    const Value boss = ownEconomy(request)["boss"];
    // The two skills add up rather than multiply: 5 and 10 percent give 1.15.
    const double bonus = 1 + guildSkillShare(request, request.caller(), "gs_1001") +
                         guildSkillShare(request, request.caller(), "gs_1004");
    const double rolled = teamPower(request) * boss["damage_share"].number() * (0.9 + 0.2 * request.dice().unit());
    // A strike deals at least 1 and at most the health left, so the totals count only health
    // really taken. A roll of 5000 with a bonus of 1.1 makes 5500, but 3000 against a boss with
    // 3000 left.
    const double damage = std::min(kept["current_hp"].number(), std::max(1.0, std::round(rolled * bonus)));
    kept.set("current_hp", kept["current_hp"].number() - damage);
    kept["damage"].set(uid, kept["damage"][uid].numberOr(0) + damage);
    const Value shown = bossNow(kept);
    // The health stays at 0 here, so the reply shows the boss dead; the raised count then sets the
    // health of the next one in `bossOf`.
    if (kept["current_hp"].number() <= 0) {
        kept.set("kill_num", kept["kill_num"].integerOr(0) + 1);
        shown.set("kill_num", kept["kill_num"]);
    }
    log.add("attack_num", 1);
    log.add("attack_hp", damage);
    // A cool-down of 600 s shortened by 10 percent becomes 540 s, or 540000 ms.
    const double cooldown =
        boss["cooldown_s"].number() * (1 - guildSkillShare(request, request.caller(), "gs_1003")) * Clock::kSecondMs;
    log.set("next_attack_time", Value::date(request.nowMs() + std::round(cooldown)));
    const Value reply = bossReply(request, kept, log, shown);
    reply.set("attack_hp", damage);
    return reply;
}

/// When each day's boss window ends, the members of every guild who struck its boss that day find the reward of their
/// place by the day's damage in the mail box.
void handOutBossRewards(Context& context) {
    const Value boss = settings(context)["guild_BOSS"];
    // The first opening time alone sets the moment of the rewards, as hour and minute, with the
    // duration in minutes: 20:30 and 60 give 1290 minutes into the day. Without an opening time
    // nothing is mailed.
    const Value first = boss["open_times"][0];
    if (!first.isArray()) return;
    const double windowEndMs =
        (first[0].number() * 60 + first[1].number() + boss["duration"].numberOr(0)) * Clock::kMinuteMs;
    const std::vector<double> due = instantsDue(context, "guild_boss_daily", windowEndMs, Clock::kDayMs);
    if (due.empty()) return;
    std::set<std::string> guilds;
    for (const Character* player : context.characters("")) {
        const Value guild = player->record[Record::attrs][Record::association_id];
        if (!guild.truthy()) continue;
        const std::string key = concat("guild_boss/", player->zone, "/", guild.text());
        // The guilds are found through their characters, so the set lets each one through once;
        // otherwise every further member would mail the whole guild again.
        if (!guilds.insert(key).second) continue;
        const Value attacks = context.shared(key)["attacks"];
        for (const double endMs : due) {
            // Most damage first; those who did not strike that day hold no place.
            const double day = std::floor(endMs / Clock::kDayMs);
            std::vector<std::pair<std::string, double>> members;
            for (const auto& [uid, log] : attacks.members()) {
                if (log["day"].number() == day && log["attack_hp"].number() > 0)
                    members.emplace_back(uid, log["attack_hp"].number());
            }
            std::ranges::stable_sort(members, std::greater(), &std::pair<std::string, double>::second);
            for (int place = 1; place <= std::ssize(members); ++place) {
                mailRewardOfPlace(context, members[place - 1].first, boss["gift"]["hurt_range_gift"], place,
                                  kBossRewardOfPlace);
            }
        }
    }
}

Value clearCooldown(Request& request) {
    const Value guild = callersGuild(request);
    if (!guild) return answer(kNotInGuild);
    const Value kept = bossOf(request, guild);
    const Value log = attacksOf(request, kept, request.caller().uid);
    // Refused when the wait is already over, so that no coin is spent for nothing. Clearing leaves
    // "attack_num" as it is and gives no extra attack.
    require(request.nowMs() < log["next_attack_time"].number(), Code::kAlreadyDone);
    payCoin(request, request.caller(), settings(request)["guild_BOSS"]["need_coin"].integer());
    log.set("next_attack_time", request.now());
    const Value reply = request.fields({Record::vip_lv, Record::vip_exp, Record::coin});
    reply.set("res_code", kDone);
    reply.set("attack_log", Value::object({{"next_attack_time", log["next_attack_time"]}}));
    return reply;
}

// Acts of simulated people

/// Someone strikes their guild's boss while the window is open.
Value strikeTheBoss(Request& request) {
    const Value guild = callersGuild(request);
    require(guild.exists(), Code::kNotOpen);
    // The look comes first because the strike must name the current count of attacks.
    const Value shown = perform(request, "user.get_associationboss");
    const Value reply = perform(request, "user.attack_associationboss",
                                Value::object({{"attack_num", shown["attack_log"]["attack_num"]}}));
    return Value::object({{"attack_hp", reply["attack_hp"]}, {"current_hp", reply["boss"]["current_hp"]}});
}

/// An attack or two for each person in the boss's hour.
constexpr double kBossStrikesADay = 400;

// The rate of 400 a day is about 17 tries an hour; the window, the day's attacks and the cool-down
// in `attackBoss` refuse those that come out of turn.
const Feature kGuildBoss = Feature("guild_boss")
                               .operation("user.get_associationboss", showBoss)
                               .operation("user.attack_associationboss", attackBoss)
                               .operation("user.association_reborn", clearCooldown)
                               .operation("user.get_association_boss_ranks", bossRanks)
                               .act("strike_the_guild_boss", kBossStrikesADay, strikeTheBoss)
                               .settle(handOutBossRewards);

}  // namespace
}  // namespace standin

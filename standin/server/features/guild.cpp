// Guilds: each zone's guilds with their levels, liveness, members and ranks, join applications, the log, settings and
// notices, and the one-shot news that a player is told at the next look at the guild. Answers that the guild screens
// explain themselves travel as `res_code` in a successful reply.
//
// A zone's guilds are made the first time anyone there asks, from the simulated people whom the population put in
// them; from then on the zone's guild store is the truth, and every join and leave also writes the member's
// `association_id`, so the population's lines stay in step.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guilds.h"
#include "server/features/population.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

constexpr int kDone = 1;
constexpr int kNotInGuild = -1;
constexpr int kNoRight = -2;
constexpr int kAnswered = -3;
constexpr int kRefused = 0;

constexpr int kLeader = 0;
constexpr int kViceLeader = 1;
constexpr int kMember = 3;
constexpr int kRemoved = -1;

constexpr int kClosed = 0;
/// Join type 2 admits at once; 1 waits for the leader's answer.
constexpr int kOpen = 2;

constexpr int kHighestIcon = 32;
constexpr int kHighestLevel = 10;
constexpr int kLongestNotice = 20;
constexpr double kLivenessPerMember = 180;

// Log lines: message ids of the server's table, filled with names.
constexpr int kLogFounded = 73501;
constexpr int kLogJoined = 73502;
constexpr int kLogLeft = 73503;
constexpr int kLogRemoved = 73504;
constexpr int kLogRank = 73505;
constexpr int kLogLeader = 73506;
constexpr int kLogNotice = 73507;

/// Guilds are kept under their ids as texts.
std::string keyOf(int id) {
    return std::to_string(id);
}

Value settings(const Context& context) {
    return context.table("association_simple");
}

int capacityOf(const Context& context, int level) {
    return settings(context)["guild_level"][concat("level_", level)]["max_member_length"].integer();
}

/// The lowest level whose guild holds that many.
int levelFor(const Context& context, int members) {
    for (int level = 1; level < kHighestLevel; ++level) {
        if (capacityOf(context, level) >= members) return level;
    }
    return kHighestLevel;
}

std::string zoneOf(Request& request) {
    return request.caller().zone;
}

/// What the server keeps of a player's dealings with guilds.
Value guildStateOf(Character& character) {
    return character.hidden.ensureObject("guild");
}

void note(const Value& guild, const Context& context, int message, std::initializer_list<std::string> names) {
    std::string line = context.text(message);
    int index = 0;
    for (const std::string& name : names) line = replaceAll(line, concat("@", index++), name);
    const Value log = guild.ensureArray("log");
    log.insertAt(0, Value::array({context.now(), line}));
    const int longest = context.table("_guilds")["log_lines"].integer();
    while (log.size() > longest) log.removeAt(log.size() - 1);
}

/// The caller's guild, absent without one.
Value guildOfCaller(Request& request) {
    const Value id = request.player()[Record::attrs][Record::association_id];
    if (!id) return {};
    return guildsOf(request, zoneOf(request))[keyOf(id.integer())];
}

int rankIn(const Value& guild, std::string_view uid) {
    return guild["members"][uid]["rank"].integerOr(kMember);
}

Value summaryOf(Request& request, const Value& guild) {
    return Value::object({{"id", guild["id"]},
                          {"zone", request.caller().zone},
                          {"name", guild["name"]},
                          {"level", guild["level"]},
                          {"icon", guild["icon"]},
                          {"total_alive", guild["total_alive"]},
                          {"member_count", guild["members"].size()},
                          {"content", guild["content"]},
                          {"join_type", guild["join_type"]},
                          {"join_level_limit", guild["join_level_limit"]},
                          {"association_application", guild["applications"].size()},
                          {"guild_graduate_skill_list", guild["skills"].orElse(Value::array()).clone()}});
}

Value memberRow(const Person& person, int rank) {
    return Value::object({{"uid", person.uid},
                          {"zone", person.zone},
                          {"name", person.name},
                          {"lv", person.lv},
                          {"vip_lv", person.vipLv},
                          {"power", std::round(person.power)},
                          {"association_lv", rank},
                          {"time", Value::date(person.loginMs)},
                          {"avatars", person.heroes.clone()}});
}

Value memberList(Request& request, const Value& guild) {
    const Value list = Value::array();
    for (const auto& [uid, entry] : guild["members"].members()) {
        if (const auto person = request.person(uid)) list.push(memberRow(*person, entry["rank"].integer()));
    }
    return list;
}

/// The player's own part, with the news that is told once.
Value userPart(Request& request) {
    const Value state = guildStateOf(request.caller());
    const Value worship = state["worship"].orElse(Value::object());
    const Value user = Value::object(
        {{"association_gold", request.player()[Record::attrs][Record::association_gold].numberOr(0)},
         {"worship_info",
          Value::object({{"member_worship_user_list", worship["members"].orElse(Value::array()).clone()},
                         {"member_worship_count", worship["members"].size()},
                         {"guild_worship_count", worship["guild"].integerOr(0)}})},
         {"can_guild_worship", worship["guild"].integerOr(0) < settings(request)["guild_worship_times"].integerOr(0)},
         {"guild_contribute_exchange_normal_count", state["trades"]["normal"].integerOr(0)},
         {"guild_contribute_exchange_expert_count", state["trades"]["expert"].integerOr(0)}});
    const Value news = state.ensureObject("news");
    for (const char* flag :
         {"join_flag", "exit_flag", "accredit_leader", "accredit_vice_leader", "vice_leader_change_info"}) {
        user.set(flag, news[flag].truthy());
    }
    state.set("news", Value::object());
    return user;
}

void tell(Character& character, const char* news) {
    guildStateOf(character).ensureObject("news").set(news, true);
}

Value membership(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return Value::object({{"flag", 0}, {"user", userPart(request)}});
    return Value::object({{"flag", 1},
                          {"association_info", summaryOf(request, guild)},
                          {"member_list", memberList(request, guild)},
                          {"user", userPart(request)}});
}

Value answer(int code) {
    return Value::object({{"res_code", code}});
}

double rejoinWaitMs(Request& request) {
    const Value state = guildStateOf(request.caller());
    if (!state["left"]) return 0;
    const double hours = settings(request)["the_guild_info"]["exit_guild_punish"].number();
    return std::max(0.0, state["left"].number() + hours * Clock::kHourMs - request.nowMs());
}

void forgetApplications(Request& request, Character& character) {
    const Value state = guildStateOf(character);
    const Value guilds = guildsOf(request, character.zone);
    for (const Value& id : state["applied"].orElse(Value::array()).elements()) {
        const Value applications = guilds[keyOf(id.integer())]["applications"];
        for (int i = applications.size() - 1; i >= 0; --i) {
            if (applications[i]["uid"].text() == character.uid) applications.removeAt(i);
        }
    }
    state.set("applied", Value::array());
}

void admit(Request& request, const Value& guild, Character& character, int rank) {
    forgetApplications(request, character);
    guild["members"].set(character.uid, Value::object({{"rank", rank}, {"since", request.now()}}));
    character.record[Record::attrs].set(Record::association_id, guild["id"]);
    character.record[Record::attrs].set(Record::association_lv, rank);
    guildStateOf(character).set("worship", Value::object());
    note(guild, request, kLogJoined, {character.record["name"].text()});
}

void dismiss(Request& request, const Value& guild, Character& character) {
    guild["members"].erase(character.uid);
    const Value attrs = character.record[Record::attrs];
    attrs.erase(Record::association_id);
    attrs.erase(Record::association_lv);
    guildStateOf(character).set("left", request.nowMs());
}

Value listGuilds(Request& request) {
    const Value applied = guildStateOf(request.caller())["applied"].orElse(Value::array());
    const Value info = Value::array();
    for (const auto& [id, guild] : guildsOf(request, zoneOf(request)).members()) {
        const Value row = summaryOf(request, guild);
        row.set("flag", applied.indexOf(guild["id"]) >= 0);
        info.push(row);
    }
    return Value::object({{"info", info}});
}

/// The number that players see is 10000 and the id.
Value findGuild(Request& request) {
    constexpr int kShownFrom = 10000;
    const std::string typed = request.textParam("id");
    const double number = textToNumber(typed);
    const Value guild = guildsOf(request, zoneOf(request))[keyOf(cutToInt(number) - kShownFrom)];
    if (std::isnan(number) || !guild) return answer(kRefused);
    const Value applied = guildStateOf(request.caller())["applied"].orElse(Value::array());
    return Value::object({{"res_code", kDone},
                          {"flag", applied.indexOf(guild["id"]) >= 0},
                          {"association_info", summaryOf(request, guild)}});
}

Value apply(Request& request) {
    const Value guild = guildsOf(request, zoneOf(request))[keyOf(request.intParam("id"))];
    if (request.player()[Record::attrs][Record::association_id]) return answer(kNotInGuild);
    if (!guild) return answer(kNoRight);
    if (const double wait = rejoinWaitMs(request); wait > 0) {
        return Value::object({{"res_code", kRefused}, {"punish_time", std::ceil(wait / Clock::kSecondMs)}});
    }
    const bool fits = guild["join_type"].integer() != kClosed &&
                      request.player()[Record::lv].integer() >= guild["join_level_limit"].integer() &&
                      guild["members"].size() < capacityOf(request, guild["level"].integer());
    if (!fits) return Value::object({{"res_code", kAnswered}, {"punish_time", 0}});
    if (guild["join_type"].integer() == kOpen) {
        admit(request, guild, request.caller(), kMember);
        tell(request.caller(), "join_flag");
        return Value::object({{"res_code", kDone}, {"join_flag", true}});
    }
    const Value state = guildStateOf(request.caller());
    const Value applied = state.ensureArray("applied");
    if (applied.indexOf(guild["id"]) < 0) {
        applied.push(guild["id"]);
        const Value applications = guild.ensureArray("applications");
        applications.push(Value::object({{"uid", request.caller().uid}, {"time", request.now()}}));
        const int most = request.table("_guilds")["applications"].integer();
        while (applications.size() > most) applications.removeAt(0);
    }
    return Value::object({{"res_code", kDone}, {"join_flag", false}});
}

Value withdraw(Request& request) {
    const int id = request.intParam("id");
    if (request.player()[Record::attrs][Record::association_id]) return answer(kNotInGuild);
    const Value guild = guildsOf(request, zoneOf(request))[keyOf(id)];
    if (!guild) return answer(kNoRight);
    const Value applied = guildStateOf(request.caller()).ensureArray("applied");
    const int at = applied.indexOf(guild["id"]);
    if (at < 0) return answer(kAnswered);
    applied.removeAt(at);
    const Value applications = guild["applications"];
    for (int i = applications.size() - 1; i >= 0; --i) {
        if (applications[i]["uid"].text() == request.caller().uid) applications.removeAt(i);
    }
    return answer(kDone);
}

bool admissibleName(const Context& context, const std::string& name) {
    const std::size_t longest = settings(context)["the_guild_info"]["guild_name"].integer();
    if (name.empty() || textLength(name) > longest) return false;
    for (const char banned : std::string_view(";&><$\\*()[]{}.+ ")) {
        if (name.find(banned) != std::string::npos) return false;
    }
    return true;
}

Value found(Request& request) {
    Character& founder = request.caller();
    const Value& player = request.player();
    if (player[Record::attrs][Record::association_id]) return answer(kNotInGuild);
    const std::string name(trim(request.textParam("name")));
    const int icon = request.intParam("icon", 0, kHighestIcon);
    const bool withCoin = request.intParam("flag", 0, 1) == 1;
    const Value info = settings(request)["the_guild_info"];
    const Value guilds = guildsOf(request, founder.zone);
    const bool taken =
        std::ranges::any_of(guilds.members(), [&](const auto& member) { return member.second["name"].text() == name; });
    const int level = player[Record::lv].integer();
    if (!admissibleName(request, name) || taken || rejoinWaitMs(request) > 0 ||
        level < info[withCoin ? "create_coin_lv" : "create_gold_lv"].integer()) {
        return answer(kRefused);
    }
    if (withCoin) {
        if (player[Record::coin].number() < info["create_coin"].number()) return answer(kRefused);
        payCoin(request, founder, info["create_coin"].integer());
    } else {
        if (player[Record::gold].number() < info["create_gold"].number()) return answer(kRefused);
        player.add(Record::gold, -info["create_gold"].number());
    }
    const Value store = request.shared("guilds/" + founder.zone);
    const int id = store["next"].integerOr(1);
    store.set("next", id + 1);
    const Value guild = Value::object({{"id", id},
                                       {"name", name},
                                       {"level", 1},
                                       {"icon", icon},
                                       {"total_alive", 0},
                                       {"content", ""},
                                       {"join_type", 1},
                                       {"join_level_limit", settings(request)["the_guild_info"]["user_level_limit"]},
                                       {"members", Value::object()},
                                       {"applications", Value::array()},
                                       {"log", Value::array()}});
    guilds.set(keyOf(id), guild);
    note(guild, request, kLogFounded, {player["name"].text()});
    forgetApplications(request, founder);
    guild["members"].set(founder.uid, Value::object({{"rank", kLeader}, {"since", request.now()}}));
    player[Record::attrs].set(Record::association_id, id);
    player[Record::attrs].set(Record::association_lv, kLeader);
    return Value::object(
        {{"res_code", kDone},
         {"user_dict", request.fields({Record::vip_lv, Record::vip_exp, Record::coin, Record::gold})}});
}

Value leave(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (rankIn(guild, request.caller().uid) == kLeader) return answer(kNoRight);
    const Value attrs = request.player()[Record::attrs];
    const double coins = attrs[Record::association_gold].numberOr(0);
    const double punish = settings(request)["the_guild_info"]["punish_money"].number();
    attrs.set(Record::association_gold, coins - std::floor(coins * punish + 0.5));
    dismiss(request, guild, request.caller());
    note(guild, request, kLogLeft, {request.player()["name"].text()});
    return Value::object({{"res_code", kDone}, {"association_gold", attrs[Record::association_gold]}});
}

/// Only the leader dissolves, and only a guild of one.
Value dissolve(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (rankIn(guild, request.caller().uid) != kLeader) return answer(kNoRight);
    if (guild["members"].size() > 1) return answer(kAnswered);
    for (const Value& application : guild["applications"].elements()) {
        if (Character* applicant = request.character(application["uid"].text())) {
            const Value applied = guildStateOf(*applicant).ensureArray("applied");
            if (const int at = applied.indexOf(guild["id"]); at >= 0) applied.removeAt(at);
        }
    }
    dismiss(request, guild, request.caller());
    guildStateOf(request.caller()).erase("left");
    guildsOf(request, zoneOf(request)).erase(keyOf(guild["id"].integer()));
    return answer(kDone);
}

bool mayManage(Request& request, const Value& guild) {
    return rankIn(guild, request.caller().uid) <= kViceLeader;
}

Value applicants(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (!mayManage(request, guild)) return answer(kNoRight);
    const Value member = Value::array();
    for (const Value& application : guild["applications"].elements()) {
        const auto person = request.person(application["uid"].text());
        if (!person) continue;
        const Value row = memberRow(*person, kMember);
        row.set("application_time", application["time"]);
        member.push(row);
    }
    return Value::object(
        {{"res_code", kDone},
         {"association_info", Value::object({{"association_application", member.size()}, {"level", guild["level"]}})},
         {"num", guild["members"].size()},
         {"member", member}});
}

Value answerApplicant(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (!mayManage(request, guild)) return answer(kNoRight);
    const std::string uid = request.params()["uid"].text();
    const bool admitted = request.intParam("flag", 0, 1) == 1;
    const Value applications = guild["applications"];
    int at = -1;
    for (int i = 0; i < applications.size(); ++i) {
        if (sameId(applications[i]["uid"], uid)) at = i;
    }
    Character* applicant = at >= 0 ? request.character(uid) : nullptr;
    const auto reply = [&](int code) {
        return Value::object(
            {{"res_code", code},
             {"association_info", Value::object({{"association_application", guild["applications"].size()}})}});
    };
    if (!applicant) return reply(kAnswered);
    applications.removeAt(at);
    const Value applied = guildStateOf(*applicant).ensureArray("applied");
    if (const int mine = applied.indexOf(guild["id"]); mine >= 0) applied.removeAt(mine);
    if (!admitted) return reply(kDone);
    if (applicant->record[Record::attrs][Record::association_id] ||
        guild["members"].size() >= capacityOf(request, guild["level"].integer())) {
        return reply(kAnswered);
    }
    admit(request, guild, *applicant, kMember);
    tell(*applicant, "join_flag");
    return reply(kDone);
}

/// `num`: 0 hands the leadership over, 1 appoints a vice leader, 3 takes a position away, -1 removes.
Value changeRank(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    const std::string uid = request.params()["uid"].text();
    const int num = request.intParam("num", kRemoved, kMember);
    const int own = rankIn(guild, request.caller().uid);
    if (!guild["members"].has(uid) || uid == request.caller().uid) return answer(kAnswered);
    const int theirs = rankIn(guild, uid);
    const bool allowed =
        own == kLeader || (own == kViceLeader && theirs > kViceLeader && num != kLeader && num != kViceLeader);
    if (!allowed) return answer(kNoRight);
    Character* target = request.character(uid);
    if (!target) return answer(kAnswered);
    const std::string targetName = target->record["name"].text();
    if (num == kRemoved) {
        dismiss(request, guild, *target);
        tell(*target, "exit_flag");
        note(guild, request, kLogRemoved, {targetName, request.player()["name"].text()});
        return answer(kDone);
    }
    if (num == kLeader) {
        guild["members"][request.caller().uid].set("rank", kMember);
        request.player()[Record::attrs].set(Record::association_lv, kMember);
        tell(*target, "accredit_leader");
        note(guild, request, kLogLeader, {targetName});
    } else if (num == kViceLeader) {
        // One vice leader at a time.
        for (const auto& [other, entry] : guild["members"].members()) {
            if (entry["rank"].integer() == kViceLeader) return answer(kRefused);
        }
        tell(*target, "accredit_vice_leader");
        for (const auto& [other, entry] : guild["members"].members()) {
            if (other == uid) continue;
            if (Character* member = request.character(other)) tell(*member, "vice_leader_change_info");
        }
    }
    if (num != kLeader) note(guild, request, kLogRank, {targetName});
    guild["members"][uid].set("rank", num);
    target->record[Record::attrs].set(Record::association_lv, num);
    return answer(kDone);
}

Value saveSettings(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (rankIn(guild, request.caller().uid) != kLeader) return answer(kNoRight);
    guild.set("icon", request.intParam("icon", 0, kHighestIcon));
    guild.set("join_type", request.intParam("join_type", 0, kOpen));
    guild.set("join_level_limit", request.intParam("join_level_limit", 1, 200));
    return answer(kDone);
}

Value saveNotice(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (!mayManage(request, guild)) return answer(kNoRight);
    const std::string content = request.textParam("content");
    require(textLength(content) <= static_cast<std::size_t>(kLongestNotice));
    guild.set("content", content);
    note(guild, request, kLogNotice, {request.player()["name"].text()});
    return answer(kDone);
}

Value readLog(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    return Value::object({{"res_code", kDone}, {"association_log", guild["log"].orElse(Value::array()).clone()}});
}

/// Best first: level, then liveness, then members.
std::vector<Value> ranked(std::vector<Value> guilds) {
    std::ranges::stable_sort(guilds, [](const Value& a, const Value& b) {
        for (const char* key : {"level", "total_alive", "member_count"}) {
            if (a[key].number() != b[key].number()) return a[key].number() > b[key].number();
        }
        return false;
    });
    return guilds;
}

constexpr int kRankingsShown = 50;

Value rankings(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    const auto rowsOf = [&](std::string_view zone) {
        std::vector<Value> rows;
        for (const auto& [id, each] : guildsOf(request, std::string(zone)).members()) {
            Value row = summaryOf(request, each);
            row.set("zone", zone);
            rows.push_back(row);
        }
        return rows;
    };
    std::vector<Value> all;
    for (const auto& [zone, count] : request.table("_population")["zones"].members()) {
        for (Value& row : rowsOf(zone)) all.push_back(std::move(row));
    }
    const auto placeOf = [&](const std::vector<Value>& rows) {
        for (int i = 0; i < std::ssize(rows); ++i) {
            if (rows[i]["id"] == guild["id"] && rows[i]["zone"].text() == zoneOf(request)) return i + 1;
        }
        return 0;
    };
    const auto firstOf = [](const std::vector<Value>& rows) {
        const Value list = Value::array();
        for (int i = 0; i < std::min<int>(kRankingsShown, std::ssize(rows)); ++i) list.push(rows[i]);
        return list;
    };
    const std::vector<Value> zoneRows = ranked(rowsOf(zoneOf(request)));
    const std::vector<Value> allRows = ranked(all);
    return Value::object({{"res_code", kDone},
                          {"association_info_list", firstOf(zoneRows)},
                          {"all_association_info_list", firstOf(allRows)},
                          {"zone_rank", placeOf(zoneRows)},
                          {"all_rank", placeOf(allRows)}});
}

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

// Acts of simulated people.

/// Someone without a guild asks to join one that takes applications.
Value applyToAGuild(Request& request) {
    require(!request.player()[Record::attrs][Record::association_id], Code::kAlreadyDone);
    // The newest guilds first, which are those that players founded.
    auto guilds = guildsOf(request, zoneOf(request)).members();
    std::ranges::reverse(guilds);
    for (const auto& [id, guild] : guilds) {
        if (guild["join_type"].integer() != 1) continue;
        if (request.player()[Record::lv].integer() < guild["join_level_limit"].integer()) continue;
        if (guild["members"].size() >= capacityOf(request, guild["level"].integer())) continue;
        const Value reply = perform(request, "user.apply_member", Value::object({{"id", guild["id"]}}));
        require(reply["res_code"].integer() == kDone, Code::kLimitReached);
        return Value::object({{"id", guild["id"]}});
    }
    refuse(Code::kNotOpen);
}

/// A leader or vice leader admits the first who waits.
Value admitAnApplicant(Request& request) {
    const Value guild = guildOfCaller(request);
    require(guild && mayManage(request, guild) && !guild["applications"].empty(), Code::kNotOpen);
    const Value first = guild["applications"][0];
    const auto person = request.person(first["uid"].text());
    require(person.has_value(), Code::kNoSuchPlayer);
    const Value reply = perform(request, "user.join_association",
                                Value::object({{"uid", person->uid}, {"zone", person->zone}, {"flag", 1}}));
    require(reply["res_code"].integer() == kDone, Code::kLimitReached);
    return Value::object({{"uid", person->uid}});
}

/// A member who is not the leader leaves.
Value leaveTheGuild(Request& request) {
    const Value guild = guildOfCaller(request);
    require(guild && rankIn(guild, request.caller().uid) != kLeader, Code::kNotOpen);
    const Value reply = perform(request, "user.exit_association");
    require(reply["res_code"].integer() == kDone, Code::kNotOpen);
    return Value::object({{"id", guild["id"]}});
}

void checkGuilds(WorldCheck& check) {
    const Value levels = check.tables()["association_simple"]["guild_level"];
    for (int level = 1; level <= kHighestLevel; ++level) {
        if (!levels[concat("level_", level)]["max_member_length"]) {
            check.report(concat("association_simple/guild_level/level_", level), "has no member limit");
        }
    }
    for (const int id : {kLogFounded, kLogJoined, kLogLeft, kLogRemoved, kLogRank, kLogLeader, kLogNotice}) {
        check.expectText("_guilds", id);
    }
}

const Feature kGuild = Feature("guild")
                           .operation("user.association_is", membership)
                           .operation("user.get_association_list", listGuilds)
                           .operation("user.find_association", findGuild)
                           .operation("user.apply_member", apply)
                           .operation("user.calcel_member", withdraw)
                           .operation("user.add_association", found)
                           .operation("user.exit_association", leave)
                           .operation("user.over_association", dissolve)
                           .operation("user.get_apply_info", applicants)
                           .operation("user.join_association", answerApplicant)
                           .operation("user.modify_association", changeRank)
                           .operation("user.association_setup", saveSettings)
                           .operation("user.association_setup_content", saveNotice)
                           .operation("user.get_guild_log", readLog)
                           .operation("user.association_rank_index", rankings)
                           .operation("user.assocication_sever_shop_info", shopInfo)
                           .operation("user.assocication_sever_shop_refresh", restockByHand)
                           .newDay(resetDailyCounters)
                           .act("apply_to_a_guild", 6, applyToAGuild)
                           .act("admit_an_applicant", 6, admitAnApplicant)
                           .act("leave_the_guild", 1, leaveTheGuild)
                           .checkWorld(checkGuilds);

}  // namespace

Value guildsOf(Context& request, const std::string& zone) {
    const Value store = request.shared("guilds/" + zone);
    if (store["made"]) return store.ensureObject("guilds");
    store.set("made", true);
    const Value guilds = store.ensureObject("guilds");
    const Value names = request.table("_population")["guilds"];
    std::vector<std::vector<Person>> members(names.size() + 1);
    for (Person& person : request.people(zone, Ranking::level, std::numeric_limits<int>::max())) {
        if (!person.simulated || person.guild.empty()) continue;
        const int id = cutToInt(textToNumber(person.guild));
        if (id >= 1 && id < std::ssize(members)) members[id].push_back(std::move(person));
    }
    const Value firstRanks = request.table("_guilds")["first_ranks"];
    Dice& dice = request.dice();
    for (int id = 1; id < std::ssize(members); ++id) {
        if (members[id].empty()) continue;
        const Value people = Value::object();
        for (int place = 0; place < std::ssize(members[id]); ++place) {
            const Person& person = members[id][place];
            people.set(person.uid, Value::object({{"rank", firstRanks[place].integerOr(kMember)},
                                                  {"since", Value::date(request.nowMs() - Clock::kDayMs * place)}}));
        }
        const int count = people.size();
        guilds.set(keyOf(id),
                   Value::object({{"id", id},
                                  {"name", names[id - 1].text()},
                                  {"level", levelFor(request, count)},
                                  {"icon", (id * 7) % (kHighestIcon + 1)},
                                  {"total_alive", std::round(count * kLivenessPerMember * (0.5 + dice.unit()))},
                                  {"content", ""},
                                  {"join_type", id % 5 == 0   ? kClosed
                                                : id % 3 == 0 ? kOpen
                                                              : 1},
                                  {"join_level_limit", 10 + 5 * (id % 4)},
                                  {"members", people},
                                  {"applications", Value::array()},
                                  {"log", Value::array()}}));
    }
    store.set("next", std::ssize(members));
    return guilds;
}

Value callersGuild(Request& request) {
    return guildOfCaller(request);
}

Value guildIn(Request& request, std::string_view zone, const Value& id) {
    return guildsOf(request, std::string(zone))[keyOf(id.integer())];
}

Value guildDealingsOf(Character& character) {
    return guildStateOf(character);
}

int guildRankOf(const Value& guild, std::string_view uid) {
    return rankIn(guild, uid);
}

}  // namespace standin

// Guilds: each zone's guilds with their levels, liveness, members and ranks, join applications, the log, settings and
// notices, and the one-shot news that a player is told at the next look at the guild. Answers that the guild screens
// explain themselves travel as `res_code` in a successful reply.
//
// A zone's guilds are made the first time anyone there asks, from the simulated people whom the population put in
// them; from then on the zone's guild store is the truth, and every join and leave also writes the member's
// `association_id`, so the population's lines stay in step.

#include "server/features/guild_common.h"

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/guild_economy.h"
#include "server/features/guilds.h"
#include "server/features/population.h"

namespace standin {

namespace Record = PlayerRecord;

namespace guild_common {

// Guilds are stored under their id as text, so each lookup by number has to pass through here.
std::string keyOf(int id) {
    return std::to_string(id);
}

Value settings(const Context& context) {
    return context.table("association_simple");
}

// Level 3, for example, is read from the row "level_3". checkGuilds makes sure that every level up
// to kHighestLevel has this limit.
int capacityOf(const Context& context, int level) {
    return settings(context)["guild_level"][concat("level_", level)]["max_member_length"].integer();
}

std::string zoneOf(Request& request) {
    return request.caller().zone;
}

// Guild matters kept with the character and not with the guild: open applications, worship,
// trades, unread news and the time of leaving. The object is made on first use and is live, so
// callers change it in place.
Value guildStateOf(Character& character) {
    return character.hidden.ensureObject("guild");
}

// Fills the numbered places of a log text in the order of the names, so that the first name
// replaces @0 and the second @1, and puts the line at the top of the guild's log.
void note(const Value& guild, const Context& context, int message, std::initializer_list<std::string> names) {
    std::string line = context.text(message);
    int index = 0;
    for (const std::string& name : names) line = replaceAll(line, concat("@", index++), name);
    const Value log = guild.ensureArray("log");
    log.insertAt(0, Value::array({context.now(), line}));
    // New lines enter at the front, so cutting from the end drops the oldest ones and keeps the
    // log at log_lines entries.
    const int longest = context.table("_guilds")["log_lines"].integer();
    while (log.size() > longest) log.removeAt(log.size() - 1);
}

// Gives an empty value to a player without a guild. The operations test for that before they touch
// the result.
Value guildOfCaller(Request& request) {
    const Value id = request.player()[Record::attrs][Record::association_id];
    if (!id) return {};
    return guildsOf(request, zoneOf(request))[keyOf(id.integer())];
}

// Someone who is not in the guild also comes out as kMember, so this cannot be used to test
// membership.
int rankIn(const Value& guild, std::string_view uid) {
    return guild["members"][uid]["rank"].integerOr(kMember);
}

// Smaller numbers are higher ranks, hence the comparison: the vice leader's number and anything
// below it may manage.
bool mayManage(Request& request, const Value& guild) {
    return rankIn(guild, request.caller().uid) <= kViceLeader;
}

// The zone is taken from the caller, so the guild passed in must be one of the caller's own zone.
// Both counts are taken from the live lists, and the skills are cloned so that the reply does not
// share them with the store.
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

// Here association_lv is the member's rank in the guild, not the guild's level. The rank is passed
// in because the guild's store holds it, not the person.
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

// Raises a flag that stays up until userPart next reports it. Only the names in userPart's list
// are passed on to the player; any other would be dropped there unseen.
void tell(Character& character, const char* news) {
    guildStateOf(character).ensureObject("news").set(news, true);
}

// For outcomes that the guild screens explain themselves. A failed require, by contrast, ends the
// request with an error.
Value answer(int code) {
    return Value::object({{"res_code", code}});
}

// Milliseconds until the caller may found a guild again, or 0. With a penalty of 24 hours, someone
// who left 6 hours ago has 18 hours to wait, and after 30 hours the negative rest is raised to 0.
double rejoinWaitMs(Request& request) {
    const Value state = guildStateOf(request.caller());
    if (!state["left"]) return 0;
    const double hours = settings(request)["the_guild_info"]["exit_guild_punish"].number();
    return std::max(0.0, state["left"].number() + hours * Clock::kHourMs - request.nowMs());
}

// An application is recorded twice, in the character's applied list and in the guild's
// applications, and both sides are cleared here so that neither points to something gone.
void forgetApplications(Request& request, Character& character) {
    const Value state = guildStateOf(character);
    const Value guilds = guildsOf(request, character.zone);
    for (const Value& id : state["applied"].orElse(Value::array()).elements()) {
        const Value applications = guilds[keyOf(id.integer())]["applications"];
        // Runs backwards because removing an entry shifts the later ones down, and a forward loop
        // would skip the one that moves up.
        for (int i = applications.size() - 1; i >= 0; --i) {
            if (applications[i]["uid"].text() == character.uid) applications.removeAt(i);
        }
    }
    state.set("applied", Value::array());
}

// Makes the character a member without testing for room, level or waiting time, so the caller must
// have settled those. The guild's member list and the character's attributes both record the
// membership and must change together.
void admit(Request& request, const Value& guild, Character& character, int rank) {
    forgetApplications(request, character);
    guild["members"].set(character.uid, Value::object({{"rank", rank}, {"since", request.now()}}));
    character.record[Record::attrs].set(Record::association_id, guild["id"]);
    character.record[Record::attrs].set(Record::association_lv, rank);
    // Worship starts from nothing in the new guild, so counts from an earlier one do not carry
    // over.
    guildStateOf(character).set("worship", Value::object());
    note(guild, request, kLogJoined, {character.record["name"].text()});
}

// Undoes both records of the membership and stamps the time of leaving, from which rejoinWaitMs
// counts. It writes no log line, and leaves the guild in place even when its last member goes.
void dismiss(Request& request, const Value& guild, Character& character) {
    guild["members"].erase(character.uid);
    const Value attrs = character.record[Record::attrs];
    attrs.erase(Record::association_id);
    attrs.erase(Record::association_lv);
    guildStateOf(character).set("left", request.nowMs());
}

}  // namespace guild_common

using namespace guild_common;

namespace {

/// The lowest level whose guild holds that many.
int levelFor(const Context& context, int members) {
    // With room for 20, 25 and 30 at the first levels, 23 members give level 2. The highest level
    // is returned untested, so a guild too large for any level still gets one.
    for (int level = 1; level < kHighestLevel; ++level) {
        if (capacityOf(context, level) >= members) return level;
    }
    return kHighestLevel;
}

// The whole list is fetched in one call and keeps the order in which the people come back. The
// rank is then looked up by uid, so it does not depend on that order.
Value memberList(Request& request, const Value& guild) {
    const Value list = Value::array();
    const Value members = guild["members"];
    for (const Person& person : request.peopleWithTeams(members.keys()))
        list.push(memberRow(person, members[person.uid]["rank"].integer()));
    return list;
}

// Builds the caller's own part of the guild screen. It also uses up the news, so it must run only
// once per reply and only when the reply shows it.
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
    // Every flag is sent, raised or not, and then all are cleared: a join_flag set by tell is true
    // at this look and false at the next.
    const Value news = state.ensureObject("news");
    for (const char* flag :
         {"join_flag", "exit_flag", "accredit_leader", "accredit_vice_leader", "vice_leader_change_info"}) {
        user.set(flag, news[flag].truthy());
    }
    state.set("news", Value::object());
    return user;
}

Value membership(Request& request) {
    const Value guild = guildOfCaller(request);
    // A player without a guild still gets the user part, which is how news of having left one
    // arrives.
    if (!guild) return Value::object({{"flag", 0}, {"user", userPart(request)}});
    return Value::object({{"flag", 1},
                          {"association_info", summaryOf(request, guild)},
                          {"member_list", memberList(request, guild)},
                          {"user", userPart(request)}});
}

Value listGuilds(Request& request) {
    // Taken from the caller's own list, so the flag on each row says whether this player has
    // applied to that guild.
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
    // The guild with id 7 is thus found by typing 10007. Text that is no number and numbers
    // without a guild get the same refusal.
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

// The banned characters include the space, so "Red Fox" is refused. Spaces around a name do no
// harm, because found trims it first.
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
    // This call must come before the store's next id is read below, because it makes the zone's
    // first guilds and sets that number.
    const Value guilds = guildsOf(request, founder.zone);
    // Names are unique within a zone only, and the comparison is exact, so a difference in case
    // makes another name.
    const bool taken =
        std::ranges::any_of(guilds.members(), [&](const auto& member) { return member.second["name"].text() == name; });
    const int level = player[Record::lv].integer();
    // Everything that can refuse the request is tested before any payment. The level needed
    // depends on whether the founder pays in coin or in gold.
    if (!admissibleName(request, name) || taken || rejoinWaitMs(request) > 0 ||
        level < info[withCoin ? "create_coin_lv" : "create_gold_lv"].integer()) {
        return answer(kRefused);
    }
    // The balance is compared first so that a shortage comes back as kRefused, which the screen
    // can explain.
    if (withCoin) {
        if (player[Record::coin].number() < info["create_coin"].number()) return answer(kRefused);
        payCoin(request, founder, info["create_coin"].integer());
    } else {
        if (player[Record::gold].number() < info["create_gold"].number()) return answer(kRefused);
        player.add(Record::gold, -info["create_gold"].number());
    }
    const Value store = request.shared("guilds/" + founder.zone);
    // The number only rises, and dissolving a guild does not lower it, so an id is not given out
    // twice and an old reference cannot lead to a newer guild.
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
    // The guild goes into the store before its founder is entered; the lines below write through
    // the same handle and so change the stored guild.
    guilds.set(keyOf(id), guild);
    note(guild, request, kLogFounded, {player["name"].text()});
    // The founder is entered here and not through admit, which would log a joining besides the
    // founding. Other applications are withdrawn all the same.
    forgetApplications(request, founder);
    guild["members"].set(founder.uid, Value::object({{"rank", kLeader}, {"since", request.now()}}));
    player[Record::attrs].set(Record::association_id, id);
    player[Record::attrs].set(Record::association_lv, kLeader);
    return Value::object(
        {{"res_code", kDone},
         {"user_dict", request.fields({Record::vip_lv, Record::vip_exp, Record::coin, Record::gold})}});
}

/// Only the leader dissolves, and only a guild of one.
Value dissolve(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (rankIn(guild, request.caller().uid) != kLeader) return answer(kNoRight);
    if (guild["members"].size() > 1) return answer(kAnswered);
    // The guild's id is taken out of each applicant's own list, which would otherwise keep naming
    // a guild that is gone. Applicants without a character are passed over.
    for (const Value& application : guild["applications"].elements()) {
        if (Character* applicant = request.character(application["uid"].text())) {
            const Value applied = guildStateOf(*applicant).ensureArray("applied");
            if (const int at = applied.indexOf(guild["id"]); at >= 0) applied.removeAt(at);
        }
    }
    dismiss(request, guild, request.caller());
    // Dismissing has just stamped the time of leaving; erasing it lets a leader who dissolves
    // found a new guild without waiting.
    guildStateOf(request.caller()).erase("left");
    guildsOf(request, zoneOf(request)).erase(keyOf(guild["id"].integer()));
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
    // Vice leaders may change the notice too, whereas saveSettings is for the leader alone.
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

// Finds gaps in the tables before play does: levelFor and capacityOf need a member limit for each
// level, and note needs each of these log texts.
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
                           .operation("user.add_association", found)
                           .operation("user.over_association", dissolve)
                           .operation("user.association_setup", saveSettings)
                           .operation("user.association_setup_content", saveNotice)
                           .operation("user.get_guild_log", readLog)
                           .checkWorld(checkGuilds);

}  // namespace

// Gives the zone's live guilds by id, making them first if nobody has asked before. Each caller
// may be the one that sets this off.
Value guildsOf(Context& request, const std::string& zone) {
    const Value store = request.shared("guilds/" + zone);
    // The mark is separate from the list, so a zone whose guilds have all been dissolved stays
    // empty and is not filled again.
    if (store["made"]) return store.ensureObject("guilds");
    store.set("made", true);
    const Value guilds = store.ensureObject("guilds");
    const Value names = request.table("_population")["guilds"];
    // Indexed by guild id. Ids start at 1, so slot 0 stays unused: 3 names give 4 slots and the
    // ids 1 to 3.
    std::vector<std::vector<Person>> members(names.size() + 1);
    for (Person& person : request.simulatedInGuilds(zone, Ranking::level)) {
        const int id = cutToInt(textToNumber(person.guild));
        // People whose guild has no name in the table are left out. The person is moved into the
        // list and must not be used after this.
        if (id >= 1 && id < std::ssize(members)) members[id].push_back(std::move(person));
    }
    const Value firstRanks = request.table("_guilds")["first_ranks"];
    Dice& dice = request.dice();
    for (int id = 1; id < std::ssize(members); ++id) {
        // A guild nobody belongs to is not made, but its id stays reserved, as the next free one
        // lies beyond all the names.
        if (members[id].empty()) continue;
        const Value people = Value::object();
        for (int place = 0; place < std::ssize(members[id]); ++place) {
            const Person& person = members[id][place];
            // Places beyond the list of first ranks become plain members. Joining dates are spread
            // by place: the first joined now, the fourth three days ago.
            people.set(person.uid, Value::object({{"rank", firstRanks[place].integerOr(kMember)},
                                                  {"since", Value::date(request.nowMs() - Clock::kDayMs * place)}}));
        }
        const int count = people.size();
        const int level = levelFor(request, count);
        // The settings vary with the id, and the test for 5 comes first: 15 is closed although 3
        // divides it, 9 is open, and 7 gets type 1. The level limit runs from 10 to 25, with 20
        // for id 6.
        guilds.set(keyOf(id),
                   Value::object({{"id", id},
                                  {"name", names[id - 1].text()},
                                  {"level", level},
                                  {"icon", (id * 7) % (kHighestIcon + 1)},
                                  {"total_alive", std::round(count * kLivenessPerMember * (0.5 + dice.unit()))},
                                  {"content", ""},
                                  {"join_type", id % 5 == 0   ? kClosed
                                                : id % 3 == 0 ? kOpen
                                                              : 1},
                                  {"join_level_limit", 10 + 5 * (id % 4)},
                                  {"members", people},
                                  {"applications", Value::array()},
                                  {"log", Value::array()},
                                  // Its leaders have researched what its level allows, for members to learn.
                                  {"skills", researchOpenedAt(request, level)}}));
    }
    // Founding continues after the named guilds: with 3 names the first guild that a player founds
    // gets id 4.
    store.set("next", std::ssize(members));
    return guilds;
}

Value callersGuild(Request& request) {
    return guildOfCaller(request);
}

// Works for any zone, not just the caller's, and makes that zone's guilds if this is the first
// time they are asked for.
Value guildIn(Request& request, std::string_view zone, const Value& id) {
    return guildsOf(request, std::string(zone))[keyOf(id.integer())];
}

// Gives the live state, so what a caller sets in it stays with the character.
Value guildDealingsOf(Character& character) {
    return guildStateOf(character);
}

int guildRankOf(const Value& guild, std::string_view uid) {
    return rankIn(guild, uid);
}

}  // namespace standin

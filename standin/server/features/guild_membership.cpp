// Joining and leaving a guild: applications and their answers, leaving, and the ranks that the leader and vice leader
// give and take away; and the same done by simulated people.

#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/guild_common.h"
#include "server/features/guilds.h"
#include "server/features/population.h"

namespace standin {
namespace {

using namespace guild_common;
namespace Record = PlayerRecord;

// An open guild takes the caller in at once through admit. Any other guild that is not closed gets
// an application, which is kept twice: the guild's id in the caller's `applied`, and the uid with
// the time in the guild's `applications`. withdraw and answerApplicant clear both, so a change to
// one list has to go with the other. A caller who already has a guild is answered kNotInGuild, and
// an unknown guild id kNoRight.
Value apply(Request& request) {
    const Value guild = guildsOf(request, zoneOf(request))[keyOf(request.intParam("id"))];
    if (request.player()[Record::attrs][Record::association_id]) return answer(kNotInGuild);
    if (!guild) return answer(kNoRight);
    if (const double wait = rejoinWaitMs(request); wait > 0) {
        // Rounded up to whole seconds: 1500 ms left is told as 2, and a wait still running is not
        // told as 0.
        return Value::object({{"res_code", kRefused}, {"punish_time", std::ceil(wait / Clock::kSecondMs)}});
    }
    // These limits hold for open guilds too. A level equal to the guild's limit is enough, but the
    // member count must be below the capacity, so a guild with 30 of 30 is full.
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
    // Asking the same guild again adds no second entry and is still answered kDone.
    if (applied.indexOf(guild["id"]) < 0) {
        applied.push(guild["id"]);
        const Value applications = guild.ensureArray("applications");
        applications.push(Value::object({{"uid", request.caller().uid}, {"time", request.now()}}));
        // New applications go to the end, so the cut at the front takes the oldest: with a limit
        // of 20, the 21st pushes out the first.
        const int most = request.table("_guilds")["applications"].integer();
        while (applications.size() > most) applications.removeAt(0);
    }
    return Value::object({{"res_code", kDone}, {"join_flag", false}});
}

// The caller's own `applied` decides whether there is anything to take back. The guild's entry may
// be gone already, since apply drops the oldest beyond the limit; the loop then finds nothing and
// the answer is still kDone.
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
    // Runs backwards because removeAt moves the later entries down, and a forward loop would step
    // over one.
    for (int i = applications.size() - 1; i >= 0; --i) {
        if (applications[i]["uid"].text() == request.caller().uid) applications.removeAt(i);
    }
    return answer(kDone);
}

// A leader is answered kNoRight and has to hand the leadership over through changeRank before
// leaving.
Value leave(Request& request) {
    const Value guild = guildOfCaller(request);
    if (!guild) return answer(kNotInGuild);
    if (rankIn(guild, request.caller().uid) == kLeader) return answer(kNoRight);
    const Value attrs = request.player()[Record::attrs];
    const double coins = attrs[Record::association_gold].numberOr(0);
    const double punish = settings(request)["the_guild_info"]["punish_money"].number();
    // The loss is rounded to a whole number, halves up: 101 coins at a share of 0.5 lose 51 and
    // leave 50.
    attrs.set(Record::association_gold, coins - std::floor(coins * punish + 0.5));
    dismiss(request, guild, request.caller());
    note(guild, request, kLogLeft, {request.player()["name"].text()});
    return Value::object({{"res_code", kDone}, {"association_gold", attrs[Record::association_gold]}});
}

// Applicants whom request.person does not find are left out, and `association_application` counts
// the rows built here. It can therefore be lower than the length of the stored list, which is what
// answerApplicant reports.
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

// Finds the application by uid, removes it from both lists, and admits the applicant if the flag
// is 1 and they can still join.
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
    // The count is read when the lambda is called, so replies after the removal below already tell
    // the shorter list.
    const auto reply = [&](int code) {
        return Value::object(
            {{"res_code", code},
             {"association_info", Value::object({{"association_application", guild["applications"].size()}})}});
    };
    // Without an application from this uid, or without a character for it, nothing has been
    // changed yet.
    if (!applicant) return reply(kAnswered);
    // The application goes before the decision is carried out, so a rejection uses it up, and so
    // does an admission that fails below.
    applications.removeAt(at);
    const Value applied = guildStateOf(*applicant).ensureArray("applied");
    if (const int mine = applied.indexOf(guild["id"]); mine >= 0) applied.removeAt(mine);
    if (!admitted) return reply(kDone);
    // Checked again because things may have changed since apply: the applicant may have joined
    // another guild, or this one may have filled up.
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
    // The target has to be another member, so nobody can remove themselves here and get round
    // leave, which takes its share of the coins.
    if (!guild["members"].has(uid) || uid == request.caller().uid) return answer(kAnswered);
    const int theirs = rankIn(guild, uid);
    // A lower number is a higher rank. The leader may do everything to others; a vice leader may
    // only act on those ranked below vice leader, and may not give out either of the two top
    // ranks. So a vice leader can remove a member (-1) but not promote one (1).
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
        // The old leader steps down before the target's rank is set at the end, so the guild does
        // not keep two leaders. A vice leader who takes over leaves that post empty.
        guild["members"][request.caller().uid].set("rank", kMember);
        request.player()[Record::attrs].set(Record::association_lv, kMember);
        tell(*target, "accredit_leader");
        note(guild, request, kLogLeader, {targetName});
    } else if (num == kViceLeader) {
        // One vice leader at a time.
        for (const auto& [other, entry] : guild["members"].members()) {
            // Returns before any rank is written or anyone is told. The target counts as well, so
            // appointing the present vice leader again is refused.
            if (entry["rank"].integer() == kViceLeader) return answer(kRefused);
        }
        tell(*target, "accredit_vice_leader");
        for (const auto& [other, entry] : guild["members"].members()) {
            if (other == uid) continue;
            // Members for whom request.character finds nobody are skipped.
            if (Character* member = request.character(other)) tell(*member, "vice_leader_change_info");
        }
    }
    // A handover has already been noted as kLogLeader.
    if (num != kLeader) note(guild, request, kLogRank, {targetName});
    // The rank is kept in the guild's member entry and in the character's own record; both must be
    // written together, as was done for the old leader above.
    guild["members"][uid].set("rank", num);
    target->record[Record::attrs].set(Record::association_lv, num);
    return answer(kDone);
}

// Acts of simulated people.

/// Someone without a guild asks to join one that takes applications.
Value applyToAGuild(Request& request) {
    // The conditions in the loop repeat those of apply, so that a guild that would turn the caller
    // down is passed over. The first that fits settles the matter: if its reply is not kDone, as
    // during the wait before rejoining, the act fails without trying the next.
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
    // apply adds at the end, so index 0 has waited longest.
    const Value first = guild["applications"][0];
    const auto person = request.person(first["uid"].text());
    require(person.has_value(), Code::kNoSuchPlayer);
    // Goes through answerApplicant, which repeats the checks and clears both lists.
    const Value reply = perform(request, "user.join_association",
                                Value::object({{"uid", person->uid}, {"zone", person->zone}, {"flag", 1}}));
    require(reply["res_code"].integer() == kDone, Code::kLimitReached);
    return Value::object({{"uid", person->uid}});
}

/// A member who is not the leader leaves.
Value leaveTheGuild(Request& request) {
    const Value guild = guildOfCaller(request);
    // Rules out the leader beforehand, whom leave would answer with kNoRight.
    require(guild && rankIn(guild, request.caller().uid) != kLeader, Code::kNotOpen);
    const Value reply = perform(request, "user.exit_association");
    require(reply["res_code"].integer() == kDone, Code::kNotOpen);
    return Value::object({{"id", guild["id"]}});
}

// The acts above call perform with three of these operation names, so a name changed here must be
// changed there too.
const Feature kGuildMembership = Feature("guild_membership")
                                     .operation("user.apply_member", apply)
                                     .operation("user.calcel_member", withdraw)
                                     .operation("user.exit_association", leave)
                                     .operation("user.get_apply_info", applicants)
                                     .operation("user.join_association", answerApplicant)
                                     .operation("user.modify_association", changeRank)
                                     .act("apply_to_a_guild", 6, applyToAGuild)
                                     .act("admit_an_applicant", 6, admitAnApplicant)
                                     .act("leave_the_guild", 1, leaveTheGuild);

}  // namespace
}  // namespace standin

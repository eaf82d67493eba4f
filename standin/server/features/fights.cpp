/*
 * Runs a fight for whichever mode asks and turns it into a reply that can be stored and played
 * back. Callers first put both teams on a battlefield, then have the fight run, add their own keys
 * to the reply and only then store it, since storing copies what the reply holds at that moment.
 * Helpers add totals and granted rewards to a reply. The file's own operations keep and return an
 * error log and play back stored fights, and a world check looks through the hero, skill and bond
 * tables for broken references.
 */
#include "server/features/fights.h"

#include "battle/sim/fight_check.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {

namespace {

constexpr int kLaneUnmanned = 72301;
constexpr int kTeamChanged = 72302;
constexpr int kNoErrorLog = 72303;
constexpr int kNoStoredFight = 72315;

constexpr int kSeeds = 1'000'000;
/// A depth is a rounded share, which can land a hair outside its range.
constexpr double kDepthSlack = 1e-9;

// The caller has one log at a time: a new one replaces the last. The action's id is taken off a
// clone of the parameters, and a body that is no object is refused before anything is kept.
Value keepErrorLog(Request& request) {
    const Value log = request.params().clone();
    require(log.isObject());
    log.erase("actionID");
    request.caller().hidden.set("error_log", log);
    return Value::object();
}

Value lastErrorLog(Request& request) {
    const Value log = request.caller().hidden["error_log"];
    require(log.exists(), kNoErrorLog);
    return log;
}

/// With `ebi`, a match of the tournament's bracket asks, whose reply wraps the fight.
Value playBack(Request& request) {
    const Value fight = request.storedFight(request.textParam("cpb_id"));
    require(fight.exists(), kNoStoredFight);
    if (!request.params()["ebi"].exists()) return fight;
    return Value::object({{"combat", fight}});
}

void checkSkill(WorldCheck& check, const std::string& path, const Value& skill) {
    // The list is optional, so its length matters only to a skill that has one.
    if (skill["pl"]) check.expectList(path + "/pl", 6);
    for (const EffectRow& row : SkillRows(skill["skill"]).rows) {
        // A passive step shows nothing, and ends in one of its figures.
        if (row.kind < EffectKind::equipup && !row.effect.empty()) check.expectRow(path, "effect", row.effect);
        if (row.kind == EffectKind::unknown) check.report(path, "has a step of an unknown kind");
        // Whom such a blow killed would never fall, because the ticks do that themselves.
        if (row.damageType >= AvatarData::DAMAGE_POISON) check.report(path, "attacks with the damage of a tick");
        if (row.kind == EffectKind::summon) check.expectRow(path, "avatar", row.summonId);
    }
}

void checkBond(WorldCheck& check, const std::string& path, const DestinyBond& bond) {
    check.expectText(path, bond.nameId);
    if (bond.givesSkill()) check.expectRow(path, "skill", bond.value);
    for (const std::string& member : bond.members) {
        // A hero at any star is shown by the name of its fifth or sixth.
        const bool isAnyStar = bond.isHeroBond() && member == destinyKey(member);
        // The table decides the star: for a member "X" the row "X_5" is looked for first, and
        // "X_6" is expected when that is absent. If neither exists, the report names "X_6".
        const std::string shown =
            !isAnyStar ? member : member + (check.tables()["avatar"].has(member + "_5") ? "_5" : "_6");
        check.expectRow(path, bond.isHeroBond() ? "avatar" : "equip", shown);
    }
}

void checkHeroes(WorldCheck& check) {
    for (const auto& [id, entry] : check.tables()["avatar"].members()) {
        check.expectList(concat("avatar/", id, "/tl"), 10);
        check.expectList(concat("avatar/", id, "/pl"), 13);
        const AvatarData hero(entry);
        if (!hero.effectSet.empty()) check.expectRow("avatar/" + id, "effect", hero.effectSet);
        for (const std::string& skill : {hero.skill0, hero.skill1, hero.skillB}) {
            if (!skill.empty()) check.expectRow("avatar/" + id, "skill", skill);
        }
        for (const std::string& material : hero.starUp) check.expectRow("avatar/" + id, "avatar", material);
        // The first letter of the origin picks the table: "M" leads to combat_main, any other
        // letter to combat_ploy.
        if (!hero.origin.empty()) {
            check.expectRow("avatar/" + id, hero.origin.starts_with('M') ? "combat_main" : "combat_ploy", hero.origin);
        }
    }
    for (const std::string table : {"skill", "bookskill"}) {
        for (const auto& [id, skill] : check.tables()[table].members()) checkSkill(check, table + "/" + id, skill);
    }
    for (const auto& [key, bonds] : check.tables()["destiny"].members()) {
        for (const Value& bond : bonds.elements()) checkBond(check, "destiny/" + key, DestinyBond(bond));
    }
}

const Feature kFights = Feature("fights")
                            .operation("user.pk_combat_errlog", keepErrorLog)
                            .operation("user.get_combat_errlog", lastErrorLog)
                            .operation("user.get_combat_playback", playBack)
                            .checkWorld(checkHeroes);

}  // namespace

// An entry is [hero id, lane, depth]. Ownership is not looked at here, so each caller has to check
// the hero against its own list.
std::optional<Placement> placementOf(Request& request, const Battlefield& field, int slot) {
    const Value entry = request.params()["team"][slot];
    if (!entry) return std::nullopt;
    const Placement placement{entry[0].text(), entry[1].integer(), entry[2].number()};
    // Comparing the number with its integer form refuses a fractional lane: 1.5 equals no integer.
    require(entry[1].number() == placement.lane && field.hasLane(placement.lane));
    require(placement.depth >= -kDepthSlack && placement.depth <= field.constants().MAX_POS_PER + kDepthSlack);
    return placement;
}

// The saved team decides who may stand in each slot, while the request decides lane and depth. A
// slot may be left out, but a hero other than the saved one is refused.
Fighters fieldOwnTeam(Request& request, Battlefield& field) {
    const Value& player = request.player();
    const Value team =
        player[PlayerRecord::team][request.intParam("team_num", 0, player[PlayerRecord::team].size() - 1)];
    Fighters own;
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
        const auto placement = placementOf(request, field, slot);
        if (!placement) continue;
        require(player[PlayerRecord::avatars].has(placement->heroId) && team[slot].text() == placement->heroId,
                kTeamChanged);
        auto fighter = std::make_shared<Fighter>(Hero::ofPlayer(field.tables(), player, placement->heroId));
        // The leader is the first hero placed, not slot 0: with slots 0 and 1 empty, the hero of
        // slot 2 leads.
        fighter->goFight(1, placement->lane, placement->depth, own.empty());
        own.push_back(&field.add(1, fighter));
    }
    require(!own.empty(), kLaneUnmanned);
    return own;
}

double teamPower(const Fighters& team) {
    double power = 0;
    for (const Fighter* fighter : team) power += fighter->getPower(fighter->isLeader);
    return power;
}

// The order matters: the starting records are taken before the battle changes the fighters, and
// the closing ones after it has run. Lanes are checked first, so a refused team draws no seed.
Value fightOut(Request& request, Battle& battle, int firstTeam) {
    const Battlefield& field = battle.field();
    require(field.checkStart(), kLaneUnmanned);
    const int seed = request.dice().below(kSeeds);
    Value reply = Value::object({{"seed", seed},
                                 {"orgin_team_a", startRecords(field.getTeamList(1))},
                                 {"orgin_team_b", startRecords(field.getTeamList(2))}});
    battle.start(seed, firstTeam);
    reply.set("sign", battle.run());
    reply.set("server_team_a", endRecords(field.getTeamList(1)));
    reply.set("server_team_b", endRecords(field.getTeamList(2)));
    return reply;
}

// Powers are summed before the fight, while both teams are as fielded. At 500 against 500, team 1
// strikes first and "def_th" is 1; at 499 against 500, team 2 does and it is 0.
Value fightByPower(Request& request, Battle& battle, const Value& userA, const Value& userB) {
    const double powerA = teamPower(battle.field().getTeamList(1));
    const double powerB = teamPower(battle.field().getTeamList(2));
    Value reply = fightOut(request, battle, powerA >= powerB ? 1 : 2);
    reply.set("def_th", powerA >= powerB ? 1 : 0);
    reply.set("my_pr_power", powerA);
    reply.set("pr_power", powerB);
    reply.set("users", Value::object({{"user_a", userA}, {"user_b", userB}}));
    reply.set("subtime", request.now());
    return reply;
}

// Only the listed keys are stored, and one the reply lacks is skipped, as with "def_th" in a fight
// that never compared powers. "cid" has to be set before this call to be kept.
std::string keepForReplays(Request& request, const Value& reply) {
    const Value fight = Value::object();
    for (const char* key : {"seed", "sign", "orgin_team_a", "orgin_team_b", "server_team_a", "server_team_b", "users",
                            "subtime", "def_th", "my_pr_power", "pr_power", "cid"}) {
        if (reply.has(key)) fight.set(key, reply[key].clone());
    }
    return request.storeFight(fight);
}

void reportTotals(const Value& reply, const Value& player) {
    using namespace PlayerRecord;
    for (const Field& field : fields()) {
        if (!field.fightTotal) continue;
        // Walks from the player down the field's path; an empty path leaves the player itself as
        // the holder.
        Value holder = player;
        for (const std::string_view step : pathOf(field.within)) holder = holder[step];
        reply.set(field.key, holder[field.key]);
    }
    reply.set(energy, player[energy]);
    const Value attrs = player[PlayerRecord::attrs];
    for (const std::string_view key : {energy_extra, fragment_energy, fragment_energy_extra}) {
        reply.set(concat("attr_", key), attrs[key]);
    }
}

// Renames "new_avatars" to "get_avatars", and likewise for the other kinds. The object is made on
// the first item, so a kind that brought nothing adds no key, and a second grant joins what the
// reply already has.
void grantInto(const Value& reply, Request& request, const Value& award) {
    const Value changes = grantAward(request, request.caller(), award);
    for (const std::string kind : {"avatars", "equips", "avatar_soul", "equip_soul"}) {
        for (const auto& [key, item] : changes["new_" + kind].members()) {
            reply.ensureObject("get_" + kind).set(key, item.clone());
        }
    }
}

// The award is a list with one count per star of the piece: for four stars and index 2 it is [0,
// 0, 1, 0]. An index outside the list throws at `at`, before anything is granted.
Value addFragment(Request& request, const std::string& eid, int index) {
    std::vector<int> counts(Rules::starOf(eid));
    counts.at(index) = 1;
    const Value award = Value::object({{"fragment", Value::object({{eid, Value::arrayOf(counts)}})}});
    return grantAward(request, request.caller(), award)["new_fragments"][eid];
}

}  // namespace standin

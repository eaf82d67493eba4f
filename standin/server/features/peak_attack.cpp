// An attack on a place of the peak: three squads against the place's three, bout by bout, the places swapped when the
// attacker wins a better one, and the match kept among both sides' peak records.

#include "rules/peak.h"

#include "rules/heroes/hero.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/mail.h"
#include "server/features/peak_ladder.h"
#include "server/features/rival_fights.h"
#include "server/features/tasks.h"

namespace standin {
namespace {

using namespace peak;
using Rules::PeakSchedule;

constexpr int kCoolingDown = 72402;

/// A hero that was given up since the squad was saved stays away.
void fieldSquad(Battlefield& field, int team, const Value& player, const Value& squad) {
    for (const Value& entry : squad.elements()) {
        if (!entry || !player[PlayerRecord::avatars].has(entry[0])) continue;
        auto fighter = std::make_shared<Fighter>(Hero::ofPlayer(field.tables(), player, entry[0].text()));
        fighter->goFight(team, entry[1].integer(), entry[2].number(), field.getTeamList(team).empty());
        field.add(team, fighter);
    }
}

/// Gives the rival as an entry of "users". A robot defends with the same heroes each time.
Value fieldDefence(Request& request, Battlefield& field, const std::string& uid, int squad) {
    if (Rules::isRobotId(uid)) return Value::array({uid, request.caller().zone, fieldRobot(request, field, uid)});

    const Character* rival = request.character(uid);
    require(rival && uid != request.caller().uid, Code::kNoSuchPlayer);
    fieldSquad(field, 2, rival->record, squadsOf(*rival)[squad]);
    require(!field.getTeamList(2).empty(), Code::kNoSuchPlayer);
    return Value::array({uid, rival->zone, rival->record["name"]});
}

/// A squad as a match's record shows it: five slots of [hero id, level, morph] or "".
Value shownTeam(const Fighters& team) {
    const Value heroes = Value::array();
    for (const Fighter* fighter : team)
        heroes.push(Value::array({fighter->avatarData().id, fighter->lv, fighter->morph}));
    while (heroes.size() < Rules::kTeamSlots) heroes.push("");
    return heroes;
}

/// The stronger squad moves first.
Value fightBout(Request& request, const Value& squads, int squad, const std::string& rival, const Value& users) {
    Battle battle(heroTablesOf(request), PeakSchedule::kLanes, WinRule::suddenDeath);
    fieldSquad(battle.field(), 1, request.player(), squads[squad]);
    users.set("user_b", fieldDefence(request, battle.field(), rival, squad));
    Value bout = fightByPower(request, battle, users["user_a"].clone(), users["user_b"].clone());
    bout.set("cpb_id", keepForReplays(request, bout));
    bout.set("teams_info", Value::array({bout["sign"] == 1 ? 1 : 2, shownTeam(battle.field().getTeamList(1)),
                                         shownTeam(battle.field().getTeamList(2))}));
    return bout;
}

/// One side's view of a match: the rival, how far the match moved this side, and the bouts from this side.
struct MatchSide {
    Value rival;
    Value rivalLv;
    Value ownLv;
    bool won;
    int climbed;
    Value bouts;
};

/// A match among one side's peak records, with every bout's replay.
Value matchRecord(Request& request, const MatchSide& side) {
    const Value leader = side.bouts[0][2][0];
    const Value cpbIds = Value::array();
    for (const Value& bout : side.bouts.elements()) cpbIds.push(bout[3]);
    const Value teams = Value::array();
    for (const Value& bout : side.bouts.elements()) teams.push(Value::array({bout[0], bout[1], bout[2]}));
    return Value::object({{"time", request.now()},
                          {"data", Value::object({{"rival_uid", side.rival[0]},
                                                  {"uname", side.rival[2]},
                                                  {"lv", side.rivalLv},
                                                  {"my_lv", side.ownLv},
                                                  {"rank", side.climbed},
                                                  {"sign", side.won ? 1 : 2},
                                                  {"aid", leader ? leader[0] : Value("")},
                                                  {"morph", leader ? leader[2] : Value(0)},
                                                  {"zone", side.rival[1]},
                                                  {"cpb_ids", cpbIds},
                                                  {"teams_info", teams}})}});
}

/// Both sides find the match among their peak records, each from their own side. A robot keeps none.
void recordMatch(Request& request, const Value& reply, int climbed) {
    const Value& player = request.player();
    const Value rival = reply["users"]["user_b"];
    const Value ownSide = Value::array(), rivalSide = Value::array();
    for (const Value& bout : reply["combat_res"].elements()) {
        const Value info = bout["teams_info"];
        ownSide.push(Value::array({info[0], info[1], info[2], bout["cpb_id"]}));
        rivalSide.push(Value::array({info[0] == 1 ? 2 : 1, info[2], info[1], bout["cpb_id"]}));
    }
    const bool won = reply["finally_sign"] == 1;
    const std::string rivalUid = rival[0].text();
    const Character* other = Rules::isRobotId(rivalUid) ? nullptr : request.character(rivalUid);
    const Value rivalLv = other ? other->record[PlayerRecord::lv] : Value(robotLevel(request, rivalUid));
    const Value ownLv = player[PlayerRecord::lv];
    deliver(request, request.caller().uid, "server_pvp",
            matchRecord(request, {rival, rivalLv, ownLv, won, climbed, ownSide}));
    if (other) {
        const Value self = Value::array({request.caller().uid, request.caller().zone, player["name"]});
        deliver(request, other->uid, "server_pvp",
                matchRecord(request, {self, ownLv, rivalLv, !won, -climbed, rivalSide}));
    }
}

/// A won match against a better place swaps the two places.
int climb(Request& request, PeakLadder& ladder, int rank, bool won) {
    const std::string& uid = request.caller().uid;
    const int own = ladder.rankOf(uid);
    if (!won || !own || rank >= own) return 0;
    ladder.swap(uid, rank);
    return own - rank;
}

Value attack(Request& request) {
    const Value& player = request.player();
    requireOpen(request);
    requireHeroRoom(request.caller());
    require(player[PlayerRecord::attrs][PlayerRecord::server_pvp_cd].numberOr(0) <= request.nowMs(), kCoolingDown);
    PeakLadder ladder(request);
    const int rank = request.intParam("rank", 1);
    const std::string rival = holderOfSentPlace(request, ladder);
    spendEnergy(request, request.caller(), Energy::fragment, PeakSchedule(tablesOf(request)).attackCost());

    const Value squads = sentSquads(request);
    request.caller().hidden.set("peak_attack", squads.clone());
    const Value users =
        Value::object({{"user_a", Value::array({request.caller().uid, request.caller().zone, player["name"]})}});
    Value reply = Value::object({{"users", users}});
    int wins = 0;
    for (int squad = 0; squad < PeakSchedule::kSquads; ++squad) {
        const Value bout = fightBout(request, squads, squad, rival, users);
        wins += bout["sign"] == 1 ? 1 : 0;
        reply.ensureArray("combat_res").push(bout);
    }

    const bool won = 2 * wins > PeakSchedule::kSquads;
    reply.set("finally_sign", won ? 1 : 2);
    if (won) {
        request.caller().hidden.add("peak_wins", 1);
        reply.set("win_gift", request.table("_peak_win_gift").clone());
        grantInto(reply, request, reply["win_gift"]);
    }
    const int climbed = climb(request, ladder, rank, won);
    reply.set("current_rank", ladder.rankOf(request.caller().uid));
    recordMatch(request, reply, climbed);
    for (const Value& bout : reply["combat_res"].elements()) bout.erase("teams_info");
    Tasks::foughtOnThePeak(request.caller());
    reply.set("server_pvp_num", player[PlayerRecord::records][PlayerRecord::server_pvp_num]);
    reportTotals(reply, player);
    return reply;
}

const Feature kPeakAttack = Feature("peak_attack").operation("user.pk_combat_cross_server_pvp", attack);

}  // namespace
}  // namespace standin

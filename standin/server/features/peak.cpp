// The battle of the peak: saving three defence squads, and attacking a rival's with three of one's own.

#include "rules/peak.h"

#include <set>

#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/fights.h"
#include "server/features/mail.h"
#include "server/features/rival_fights.h"

namespace standin {
namespace {

using Rules::PeakSchedule;

constexpr int kLaneUnmanned = 72301;
constexpr int kCoolingDown = 72402;

void requireOpen(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    requireUnlocked(request, "status_pvp_fifteen");
    require(!PeakSchedule(tables).isClosed(nowSeconds(request)), Code::kNotOpen);
}

/// `used` holds the heroes of the squads so far, since none may serve twice.
void checkSquad(Request& request, const Value& squad, std::set<std::string>& used) {
    constexpr double kDepthSlack = 1e-9;
    const double deepest = heroTablesOf(request)->constants().MAX_POS_PER + kDepthSlack;
    require(squad.isArray() && squad.size() == Rules::kTeamSlots);

    std::set<int> manned;
    for (const Value& entry : squad.elements()) {
        if (!entry) continue;
        require(entry.isArray() && entry.size() == 3);
        require(request.player()[PlayerRecord::avatars].has(entry[0]), Code::kNotOwned);
        require(used.insert(entry[0].text()).second, Code::kInUse);
        const int lane = entry[1].integer();
        require(entry[1] == lane && lane >= 0 && lane < PeakSchedule::kLanes);
        require(entry[2].isNumber() && entry[2].number() >= 0 && entry[2].number() <= deepest);
        manned.insert(lane);
    }
    require(manned.size() == PeakSchedule::kLanes, kLaneUnmanned);
}

Value sentSquads(Request& request) {
    const std::vector<Value> squads = request.listParam("teams");
    require(squads.size() == PeakSchedule::kSquads);
    std::set<std::string> used;
    for (const Value& squad : squads) checkSquad(request, squad, used);
    return Value::arrayOf(squads);
}

Value saveSquads(Request& request) {
    requireOpen(request);
    request.player()[PlayerRecord::attrs].set("defensive_squad", sentSquads(request));
    return Value::object();
}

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
Value fieldDefence(Request& request, Battlefield& field, int squad) {
    const std::string uid = request.params()["uid"].text();
    if (uid.starts_with("r_")) return Value::array({uid, request.caller().zone, fieldRobot(request, field, uid)});

    const Character* rival = request.character(uid);
    require(rival && uid != request.caller().uid, Code::kNoSuchPlayer);
    fieldSquad(field, 2, rival->record, rival->record["attrs"]["defensive_squad"][squad]);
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
Value fightBout(Request& request, const Value& squads, int squad, const Value& users) {
    Battle battle(heroTablesOf(request), PeakSchedule::kLanes, WinRule::suddenDeath);
    fieldSquad(battle.field(), 1, request.player(), squads[squad]);
    users.set("user_b", fieldDefence(request, battle.field(), squad));
    const double ownPower = teamPower(battle.field().getTeamList(1));
    const double rivalPower = teamPower(battle.field().getTeamList(2));

    Value bout = fightOut(request, battle, ownPower >= rivalPower ? 1 : 2);
    bout.set("def_th", ownPower >= rivalPower ? 1 : 0);
    bout.set("my_pr_power", ownPower);
    bout.set("pr_power", rivalPower);
    bout.set("users", users.clone());
    bout.set("subtime", request.now());
    bout.set("cpb_id", keepForReplays(request, bout));
    bout.set("teams_info", Value::array({bout["sign"] == 1 ? 1 : 2, shownTeam(battle.field().getTeamList(1)),
                                         shownTeam(battle.field().getTeamList(2))}));
    return bout;
}

/// A match among one side's peak records: the rival, the bouts from that side, and every bout's replay.
Value matchRecord(Request& request, const Value& rival, const Value& rivalLv, const Value& ownLv, bool won,
                  const Value& bouts) {
    const Value leader = bouts[0][2][0];
    const Value cpbIds = Value::array();
    for (const Value& bout : bouts.elements()) cpbIds.push(bout[3]);
    const Value teams = Value::array();
    for (const Value& bout : bouts.elements()) teams.push(Value::array({bout[0], bout[1], bout[2]}));
    return Value::object({{"time", request.now()},
                          {"data", Value::object({{"rival_uid", rival[0]},
                                                  {"uname", rival[2]},
                                                  {"lv", rivalLv},
                                                  {"my_lv", ownLv},
                                                  {"rank", 0},
                                                  {"sign", won ? 1 : 2},
                                                  {"aid", leader ? leader[0] : Value("")},
                                                  {"morph", leader ? leader[2] : Value(0)},
                                                  {"zone", rival[1]},
                                                  {"cpb_ids", cpbIds},
                                                  {"teams_info", teams}})}});
}

/// Both sides find the match among their peak records, each from their own side. A robot keeps none.
void recordMatch(Request& request, const Value& reply) {
    const Value& player = request.player();
    const Value rival = reply["users"]["user_b"];
    const Value ownSide = Value::array(), rivalSide = Value::array();
    for (const Value& bout : reply["combat_res"].elements()) {
        const Value info = bout["teams_info"];
        ownSide.push(Value::array({info[0], info[1], info[2], bout["cpb_id"]}));
        rivalSide.push(Value::array({info[0] == 1 ? 2 : 1, info[2], info[1], bout["cpb_id"]}));
    }
    const bool won = reply["finally_sign"] == 1;
    const Character* other = request.character(rival[0].text());
    const Value rivalLv = other ? other->record[PlayerRecord::lv] : Value(robotLevel(request, rival[0].text()));
    const Value ownLv = player[PlayerRecord::lv];
    deliver(request, request.caller().uid, "server_pvp", matchRecord(request, rival, rivalLv, ownLv, won, ownSide));
    if (other) {
        const Value self = Value::array({request.caller().uid, request.caller().zone, player["name"]});
        deliver(request, other->uid, "server_pvp", matchRecord(request, self, ownLv, rivalLv, !won, rivalSide));
    }
}

// TODO(arenas): the peak has no ladder yet, so the rival's rank is neither checked nor taken over.
Value attack(Request& request) {
    const Value& player = request.player();
    requireOpen(request);
    requireHeroRoom(request.caller());
    require(player[PlayerRecord::attrs]["server_pvp_cd"].numberOr(0) <= request.nowMs(), kCoolingDown);
    spendEnergy(request, request.caller(), Energy::fragment, PeakSchedule(tablesOf(request)).attackCost());

    const Value squads = sentSquads(request);
    const Value users =
        Value::object({{"user_a", Value::array({request.caller().uid, request.caller().zone, player["name"]})}});
    Value reply = Value::object({{"users", users}, {"current_rank", request.intParam("rank", 1)}});
    int wins = 0;
    for (int squad = 0; squad < PeakSchedule::kSquads; ++squad) {
        const Value bout = fightBout(request, squads, squad, users);
        wins += bout["sign"] == 1 ? 1 : 0;
        reply.ensureArray("combat_res").push(bout);
    }

    const bool won = 2 * wins > PeakSchedule::kSquads;
    reply.set("finally_sign", won ? 1 : 2);
    if (won) {
        reply.set("win_gift", request.table("_peak_win_gift").clone());
        grantInto(reply, request, reply["win_gift"]);
    }
    recordMatch(request, reply);
    for (const Value& bout : reply["combat_res"].elements()) bout.erase("teams_info");
    player[PlayerRecord::records].add(PlayerRecord::server_pvp_num, 1);
    reply.set("server_pvp_num", player[PlayerRecord::records][PlayerRecord::server_pvp_num]);
    reportTotals(reply, player);
    return reply;
}

const Feature kPeak = Feature("peak")
                          .operation("user.set_defensive_squad", saveSquads)
                          .operation("user.pk_combat_cross_server_pvp", attack);

}  // namespace
}  // namespace standin

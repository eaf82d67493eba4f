// The three squads with which a player defends in the battle of the peak.

#include <set>

#include "rules/heroes/hero_tables.h"
#include "rules/levels.h"
#include "rules/peak.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

using Rules::PeakSchedule;

constexpr int kLaneUnmanned = 72301;

/// `used` holds the heroes of the squads so far, since none may serve twice.
void checkSquad(Request& request, const Value& squad, std::set<std::string>& used) {
    constexpr double kDepthSlack = 1e-9;
    const double deepest = heroTablesOf(request)->constants().MAX_POS_PER + kDepthSlack;
    require(squad.isArray() && squad.size() == Rules::kTeamSlots);

    std::set<int> manned;
    for (const Value& entry : squad.elements()) {
        if (!entry) continue;
        require(entry.isArray() && entry.size() == 3);
        require(request.player()["avatars"].has(entry[0]), Code::kNotOwned);
        require(used.insert(entry[0].text()).second, Code::kInUse);
        const int lane = entry[1].integer();
        require(entry[1] == lane && lane >= 0 && lane < PeakSchedule::kLanes);
        require(entry[2].isNumber() && entry[2].number() >= 0 && entry[2].number() <= deepest);
        manned.insert(lane);
    }
    require(manned.size() == PeakSchedule::kLanes, kLaneUnmanned);
}

Value saveSquads(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    require(request.player()["lv"].integer() >= Rules::unlockLevel(tables, "status_pvp_fifteen"), Code::kLevelTooLow);
    require(!PeakSchedule(tables).isClosed(nowSeconds(request)), Code::kNotOpen);

    const std::vector<Value> squads = request.listParam("teams");
    require(squads.size() == PeakSchedule::kSquads);
    std::set<std::string> used;
    for (const Value& squad : squads) checkSquad(request, squad, used);
    request.player()["attrs"].set("defensive_squad", Value::arrayOf(squads));
    return Value::object();
}

// TODO(arenas): "user.pk_combat_cross_server_pvp" attacks these squads, once there is a ladder to find rivals on.
const Feature kDefenceSquads = Feature("defence_squads").operation("user.set_defensive_squad", saveSquads);

}  // namespace
}  // namespace standin

/*
 * Turns stage rows, a helper's record, a wandering hero and saved records into fighters, and
 * decides which team starts. Each maker builds the fighter from the tables, then enters it with
 * `goFight`, after which come the stage's scaling or an exact position. A position set before
 * `goFight` would not be the last word on the place.
 */
#include "battle/sim/teams.h"

std::shared_ptr<Fighter> makeStageFighter(const CombatData& stage, const CombatRow& row, int team, int diff) {
    auto fighter = std::make_shared<Fighter>(stage.tables(), row.heroId, row.record);
    if (team == 2) {
        fighter->dropRate = row.dropRate;
        fighter->dropId = row.dropId;
        if (row.equipRecord) fighter->setEquips(Value::array({row.equipRecord}));
    }
    fighter->goFight(team, row.lane, row.depth, row.isLeader);
    stage.initStageFighter(*fighter, diff);
    return fighter;
}

std::shared_ptr<Fighter> makeHelper(std::shared_ptr<const HeroTables> tables, const Value& record, int lane, int pos) {
    auto helper = std::make_shared<Fighter>(std::move(tables), record["aid"].text(), record);
    if (record["equips"]) helper->setEquips(record["equips"]);
    helper->setHp(0);
    helper->goFight(1, lane, 0, record["is_friend"].truthy());
    helper->setPos(pos);
    return helper;
}

std::shared_ptr<Fighter> Wanderer::makeFighter(const CombatData& stage, const Value& place, int diff) const {
    const Value row = Value::array({heroId(), level(), skillLevel(), place["line"], place["pos"], isLeader()});
    return makeStageFighter(stage, CombatRow(row), 2, diff);
}

std::shared_ptr<Fighter> makeRecordedFighter(std::shared_ptr<const HeroTables> tables, const Value& record, int team) {
    auto fighter = std::make_shared<Fighter>(std::move(tables), record["aid"].text(), record);
    fighter->goFight(team, record["line"].integer(), 0, record["leader"].truthy());
    fighter->setPos(record["pos"].integer());
    return fighter;
}

// A `def_th` of 0 or 1 settles it outright, and so does a missing `my_pr_power`, for team 1.
// Otherwise the powers decide and a tie goes to team 1: 500 against 500 gives 1, 499 against 500
// gives 2.
int firstTeamOf(const Value& data) {
    if (data["def_th"].looseEquals(0)) return 2;
    if (data["def_th"].looseEquals(1) || !data["my_pr_power"]) return 1;
    return data["my_pr_power"].number() >= data["pr_power"].number() ? 1 : 2;
}

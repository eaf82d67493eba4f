// The exploration run's fights: the guard of each stage, a warden or a person of the zone whose strength follows the
// army's, and the fight in which the army's wounds and the guard's carry over to the next.

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/exploration.h"
#include "rules/heroes/hero.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/exploration_run.h"
#include "server/features/fights.h"
#include "server/features/population.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;
using namespace exploration;

constexpr int kNoOpponent = 74206;
constexpr int kAllFallen = 74210;

/// Where an opponent's hit points are: [left, most] in a warden's list and in a person's packed row.
constexpr int kWardenHp = 6, kPersonHp = 13;
constexpr int kPersonLength = 15;
/// How strong a person who guards a stage is, against the army.
constexpr double kFirstGuard = 0.5, kGuardGrowth = 0.05, kGuardSlack = 1.2;
constexpr int kLevelSteps = 40;
constexpr double kLevelStep = 0.9;
/// Where a person's packed row has the trained points, and lists the pieces that the hero wears.
constexpr int kTrainedFrom = 3, kPhaseAt = 7;
constexpr int kPiecesAt = 10;

Hero opponentHero(Request& request, const Value& row) {
    return Hero(heroTablesOf(request), row[0].text(), row);
}

/// A person's leading heroes as a guard's rows.
std::vector<Value> guardRows(const Person& person) {
    std::vector<Value> rows;
    for (const Value& hero : person.heroes.elements()) {
        if (std::ssize(rows) == kFightSlots) break;
        const Value row = hero.clone();
        while (row.size() < kPersonLength) row.push(0);
        // Like the army, a guard fights without its equipment.
        row.set(kPiecesAt, Value::array());
        rows.push_back(row);
    }
    return rows;
}

double guardPower(Request& request, const std::vector<Value>& rows) {
    double power = 0;
    for (const Value& row : rows) {
        Hero hero = opponentHero(request, row);
        hero.initFightAttr();
        power += hero.getPower();
    }
    return power;
}

/// What the army's three strongest heroes bring.
double armyPower(Request& request) {
    std::vector<double> powers;
    for (const auto& [key, entry] : run(request.caller())[Record::army].members()) {
        Hero hero(heroTablesOf(request), key, entry);
        hero.initFightAttr();
        powers.push_back(hero.getPower(true));
    }
    std::ranges::sort(powers, std::greater<>());
    double power = 0;
    for (int i = 0; i < kFightSlots && i < std::ssize(powers); ++i) power += powers[i];
    return power;
}

/// A warden of the odd stages, or a person of the zone for the even ones, whom the stage keeps until it is won.
Value makeOpponent(Request& request, int stage) {
    const Value table = serverTable(request);
    Value opponent = Value::object({{"stage", stage}, {"army", Value::array()}});
    std::vector<Value> rows;
    std::vector<Person> people;
    if (stage % 2 == 0) people = request.people(request.caller().zone, Ranking::power, 40);
    std::erase_if(people,
                  [&](const Person& person) { return person.uid == request.caller().uid || person.heroes.empty(); });
    if (!people.empty()) {
        // The guard's three leading heroes grow from a little weaker than the army's best three to a little stronger.
        const double target = armyPower(request) * (kFirstGuard + kGuardGrowth * stage);
        const Person* chosen = nullptr;
        double nearest = 0;
        for (const Person& person : people) {
            const double distance = std::abs(guardPower(request, guardRows(person)) - target);
            if (!chosen || distance < nearest) std::tie(chosen, nearest) = std::pair{&person, distance};
        }
        opponent.set("name", chosen->name);
        opponent.set("is_npc", false);
        rows = guardRows(*chosen);
        // The people of the zone may be far stronger: their heroes come down in level, skill, training and phase to
        // the stage's measure.
        for (int tries = 0; tries < kLevelSteps && guardPower(request, rows) > target * kGuardSlack; ++tries) {
            for (const Value& row : rows) {
                // Level and skill level, then the trained points and the phase.
                for (int at : {1, 2}) row.set(at, std::max(1, cutToInt(row[at].number() * kLevelStep)));
                for (int at = kTrainedFrom; at <= kPhaseAt; ++at) row.set(at, cutToInt(row[at].number() * kLevelStep));
            }
        }
    } else {
        const Value wardens = table["wardens"][(stage - 1) / 2 % table["wardens"].size()];
        const int level = table["warden_level"][0].integer() + table["warden_level"][1].integer() * (stage - 1);
        opponent.set("name", request.table("return_msg_config")[table["warden_name"].text()]);
        opponent.set("is_npc", true);
        for (const Value& id : wardens.elements()) {
            rows.push_back(Value::array({id, level, 1 + stage / 3, 0, 0, 0, 0, 0}));
        }
    }
    const int hpAt = opponent["is_npc"].truthy() ? kWardenHp : kPersonHp;
    double power = 0;
    for (const Value& row : rows) {
        Hero hero = opponentHero(request, row);
        hero.initFightAttr();
        row.set(hpAt, hero.hpMax);
        row.set(hpAt + 1, hero.hpMax);
        power += hero.getPower();
        opponent["army"].push(row);
    }
    opponent.set("power", cutToInt(power));
    return opponent;
}

Value findOpponent(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    const Rules::RunPosition position = positionOf(request, caller);
    require(!run(caller)[Record::army].empty(), kNoArmy);
    require(request.intParam("stage") == position.stage && !position.battleWon && !position.isComplete(),
            kNotThisStage);
    Value kept = caller.hidden["exploration_opponent"];
    if (kept["stage"].integer() != position.stage) {
        kept = makeOpponent(request, position.stage);
        caller.hidden.set("exploration_opponent", kept);
    }
    const Value shown = kept.clone();
    shown.erase("stage");
    return shown;
}

/// The army's heroes that the request places and that still stand, with their wounds and the stage's modifier.
std::vector<std::string> fieldArmy(Request& request, Battlefield& field) {
    const Value army = run(request.caller())[Record::army];
    const Rules::StageModifier modifier = Rules::StageModifier::of(run(request.caller())[Record::stage_mode]);
    std::vector<std::string> slots(kFightSlots);
    bool anyPlaced = false;
    for (int slot = 0; slot < kFightSlots; ++slot) {
        const auto placement = placementOf(request, field, slot);
        if (!placement) continue;
        const Value entry = army[placement->heroId];
        require(entry.isObject(), Code::kNotOwned);
        slots[slot] = placement->heroId;
        anyPlaced = true;
        if (entry["current_hp"].number() <= 0) continue;
        auto fighter = std::make_shared<Fighter>(heroTablesOf(request), placement->heroId, entry);
        fighter->goFight(1, placement->lane, placement->depth, true);
        modifier.applyTo(*fighter);
        field.add(1, fighter);
    }
    require(anyPlaced, kArmySize);
    require(!field.getTeamList(1).empty(), kAllFallen);
    return slots;
}

void fieldOpponent(Request& request, Battlefield& field, const Value& opponent) {
    constexpr int kLongReach = 500;
    constexpr double kFront = 0.3, kBack = 0.1;
    const int hpAt = opponent["is_npc"].truthy() ? kWardenHp : kPersonHp;
    for (const Value& row : opponent["army"].elements()) {
        if (row[hpAt].number() <= 0) continue;
        auto fighter = std::make_shared<Fighter>(opponentHero(request, row));
        fighter->setHp(row[hpAt].integer());
        fighter->goFight(2, 0, fighter->getRange() < kLongReach ? kFront : kBack, field.getTeamList(2).empty());
        field.add(2, fighter);
    }
}

Value fight(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    const Rules::RunPosition position = positionOf(request, caller);
    require(!run(caller)[Record::army].empty(), kNoArmy);
    require(!position.battleWon && !position.isComplete(), kNotThisStage);
    const Value opponent = caller.hidden["exploration_opponent"];
    require(opponent["stage"].integer() == position.stage, kNoOpponent);

    Battle battle(heroTablesOf(request), 1, WinRule::suddenDeath);
    const std::vector<std::string> slots = fieldArmy(request, battle.field());
    fieldOpponent(request, battle.field(), opponent);
    Value data = fightOut(request, battle, 1);

    // Both sides keep what is left of their hit points.
    const Value army = run(caller)[Record::army];
    for (const Fighter* fighter : battle.field().getTeamList(1))
        army[fighter->id].set("current_hp", std::max(0, fighter->hp()));
    const int hpAt = opponent["is_npc"].truthy() ? kWardenHp : kPersonHp;
    const Fighters& guards = battle.field().getTeamList(2);
    for (int row = 0, fielded = 0; row < opponent["army"].size(); ++row) {
        if (opponent["army"][row][hpAt].number() <= 0) continue;
        opponent["army"][row].set(hpAt, std::max(0, guards[fielded++]->hp()));
    }

    const bool won = data["sign"].integer() == 1;
    if (won) {
        run(caller).set(Record::current_stage_finish, 1);
        times(caller).set(Record::mode_buy, 0);
        caller.hidden.erase("exploration_opponent");
    }
    run(caller).set(Record::combat_army, Value::arrayOf(slots));
    data.set("cid", concat("B_", data["seed"]));
    data.set("users", Value::object({{"user_a", Value::array({caller.uid, caller.zone, request.player()["name"]})},
                                     {"user_b", Value::array({"", caller.zone, opponent["name"]})}}));
    data.set("subtime", request.now());
    data.set("cpb_id", keepForReplays(request, data));
    for (const std::string_view key : {Record::current_stage_finish, Record::stage, Record::combat_army, Record::army})
        data.set(key, run(caller)[key].clone());
    data.set(Record::mode_buy, times(caller)[Record::mode_buy]);
    return data;
}

const Feature kExplorationFights = Feature("exploration_fights")
                                       .operation("user.exploration_opponent", findOpponent)
                                       .operation("user.exploration_combat", fight);

}  // namespace
}  // namespace standin

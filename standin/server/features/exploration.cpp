// The exploration run: an army picked once, whose wounds carry from fight to fight, a warden or a person of the zone
// guarding each stage with wounds of its own, a modifier on every stage, a gift after every battle, and the day's
// restarts and revives.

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
#include "server/features/fights.h"

namespace standin {
namespace {

namespace Record = PlayerRecord;

constexpr int kNoArmy = 74201;
constexpr int kArmyChosen = 74202;
constexpr int kArmySize = 74203;
constexpr int kOverLeadership = 74204;
constexpr int kNotThisStage = 74205;
constexpr int kNoOpponent = 74206;
constexpr int kNoRestartsLeft = 74207;
constexpr int kNoRevivesLeft = 74208;
constexpr int kNotFallen = 74209;
constexpr int kAllFallen = 74210;
constexpr int kRunComplete = 74211;

constexpr int kFightSlots = 3;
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

Rules::ExploreConfig config(const Context& context) {
    return Rules::ExploreConfig(context.table("system_simple")["explore"]);
}

Value serverTable(const Context& context) {
    return context.table("_explore");
}

Value run(Character& character) {
    return character.record.ensureObject(Record::exploration);
}

Value times(Character& character) {
    return Record::holderOf(character.record, Record::Within::explorationTimes);
}

/// A stage's modifier, another than the one it had.
Value drawModifier(Context& context, const Value& before) {
    const Value modes = serverTable(context)["modes"];
    Value drawn = context.dice().pick(modes);
    for (int tries = 0; tries < modes.size() && before.exists() && drawn == before; ++tries)
        drawn = context.dice().pick(modes);
    return drawn.clone();
}

/// A run at its first stage, without an army; it begins with the first modifier.
void startAgain(Context& context, Character& character) {
    const Value record = run(character);
    record.set(Record::stage, 1);
    record.set(Record::current_stage_finish, 0);
    record.set(Record::army, Value::object());
    record.set(Record::combat_army, Value::array());
    record.set(Record::stage_mode, serverTable(context)["modes"][0].clone());
    times(character).set(Record::mode_buy, 0);
    character.hidden.erase("exploration_opponent");
}

void ensureRun(Context& context, Character& character) {
    if (!run(character).has(Record::stage)) startAgain(context, character);
}

void renewTheDay(Context& context, Character& character) {
    ensureRun(context, character);
    const Value counters = times(character);
    counters.set(Record::refresh_count, serverTable(context)["restarts_a_day"]);
    counters.set(Record::vip_relive, serverTable(context)["revives_a_day"]);
    counters.set(Record::refresh_buy, 0);
    counters.set(Record::relive_buy, 0);
}

Rules::RunPosition positionOf(Context& context, Character& character) {
    return Rules::RunPosition::of(run(character), config(context).mapMax());
}

Value reply(Character& character, std::initializer_list<std::string_view> runKeys,
            std::initializer_list<std::string_view> counterKeys) {
    const Value data = Value::object();
    for (const std::string_view key : runKeys) data.set(key, run(character)[key].clone());
    for (const std::string_view key : counterKeys) data.set(key, times(character)[key]);
    return data;
}

void addMoney(const Value& data, const Value& player) {
    for (const std::string_view key : {Record::coin, Record::vip_lv, Record::vip_exp}) data.set(key, player[key]);
}

Value startRun(Request& request) {
    require(request.player()[Record::lv].integer() >= config(request).unlockLevel(), Code::kLevelTooLow);
    ensureRun(request, request.caller());
    return reply(
        request.caller(), {Record::army, Record::stage, Record::stage_mode, Record::current_stage_finish},
        {Record::refresh_count, Record::refresh_buy, Record::mode_buy, Record::relive_buy, Record::vip_relive});
}

/// The hero as the run keeps it: its own record, with its hit points.
Value armyEntry(Request& request, const std::string& key) {
    const Value entry = request.player()[Record::avatars][key].clone();
    Hero hero(heroTablesOf(request), key, entry);
    hero.initFightAttr();
    entry.set("current_hp", hero.hpMax);
    entry.set("max_hp", hero.hpMax);
    // As the client keeps it.
    entry.set("id", key);
    return entry;
}

Value makeArmy(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    require(run(caller)[Record::army].empty(), kArmyChosen);
    const std::vector<Value> aids = request.listParam("aids");
    const Rules::ExploreConfig explore = config(request);
    require(std::ssize(aids) >= kFightSlots && std::ssize(aids) <= explore.teamMax(), kArmySize);

    const Value army = Value::object();
    int leadership = 0;
    for (const Value& aid : aids) {
        const std::string key = aid.text();
        require(contains(key, "A_1") && request.player()[Record::avatars].has(key) && !army.has(key), Code::kNotOwned);
        leadership += Hero(heroTablesOf(request), key, request.player()[Record::avatars][key]).getLeadership();
        army.set(key, armyEntry(request, key));
    }
    const int own = Rules::leadership(tablesOf(request), request.player()[Record::lv].integer(),
                                      request.player()[Record::vip_lv].integer());
    require(leadership <= explore.leadershipCap(own), kOverLeadership);
    run(caller).set(Record::army, army);
    return Value::object({{"army", army.clone()}});
}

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

Value openGift(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    const Rules::RunPosition position = positionOf(request, caller);
    require(position.battleWon && !position.isComplete(), kNotThisStage);
    const Value gifts = serverTable(request)["gifts"][position.stage - 1].clone();
    const Value data = Value::object();
    for (const Value& gift : gifts.elements()) {
        for (const auto& [key, value] : grantAward(request, caller, gift).members()) {
            if (key.starts_with("new_") && data.has(key)) {
                for (const auto& [id, item] : value.members()) data[key].set(id, item);
            } else {
                data.set(key, value);
            }
        }
    }
    const Value record = run(caller);
    record.set(Record::stage, position.stage + 1);
    record.set(Record::current_stage_finish, 0);
    record.set(Record::stage_mode, drawModifier(request, record[Record::stage_mode]));
    times(caller).set(Record::mode_buy, 0);
    for (const std::string_view key : {Record::stage, Record::current_stage_finish, Record::stage_mode})
        data.set(key, record[key].clone());
    data.set(Record::mode_buy, 0);
    data.set("gifts", gifts);
    return data;
}

Value restart(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    const Value counters = times(caller);
    require(counters[Record::refresh_count].integer() > 0, kNoRestartsLeft);
    const Rules::ExploreConfig explore = config(request);
    if (counters[Record::refresh_buy].integer() >= explore.freeRestarts())
        payCoin(request, caller, explore.restartPrice());
    counters.add(Record::refresh_count, -1);
    counters.add(Record::refresh_buy, 1);
    counters.set(Record::relive_buy, 0);
    startAgain(request, caller);
    const Value data = reply(caller, {Record::stage, Record::current_stage_finish, Record::stage_mode},
                             {Record::refresh_count, Record::refresh_buy, Record::relive_buy, Record::mode_buy});
    addMoney(data, request.player());
    return data;
}

Value revive(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    const std::string aid = request.textParam("aid");
    const Value entry = run(caller)[Record::army][aid];
    require(entry.isObject(), Code::kNotOwned);
    require(entry["current_hp"].number() <= 0, kNotFallen);
    const Rules::ExploreConfig explore = config(request);
    require(request.player()[Record::vip_lv].integer() >= explore.reviveVipLevel(), Code::kLevelTooLow);
    const Value counters = times(caller);
    require(counters[Record::vip_relive].integer() > 0, kNoRevivesLeft);
    payCoin(request, caller, explore.revivePrice(counters[Record::relive_buy].integer()));
    counters.add(Record::vip_relive, -1);
    counters.add(Record::relive_buy, 1);
    entry.set("current_hp", entry["max_hp"]);
    const Value data = reply(caller, {}, {Record::vip_relive, Record::relive_buy});
    data.set("aid", aid);
    data.set("info", entry.clone());
    addMoney(data, request.player());
    return data;
}

Value rerollModifier(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    require(!positionOf(request, caller).isComplete(), kRunComplete);
    const Value counters = times(caller);
    if (const int price = config(request).rerollPrice(counters[Record::mode_buy].integer()); price > 0)
        payCoin(request, caller, price);
    counters.add(Record::mode_buy, 1);
    run(caller).set(Record::stage_mode, drawModifier(request, run(caller)[Record::stage_mode]));
    const Value data = reply(caller, {Record::stage_mode}, {Record::mode_buy});
    addMoney(data, request.player());
    return data;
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
        auto fighter = std::make_shared<Fighter>(Hero(heroTablesOf(request), placement->heroId, entry));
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
        fighter->hp = row[hpAt].integer();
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
        army[fighter->id].set("current_hp", std::max(0, fighter->hp));
    const int hpAt = opponent["is_npc"].truthy() ? kWardenHp : kPersonHp;
    const Fighters& guards = battle.field().getTeamList(2);
    for (int row = 0, fielded = 0; row < opponent["army"].size(); ++row) {
        if (opponent["army"][row][hpAt].number() <= 0) continue;
        opponent["army"][row].set(hpAt, std::max(0, guards[fielded++]->hp));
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

/// Every stage has its gift and its chest's look, and the modifiers and wardens are there to draw from.
void checkRun(WorldCheck& check) {
    const int stages = check.tables()["system_simple"]["explore"]["map_max"].integer();
    check.expectList("_explore/gifts", stages);
    check.expectList("system_simple/explore/box_kind", stages);
    check.expectList("_explore/modes", 1);
    check.expectList("_explore/wardens", 1);
    check.expectText("_explore/warden_name", check.tables()["_explore"]["warden_name"]);
}

const Feature kExploration = Feature("exploration")
                                 .operation("user.exploration_start", startRun)
                                 .operation("user.exploration_make_army", makeArmy)
                                 .operation("user.exploration_opponent", findOpponent)
                                 .operation("user.exploration_get_reward", openGift)
                                 .operation("user.exploration_refresh", restart)
                                 .operation("user.exploration_relive", revive)
                                 .operation("user.exploration_buy_mode", rerollModifier)
                                 .operation("user.exploration_combat", fight)
                                 .newCharacter(Step::other, renewTheDay)
                                 .newDay(renewTheDay)
                                 .login(ensureRun)
                                 .checkWorld(checkRun);

}  // namespace
}  // namespace standin

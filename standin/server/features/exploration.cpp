// The exploration run: an army picked once, whose wounds carry from fight to fight, a warden or a person of the zone
// guarding each stage with wounds of its own, a modifier on every stage, a gift after every battle, and the day's
// restarts and revives. The stages' guards and the fights against them are in exploration_fights.cpp.

#include "server/features/exploration_run.h"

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

namespace Record = PlayerRecord;
using namespace exploration;

namespace {

// The army is chosen once; only the new day empties it, not a restart.
constexpr int kArmyChosen = 74202;
constexpr int kOverLeadership = 74204;
constexpr int kNoOpponent = 74206;
constexpr int kNoRestartsLeft = 74207;
constexpr int kNoRevivesLeft = 74208;
constexpr int kNotFallen = 74209;
constexpr int kAllFallen = 74210;
constexpr int kRunComplete = 74211;

Rules::ExploreConfig config(const Context& context) {
    return Rules::ExploreConfig(context.table("system_simple")["explore"]);
}

}  // namespace

namespace exploration {

Value serverTable(const Context& context) {
    // Holds the gifts, modifiers and wardens, and the day's numbers of restarts and revives.
    return context.table("_explore");
}

Value run(Character& character) {
    // Creates the object when there is none, so its existence does not show that a run has begun;
    // ensureRun looks for the stage instead.
    return character.record.ensureObject(Record::exploration);
}

Value times(Character& character) {
    // These counters lie outside the run's own object, so they have to be reset one by one where a
    // restart or a new day calls for it.
    return Record::holderOf(character.record, Record::Within::explorationTimes);
}

}  // namespace exploration

namespace {

/// A stage's modifier, another than the one it had.
Value drawModifier(Context& context, const Value& before) {
    const Value modes = serverTable(context)["modes"];
    Value drawn = context.dice().pick(modes);
    // The number of redraws is bounded because a table with a single modifier would otherwise loop
    // forever. With three modifiers there are at most four draws, so a repeat is rare but
    // possible.
    for (int tries = 0; tries < modes.size() && before.exists() && drawn == before; ++tries)
        drawn = context.dice().pick(modes);
    // Copied, so that the player's record does not share an entry with the server's table.
    return drawn.clone();
}

/// The run back at its first stage; it begins with the first modifier. The army stays as it is, wounds and all: the
/// reply to a restart says nothing of it, so the player's copy of the army is the one that goes on.
void startAgain(Context& context, Character& character) {
    const Value record = run(character);
    record.set(Record::stage, 1);
    record.set(Record::current_stage_finish, 0);
    // Only a run that has no army yet gets the empty one, which makeArmy takes to mean that none
    // is chosen.
    if (!record.has(Record::army)) record.set(Record::army, Value::object());
    record.set(Record::combat_army, Value::array());
    record.set(Record::stage_mode, serverTable(context)["modes"][0].clone());
    // The reroll price goes by this count, which belongs to the stage and starts over with it.
    times(character).set(Record::mode_buy, 0);
    // An opponent kept from the earlier run must not carry over into the new one.
    character.hidden.erase("exploration_opponent");
}

}  // namespace

namespace exploration {

// Does nothing once a run has a stage, so every operation can call it first, whatever state the
// character is in.
void ensureRun(Context& context, Character& character) {
    if (!run(character).has(Record::stage)) startAgain(context, character);
}

}  // namespace exploration

namespace {

void renewTheDay(Context& context, Character& character) {
    // A new character comes through here too and has no stage yet. For others the stage and its
    // modifier stay as they are: the new day does not restart the run.
    ensureRun(context, character);
    // Each day's army is picked anew, fresh, so that fallen heroes are no dead end for a player without revives.
    run(character).set(Record::army, Value::object());
    run(character).set(Record::combat_army, Value::array());
    const Value counters = times(character);
    // `refresh_count` and `vip_relive` count down what is left today, while `refresh_buy` and
    // `relive_buy` count up what was used and set the price.
    counters.set(Record::refresh_count, serverTable(context)["restarts_a_day"]);
    counters.set(Record::vip_relive, serverTable(context)["revives_a_day"]);
    counters.set(Record::refresh_buy, 0);
    counters.set(Record::relive_buy, 0);
}

}  // namespace

namespace exploration {

Rules::RunPosition positionOf(Context& context, Character& character) {
    // Reads the stage from the run, so ensureRun has to come first.
    return Rules::RunPosition::of(run(character), config(context).mapMax());
}

}  // namespace exploration

namespace {

Value reply(Character& character, std::initializer_list<std::string_view> runKeys,
            std::initializer_list<std::string_view> counterKeys) {
    const Value data = Value::object();
    // Copied, so that later changes to the run do not reach a reply already made.
    for (const std::string_view key : runKeys) data.set(key, run(character)[key].clone());
    for (const std::string_view key : counterKeys) data.set(key, times(character)[key]);
    return data;
}

void addMoney(const Value& data, const Value& player) {
    // Paying coin also credits VIP experience, so the three are sent together.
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
    // A copy, so wounds and the fields added below stay out of the player's own hero. In turn, a
    // hero raised later fights on in the army as it was when picked.
    const Value entry = request.player()[Record::avatars][key].clone();
    Hero hero(heroTablesOf(request), key, entry);
    // Must run before `hpMax` is read, as it works out the hero's fighting values.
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
    // An empty army means that none is chosen yet.
    require(run(caller)[Record::army].empty(), kArmyChosen);
    const std::vector<Value> aids = request.listParam("aids");
    const Rules::ExploreConfig explore = config(request);
    require(std::ssize(aids) >= kFightSlots && std::ssize(aids) <= explore.teamMax(), kArmySize);

    const Value army = Value::object();
    int leadership = 0;
    for (const Value& aid : aids) {
        const std::string key = aid.text();
        // A key sent twice is found in the army already and is refused like one that is not owned.
        require(contains(key, "A_1") && request.player()[Record::avatars].has(key) && !army.has(key), Code::kNotOwned);
        leadership += Hero(heroTablesOf(request), key, request.player()[Record::avatars][key]).getLeadership();
        army.set(key, armyEntry(request, key));
    }
    const int own = Rules::leadership(tablesOf(request), request.player()[Record::lv].integer(),
                                      request.player()[Record::vip_lv].integer());
    require(leadership <= explore.leadershipCap(own), kOverLeadership);
    // Stored only after every hero and the total leadership have passed, so a refusal leaves the
    // run without an army and the player can choose again.
    run(caller).set(Record::army, army);
    return Value::object({{"army", army.clone()}});
}

Value openGift(Request& request) {
    Character& caller = request.caller();
    ensureRun(request, caller);
    const Rules::RunPosition position = positionOf(request, caller);
    // Needs a won battle on the current stage. Opening the gift moves the run on and clears the
    // win, so the same gift cannot be opened twice.
    require(position.battleWon && !position.isComplete(), kNotThisStage);
    // Stages count from 1 and the list from 0: stage 3 opens gifts[2].
    const Value gifts = serverTable(request)["gifts"][position.stage - 1].clone();
    const Value data = Value::object();
    for (const Value& gift : gifts.elements()) {
        for (const auto& [key, value] : grantAward(request, caller, gift).members()) {
            // Two gifts may both bring new heroes or pieces, and these are merged by id so that
            // the second does not push out the first. Other entries are new totals, for which the
            // later one is right: gold of 500 and then 700 is reported as 700.
            if (key.starts_with("new_") && data.has(key)) {
                for (const auto& [id, item] : value.members()) data[key].set(id, item);
            } else {
                data.set(key, value);
            }
        }
    }
    const Value record = run(caller);
    // After the last stage this goes one past the end of the map, which is how a finished run is
    // recorded.
    record.set(Record::stage, position.stage + 1);
    record.set(Record::current_stage_finish, 0);
    record.set(Record::stage_mode, drawModifier(request, record[Record::stage_mode]));
    // Rerolls made on the last stage do not raise the price on this one.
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
    // With one free restart, the first finds `refresh_buy` at 0 and costs nothing, and the second
    // finds 1 and pays. Payment comes before the counters, so a refusal does not use up a restart.
    if (counters[Record::refresh_buy].integer() >= explore.freeRestarts())
        payCoin(request, caller, explore.restartPrice());
    counters.add(Record::refresh_count, -1);
    counters.add(Record::refresh_buy, 1);
    // The price of revives starts over with the run, but the number left for the day is not
    // refilled.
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
    // This is the army's own entry, so setting its hit points below heals the hero in the run.
    const Value entry = run(caller)[Record::army][aid];
    require(entry.isObject(), Code::kNotOwned);
    require(entry["current_hp"].number() <= 0, kNotFallen);
    const Rules::ExploreConfig explore = config(request);
    require(request.player()[Record::vip_lv].integer() >= explore.reviveVipLevel(), Code::kLevelTooLow);
    const Value counters = times(caller);
    require(counters[Record::vip_relive].integer() > 0, kNoRevivesLeft);
    // The price goes by the revives already bought, so it is asked before the counter rises.
    payCoin(request, caller, explore.revivePrice(counters[Record::relive_buy].integer()));
    counters.add(Record::vip_relive, -1);
    counters.add(Record::relive_buy, 1);
    // The maximum is the one stored when the army was picked.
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
    // The price depends on the rerolls already made on this stage, and a price of zero makes the
    // reroll free.
    if (const int price = config(request).rerollPrice(counters[Record::mode_buy].integer()); price > 0)
        payCoin(request, caller, price);
    counters.add(Record::mode_buy, 1);
    run(caller).set(Record::stage_mode, drawModifier(request, run(caller)[Record::stage_mode]));
    const Value data = reply(caller, {Record::stage_mode}, {Record::mode_buy});
    addMoney(data, request.player());
    return data;
}

/// Every stage has its gift and its chest's look, and the modifiers and wardens are there to draw from.
void checkRun(WorldCheck& check) {
    // openGift takes a gift by the stage's number, so the list must reach as far as the map.
    const int stages = check.tables()["system_simple"]["explore"]["map_max"].integer();
    check.expectList("_explore/gifts", stages);
    check.expectList("system_simple/explore/box_kind", stages);
    // startAgain takes the first modifier without asking whether there is one.
    check.expectList("_explore/modes", 1);
    check.expectList("_explore/wardens", 1);
    check.expectText("_explore/warden_name", check.tables()["_explore"]["warden_name"]);
}

const Feature kExploration = Feature("exploration")
                                 .operation("user.exploration_start", startRun)
                                 .operation("user.exploration_make_army", makeArmy)
                                 .operation("user.exploration_get_reward", openGift)
                                 .operation("user.exploration_refresh", restart)
                                 .operation("user.exploration_relive", revive)
                                 .operation("user.exploration_buy_mode", rerollModifier)
                                 .newCharacter(Step::other, renewTheDay)
                                 .newDay(renewTheDay)
                                 .login(ensureRun)
                                 .checkWorld(checkRun);

}  // namespace
}  // namespace standin

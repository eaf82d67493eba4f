// Selling, feeding, phases and stars, and the handbook.

#include <algorithm>
#include <set>

#include "rules/heroes/training.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/owned_heroes.h"

namespace standin {
namespace {

// The longest "aids" list that one sale takes; the next limit serves both feeding and rising.
constexpr int kMostSold = 10;
constexpr int kMostConsumed = 5;
/// The chances of single, double and triple experience.
const std::vector<double> kMultipleWeights{88, 10, 2};

/// Food may also come from the board, which keeps the place empty, and may leave a foster result without its hero,
/// which can then only be cancelled. A sale or a rise may take neither.
enum class Use { soldOrRisen, eaten };

// Checks three claims on a hero: a place in the first list under the team, a place on the board or
// an undecided foster result, and a pending talent. Only the middle one is waived for food; a team
// member or the hero of a pending talent is refused for either use.
bool isSpokenFor(const Value& player, const std::string& key, Use use) {
    const auto talent = Rules::PendingTalent::of(player);
    const bool isHeldAside = !Rules::boardPlaceOf(player[PlayerRecord::attrs][PlayerRecord::dn], key).empty() ||
                             Rules::pendingFosterKey(player) == key;
    // The talent's stored key goes through presentKeyOf before the comparison, because a star rise
    // gives a hero a new key.
    return player[PlayerRecord::team][0].indexOf(key) >= 0 || (use != Use::eaten && isHeldAside) ||
           (talent && Rules::presentKeyOf(player, talent->heroKey) == key);
}

/// The heroes of "aids": different ones, all owned and free to be given up.
std::vector<Hero> heroesGivenUp(Request& request, int most, const std::string& target = {},
                                Use use = Use::soldOrRisen) {
    // Nothing is removed here: the caller gets the heroes in the order of "aids" and must remove
    // them itself. An empty list passes, so an operation that needs at least one hero has to ask
    // for that, as sell and feed do.
    const std::vector<Value> keys = request.listParam("aids");
    require(std::ssize(keys) <= most);
    // Starting the set with the target makes a hero that is offered as food or material for itself
    // fail as a duplicate.
    std::set<std::string> seen{target};
    std::vector<Hero> heroes;
    for (const Value& key : keys) {
        require(key.isText() && seen.insert(key.text()).second);
        heroes.push_back(ownedHero(request, key.text()));
        require(!isSpokenFor(request.player(), key.text(), use), HeroCode::kSpokenFor);
    }
    return heroes;
}

/// The hero of "aid", which must not change under an undecided fostering.
Hero heroToGrow(Request& request) {
    const Hero hero = ownedHero(request, request.textParam("aid"));
    require(Rules::pendingFosterKey(request.player()) != hero.id, HeroCode::kUndecided);
    return hero;
}

void removeAll(const Value& player, const std::vector<Hero>& heroes) {
    for (const Hero& hero : heroes) Rules::removeHero(player, hero.id);
}

Value sell(Request& request) {
    const std::vector<Hero> sold = heroesGivenUp(request, kMostSold);
    require(!sold.empty());
    for (const Hero& hero : sold) request.player().add(PlayerRecord::gold, hero.avatarData().offerGold);
    removeAll(request.player(), sold);
    return request.player()[PlayerRecord::gold];
}

// Carries the experience over as many levels as it pays for and writes the result into the hero's
// record. With 50 held, 200 gained and levels 3 and 4 costing 100 and 120, the 250 becomes 150 at
// level 4 and then 30 at level 5.
void gainExperience(const Hero& hero, double gain) {
    int level = hero.lv;
    double exp = hero.exp + gain;
    while (level < hero.getLvMax() && exp >= hero.getNextExp(level)) exp -= hero.getNextExp(level++);
    hero.mData.set("lv", level);
    // At the top level the remainder is dropped, so a hero there holds 0 and not a surplus.
    hero.mData.set("exp", level < hero.getLvMax() ? exp : 0);
}

Value feed(Request& request) {
    const Hero hero = heroToGrow(request);
    const std::vector<Hero> food = heroesGivenUp(request, kMostConsumed, hero.id, Use::eaten);
    require(!food.empty());
    require(hero.getLvMax() > 1, HeroCode::kCannotGrow);

    // The record is a handle on the stored hero, so each change through it is kept, and the reply
    // shows the hero as grown.
    const Value& record = hero.mData;
    std::vector<std::string> keys;
    double offer = 0;
    for (const Hero& eaten : food) {
        keys.push_back(eaten.id);
        offer += eaten.getOfferExp();
        record.add("love_exp", eaten.avatarData().loveExp);
    }
    // The price is one gold for each point of the food's experience, and the request must name it
    // exactly: foods that offer 120 and 80 need "gold" to be 200.
    require(request.intParam("gold") == offer);
    spend(request.player(), "gold", offer, Code::kNotEnoughGold);

    // The multiple raises the experience but not the price. The draw gives the place of the chosen
    // weight from 0, so an offer of 200 with place 1 brings 400.
    gainExperience(hero, offer * (1 + request.dice().weighted(kMultipleWeights)));
    // The level is tested first, so a hero at the top skill level makes no draw and gains nothing
    // here.
    if (hero.slv < hero.tables().topSkillLevel() && request.dice().below(100) < Rules::skillChance(hero, food)) {
        record.add("slv", 1);
    }
    // The transfer finds the food by its keys among the player's heroes, so it has to come before
    // removeAll.
    const Rules::PithTransfer pith =
        Rules::transferPith(hero.tables(), request.player()[PlayerRecord::avatars], hero.id, keys);
    Rules::addPith(record, pith.taken);
    if (pith.capRaise > 0) record.add("pith_max", pith.capRaise);

    removeAll(request.player(), food);
    return Value::object({{"gold", request.player()[PlayerRecord::gold]}, {"avatar", record}});
}

// Serves both kinds of rise; the step asked for must be the one that the hero is due for. The
// checks all come before the first change, so a refused rise costs no materials.
Value rise(Request& request, Hero::PhaseType step) {
    const Value& player = request.player();
    const Hero hero = heroToGrow(request);
    const bool isPhase = step == Hero::kPhaseUp;
    require(hero.getPhaseType() == step, HeroCode::kCannotGrow);
    // A phase has no level condition, while a star needs the hero at its level cap.
    require(isPhase || hero.lv >= hero.getLvMax(), Code::kLevelTooLow);
    const int leadership =
        Rules::leadership(hero.tables(), player[PlayerRecord::lv].integer(), player[PlayerRecord::vip_lv].integer());
    require(Rules::leadershipAllowsRise(heroTablesOf(request), player, hero.id, leadership), HeroCode::kOverLeadership);

    const std::vector<Hero> materials = heroesGivenUp(request, kMostConsumed, hero.id);
    std::vector<std::string> templates;
    std::vector<Value> records;
    for (const Hero& material : materials) {
        // For a phase each material must be in the hero's own phase and have a morph of 0; for a
        // star only the templates are compared.
        require(!isPhase || (material.phase == hero.phase && material.morph == 0), HeroCode::kWrongMaterials);
        templates.push_back(material.avatarData().id);
        records.push_back(material.mData);
    }
    // Order is free but the number of each template is not: where A, A, B are needed, B, A, A
    // passes, while A, B, B or a shorter list fails.
    require(std::ranges::is_permutation(templates, Rules::materialsFor(hero)), HeroCode::kWrongMaterials);

    const Value risen = Rules::recordAfterRise(hero, records);
    // A phase rise keeps the hero's key. A star rise changes it, and rekeyHero then puts the risen
    // record under the new one.
    const std::string key = isPhase ? hero.id : Rules::withMoreStars(hero.id);
    removeAll(player, materials);
    Rules::rekeyHero(player, hero.id, key, risen);
    noteCollected(request.caller(), Rules::templateOf(key));
    return risen;
}

/// How many of each template the player has, with 0 for those that were once owned.
Value collection(Request& request) {
    // Counting works on a clone, so the stored list stays as it is. If that holds 0 for two
    // templates and the player owns two heroes of the first, the reply says 2 and 0.
    const Value counts = request.caller().hidden.ensureObject("collected").clone();
    for (const std::string& key : request.player()[PlayerRecord::avatars].keys()) counts.add(Rules::templateOf(key), 1);
    return Value::object({{"avatars", counts}});
}

/// Forgets that the player ever had these templates: the handbook then counts only those of them that he has now.
void forgetCollected(Character& player, const Value& templates) {
    for (const Value& id : templates.elements()) player.hidden["collected"].erase(id.text());
}

const Feature kHeroes = Feature("heroes")
                            .operation("user.sell_avatars", sell)
                            .operation("user.swallow_avatar", feed)
                            .operation("user.phase_up", [](Request& request) { return rise(request, Hero::kPhaseUp); })
                            .operation("user.star_up", [](Request& request) { return rise(request, Hero::kStarUp); })
                            .operation("user.get_avatar_store", collection)
                            .forgetting("collected", forgetCollected);

}  // namespace
}  // namespace standin

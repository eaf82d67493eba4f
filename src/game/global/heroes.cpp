/*
 * Answers the hero screens' questions from the player's records, the config tables and the current
 * selections. Lists of consumable heroes start in one shared filter, which drops the hero itself,
 * team members and locked heroes, and are then narrowed and sorted for their purpose. Sums,
 * chances and warnings are computed from keys or records that the selections hold. Locks are the
 * one thing written here, and they are saved at once.
 */
#include "game/global/heroes.h"

#include "core/sort.h"
#include "game/global/config_tables.h"
#include "game/global/language.h"
#include "game/global/local_user.h"
#include "game/global/player.h"
#include "game/global/teams.h"
#include "game/module/avatar.h"
#include "rules/heroes/training.h"
#include "rules/ids.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using GlobalData::$userData;
using GlobalData::tables;

constexpr MessageId kNoSkill{90022};

// A non-negative result of `check_dn_had_avatarID` also rules a hero out. `self` must carry its
// key as "id", or it could be offered as its own food.
std::vector<Value> freeHeroesBesides(const Value& self) {
    std::vector<Value> heroes;
    for (const auto& [key, record] : $userData()[PlayerRecord::avatars].members()) {
        if (key == self["id"].text() || checkIsTeamMember(key) || check_dn_had_avatarID(key) >= 0 || checkLock(key))
            continue;
        // The copy keeps the added "id" and "pithNum" out of the player's own record.
        const Value hero = record.shallowCopy();
        hero.set("id", key);
        hero.set("pithNum", getPithNum(hero));
        heroes.push_back(hero);
    }
    return heroes;
}

}  // namespace

void changeLock(std::string_view key, bool locked) {
    using GlobalData::$tempAvatarLock;
    // Locks are filed under the instance part of the key, so setting and checking must both go
    // through `Rules::instanceOf`.
    const std::string instance = Rules::instanceOf(key);
    locked ? $tempAvatarLock.set(instance, instance) : $tempAvatarLock.erase(instance);
    saveLocalUser();
}

bool checkLock(std::string_view key) {
    return GlobalData::$tempAvatarLock.has(Rules::instanceOf(key));
}

Value getAvatarCfg(std::string_view key) {
    return GlobalData::$mConfig_avatar[Rules::templateOf(key)];
}

std::string getStarUpId(std::string_view key, int steps) {
    return Rules::withMoreStars(key, steps);
}

// True when the table has no entry one star step up, so a hero at its last star gives true.
bool isNullNextStarCfgId(std::string_view key) {
    return !getAvatarCfg(getStarUpId(key));
}

int getPithNum(const Value& hero) {
    return Rules::sumOf(Rules::pithOf(hero));
}

FeedSums getBetterGive(const Value& base, const Selection& food) {
    FeedSums sums;
    const auto addPoints = [&sums](const Value& hero) {
        sums.hp += hero["hp"].numberOr(0);
        sums.ap += hero["ap"].numberOr(0);
        sums.ma += hero["de_ma"].numberOr(0);
        sums.ph += hero["de_ph"].numberOr(0);
    };
    // The base hero adds only its trained points; experience and gold come from the food alone.
    addPoints(base);
    for (const Value& hero : food.records()) {
        addPoints(hero);
        sums.exp += hero["give"]["exp"].numberOr(0);
        sums.gold += hero["give"]["gold"].numberOr(0);
    }
    return sums;
}

int getSkillProbability(const Value& base) {
    std::vector<Hero> food;
    for (const std::string& key : GlobalData::$tempAvatarBetterArr.ids()) food.push_back(Avatar(key));
    return Rules::skillChance(Avatar(base["id"].text(), base), food);
}

double getSellAvatarGold() {
    double total = 0;
    for (const std::string& key : GlobalData::$tempSell.ids()) total += Avatar(key).avatarData().offerGold;
    return total;
}

HeroWarning formateBetterItemsError(const std::vector<std::string>& keys, bool starTest) {
    if (!starTest)
        return {.p = std::ranges::any_of(keys, [](const std::string& key) { return Avatar(key).getPithNum() > 0; })};

    // Heroes below this star count are ignored. With a threshold of 5, a 4-star hero raises no
    // warning.
    const int valuable = tables().simple("star_swallow_tips").integer();
    HeroWarning named;
    int namedMorph = 0;
    int otherStars = 0;
    for (const std::string& key : keys) {
        const Avatar hero(key);
        if (hero.getStar() < valuable) continue;
        if (hero.getType() != Rules::kHeroKind) {
            // Other kinds are never named; only their highest star count is kept.
            otherStars = std::max(otherStars, hero.getStar());
        } else if (hero.morph >= namedMorph && hero.getStar() >= named.s) {
            // A hero takes the place only if neither its morph nor its stars are lower, and a tie
            // goes to the later one. After morph 1 with 5 stars, morph 0 with 6 stars is passed
            // over.
            named = {.s = hero.getStar(), .name = hero.avatarData().name, .aid = hero.resId()};
            namedMorph = hero.morph;
        }
    }
    // A named hero wins even over food with more stars.
    return named.s > 0 ? named : HeroWarning{.s = otherStars};
}

std::vector<Value> getStarUpItems(const Value& self) {
    std::vector<Value> heroes = freeHeroesBesides(self);
    sortOn(heroes, {{"pithNum"}, {"lv"}});
    return heroes;
}

std::vector<Value> getPhaseUpItems(const Value& self) {
    std::vector<Value> heroes = freeHeroesBesides(self);
    std::erase_if(heroes, [&](const Value& hero) {
        // Only heroes in the same phase as `self` and with morph 0 remain.
        return hero["phase"].integer() != self["phase"].integer() || hero["morph"].integer() != 0;
    });
    sortOn(heroes, {{"lv"}, {"slv"}, {"pithNum"}});
    return heroes;
}

bool checkSearchTypeByType(std::string_view templateId, int tab) {
    // Indexed by kind: 1 gives tab 1, kinds 2 to 4 share tab 2, 5 gives tab 3 and 6 gives tab 4. A
    // kind outside 1 to 6 shows under tab 0 only, and the bounds test keeps it from indexing past
    // the array.
    constexpr std::array kTabOfKind{-1, 1, 2, 2, 2, 3, 4};
    const int kind = Rules::kindOf(templateId);
    return tab == 0 || (kind > 0 && kind < std::ssize(kTabOfKind) && kTabOfKind[kind] == tab);
}

void clearSearchType() {
    GlobalData::$searchType = {};
}

std::string checkSkillName(const SkillSet* skill) {
    return skill ? skill->skillSetData().name : GlobalLanguageStr::getLanguageStr(kNoSkill);
}

}  // namespace GlobalFunction

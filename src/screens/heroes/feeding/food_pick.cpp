/*
 * Fills or empties the shared selection of food. rows values every hero of a kind for the one
 * being fed and sorts them; pick walks that list from the top until the room below the level cap
 * is used up, the slots are full or the gold runs out. clearOrPick chooses between the two by
 * whether anything is selected.
 */
#include "screens/heroes/feeding/food_pick.h"

#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_lists.h"

namespace FoodPick {

namespace {

using GlobalData::$tempAvatarBetterArr;
using GlobalFunction::popError;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kAtLevelCap{90198};
constexpr MessageId kNotEnoughGold{10023};
constexpr MessageId kNothingToPick{90115};

Avatar target() {
    return Avatar(GlobalData::$tempAvatarBetter["id"].text());
}

int pick(const std::vector<Value>& heroes) {
    const Avatar hero = target();
    // The experience still missing to the level cap. The last hero picked may overshoot it: with
    // room for 100 and 90 given, one worth 50 is still taken.
    const double room = hero.getAllExp(hero.getLvMax(), true) - hero.getAllExp();
    const double gold = GlobalData::$userData()[PlayerRecord::gold].number();
    double given = 0;
    int first = 0;
    for (int position = 0; position < std::ssize(heroes) && given < room; ++position) {
        const Value& food = heroes[position];
        // The rows are sorted, so the first negative value ends the search, whereas a locked hero
        // below is merely passed over.
        if ($tempAvatarBetterArr.size() == GlobalConfig::BETTER_ELEMENT_NUM || food["sort_1"].number() < 0) break;
        const std::string key = food["id"].text();
        if (food["lock"]) continue;
        given += food["give"]["exp"].number();
        // Experience is compared with gold because rows sets both to the same amount. The total
        // keeps the hero that was too dear, which is how the code below recognises a lack of gold.
        if (given > gold) break;
        if ($tempAvatarBetterArr.empty()) first = position;
        $tempAvatarBetterArr.add(key, {}, food);
    }
    if (!$tempAvatarBetterArr.empty()) return first;

    if (room <= 0) {
        popError(getLanguageStr(kAtLevelCap), false, hero.avatarData().id);
    } else if (given > gold) {
        reportLackOfGold();
    } else {
        popError(getLanguageStr(kNothingToPick), false, "A_3001_1");
    }
    return 0;
}

}  // namespace

std::vector<Value> rows(int kind) {
    auto heroes = HeroLists::rowsOfKind(kind, [fed = target()](const Value& row, const Avatar& food) {
        row.set("sort_1", food.getSwallowValue(fed));
        row.set("lock", food.isSwallowProtect(fed));
        row.set("give", Value::object({{"exp", food.getOfferExp()}, {"gold", food.getOfferExp()}}));
    });
    sortOn(heroes, {HeroLists::highestFirst("sort_1")});
    return heroes;
}

int clearOrPick(int kind) {
    // Asked before the selection is emptied; afterwards the answer would always be true.
    const bool picks = $tempAvatarBetterArr.empty();
    $tempAvatarBetterArr.clear();
    return picks ? pick(rows(kind)) : 0;
}

void reportLackOfGold() {
    popError(getLanguageStr(kNotEnoughGold), false, "A_6999_3");
}

}  // namespace FoodPick

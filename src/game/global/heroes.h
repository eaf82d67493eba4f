#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/global/selections.h"

class SkillSet;

/// What the hero screens work out before they ask the server. A hero's record here carries its key as "id".
/// Picking and unpicking is done on the `Selection`s of selections.h.
namespace GlobalFunction {

/// Locks are kept on the device, for each player and zone, and outlast a star-up.
void changeLock(std::string_view key, bool locked);
bool checkLock(std::string_view key);

/// The hero's entry of the table "avatar".
Value getAvatarCfg(std::string_view key);
std::string getStarUpId(std::string_view key, int steps = 1);
bool isNullNextStarCfgId(std::string_view key);
/// The trained points of a record.
int getPithNum(const Value& hero);

/// What feeding gives, and the trained points that the fed hero then has.
struct FeedSums {
    double exp = 0, gold = 0;
    double hp = 0, ap = 0, ma = 0, ph = 0;
};
/// Each record of the food carries "give": {"exp", "gold"}.
FeedSums getBetterGive(const Value& base = {}, const Selection& food = GlobalData::$tempAvatarBetterArr);
/// The chance in percent that the picked food raises the hero's skill.
int getSkillProbability(const Value& base);
double getSellAvatarGold();

/// Why the player should be asked before these heroes are given up.
struct HeroWarning {
    /// The stars of the most valuable hero, or 0 when none is valuable.
    int s = 0;
    /// Some hero has trained points.
    bool p = false;
    /// The name and picture of that hero, when it is a hero proper.
    std::string name;
    std::string aid;
};
/// It looks for valuable heroes or, without `starTest`, for trained ones.
HeroWarning formateBetterItemsError(const std::vector<std::string>& keys = GlobalData::$tempSell.ids(),
                                    bool starTest = true);

/// Copies, with "id" and "pithNum", of the records of the heroes that are free to be consumed; the least precious
/// first.
std::vector<Value> getStarUpItems(const Value& self);
std::vector<Value> getPhaseUpItems(const Value& self);

/// Whether a template belongs under a tab of the hero lists: all, heroes, the three kinds of food, kind 5, kind 6.
bool checkSearchTypeByType(std::string_view templateId, int tab);
void clearSearchType();
/// The skill's name, or the word for none.
std::string checkSkillName(const SkillSet* skill);

}  // namespace GlobalFunction

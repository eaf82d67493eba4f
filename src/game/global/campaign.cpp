/*
 * Answers questions about campaign progress, stars, fight counts and encounters from the
 * configuration tables, the player's record and the current selections, without changing any of
 * them. A mode's text picks its tables, and through `kModes` the keys under which the record keeps
 * its stars and fights. Main campaign progress runs from `current_battle_main`, which makes a
 * marker for a difficulty, into the `Rules` functions that place a battle or combat against it.
 * Activities are judged combat by combat instead. Star lookups depend on `$tempPVE_type`, so that
 * selection must be set before they are called.
 */
#include "game/global/campaign.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/game_map_tools.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "net/server_clock.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using namespace GlobalConfig;
using GlobalData::$userData;
using GlobalLanguageStr::getStr;

constexpr MessageId kStarsOfPossible{90525};
constexpr int kStarsLineWidth = 35;
constexpr Color kStarsColor = 0xFFCC66;

/// The texts of the groups "1" to "10" follow this one.
constexpr MessageId kAllHeroes{90626};
// The upper bound matters: the numbers after 90626 serve the groups up to 90636, and 90637 is
// already the name of "hp".
constexpr int kHeroGroups = 10;
constexpr std::pair<std::string_view, MessageId> kAttributeNames[] = {
    {"ap", 20284},  {"hp", 90637},   {"de_ph", 90638}, {"de_ma", 90639},
    {"hit", 30021}, {"flee", 30022}, {"crit", 30023},  {"tough", 30024},
};

/// Where a mode keeps its stars in "combat_score" and its fight counts in "records". In the order of the tabs.
struct Mode {
    std::string_view status;
    const char* stars;
    const char* fights;
};
// `getPveTypeById` indexes this by tab and `scoreOf` falls back to the first row, so reordering
// the rows changes both. The guild row shares its keys with the normal one.
constexpr Mode kModes[] = {
    {STATUS_PVE_NORMAL, "normal", "combat_main"},
    {STATUS_PVE_HARD, "hard", "combat_main_hard"},
    {STATUS_PVE_ACTIVITIES, "ploy", "combat_ploy"},
    {STATUS_PVE_GUILD, "normal", "combat_main"},
};

// Points into `kModes`, so the result stays valid for good; null for an unknown mode.
const Mode* findMode(std::string_view status) {
    const auto found = std::ranges::find(kModes, status, &Mode::status);
    return found == std::end(kModes) ? nullptr : found;
}

// Normal and hard share the main table. `findMode` is asked last, only to tell these two from an
// unknown mode, which gets an absent value.
Value tableOfMode(std::string_view mode, const Value& main, const Value& activities, const Value& guild) {
    if (mode == STATUS_PVE_ACTIVITIES) return activities;
    if (mode == STATUS_PVE_GUILD) return guild;
    return findMode(mode) ? main : Value();
}

Rules::BattleScore scoreOf(std::string_view battleId) {
    const Mode* mode = findMode(GlobalData::$tempPVE_type);
    // For an unknown current mode `kModes` decays to a pointer to its first row, so the normal
    // stars are read.
    return {$userData()[PlayerRecord::combat_score][(mode ? mode : kModes)->stars][battleId]};
}

// A battle's "combat" is the number of its combats, and each of them can yield the same number of
// stars.
int possibleStars(std::string_view battleId, std::string_view mode) {
    return Rules::kStarsPerCombat * getPveBattleCfg(mode)[battleId]["combat"].integer();
}

std::string groupText(const Value& group) {
    if (group == "all") return getStr(kAllHeroes);
    const int number = group.integer();
    // Group 3 gives text 90629; a number outside 1 to 10 gives an empty text instead of some
    // unrelated message.
    return number >= 1 && number <= kHeroGroups ? getStr(kAllHeroes.number + number) : "";
}

std::string attributeText(const Value& attribute) {
    for (const auto& [key, name] : kAttributeNames) {
        if (attribute == key) return getStr(name);
    }
    return {};
}

}  // namespace

// A tab that is negative or past the last row gives the guild mode, so the index never leaves the
// array.
std::string getPveTypeById(int tab) {
    return std::string(tab >= 0 && tab < std::ssize(kModes) ? kModes[tab].status : STATUS_PVE_GUILD);
}

Value getPveBattleCfg(std::string_view mode) {
    using namespace GlobalData;
    // The main table comes through its accessor, so the forced guide's sandbox gets its own
    // campaign here too.
    return tableOfMode(mode, $config_battle_main(), $mConfig_battle_ploy, $config_battle_association());
}

Value getPveCombatCfg(std::string_view mode) {
    using namespace GlobalData;
    return tableOfMode(mode, $config_combat_main(), $mConfig_combat_ploy, $config_combat_association());
}

std::string getBattleNameById(std::string_view battleId, bool isPloy) {
    // The normal mode stands for hard as well, because both read their names from the same table.
    return getPveBattleCfg(isPloy ? STATUS_PVE_ACTIVITIES : STATUS_PVE_NORMAL)[battleId]["name"].text();
}

std::string current_battle_main(int diff) {
    return Rules::progressMarker($userData(), diff);
}

Rules::Progress check_pass_battle_main(std::string_view battleId, int diff) {
    return Rules::battleProgress(current_battle_main(diff), battleId,
                                 GlobalData::$config_battle_main()[battleId]["combat"].integer());
}

Rules::Progress check_pass_combat_main(std::string_view combatId, int diff) {
    // Without a player record there is no marker to compare with: difficulty 1 counts as current
    // and any other as passed.
    if (!$userData()) return diff == 1 ? Rules::kCurrent : Rules::kPassed;
    return Rules::combatProgress(current_battle_main(diff), combatId);
}

Rules::Progress check_pass_combat(std::string_view combatId, int diff) {
    // This comes before the id is looked at, so during a guide even an unknown id is the current
    // combat. Otherwise the first letter picks the campaign, and `diff` has no effect on
    // activities.
    if (!GlobalData::$currentGuide.empty()) return Rules::kCurrent;
    if (combatId.starts_with(MAIN)) return check_pass_combat_main(combatId, diff);
    if (combatId.starts_with(PLOY)) return Rules::activityCombatProgress($userData(), combatId);
    return Rules::kNoSuchCombat;
}

bool check_pass_activeity_battle(std::string_view battleId) {
    // Goes from the last combat to the first and stops at one that is not passed: for "P2" with 3
    // combats it asks for "P2_3", "P2_2" and "P2_1". A count of 0 skips the loop and gives true.
    // While a guide runs, a battle with combats is not passed, since each combat is then the
    // current one.
    for (int combat = GlobalData::$mConfig_battle_ploy[battleId]["combat"].integer(); combat >= 1; --combat) {
        if (check_pass_combat(concat(battleId, "_", combat)) != Rules::kPassed) return false;
    }
    return true;
}

int compareCid(std::string_view a, std::string_view b) {
    // The difference is cut to its sign: battles 7 and 3 differ by 4, which becomes 1.
    return std::clamp(Rules::battleNumber(a) - Rules::battleNumber(b), -1, 1);
}

Rules::ActivityTiming check_battle_ploy(std::string_view battleId) {
    return Rules::activityTiming(GlobalData::tables(), battleId, SendAndSelect::$systemTimer_nowSecond);
}

BattleStanding passBattleInfo(std::string_view battleId) {
    const std::string& mode = GlobalData::$tempPVE_type;
    const Rules::BattleScore score = scoreOf(battleId);
    // An activity has no marker, so its combats are checked one by one; the other modes compare
    // with the marker of difficulty `$tempPVE_type_id`.
    return {.isPass = mode == STATUS_PVE_ACTIVITIES
                          ? check_pass_activeity_battle(battleId)
                          : check_pass_battle_main(battleId, GlobalData::$tempPVE_type_id) == Rules::kPassed,
            .isAll = score.stars() == possibleStars(battleId, mode),
            .getGift = score.chestTaken()};
}

std::string getBattleStarById(std::string_view battleId, std::string_view mode) {
    // The stars won belong to the current mode, while the possible ones follow `mode`. The two
    // figures match only when both name the same mode.
    const int won = scoreOf(battleId).stars();
    const int possible = possibleStars(battleId, mode);
    // Only the first colour varies: 5 of 9 stars leaves it white, 9 of 9 turns it into the colour
    // of the rest.
    const Palette colors{won == possible ? kStarsColor : 0xFFFFFF, kStarsColor, kStarsColor, kStarsColor};
    return Tools::formatLineX(GlobalLanguageStr::getLanguageStr(kStarsOfPossible, won, possible), colors,
                              kStarsLineWidth);
}

int getCombatStarById(std::string_view combatId) {
    return scoreOf(Rules::battleOfCombat(combatId)).starsOfCombat(Rules::combatNumber(combatId));
}

int getUserCombat(std::string_view mode, std::string_view combatId) {
    const Mode* found = findMode(mode);
    // An unknown mode gives 0 without reading the record. Normal and guild fights share one count.
    return found ? $userData()[PlayerRecord::records][found->fights][combatId].integer() : 0;
}

CombatConditions checkCombatWinAndLose(const Value& conditionIds) {
    CombatConditions texts;
    Value lastDefeat = -1;
    // Each condition is a pair of its text and the id of a defeat condition. A defeat text is left
    // out when the condition just before had the same id, and it keeps its condition's number:
    // defeat ids 4, 4, 7 give entries 1 and 3. Only neighbours are compared, so 4, 7, 4 gives
    // three entries.
    for (int i = 0; i < conditionIds.size(); ++i) {
        const Value victory = GlobalData::$mConfig_simple["win"][conditionIds[i]];
        // One unknown condition discards the texts gathered so far, so the caller gets either the
        // full list or two empty texts.
        if (!victory) return {};
        texts.win += concat(i + 1, ".", victory[0]);
        if (!victory[1].looseEquals(lastDefeat))
            texts.lose += concat(i + 1, ".", GlobalData::$mConfig_simple["lose"][victory[1]][0]);
        lastDefeat = victory[1];
    }
    return texts;
}

StageModeText getStage_Mode(const Value& modifier) {
    const double value = modifier[2].number();
    const bool isRate = modifier[3].integer() != 0;
    // A rate is measured against 1, an amount against 0. Rate 1.2 is a bonus of 0.2 and rate 0.85
    // a malus of 0.15; amount -30 is a malus of 30. The sign is written separately, hence the
    // absolute values. A rate of exactly 1 counts as a bonus, an amount of 0 does not.
    const bool isBonus = isRate ? value >= 1 : value > 0;
    const std::string amount = isRate ? GameMapTools::toPercentage(std::abs(value - 1)) : concat(std::abs(value));
    return {concat(groupText(modifier[1]), attributeText(modifier[0]), isBonus ? "+" : "-", amount), isBonus};
}

Value getRndAvatarObj(int diff) {
    return Rules::encounterOf($userData(), diff);
}

bool hasRndAvatar(int diff) {
    return Rules::isEncounterActive(GlobalData::tables(), $userData(), diff, SendAndSelect::$systemTimer_nowSecond);
}

bool isRndCombat(int diff, std::string_view combatId) {
    // The encounter must be active first; a matching combat id in the record is not enough.
    return hasRndAvatar(diff) && getRndAvatarObj(diff)["cid"] == combatId;
}

}  // namespace GlobalFunction

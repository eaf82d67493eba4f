/*
 * Turns the campaign tables into the rows of the chapter and stage lists, and picks the row to
 * begin with. The functions share global selections instead of arguments: setMode() sets the mode
 * and its table type, selectChapter() the chapter, and stages() then reads both, so calls belong
 * in that order. firstChapter() and firstStage() expect the rows that chapters() and stages()
 * built under the same mode.
 */
#include "screens/campaign/campaign_lists.h"

#include <algorithm>

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/campaign.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "rules/player_record.h"

using namespace GlobalData;
using namespace GlobalFunction;

namespace CampaignLists {

namespace {

/// The opening battle of the guide.
constexpr std::string_view kUnlistedStage = "M_000_0";

int level() {
    return $userData()[PlayerRecord::lv].integer();
}

// Returns a reference to the current mode's own global, so selectChapter() can write through it
// and each mode keeps its chapter apart.
std::string& rememberedChapter() {
    switch (mode()) {
        case kNormal: return $tempPVE_battleID_normal;
        case kHard: return $tempPVE_battleID_hard;
        case kActivities: return $tempPVE_battleID_ACTIVITIES;
        default: return $tempPVE_battleID_GUILD;
    }
}

bool isRememberedChapterPassed() {
    return !rememberedChapter().empty() && check_pass_battle_main(rememberedChapter(), $diff()) == Rules::kPassed;
}

Value rowOf(const std::string& id, const Value& entry) {
    Value row = entry.shallowCopy();
    row.set("id", id);
    row.set("diff", $diff());
    return row;
}

std::vector<Value> activities() {
    std::vector<Value> rows;
    for (const auto& [id, entry] : getPveBattleCfg($tempPVE_type).members()) {
        const Rules::ActivityTiming timing = check_battle_ploy(id);
        // At level 10 an activity asking for level 13 is listed and one asking for 14 is not.
        if (entry["ulv"].integer() > level() + PLOY_SHOW_LEVEL_D || !timing.isListed()) continue;
        rows.emplace_back(rowOf(id, entry)).set("indexID_s", timing.isOpen() ? 1 : 0);
    }
    sortOn(rows, {{"indexID_s", SortAs::number, SortOrder::descending}, {"index"}});
    return rows;
}

// Takes the first open activity, or the remembered one while it is open. Otherwise 0, which is
// still an open one if there is any, thanks to the sort in activities().
int firstActivity(const std::vector<Value>& rows) {
    const auto found = std::ranges::find_if(rows, [](const Value& row) {
        return row["indexID_s"] && (rememberedChapter().empty() || row["id"] == rememberedChapter());
    });
    return found == rows.end() ? 0 : static_cast<int>(found - rows.begin());
}

}  // namespace

Mode mode() {
    // A stray id such as -1 or 7 falls to the guild, so the cast meets just the three tab modes.
    return $tempPVE_type_id >= kNormal && $tempPVE_type_id < kGuild ? static_cast<Mode>($tempPVE_type_id) : kGuild;
}

void setMode(Mode mode) {
    $tempPVE_type_id = mode;
    $tempPVE_type = getPveTypeById(mode);
}

bool isMainCampaign() {
    return mode() == kNormal || mode() == kHard;
}

std::vector<Value> chapters() {
    if (mode() == kActivities) return activities();
    std::vector<Value> rows;
    for (const auto& [id, entry] : getPveBattleCfg($tempPVE_type).members()) {
        if (check_pass_battle_main(id, $diff()) > Rules::kLocked) rows.push_back(rowOf(id, entry));
    }
    sortOn(rows, {{"indexID_s", SortAs::number, SortOrder::descending}, {"id", SortAs::text}});
    return rows;
}

int firstChapter(const std::vector<Value>& rows) {
    if (mode() == kActivities) return firstActivity(rows);

    // A chapter that was just finished gives way to the next.
    const bool returns = !std::exchange($tempPVE_battleID_isFirstWin, false) && isRememberedChapterPassed();
    const int last = static_cast<int>(rows.size()) - 1;
    // If there is no chapter to return to, the scan stops at the first one above the player's
    // level and steps back: required levels 1, 10 and 20 at level 12 give index 1. The first-win
    // flag was cleared above, so a second call may choose differently.
    for (int i = 0; i <= last; ++i) {
        if (returns && rows[i]["id"] == rememberedChapter()) return i;
        if (!returns && rows[i]["ulv"].integer() > level()) return std::max(i - 1, 0);
    }
    const bool isAheadOfNormal = mode() == kHard && compareCid(current_battle_main(0), rows[last]["id"].text()) != 1;
    return isAheadOfNormal ? std::max(last - 1, 0) : last;
}

void selectChapter(const std::string& id) {
    $tempPVE_battleID = rememberedChapter() = id;
}

std::vector<Value> stages() {
    const Value chapter = getPveBattleCfg($tempPVE_type)[$tempPVE_battleID];
    std::vector<Value> rows;
    if (!chapter) return rows;
    for (const auto& [id, entry] : getPveCombatCfg($tempPVE_type).members()) {
        if (!contains(id, $tempPVE_battleID) || id == kUnlistedStage) continue;
        if (isMainCampaign() && check_pass_combat_main(id, $diff()) <= Rules::kLocked) continue;
        // The writes go to the copy made by rowOf(), so the shared table keeps its entries
        // unchanged.
        const Value& row = rows.emplace_back(rowOf(id, entry));
        row.set("status", 0);
        row.set("indexID_s", Rules::combatNumber(id));
        row.set("status_activity", chapter["status_activity"].integer());
    }
    sortOn(rows, {{"indexID_s"}});
    return rows;
}

// A wandering hero's stage comes first, then the stage last fought in a passed chapter, else the
// last row. Empty rows give 0 for activities and -1 in the other modes.
int firstStage(const std::vector<Value>& rows) {
    if (hasRndAvatar($diff())) {
        if (const int met = indexOf(rows, getRndAvatarObj($diff())["cid"].text()); met >= 0) return met;
    }
    if (mode() == kActivities) return 0;
    const int lastFought = isMainCampaign() && isRememberedChapterPassed() ? indexOf(rows, $tempPVE_combatID) : -1;
    return lastFought >= 0 ? lastFought : static_cast<int>(rows.size()) - 1;
}

int indexOf(const std::vector<Value>& rows, std::string_view id) {
    const auto found = std::ranges::find_if(rows, [id](const Value& row) { return row["id"] == id; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

}  // namespace CampaignLists

/*
 * Decides from the player's record and from local counters which module guides are done and which
 * hint comes next. loadGuide fills the shared counters, so it has to run for a player before they
 * are read or raised, and doModuleGuide writes them back after each change. hasDoneGuideType joins
 * a full counter with what the record shows. checkGuideType tries its conditions in order of
 * importance and returns the first that holds.
 */
#include "screens/guide/guide_tools.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/heroes.h"
#include "game/global/local_store.h"
#include "game/global/local_user.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/staging.h"
#include "platform/scene/quad.h"
#include "rules/equip_piece.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "screens/guide/guide.h"

using namespace GlobalData;

namespace GuideTools {
namespace {

/// Positions in "start_lv".
enum class Unlock { activities = 0, arena = 1, endOfFirstHints = 5, hardCampaign = 6, equipment = 7, washing = 8 };

constexpr int kHard = 1;
/// From here on wandering heroes and fragments need no introduction.
constexpr int kSeasonedLevel = 25;
constexpr double kPowerForActivities = 4000;
constexpr double kGoldToRise = 10000;
constexpr int kRisenLevel = 5;
constexpr double kMarksToWash = 1000;
constexpr int kPotentialToWash = 5;
constexpr int kFosterPointsPerLevel = 10;

// Maps a guide, a hint or a combat id to its progress, which is full at DO_GUIDE_MAX.
Value localGuide = Value::object();

bool isProgressFull(std::string_view type) {
    return localGuide[type].integer() >= DO_GUIDE_MAX;
}

int level() {
    return $userData()[PlayerRecord::lv].integer();
}

int levelOf(Unlock function) {
    // The enumerators are the indexes into "start_lv", so their numbers must follow the order of
    // that table.
    return $mConfig_simple["start_lv"][static_cast<int>(function)].integer();
}

bool isOpen(Unlock function) {
    return level() >= levelOf(function);
}

bool hasPassed(std::string_view combatId, int diff = 0) {
    return GlobalFunction::check_pass_combat_main(combatId, diff) == Rules::kPassed;
}

// Equipment

std::vector<Value> wornKeys() {
    std::vector<Value> keys;
    for (const Value& member : $userData()[PlayerRecord::as_equips].elements()) {
        // Empty slots hold falsy keys and are dropped, so the length is the number of pieces worn
        // by the whole team.
        std::ranges::copy_if(member.elements(), std::back_inserter(keys), &Value::truthy);
    }
    return keys;
}

int getUsedEquipsNum() {
    return static_cast<int>(wornKeys().size());
}

std::vector<Rules::EquipPiece> wornPieces() {
    std::vector<Rules::EquipPiece> pieces;
    for (const Value& key : wornKeys()) {
        // A key without a piece in my_equips is passed over, so this list can be shorter than
        // wornKeys.
        if (const Value record = $userData()[PlayerRecord::my_equips][key]) pieces.emplace_back(tables(), record);
    }
    return pieces;
}

/// A weapon fits the first two slots, and the types from 3 to 6 one each of the rest.
bool hasOpenSlot(const Value& piece) {
    const auto isSlotOpen = [](int slot) { return $mConfig_simple["equip_show"][slot].number() <= level(); };
    const int type = Rules::kindOf(piece["eid"].text());
    // Type 3 looks at slot 2 and type 6 at slot 5; a type of 2 has no slot and never counts.
    return type == 1 ? isSlotOpen(0) || isSlotOpen(1) : type >= 3 && isSlotOpen(type - 1);
}

int getTeamMaxNum() {
    const Value levels = $mConfig_simple["unlock_avatar"];
    // Counts down from the end past the levels not yet reached: for 1, 5, 10 and 20 at level 12 it
    // stops at 3. The result is at least 1, even for an empty list.
    int slots = levels.size();
    while (slots > 1 && levels[slots - 1].number() > level()) --slots;
    return std::max(slots, 1);
}

bool checkCanEquip() {
    const int worn = getUsedEquipsNum();
    // The worn pieces are in my_equips too, so the count must exceed their number before a spare
    // one is left: with 3 worn, it takes 4 that fit.
    return std::ranges::count_if($userData()[PlayerRecord::my_equips].elements(), hasOpenSlot) > worn &&
           worn < getTeamMaxNum();
}

bool checkCanRiseEquip() {
    if ($userData()[PlayerRecord::gold].number() < kGoldToRise) return false;
    const auto pieces = wornPieces();
    const auto risen = std::ranges::count_if(pieces, [](const auto& piece) { return piece.lv >= kRisenLevel; });
    // Ends after two risen pieces, or sooner when all the worn ones have risen. With nothing worn,
    // 0 < 0 gives no hint.
    return risen < 2 && risen < std::ssize(pieces);
}

bool checkCanWashEquip() {
    if ($userData()[PlayerRecord::mark].number() < kMarksToWash) return false;
    const auto pieces = wornPieces();
    // One piece with a halo is enough to end this hint, as the player has then washed before.
    return std::ranges::none_of(pieces, [](const auto& piece) { return piece.haloLv > 0; }) &&
           std::ranges::any_of(pieces, [](const auto& piece) { return piece.getPoteNow() >= kPotentialToWash; });
}

// The other hints

bool checkShouldHard() {
    return isOpen(Unlock::hardCampaign) && GlobalFunction::check_pass_battle_main("M_001") == Rules::kPassed &&
           GlobalFunction::check_pass_combat_main("M_001_1", kHard) == Rules::kCurrent;
}

bool checkCanFosterAvatar() {
    const Value culture = $mConfig_simple["culture"];
    const Value& player = $userData();
    if (level() < culture["culture_lv"].integer()) return false;
    // Either currency will do, so this fails when both are short.
    if (player[PlayerRecord::coin].number() < culture["price"]["coin"]["1"].number() &&
        player[PlayerRecord::attrs][PlayerRecord::culture_book].number() <
            culture["price"]["culture_book"]["1"].number()) {
        return false;
    }
    return std::ranges::any_of(player[PlayerRecord::avatars].members(), [&](const Value::Member& hero) {
        // A hero counts by stars, or by a getPithNum below ten for each player level, which is 300
        // at level 30.
        return Rules::starOf(hero.first) >= culture["avatar_culture"][0].integer() ||
               GlobalFunction::getPithNum(hero.second) < level() * kFosterPointsPerLevel;
    });
}

bool checkShouldPloy() {
    return isOpen(Unlock::activities) && $tempTeamPower >= kPowerForActivities &&
           $userData()[PlayerRecord::ploy_cids].empty();
}

bool areHintsHeldBack() {
    // A running guide, a main guide still in the record or the activity time each silence the
    // hints.
    return !$currentGuide.empty() || guide().hasGuideA() || $userData()["isInActivityTime"];
}

// Judges by the record alone, so these guides stay away even if the local counters are lost. A
// group not named here is never outgrown and ends by its counter.
bool isOutgrown(std::string_view group) {
    if (group == "M1_1" || group == "M1_2") return hasPassed("M_001_3");
    if (group == "M1_3") return hasPassed("M_002_1");
    if (group == "M2_1") return hasPassed("M_001_1", kHard);
    if (group == "M2_2") return hasPassed("M_001_2", kHard);
    if (group == EQUIP_START_SPEAK) return getUsedEquipsNum() > 0;
    // Fits exactly one worn piece: with none, or with two, the guide counts as outgrown.
    if (group == "M3_2") return getUsedEquipsNum() != 1;
    if (group == "M5_1") return !GlobalFunction::checkIsFirstPVP();
    if (group == "M5_2") return $userData()[PlayerRecord::attrs][PlayerRecord::pvp_count].integer() > 1;
    if (group == "M7_1") return !$userData()[PlayerRecord::ploy_cids].empty();
    if (group == "M11_1" || group == "M14_1") return level() >= kSeasonedLevel;
    // Fits a single level, the one after the threshold: with 10 in the table, level 11. Below it
    // the guide counts as done as well.
    if (group == "M12_1") return level() != levelOf(Unlock::endOfFirstHints) + 1;
    return false;
}

}  // namespace

void loadGuide() {
    const Value stored = GlobalLocalStore::getCurrUserGuide(GlobalFunction::localUserSuffix());
    // Replaces the whole table, so no counter of a former player stays behind, and falls back to
    // an empty one when nothing usable is stored.
    localGuide = stored.isObject() ? stored : Value::object();
}

void doModuleGuide(std::string_view type, int num) {
    // The sum is made as a double, so a large amount cannot overflow an int, and is then capped:
    // 60 plus 50 gives 100.
    localGuide.set(type, std::min(cutToInt(static_cast<double>(localGuide[type].integer()) + num), DO_GUIDE_MAX));
    GlobalLocalStore::setCurrUserGuide(GlobalFunction::localUserSuffix(), localGuide);
}

bool hasDoneGuideType(std::string_view type) {
    return isOutgrown(type) || isProgressFull(type);
}

bool hasDonePreStory(std::string_view combatId) {
    // The first battle never counts as told, whatever its counter says.
    return combatId != Guide::kFirstBattle && isProgressFull(combatId);
}

bool checkShouldPVP() {
    return isOpen(Unlock::arena) && GlobalFunction::checkIsFirstPVP();
}

std::string checkGuideType() {
    if (areHintsHeldBack()) return NULL_GUIDE_TYPE;
    if (!isOpen(Unlock::endOfFirstHints)) return PVE_MAIN_GUIDE_TYPE;
    // The hints for the hard campaign, the arena and the activities have no counter; they return
    // until the record itself changes.
    if (checkShouldHard()) return PVE_HARD_GUIDE_TYPE;
    if (isOpen(Unlock::equipment)) {
        if (!isProgressFull(EQUIP_GUIDE_TYPE) && checkCanEquip()) return EQUIP_GUIDE_TYPE;
        if (!isProgressFull(EQUIP_RISE_GUIDE_TYPE) && checkCanRiseEquip()) return EQUIP_RISE_GUIDE_TYPE;
    }
    if (checkShouldPVP()) return PVP_GUIDE_TYPE;
    if (!isProgressFull(EQUIP_WASH_GUIDE_TYPE) && isOpen(Unlock::washing) && checkCanWashEquip()) {
        return EQUIP_WASH_GUIDE_TYPE;
    }
    if (!isProgressFull(AVATAR_FOSTER_TYPE) && checkCanFosterAvatar()) return AVATAR_FOSTER_TYPE;
    return checkShouldPloy() ? PVE_PLOY_GUIDE_TYPE : NULL_GUIDE_TYPE;
}

std::string checkGuildFight() {
    if (areHintsHeldBack() || !$mGuild_simple["open_status"]) return NULL_GUIDE_TYPE;
    const int guildLevel = $userGuild["GuildList"]["data"]["association_info"]["level"].integer();
    // The guild war hint needs the player's level, a guild, a guide not yet seen and the guild's
    // own level, all at once.
    const bool isDue = level() >= $mGuild_simple["the_guild_info"]["user_level_limit"].integer() &&
                       $userData()[PlayerRecord::attrs][PlayerRecord::association_id] &&
                       !$userGuild["guildFightGuide"] &&
                       guildLevel >= $mGuild_simple["the_guild_pvp"]["need_guild_lv"].integer();
    return isDue ? PANEL_GUILD_TYPE : "";
}

Ref<DisplayObject> newAllMask(double alpha) {
    return make<Quad>(Staging::screen().width, Staging::screen().height, 0x000000, alpha);
}

}  // namespace GuideTools

/*
 * Turns a reply full of totals into the gains of one fight, and writes those totals into the
 * player's record on the way. FightRewards::of lets apply run for a new reply, which hands out
 * heroes and pieces and then picks one function by combat mode. That function reads the old
 * figures, stores the new ones and then compares, so a store moved above such a read would lose
 * the gain. They work on the global record and the globals of the current fight, and update the
 * top bar as they go.
 */
#include "battle/scene/results/fight_rewards.h"

#include "battle/scene/game_map.h"
#include "core/numbers.h"
#include "game/global/arena.h"
#include "game/global/campaign.h"
#include "game/global/energy.h"
#include "game/global/friends.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/schedules.h"
#include "game/global/teams.h"
#include "game/module/avatar.h"
#include "game/ports/top_bar.h"
#include "rules/fight_rewards.h"
#include "rules/names.h"
#include "rules/player_record.h"

using namespace GlobalConfig;
using namespace GlobalData;

namespace {

using Keys = std::initializer_list<std::string_view>;

constexpr MessageId kHardSuffix{20281};
/// Only a rise into one of the titles above this one is celebrated.
constexpr int kFirstPlainTitle = 6;
/// Positions in a wandering hero's "random_team".
constexpr int kWandererExp = 4, kWandererGold = 5;

Value gAppliedData = perPlayer(gAppliedData);
FightRewards gApplied;

// Looked up anew at each call: applyArena stores a whole attrs object from the reply, so a handle
// kept across that could be the old one.
Value attrs() {
    return $userData()[PlayerRecord::attrs];
}

bool isAtTopLevel(int level) {
    return level >= tables().levels().topLevel();
}

/// A total that the reply leaves out must not wipe the record's, nor one that it gives as another kind spoil it.
void take(const Value& target, const Value& data, Keys keys) {
    for (const std::string_view key : keys) {
        if (data[key].exists()) PlayerRecord::storeIfFits(target, key, data[key]);
    }
}

// Keeps the stored total when the reply's value tests false, where take would still try to store
// it.
void takeNonZero(const Value& target, const Value& data, Keys keys) {
    for (const std::string_view key : keys) {
        if (data[key]) PlayerRecord::storeIfFits(target, key, data[key]);
    }
}

/// The totals of the record itself that a fight's reply carries.
void takeFightTotals(const Value& data) {
    // Fields that lie outside the record's top level are passed over here; takeSupplies and
    // takeEnergy see to the ones in attrs.
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        if (field.fightTotal && field.within == PlayerRecord::Within::record) take($userData(), data, {field.key});
    }
}

// The map is created only once there is an entry to store, so an empty reply adds no empty map. An
// entry replaces the one under the same key, and the other keys stay. With `recordsOnly`, entries
// that are not objects are dropped.
void mergeEntries(const Value& holder, const char* map, const Value& entries, bool recordsOnly = false) {
    for (const auto& [key, entry] : entries.members()) {
        if (!recordsOnly || entry.isObject()) holder.ensureObject(map).set(key, entry);
    }
}

/// A hero or a piece that a spoilt reply gives as no record is left out.
void give_avatar_equip_fragment(const Value& data) {
    for (const auto& [key, hero] : data["get_avatars"].members()) {
        if (!PlayerRecord::heroEntryFits(PlayerRecord::avatars, key, hero, *heroTables())) continue;
        // The reply names a hero only by its key, so the id is written into the entry before the
        // record gets it.
        hero.set("id", key);
        GlobalFunction::changeUserDataAvatars(key, hero);
    }
    mergeEntries($userData(), "my_equips", data["get_equips"], true);
    mergeEntries($userData().ensureObject(PlayerRecord::fragment), "equips", data["get_fragments"]["fragment"]);
    mergeEntries($userData(), "avatar_soul", data["get_avatar_soul"]);
    mergeEntries($userData(), "equip_soul", data["get_equip_soul"]);
}

void takeEnergy(const Value& data) {
    // While GameMap::isLoad is set the energy stays untouched, just as applyCampaign then counts
    // no win.
    if (GameMap::isLoad || !data[PlayerRecord::energy].exists()) return;
    PlayerRecord::storeIfFits(attrs(), PlayerRecord::energy_extra, data["attr_energy_extra"]);
    topBar().updateEn(data[PlayerRecord::energy]);
}

/// What every fight against a rival reports of the player's stock.
void takeSupplies(const Value& data) {
    take(attrs(), data, {PlayerRecord::culture_book});
    takeNonZero(attrs(), data, {PlayerRecord::box_key, PlayerRecord::dust, PlayerRecord::dn_stone});
    if (data["attr_fragment_energy"].exists()) {
        PlayerRecord::storeIfFits(attrs(), PlayerRecord::fragment_energy, data["attr_fragment_energy"]);
        PlayerRecord::storeIfFits(attrs(), PlayerRecord::fragment_energy_extra, data["attr_fragment_energy_extra"]);
    }
}

/// The figures that a level-up report compares with.
class Before {
public:
    // Empty unless the level has changed since construction. The "after" figures are read at this
    // call, so the new totals have to be stored by then. The energy spent on the fight is taken
    // off the old figure: 50 before a stage that costs 6 is told as 44.
    std::optional<FightRewards::LevelUp> levelUp(int energySpent = 0) const {
        const int level = $userData()[PlayerRecord::lv].integer();
        if (level == mLevel) return {};
        return FightRewards::LevelUp{level, mEnergy - energySpent, GlobalFunction::getEnergy().energy, mLeadership,
                                     GlobalFunction::getLeaderShip()};
    }

    int level() const { return mLevel; }

private:
    // These initialisers take the snapshot, so a Before has to be constructed ahead of the first
    // store.
    int mLevel = $userData()[PlayerRecord::lv].integer();
    int mEnergy = GlobalFunction::getEnergy().energy;
    int mLeadership = GlobalFunction::getLeaderShip();
};

// The campaign

void takeAssistPoints(const Value& data) {
    if (!data[PlayerRecord::score] || $isNoFriendToPVE || !$tempHelpAvatar) return;
    PlayerRecord::storeIfFits($userData(), PlayerRecord::score, data[PlayerRecord::score]);
    topBar().updateScore();
    const Value uid = $tempHelpAvatar["uid"];
    // The points are stored by now, so a bot's help earns them too; it just starts no cool-down.
    // Friends and strangers cool down in separate maps, keyed by uid.
    if (GlobalFunction::check_bot_user(uid.text())) return;
    const Value cooling =
        $userData()[PlayerRecord::records].ensureObject($tempHelpAvatar["isF"] ? "help_fuids" : "help_suids");
    cooling.set(uid, data["friend_avatar"]["cd_time"]);
}

/// True when that moved the track's open stage on; a stage that a spoilt reply gives as no stage id moves nothing.
bool takeProgress(const Value& data) {
    // Each difficulty has its own track. A reply that repeats the stored stage is no progress, so
    // beating an old stage again returns false.
    const std::string_view track = $diff() == 1 ? PlayerRecord::hid : PlayerRecord::cid;
    const Value next = data["next_cid"];
    if (!next || $userData()[track] == next) return false;
    return PlayerRecord::storeIfFits($userData(), track, next);
}

bool isMainCampaign() {
    return $tempPVE_type == STATUS_PVE_NORMAL || $tempPVE_type == STATUS_PVE_HARD;
}

void countWin() {
    // Stages outside the main campaign share one tally whatever the difficulty; only main stages
    // are split by it.
    const char* wins = !isMainCampaign() ? "combat_ploy" : $diff() == 1 ? "combat_main_hard" : "combat_main";
    $userData()[PlayerRecord::records].ensureObject(wins).add($tempPVE_combatID, 1);
}

/// True when the stage had not been passed before.
bool passEventStage() {
    // The passed stages are listed per chapter. The first call for a stage adds it and returns
    // true, so a second call returns false: ask only once per fight.
    const Value passed = $userData().ensureObject(PlayerRecord::ploy_cids).ensureArray($tempPVE_battleID);
    if (passed.indexOf($tempPVE_combatID) >= 0) return false;
    passed.push($tempPVE_combatID);
    return true;
}

bool isChapterPassed() {
    if ($tempPVE_type == STATUS_PVE_ACTIVITIES) return GlobalFunction::check_pass_activeity_battle($tempPVE_battleID);
    return GlobalFunction::check_pass_battle_main($tempPVE_battleID, $tempPVE_type_id) == Rules::kPassed;
}

// Needs the reply's level and experience in the record already, and `isFirstWin` in its final
// state, because it doubles the rewards.
void tellStage(FightRewards& told, const Value& data) {
    const Value stage = GlobalFunction::getPveCombatCfg($tempPVE_type)[$tempPVE_combatID];
    const std::string suffix = $diff() == 1 ? GlobalLanguageStr::getLanguageStr(kHardSuffix) : "";
    told.battleName = GlobalFunction::getPveBattleCfg($tempPVE_type)[$tempPVE_battleID]["name"].text() + suffix;
    told.stageName = stage["name"].text() + suffix;

    const int level = $userData()[PlayerRecord::lv].integer();
    told.expToNextLevel =
        std::max(0, cutToInt(GlobalFunction::getCurrLvMaxEXP(level) - $userData()[PlayerRecord::exp].number()));
    if (told.won) {
        const Difficulty difficulty = GameMapData::getDiffConfig($diff());
        // Stage gold of 100 with a difficulty factor of 1.5 is told as 300 on a first win and as
        // 150 afterwards.
        const double factor = told.isFirstWin ? 2 : 1;
        told.stars = data["combat_star"].integer();
        told.gold = Tools::toInt(stage["gold"].number() * factor * difficulty.gold);
        told.exp = isAtTopLevel(level) ? 0 : Tools::toInt(stage["exp"].number() * factor * difficulty.exp);
    }
    const Value guildSkills = attrs()[PlayerRecord::guild_graduate_skill];
    if (guildSkills.has("gs_1001")) told.guildGold = data["add_gold"].integer();
    if (guildSkills.has("gs_1002")) told.guildExp = data["add_exp"].integer();
}

/// The campaign screen then opens where the player left off, and not on the wanderer's chapter.
void partWithWanderer(FightRewards& told) {
    told.hadWanderer = true;
    // Clearing these ids has to wait until the win is counted and the stage is told, since both
    // look them up. $tempPVE_combatID stays, because applyCampaign and the results panel still
    // find the stage by it.
    $tempPVE_battleID_isFirstWin = false;
    $tempPVE_battleID.clear();
    ($diff() == 1 ? $tempPVE_battleID_hard : $tempPVE_battleID_normal).clear();
    // Read before applyCampaign stores the reply's random_avatars over this team. After a loss
    // both figures stay empty, which is not the same as a gain of 0.
    if (const Value team = $userData()[PlayerRecord::random_avatars][$diff()]["random_team"]; team && told.won) {
        told.wandererGold = team[kWandererGold].integer();
        told.wandererExp = isAtTopLevel($userData()[PlayerRecord::lv].integer()) ? 0 : team[kWandererExp].integer();
    }
}

/// True when a chance begins with this reply.
bool takeMorphChance(const Value& data) {
    if (!data["attr_morph"].exists()) return false;
    // The state is compared on both sides of the store, so a chance that was already running is
    // not announced again.
    const bool wasRunning = GlobalFunction::checkMorph() >= 0;
    PlayerRecord::storeIfFits(attrs(), PlayerRecord::morph, data["attr_morph"]);
    return !wasRunning && GlobalFunction::checkMorph() >= 0;
}

void applyCampaign(FightRewards& told, const Value& data) {
    const Before before;
    // Asked before takeProgress moves the track, and again below; only a changed answer can mean
    // that this fight completed the chapter.
    const bool wasPassed = GlobalFunction::passBattleInfo($tempPVE_battleID).isPass;
    if ($tempPVE_type != STATUS_PVE_GUILD)
        told.dnStones = std::max(0, cutToInt(static_cast<double>(data[PlayerRecord::dn_stone].integer()) -
                                             attrs()[PlayerRecord::dn_stone].integer()));
    take(attrs(), data, {PlayerRecord::dn_stone});
    takeAssistPoints(data);
    told.isFirstWin = takeProgress(data);
    take($userData(), data, {PlayerRecord::gold, PlayerRecord::combat_score, PlayerRecord::lv, PlayerRecord::exp});
    topBar().updateGold();
    topBar().updateExp();
    takeEnergy(data);

    const bool isPassed = GlobalFunction::passBattleInfo($tempPVE_battleID).isPass;
    // Set before an event stage can turn `isFirstWin` on below, so only a move of the track counts
    // here.
    $tempPVE_battleID_isFirstWin = told.isFirstWin && isPassed;
    if (told.won && !GameMap::isLoad) countWin();
    // passEventStage records the stage while it answers, so the tests before it matter: a loss or
    // a main stage must not reach it.
    if (told.won && !isMainCampaign() && passEventStage()) told.isFirstWin = true;
    told.isPassBattle = isPassed != wasPassed && isChapterPassed();
    if (told.isPassBattle) {
        // In the campaign the coin total is taken only when a chapter is completed.
        take($userData(), data, {PlayerRecord::coin});
        topBar().updateCoin();
    }

    tellStage(told, data);
    if (data["random_av"].exists()) partWithWanderer(told);
    take($userData(), data, {PlayerRecord::random_avatars});
    const GameMapManager::Map stage = GameMapManager::getOnlyExample().getData($tempPVE_combatID);
    // A stage that is not found counts as costing no energy. This comes after takeEnergy, so the
    // report shows the energy that the reply brought.
    told.levelUp = before.levelUp(stage ? stage->getEnergy($diff()) : 0);
    told.offersMorph = takeMorphChance(data);
}

// Fights against a rival

void refreshTopBar() {
    topBar().updateCoin();
    topBar().updateGold();
    topBar().updateExp();
}

void applyFragment(FightRewards& told, const Value& data) {
    const Before before;
    told.rival = Rules::shownName($fragment_data["name"].text());
    // Worked out from the level at which the fight was fought, not the one it may lead to.
    told.exp = isAtTopLevel(before.level()) ? 0 : Rules::SnatchRewards(tables()).exp(before.level(), told.won);
    told.snatchedFragment = data["get_fragment"].truthy();
    if (told.snatchedFragment)
        $userData()[PlayerRecord::fragment].ensureObject("equips").set($fragment_data["eid"], data["the_fragment"]);

    takeEnergy(data);
    takeSupplies(data);
    take($userData(), data, {PlayerRecord::coin, PlayerRecord::exp, PlayerRecord::lv});
    takeNonZero($userData(), data, {PlayerRecord::medal, PlayerRecord::mark, PlayerRecord::score, PlayerRecord::gold});
    refreshTopBar();
    told.levelUp = before.levelUp();
}

// Answers from the record's rank, so the result changes once applyArena has stored the reply's
// records.
int currentTitle() {
    return GlobalFunction::check_pvp_list_title(
        $userData()[PlayerRecord::records][PlayerRecord::current_rank].integer());
}

void applyArena(FightRewards& told, const Value& data) {
    const Before before;
    const int oldTitle = currentTitle();
    const Rules::ArenaRewards rewards(tables());
    told.rival = Rules::shownName($pvp_rival["name"].text());
    told.marks = rewards.marks(told.won);
    told.exp =
        isAtTopLevel(data[PlayerRecord::lv].integer()) ? 0 : rewards.expForBeating($pvp_rival["indexID_s"].integer());
    // The prize card's gold is a surprise for later.
    const int gained =
        cutToInt(static_cast<double>(data[PlayerRecord::gold].integer()) - $userData()[PlayerRecord::gold].integer());
    told.gold =
        gained > 0 ? cutToInt(static_cast<double>(gained) - data["poke_data"]["user_gift"]["gold"].integer()) : 0;

    takeFightTotals(data);
    takeSupplies(data);
    take($userData(), data, {PlayerRecord::attrs, PlayerRecord::records});
    if (told.won) takeEnergy(data);
    refreshTopBar();
    told.rank = $userData()[PlayerRecord::records][PlayerRecord::current_rank].integer();
    told.levelUp = before.levelUp();

    // A lower number is a higher title. Going from 8 to 5 is celebrated (5 < 6), but from 8 to 7
    // is not (7 is not below 6), nor is staying at 5. A flag that was set earlier also makes the
    // title told.
    if (currentTitle() < std::min(oldTitle, kFirstPlainTitle)) $PVPupClip = true;
    if ($PVPupClip) told.newTitle = currentTitle();
}

/// The last bout stands for the whole match.
void takeMatchTotals(const Value& lastBout) {
    // Writes the match's figures into the reply itself, so that the later steps read them like any
    // other fight's. It therefore has to run before anything else in apply, and it copies every
    // fight total, wherever the record keeps it.
    const Value match = $m15v15FightData["data"];
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        if (field.fightTotal) take(lastBout, match, {field.key});
    }
    take(lastBout, match,
         {"get_avatars", "get_avatar_soul", "get_equips", "get_equip_soul", "get_fragments",
          PlayerRecord::current_rank});
}

void applyPeak(FightRewards& told, const Value& data) {
    constexpr int kName = 2;
    const Before before;
    told.rival = data["users"]["user_b"][kName].text();
    told.rank = data[PlayerRecord::current_rank].integer();
    take($userData()[PlayerRecord::records], data[PlayerRecord::records], {PlayerRecord::current_rank});
    // These two are stored only when the win's gift names them.
    for (const char* gift : {"dn_stone", "sp"}) {
        if (data["win_gift"].has(gift)) take(attrs(), data, {gift});
    }
    takeFightTotals(data);
    takeSupplies(data);
    refreshTopBar();
    told.levelUp = before.levelUp();
    if (told.won) takeEnergy(data);
}

FightRewards apply(const Value& data) {
    if ($isBattleOfThePeak()) takeMatchTotals(data);
    const Value sign = $isBattleOfThePeak() ? $m15v15FightData["data"]["finally_sign"] : data["sign"];
    FightRewards told{.won = sign.integer() == 1};
    // Only a sign of 1 is a win; any other value counts as a loss.
    give_avatar_equip_fragment(data);
    ($isFragment()          ? applyFragment
     : $isPVP()             ? applyArena
     : $isBattleOfThePeak() ? applyPeak
                            : applyCampaign)(told, data);
    return told;
}

}  // namespace

FightRewards FightRewards::of(const Value& data) {
    if (data.sameAs(gAppliedData)) return gApplied;
    const FightRewards told = apply(data);
    // The reply is remembered only after it has been applied. The first caller gets `told` with
    // its news, while the copy kept for later calls has the level-up, the morph offer and the
    // title reset to their "nothing to tell" values.
    gAppliedData = data;
    gApplied = told;
    gApplied.levelUp.reset();
    gApplied.offersMorph = false;
    gApplied.newTitle = 0;
    return told;
}

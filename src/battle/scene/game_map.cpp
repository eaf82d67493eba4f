// Making and ending a controller, and what it says about its map.

#include "battle/scene/game_map.h"

#include <algorithm>
#include <stdexcept>

#include "core/strings.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/global/sound_manager.h"
#include "game/global/vip.h"
#include "platform/host/host.h"
#include "platform/scene/stage.h"
#include "rules/player_record.h"

using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

Ref<GameMap> GameMap::currentMap;
std::string GameMap::lastCid = perPlayer(lastCid);
int GameMap::lastDiff = perPlayer(lastDiff, -1);
Value GameMap::lastRe = perPlayer(lastRe);
bool GameMap::isLoad = perPlayer(isLoad);
bool GameMap::isLoadFile = perPlayer(isLoadFile);

namespace {

constexpr MessageId kHard{20411};
constexpr MessageId kWithWanderer{20413};
constexpr MessageId kHardWithWanderer{20414};
constexpr MessageId kVersus{32001};
constexpr MessageId kVersusInBout{98013};

constexpr int kRandomSeeds = 10000;
/// In `start_lv`: the level from which a new stage may be played faster.
constexpr int kFasterFights = 4;

// When logging out reaches its battle step, ends the fight that is on, if there is one.
const Logout::Reset kEndBattle{Logout::Step::battle, [] {
                                   if (GameMap::currentMap) GameMap::currentMap->clear(false);
                               }};

/// The map of a mode other than the campaign, whose combat type it sets; null for any other id.
GameMapManager::Map mapOfMode(std::string_view id, int layout) {
    using namespace GlobalData;
    // The map is an argument and so is made before this body runs: the getters below still see the
    // previous combat type.
    const auto as = [](CombatType type, GameMapManager::Map map) {
        $combatType = type;
        return map;
    };
    // A war duel is only ever a replay from the reports, which it leads back to, whatever pop-up lies below them;
    // only a member's sign-up from the war's schedule is of the tournament's kind.
    if (id == GameMap::GUILD_ID) return as(CombatType::arena, GameMapManager::getPVPData(layout, 1));
    // Must stand before the plain test for `EXTREME_ID` further down, which would otherwise take
    // the guild war's sign-up fights too.
    if (id == GameMap::EXTREME_ID && $userData()["isGuildWarSaiCheng"]) {
        return as($userGuild["guildFightGuidenew"] ? CombatType::tournament : CombatType::arena,
                  GameMapManager::getPVPData(layout, 1));
    }
    if (id == GameMap::PVP_ID || id.empty()) return as(CombatType::arena, GameMapManager::getPVPData(layout));
    if (id == GameMap::FRAGMENT_ID) return as(CombatType::fragment, GameMapManager::getFragmentData(layout));
    if (id == GameMap::EXTREME_ID) return as(CombatType::tournament, GameMapManager::getExtremeData(layout));
    if (id == GameMap::EXPLORATION_ID) return as(CombatType::exploration, GameMapManager::getExplorationData());
    if (id == GameMap::BATTLE_OF_THE_PEAK_ID) return as(CombatType::peak, GameMapManager::getBattleOfThePeak(layout));
    // Null sends the constructor on to the random map or the campaign.
    return nullptr;
}

GameMapManager::Map mapOfStage(std::string_view id) {
    if (auto stage = GameMapManager::getOnlyExample().getData(id)) return stage;
    if (MainConfig::$isFightTest) return GameMapManager::initData();
    // Thrown before the constructor has changed anything shared, so after an unknown id the
    // previous controller and the `last...` values are as they were.
    throw std::invalid_argument(concat("there is no stage ", id));
}

}  // namespace

// Settles the map, the combat type and the difficulty first, because `initView` asks `speedLimit`,
// which depends on all three. A random fight keeps the combat type and `lastDiff` that it finds,
// and is the one kind that starts by itself.
GameMap::GameMap(std::string_view id, int difficulty, bool playsStoredReply) : mMap(mapOfMode(id, difficulty)) {
    const bool isRandom = id == RANDOM_ID;
    if (mMap) {
        lastDiff = mMap->layoutIndex;
    } else if (isRandom) {
        mMap = GameMapManager::getRandomData();
    } else {
        mMap = mapOfStage(id);
        GlobalData::$setPVE();
        lastDiff = mDiff = difficulty;
    }
    lastCid = std::string(id);
    isLoad = playsStoredReply;

    // The previous controller is disposed of while `currentMap` still holds it; only then does
    // this one take its place.
    if (currentMap) currentMap->dispose();
    currentMap = this;
    if (Stage* stage = Stage::current()) stage->on(Events::kRemovedFromStage, this, [] { discard(currentMap); });

    resetField();
    initView();
    initMap({});
    if (isRandom) {
        randomSeed = Random::below(kRandomSeeds);
        readyFight();
    }
}

void GameMap::initView() {
    GameMapConfig::setLanes(mMap->line);
    battleView().setSpeedLimit(speedLimit());
    battleView().show(*this);
}

int GameMap::speedLimit() const {
    const bool hasPrivilege =
        GlobalFunction::getVipLv() > 0 && GlobalFunction::getVipObj()["battle_speed"].looseEquals(1);
    // Full speed is open outside the campaign, with the VIP privilege, or on a stage already
    // passed at this difficulty.
    if (!GlobalData::$isPVE() || hasPrivilege || GlobalFunction::check_pass_combat(mMap->id, mDiff) == Rules::kPassed) {
        return BattleView::kFastestLevel;
    }
    const int neededLevel = GlobalData::$mConfig_simple["start_lv"][kFasterFights].integer();
    // The guide opens the second speed whatever the level. If the table asks for level 10, a
    // player at 10 gets 2, and one at 9 gets 1 unless a guide is running.
    return !GlobalData::$currentGuide.empty() || GlobalData::$userData()[PlayerRecord::lv].integer() >= neededLevel ? 2
                                                                                                                    : 1;
}

void GameMap::clear(bool resumeMusic) {
    // Makes a second call harmless, for instance a logout after the fight has been closed.
    if (isDisposed()) return;
    battleView().clear();
    if (resumeMusic) SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_MAIN);
    mIsFight = false;
    // The reply outlives the controller in `lastRe`. A fight that had none leaves the earlier one
    // there.
    if (mReply) lastRe = std::exchange(mReply, {});
    dispose();
    if (Host* host = Host::current()) host->giveBackMemory();
    // Stays last: giving up this reference may destroy the object, so no member may be touched
    // afterwards. The comparison spares a controller that has taken over in the meantime.
    if (currentMap == this) currentMap = nullptr;
}

void GameMap::later(double delay, std::function<void()> action) {
    // The view serves one controller after another, so the waiting action is tied to the life of
    // this one.
    battleView().delayCall(delay, whileAlive(this, std::move(action)));
}

void GameMap::spreadLanes(bool tween) {
    for (int lane = 0; lane < mMap->line; ++lane) mRoster.autoPos(lane, tween);
    // Only once every lane is arranged, so that the offsets remembered are the new ones.
    rememberOffsets();
}

/// On a stage, the enemies above the lowest level are drawn larger.
void GameMap::checkBig() {
    if (contains(mMap->id, "V")) return;
    const MapFighters enemies = mRoster.team(2);
    int lowest = Hero::kNever;
    for (const auto& enemy : enemies) {
        // The wanderer doesn't set the lowest level but is measured against it like the rest. With
        // enemies at 10, 10 and 12 and a wanderer at 5, the lowest is 10 and only the one at 12 is
        // large. When all are at the same level, nobody is.
        if (enemy != mWanderer) lowest = std::min(lowest, enemy->fighter->lv);
    }
    for (const auto& enemy : enemies) enemy->isBoss = enemy->fighter->lv > lowest;
}

bool GameMap::canHelp(std::string_view combatId) {
    if (GlobalData::$isPVP() || GlobalData::$isFragment() || GlobalData::$isExtreme()) return false;
    const auto stage = GameMapManager::getOnlyExample().getData(combatId);
    // An id without a stage allows help; a main stage does so only when `isFinnal` holds.
    return !stage || (!stage->isW() && (!stage->isMain() || stage->isFinnal()));
}

std::string GameMap::getName() const {
    if (GlobalData::$isPVE()) {
        // The difficulty and the wanderer each change the suffix, and with both a single message
        // covers them.
        if (mDiff == 1) return mMap->name + getLanguageStr(mWanderer ? kHardWithWanderer : kHard);
        return mWanderer ? mMap->name + getLanguageStr(kWithWanderer) : mMap->name;
    }
    constexpr int kName = 2;
    const Value data = mReply["data"];
    const Value users = data["users"];
    // Without a reply, either because none has come or because `clear` has moved it to `lastRe`,
    // the map's own name has to do.
    if (!users) return mMap->name;
    return getLanguageStr(GlobalData::$isBattleOfThePeak() ? kVersusInBout : kVersus, escaped(users["user_a"][kName]),
                          escaped(users["user_b"][kName]), escaped(data["Screenings"]));
}

std::string GameMap::musicId() const {
    if (!GlobalData::$isPVE()) return SoundManager::SOUND_COMBAT_3;
    if (!mMap->isMain()) return SoundManager::SOUND_COMBAT_2;
    // A main stage also counts as the end of a chapter when the table has no entry under its
    // `battleId`.
    const bool endsChapter = mMap->isFinnal() || !GlobalData::$config_battle_main()[mMap->battleId()];
    return endsChapter ? SoundManager::SOUND_COMBAT_1 : SoundManager::SOUND_COMBAT_0;
}

std::string GameMap::getBossResId() const {
    const Fighters& enemies = field().getTeamList(2);
    const auto leader = std::ranges::find_if(enemies, &Fighter::isLeader);
    if (leader != enemies.end()) return (*leader)->resId();
    // Without a leader the first enemy stands in, and an empty team gives "".
    return enemies.empty() ? "" : enemies.front()->resId();
}

void GameMap::showSpeak(std::string_view idPart, bool isOwn) {
    for (const auto& member : mRoster.team(isOwn ? 1 : 2)) {
        // Stops at the first match in team order, so one fighter at most speaks: "h1" also fits
        // "h12", if that one comes first. Without a match nothing happens.
        if (contains(member->fighter->id, idPart)) return member->token().resSpeak();
    }
}

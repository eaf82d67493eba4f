// The fight request, its reply, and the checks that client and server fought the same fight.

#include <algorithm>

#include "battle/scene/game_map.h"
#include "battle/scene/team_entry.h"
#include "battle/sim/fight_check.h"
#include "core/log.h"
#include "game/global/app_state.h"
#include "game/global/arena.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/words.h"
#include "game/ports/guide.h"
#include "net/operations.h"
#include "rules/player_record.h"
#include "rules/teams.h"

using namespace SendServiceAMFFun;

namespace {

// Slots count from 0, so this is the one after the last own hero's, kept for the borrowed helper.
constexpr int kHelperSlot = Rules::kTeamSlots;

/// All that the player sees of a mismatch.
void showRandomTip() {
    const auto& tips = GlobalFunction::ROLL_LIST;
    // With an empty list nothing pops up, and the draw below has at least one tip to choose from.
    if (!tips.empty())
        GlobalFunction::popQuestion("", tips[Random::below(static_cast<int>(tips.size()))], std::nullopt);
}

void storeExploration(const Value& data) {
    GlobalData::backFromExploration = true;
    const Value& player = GlobalData::$userData();
    for (std::string_view key :
         {PlayerRecord::current_stage_finish, PlayerRecord::stage, PlayerRecord::combat_army, PlayerRecord::army}) {
        player.ensureObject(PlayerRecord::exploration).set(key, data[key]);
    }
    PlayerRecord::storeIfFits(PlayerRecord::holderOf(player, PlayerRecord::Within::explorationTimes),
                              PlayerRecord::mode_buy, data[PlayerRecord::mode_buy]);
}

/// The letters of a fight's id on the server tell its mode.
std::string modeOfFight(const std::string& id) {
    // The tests run in order and the first match wins. U, V and F_ count anywhere in the id; E, B
    // and C count just at its start, so an id with a U that starts with E is still a PVP fight. An
    // id that matches nothing goes back unchanged.
    if (contains(id, "U") || contains(id, "V")) return std::string(GameMap::PVP_ID);
    if (contains(id, "F_")) return std::string(GameMap::FRAGMENT_ID);
    if (id.starts_with('E')) return std::string(GameMap::EXTREME_ID);
    if (id.starts_with('B')) return std::string(GameMap::EXPLORATION_ID);
    return id.starts_with('C') ? std::string(GameMap::BATTLE_OF_THE_PEAK_ID) : id;
}

}  // namespace

// The position in the list tells the slot, so a slot without a placed hero keeps its blank entry
// instead of being left out.
Value GameMap::teamParameter(bool withHelperSlot) const {
    Value team = Value::arrayOf(std::vector<std::string>(withHelperSlot ? kHelperSlot + 1 : kHelperSlot));
    for (const auto& hero : mLineUp) {
        if (!hero->placement) continue;
        const Value entry = hero->placement->toValue();
        if (hero->isOthers) {
            // These two values go behind the placement's own, uid before isF, because the entry is
            // a list that is read by position.
            for (const char* key : {"uid", "isF"}) entry.push(GlobalData::$tempHelpAvatar[key]);
        }
        // Without the helper slot the helper's index lies past the end of the list, and `has`
        // drops the entry instead of letting the list grow.
        if (const int slot = hero->isOthers ? kHelperSlot : hero->indexID_s; team.has(slot)) team.set(slot, entry);
    }
    return team;
}

void GameMap::sendFight() {
    using namespace GlobalData;
    // Three modes leave before the request below: a fight test starts at once, an extreme fight
    // first confirms its team, and a peak match is played from bouts that are already here. The
    // other modes wait for a reply, which goes to `reSend`.
    if (MainConfig::$isFightTest) return startFight();
    if ($isExtreme()) return confirmTeamEntry(teamParameter(false));
    if (!$isPVE()) $isFightReplay = false;
    if ($isBattleOfThePeak()) return playFirstBout();

    const Value params = Value::object({{"team", teamParameter($isPVE())}, {"team_num", $tempTeamID}});
    const DrawingHalf onReply = drawOn(this, &GameMap::reSend);
    const Undo refused(drawOn(this, [](GameMap& map) { map.mAwaitsFight = false; }));
    // Set before the send, so that an answer arriving during the call is not overwritten by this
    // line.
    mAwaitsFight = true;
    if ($isPVP()) {
        params.set("cid", nullptr);
        params.set("rank", GlobalFunction::checkIsFirstPVP() ? Value(0) : $pvp_rival["indexID_s"]);
        params.set("uid", $pvp_rival["id"]);
        send_user_pk_combat_pvp(params, {}, onReply, refused);
    } else if ($isFragment()) {
        params.set("fragment_index", $fragment_data["indexID_s"]);
        params.set("eid", $fragment_data["eid"]);
        params.set("uid", $fragment_data["uid"]);
        send_user_pk_combat_fragment(params, {}, onReply, refused);
    } else if ($isExploration()) {
        send_user_exploration_combat(params, {}, onReply, refused);
    } else {
        params.set("cid", mMap->id);
        params.set("diff", mDiff);
        send_user_pk_combat_main(params, {}, onReply, refused);
    }
}

/// A peak match has been fought already; its bouts wait in a batch. A match that a spoilt reply gives without a list
/// of bouts, or whose bouts are no records, has nothing to play: the stage goes back to the peak's records, where the
/// match that the server fought shows.
void GameMap::playFirstBout() {
    const Value match = GlobalData::$m15v15FightData["data"];
    const Value bouts = match["combat_res"];
    // `all_of` holds for an empty list, so emptiness is tested apart. The bouts must be objects
    // because the numbering below and `takePeakBout` write fields into them.
    const bool playable = match.isObject() && bouts.isArray() && !bouts.empty() &&
                          std::ranges::all_of(bouts.elements(), &Value::isObject);
    if (!playable) {
        Log::warn("The peak match has no bouts");
        GlobalData::$m15v15FightData = Value();
        return GlobalData::$mEventDispatcher->dispatch(MainEvent::STAGE_UI);
    }
    // Numbered while the list is whole, since `takePeakBout` removes from the front: the last of
    // three bouts still reads 3 when it is the only one left.
    for (int i = 0; i < bouts.size(); ++i) bouts[i].set("Screenings", i + 1);
    reSend(takePeakBout(match));
}

// Takes the first bout out of the match's own list and wraps it as a reply, so that it can be read
// like any other fight's. The list must hold at least one bout.
Value GameMap::takePeakBout(const Value& match) {
    const Value bout = match["combat_res"].removeAt(0);
    // Looked at after the removal, so empty means that this bout is the last. It alone carries the
    // rewards of the whole match.
    if (match["combat_res"].empty()) {
        for (const char* key :
             {"win_gift", "attr_energy_extra", "attr_fragment_energy", "attr_fragment_energy_extra", "gold"}) {
            bout.set(key, match[key]);
        }
    }
    bout.set("users", match["users"]);
    bout.set("combat_score", GlobalData::$userData()[PlayerRecord::combat_score]);
    return Value::object({{"data", bout}});
}

// A bout leaves the list when it is taken, not when it ends, so this is already false while the
// last bout is being fought.
bool GameMap::peakBoutFollows() {
    return GlobalData::$isBattleOfThePeak() && !GlobalData::$m15v15FightData["data"]["combat_res"].empty();
}

void GameMap::reSend(const Value& reply) {
    mAwaitsFight = false;
    // A map takes one reply; a later one is ignored. An empty reply leaves `mReply` unset, so the
    // start check is skipped and the fight gets ready with the teams that stand on the field.
    if (mReply) return;
    if (reply) takeReply(reply);
    checkOrginTeam();
    readyFight();
}

void GameMap::takeReply(const Value& reply) {
    const Value data = reply["data"];
    if (GlobalData::$isExploration()) storeExploration(data);
    SoundManager::getOnlyExample().playSound("sound01", 1.3);
    mReply = reply;
    // The client fights with the server's seed, without which the comparison in `checkEndState`
    // would mean nothing.
    randomSeed = data["seed"].integer();
    GlobalData::$poke_Data = data["poke_data"];
    // Outside PVE both teams come from the reply, and the side that begins stays as `initByOrgin`
    // set it. PVE goes on to the end, where team 1 is given the first turn.
    if (!GlobalData::$isPVE()) return initByOrgin(data);

    const bool isGuildStage = GlobalData::$tempPVE_type == GlobalConfig::STATUS_PVE_GUILD;
    // These fights rebuild both teams from the records. Any other PVE fight keeps the teams that
    // the player has set up, and takes just the helper and the wandering hero from the reply.
    if (isLoad || mIsRepeat || isGuildStage) {
        initByOrgin(data);
    } else {
        completeLineUp(data);
    }
    // A guild's enemies keep their wounds from one member's fight to the next.
    const Fighters& enemies = field().getTeamList(2);
    for (int i = 0; isGuildStage && i < std::ssize(enemies); ++i) {
        enemies[i]->setHp(data["orgin_team_b"][i]["hp"].integerOr(enemies[i]->hp()));
    }
    firstTeam = 1;
}

void GameMap::autoFight(const Value& reply) {
    // Set before `reSend`, because `takeReply` reads it to decide that the teams are rebuilt from
    // the records.
    mIsRepeat = true;
    reSend(reply);
}

void GameMap::replayFight() {
    GlobalData::$isFightReplay = true;
    reSend(lastRe);
}

void GameMap::loadFight(const Value& reply) {
    isLoadFile = true;
    reSend(reply);
}

// Writes `mReply` directly instead of going through `reSend`, which would turn away a further bout
// on a map that already has its reply. Seed and teams must be in place before the check, and the
// check must come before the fight changes the fighters.
void GameMap::playBout(const Value& reply) {
    mReply = reply;
    randomSeed = reply["data"]["seed"].integer();
    initByOrgin(reply["data"]);
    checkOrginTeam();
    readyFight();
}

void GameMap::checkOrginTeam() {
    if (!mReply) return;
    const Value data = mReply["data"];
    // Kept for the error log, because the fight changes the fighters. A side that the reply has no
    // record of is stored as an empty list.
    mInitTeam1 = data["orgin_team_a"] ? startRecords(field().getTeamList(1)) : Value::array();
    mInitTeam2 = data["orgin_team_b"] ? startRecords(field().getTeamList(2)) : Value::array();
    // A mismatch at the start is logged and shown as a tip, but the fight still goes on.
    if (matchesStartState(field(), data)) return;
    Log::warn("The teams of ", mMap->id, " start differently on the server");
    showRandomTip();
}

void GameMap::checkEndState() {
    Log::debug("*****種子：", mRoster.battle().combat().random().state(), " / ", mReply["data"]["seed"]);
    if (matchesEndState(field(), mReply["data"])) return;
    Log::warn("The fight on ", mMap->id, " ended differently on the server");
    showRandomTip();
    sendErrorLog();
}

void GameMap::sendErrorLog(bool force) {
    // A map that plays back a logged fight does not report it a second time, unless the caller
    // forces it.
    if (mIsErrorLog && !force) return;
    const Value data = mReply["data"];
    const Value log = Value::object({{"seed", data["seed"]},
                                     {"team", teamParameter(true)},
                                     {"cid", GlobalData::$isPVE() ? Value(mMap->id) : data["cid"]},
                                     {"client_team_a", endRecords(field().getTeamList(1))},
                                     {"client_team_b", endRecords(field().getTeamList(2))},
                                     {"orgin_team_a", data["orgin_team_a"]},
                                     {"orgin_team_b", data["orgin_team_b"]},
                                     {"sign", field().winner()}});
    // The client's start records go under the keys that `initByOrgin` prefers to the server's when
    // a reply holds both.
    if (GlobalData::$isPVE()) {
        log.set("diff", mDiff);
        log.set("client_orgin_team_a", mInitTeam1);
        log.set("client_orgin_team_b", mInitTeam2);
    } else {
        log.set("def_th", data["def_th"]);
    }
    Log::debug("發出ErrLog");
    send_user_pk_combat_errlog(log);
}

void GameMap::sendGetCombatErrlog() {
    send_user_get_combat_errlog(Value::object(), [](const Value& reply) {
        // The running map is cleared before the view is taken over and a new map is made for the
        // logged fight.
        if (currentMap) currentMap->clear();
        guide().skipGuide();
        battleView().takeOverScreen();
        const auto map = make<GameMap>(modeOfFight(reply["data"]["cid"].text()), reply["data"]["diff"].integer());
        // Must be set before the playback, or a mismatch at its end would send the same fight as a
        // new log.
        map->mIsErrorLog = true;
        battleView().setSpeedLimit(BattleView::kFastestLevel);
        map->playBout(reply);
    });
}

/*
 * Collects the line-ups of the peak's squads one at a time and sends them together. confirm()
 * stores the squad being placed in the shared kept value; the last squad of a defence saves them
 * all, and the last of an attack starts the fight. Both requests spread the kept line-ups over the
 * squads' slots first. The kept value is emptied in the handlers of the replies, so it outlives
 * the single screens in between.
 */
#include "screens/line_up/peak_squads.h"

#include "battle/scene/battle_view.h"
#include "battle/scene/game_map.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/purchases.h"
#include "game/global/sound_manager.h"
#include "game/ui/panel_base.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/line_up/line_up_team.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;
using Rules::PeakSchedule;

namespace PeakSquads {

namespace {

constexpr MessageId kNotice{90010};
constexpr MessageId kKeepSquad{98008};
constexpr MessageId kSaveDefence{98042};
constexpr MessageId kDefenceSaved{98009};
constexpr MessageId kClosed{98053};
constexpr MessageId kBuyEnergy{20098};
constexpr char kPortrait[] = "A_2009_5";

// Indexed by squad. It is no array until keep() makes it one, and goes back to an empty value once
// a reply has been taken.
Value kept = perPlayer(kept);

Value attrs() {
    return $userData()[PlayerRecord::attrs];
}

bool isLastSquad() {
    return LineUpTeam::peakSquad() == PeakSchedule::kSquads - 1;
}

Value lineUpOf(const GameMap& map) {
    Value entries = Value::array();
    // A fighter without a placement leaves a null, so that the later entries keep their positions.
    for (const auto& placement : map.myList()) entries.push(placement ? placement->toValue() : Value(nullptr));
    return entries;
}

void keep(const Value& lineUp) {
    if (!kept.isArray()) kept = Value::array();
    kept.set(LineUpTeam::peakSquad(), lineUp);
}

/// The kept line-ups spread over their squads' slots, with "" in an empty one.
Value teamsBySlot() {
    Value teams = Value::array();
    for (int squad = 0; squad < PeakSchedule::kSquads; ++squad) {
        const Value team = teams.ensureArray(squad);
        const Value placed = kept[squad];
        // The squad still has its empty array, so the squads after it keep their index.
        if (!placed) continue;
        int next = 0;
        // Only a filled slot uses up a placed entry. Keys "a", "", "b" with the entries p0 and p1
        // become p0, "", p1.
        for (const Value& key : LineUpTeam::peakKeys(squad).elements()) team.push(key ? placed[next++] : "");
    }
    return teams;
}

void announce(PanelBase* screen, const Value& news = {}) {
    $mEventDispatcher->dispatch(MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE, news);
    if (screen) screen->closeSelf();
}

/// The record keeps the squads as they were sent, five slots each, so that each hero reopens in its own slot.
void saveDefence(PanelBase* screen) {
    $BattleOfThePeakTure = true;
    const Value teams = teamsBySlot();
    SendServiceAMFFun::send_user_set_defensive_squad(Value::object({{"teams", teams}}),
                                                     RecordHalf::keeping(
                                                         [](const Value&, const Value& sent) {
                                                             // The record gets the clone made when the request
                                                             // was sent, not the value that went into the
                                                             // request.
                                                             attrs().set("defensive_squad", sent);
                                                             kept = Value();
                                                             popMsg(getLanguageStr(kDefenceSaved));
                                                             $mEventDispatcher->dispatch(
                                                                 MainEvent::UPDATA_BATTLE_OF_THE_PEAK_DEFENSE,
                                                                 Value::object({{"isOver", 1}}));
                                                         },
                                                         teams.clone()),
                                                     drawOn(screen, [](PanelBase& shown) { shown.closeSelf(); }));
}

/// A copy, so that the squads reused from the last attack are still there for another try.
Value attackRequest() {
    // A shallow copy is enough, because just the two top-level fields "teams" and "oldteams" are
    // replaced in it.
    Value request = $userData()["sendFightData"].orElse(Value::object()).shallowCopy();
    const Value teams = teamsBySlot();
    for (const auto& [squad, reused] : request["oldteams"].members()) {
        // A reused squad wins over a kept one: with an entry for squad 1 in "oldteams", squad 1 is
        // sent from there and the others from the kept line-ups.
        if (reused) teams.set(squad, reused);
    }
    request.set("teams", teams);
    request.set("oldteams", nullptr);
    return request;
}

}  // namespace

Value& keptLineUps() {
    return kept;
}

namespace {

/// Without the line-up's controller the first bout needs a stage and a controller of its own.
void startOnNewMap(PanelBase&) {
    // The old map goes before the new one is made, and the new one has to exist when STAGE_GAME is
    // dispatched.
    if (GameMap::currentMap) GameMap::currentMap->clear();
    battleView().takeOverScreen();
    make<GameMap>(GameMap::BATTLE_OF_THE_PEAK_ID, -1);
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME);
}

void startOnLineUp(PanelBase&) {
    $mEventDispatcher->dispatch(MainEvent::STAGE_GAME);
}

}  // namespace

/// Only the sent copy goes without the reused squads, so that a refused attack can be sent again as it was.
void attack(PanelBase* screen, bool fromLineUp) {
    constexpr double kSendGain = 0.3;
    $BattleOfThePeakTure = true;
    GameMap::isLoadFile = false;
    SoundManager::getOnlyExample().playSound("sound01", kSendGain);
    SendServiceAMFFun::pk_combat_cross_server_pvp(
        attackRequest(),
        [](const Value& reply) {
            // A reply without the count leaves the one in the record as it was.
            if (const Value count = reply["data"]["server_pvp_num"])
                $userData()[PlayerRecord::records].set(PlayerRecord::server_pvp_num, count);
            // From here on the attack counts as sent: neither the kept nor the reused squads may
            // slip into the next one.
            kept = Value();
            $userData()["sendFightData"].erase("oldteams");
            $m15v15FightData = reply;
        },
        // The fight starts from the screen that asked for it.
        fromLineUp ? drawOn(screen, &startOnLineUp) : drawOn(screen, &startOnNewMap));
}

bool startsAttack() {
    // The start button's label and confirm() both ask this, so the button reads as a start exactly
    // when confirming sends the attack.
    return LineUpTeam::isPeakAttack() && isLastSquad();
}

void confirm(PanelBase* screen, GameMap* map) {
    const PeakSchedule schedule(tables());
    if (schedule.isClosed(SendAndSelect::$systemTimer_nowSecond)) return popError(getLanguageStr(kClosed));

    // Taken before the question, so what is kept is the line-up as it was when the player
    // confirmed.
    const Value lineUp = lineUpOf(*map);
    if (startsAttack()) {
        // Energy equal to the cost is enough: at a cost of 20, 20 goes on and 19 leads to the
        // purchase. The check comes before keep(), so a turned-down attack leaves the kept
        // line-ups as they were.
        if (getFragmentPower().energy < schedule.attackCost()) return sevice_pvp_buy(getLanguageStr(kBuyEnergy));
        keep(lineUp);
        return PeakSquads::attack(screen, true);
    }

    DialogOptions options = askTo(whileAlive(screen, [screen, lineUp] {
        keep(lineUp);
        // The last squad here can only be a defence's, as the last one of an attack has returned
        // above. Any earlier squad, of either side, is kept and announced, and its screen closes.
        isLastSquad() ? saveDefence(screen) : announce(screen);
    }));
    options.aid = kPortrait;
    popQuestion(getLanguageStr(kNotice), getLanguageStr(isLastSquad() ? kSaveDefence : kKeepSquad), options);
}

}  // namespace PeakSquads

/*
 * Answers what is open, affordable or on sale by handing the loaded tables, the player's record
 * and the server's second to the shared rules. Nothing is cached here: each call reads those
 * sources again, so an answer holds for that moment and has to be asked for anew later. Most
 * functions only compute; refuseIfLocked and checkBossIn can also show a message, and setWagerTime
 * builds a display object.
 */
#include "game/global/schedules.h"

#include "core/numbers.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/ui/widgets/time_status.h"
#include "net/server_clock.h"
#include "rules/levels.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using GlobalData::$userData;
using GlobalData::tables;
using GlobalLanguageStr::getLanguageStr;
using SendAndSelect::$systemTimer_nowSecond;

constexpr MessageId kWaitForBoss{32007}, kBossIsGone{10087}, kUntilFree{90442}, kOpensAtLevel{90129};
/// In "show_id".
constexpr int kGatekeeper = 8;
constexpr char kBossHero[] = "A_4015_6";

// Made afresh for each question, so that it works with the current second; a stored one would keep
// the time it was built with.
Rules::BossSchedule boss() {
    return {tables(), $systemTimer_nowSecond};
}

// Rounds down, since a partly paid draw does not count: 250 held at a price of 100 gives 2.
int timesAffordable(const char* currency, double price) {
    return cutToInt(std::floor($userData()[currency].number() / price));
}

}  // namespace

// Reaching the level is enough. With an unlock level of 12, a player at 11 gets 12 back and a
// player at 12 gets -1.
int checkGameFunIsOpenByType(std::string_view function) {
    const int level = Rules::unlockLevel(tables(), function);
    return $userData()[PlayerRecord::lv].integer() >= level ? -1 : level;
}

std::string gatekeeper() {
    return GlobalData::$mConfig_simple["show_id"][kGatekeeper].text();
}

bool refuseIfLocked(std::string_view function) {
    const int level = checkGameFunIsOpenByType(function);
    // A level of 0 counts as open too, not just the -1 for a level already reached.
    if (level <= 0) return false;
    popError(getLanguageStr(kOpensAtLevel, level), false, gatekeeper());
    return true;
}

bool checkBossIsOpen() {
    return boss().isOpen();
}

bool checkBossInGuideTime() {
    return boss().isAnnounced();
}

int checkBossInDelay() {
    return boss().entryDelay($userData()["uid"]);
}

int checkBossInCD() {
    return boss().secondsToEntry($userData()["uid"]);
}

bool checkBossIn(bool show) {
    using Entry = Rules::BossSchedule::Entry;
    const Entry entry = boss().entry($userData()["uid"]);
    if (show && entry != Entry::allowed) {
        // Any refusal other than tooEarly is told as the boss being gone. The seconds are passed
        // to both messages.
        popError(getLanguageStr(entry == Entry::tooEarly ? kWaitForBoss : kBossIsGone, checkBossInCD()), false,
                 kBossHero);
    }
    return entry == Entry::allowed;
}

std::optional<Rules::TournamentPhase> getExtremeStartEndTime(std::string_view phase, int round) {
    return Rules::tournamentPhase(tables(), $systemTimer_nowSecond, phase, round);
}

std::optional<Rules::TournamentPhase> getExtremeTime() {
    return Rules::currentTournamentPhase(tables(), $systemTimer_nowSecond);
}

double checkWagerTime(int type) {
    return Rules::secondsToFreeDraw(tables(), $userData(), type, $systemTimer_nowSecond);
}

// The old countdown may be null, as on a first call. Its pointer is not changed here, so the
// caller has to replace it with the result.
Ref<QOZ_TimeStatus> setWagerTime(std::string timerName, QOZ_TimeStatus* old, int type, std::function<void()> ended) {
    if (old) old->dispose();
    // Read once, so that visibility and the countdown start from the same number.
    const double seconds = checkWagerTime(type);
    Ref<QOZ_TimeStatus> countdown = make<QOZ_TimeStatus>(std::move(timerName));
    countdown->setTouchable(false);
    countdown->setVisible(seconds > 0);
    countdown->refresh(seconds, "", " ", std::move(ended), GlobalLanguageStr::getStr(kUntilFree), true);
    return countdown;
}

int getWagerScoreTimes() {
    return timesAffordable("score", tables().draws().scorePrice());
}

int getWagerCoinTimes() {
    return timesAffordable("coin", tables().draws().coinPrice());
}

double checkMorph() {
    return Rules::morphSecondsLeft(tables(), $userData(), $systemTimer_nowSecond);
}

bool checkIsSale(std::string_view shop) {
    using namespace GlobalConstUIName;
    constexpr int kBossSaleSwitch = 2;
    const Rules::Tables config = tables();
    const std::pair<std::string_view, double> switches[] = {
        {CENTER_SHOP_ENERGY, config.energy().saleSwitch()},
        {CENTER_SHOP_AVATAR, config.heroSlots().saleSwitch()},
        {CENTER_SHOP_FRIEND, config.friendSlots().saleSwitch()},
        {CENTER_SHOP_PVP, config.fragmentEnergy().saleSwitch()},
        {CENTER_CASINO, config.draws().saleSwitch()},
        {EQUIP_FUN_WASH, config.equipment().saleSwitch()},
        {CENTER_BOSS, config.simple("zone_boss")["relive_coin"][kBossSaleSwitch].number()},
    };
    // A switch of 0 already means a sale; -1 turns it off. A shop that is not in the list has no
    // badge.
    return std::ranges::any_of(switches, [&](const auto& entry) { return entry.first == shop && entry.second > -1; });
}

}  // namespace GlobalFunction

/*
 * Edits the player's teams and the board (`dn`), and works out their leadership and power.
 * `changeTeam` and `changeDNteam` copy the teams, let `Rules` make the edit in the player's
 * record, and send the result; if the request fails, `restoreTeams` writes the copy back. The
 * other editing functions change the record without sending it. `Value` works as a handle here, so
 * setting a slot on what `mainTeam` or `board` returns changes the record itself.
 */
#include "game/global/teams.h"

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/module/avatar.h"
#include "game/ports/guide.h"
#include "net/operations.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/teams.h"

namespace GlobalFunction {

namespace {

using GlobalData::$userData;
using GlobalData::tables;
using Rules::TeamEdit;

constexpr MessageId kNotForTheBoard{90507}, kOverLeadership{90439}, kLeaderNeeded{90440};

Value mainTeam() {
    return $userData()[PlayerRecord::team][0];
}

Value board() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::dn];
}

int level() {
    return $userData()[PlayerRecord::lv].integer();
}

// Turns the outcome of an edit into a yes or no, with an error message for the three refusals that
// have one.
bool isDoneElseExplained(TeamEdit edit) {
    const auto explain = [](MessageId reason) { popError(GlobalLanguageStr::getLanguageStr(reason)); };
    if (edit == TeamEdit::notForTheBoard) explain(kNotForTheBoard);
    if (edit == TeamEdit::overLeadership) explain(kOverLeadership);
    if (edit == TeamEdit::leaderNeeded) explain(kLeaderNeeded);
    return edit == TeamEdit::done;
}

// Tests the main team's leadership as it would be after a swap. With a limit of 100 and a team at
// 90, replacing a hero of 30 by one of 35 gives 95 and fits; one of 45 gives 105 and does not. It
// also leaves the limit in `$tempUserLS`.
bool fitsLeadership(const std::string& leaving, const std::string& joining) {
    GlobalData::$tempUserLS = getLeaderShip();
    return getTeamLeaderShip(mainTeam()) - Avatar(leaving).getLeadership() + Avatar(joining).getLeadership() <=
           GlobalData::$tempUserLS;
}

void replaceOnBoard(std::string_view key, const Value& replacement) {
    // A hero who is not on the board has no place and so no entry, and nothing is changed.
    if (const Value entry = board()[Rules::boardPlaceOf(board(), key)]) entry.set(Rules::kBoardHero, replacement);
}

/// In place, since screens hold the very lists.
void restoreTeams(const Value& player, const Value& copy) {
    for (const auto& [number, team] : player[PlayerRecord::team].members()) {
        // Only a list of slots is a team; what a damaged reply put there is left as it is.
        if (!team.isArray()) continue;
        const int slots = team.size();
        // The list keeps its present length; a slot that the copy lacks becomes empty.
        for (int slot = 0; slot < slots; ++slot) team.set(slot, copy["team"][number][slot].orElse(nullptr));
    }
    for (const auto& [place, entry] : player[PlayerRecord::attrs][PlayerRecord::dn].members()) {
        entry.set(Rules::kBoardHero, copy["dn"][place][Rules::kBoardHero].orElse(nullptr));
    }
    using namespace MainEvent;
    // The events go out after teams and board are both back, so listeners do not see one without
    // the other.
    for (const char* event : {CHANGE_TEAM_MEMBER, UPDATE_DN_TEAM_UI, UPDATE_TEAM_PK_LIST}) {
        GlobalData::$mEventDispatcher->dispatch(event);
    }
}

}  // namespace

bool changeTeam(int team, int slot, std::string_view key, bool send) {
    // The edit below works on the record itself, so the copy for a later undo has to be taken
    // first.
    const Value before = copyOfTeams();
    if (!isDoneElseExplained(Rules::placeInTeam($userData()[PlayerRecord::team][team], board(), slot, key)))
        return false;
    if (send) sendTeams(true, before);
    return true;
}

bool changeDNteam(std::string_view place, std::string_view key, bool send) {
    const Value before = copyOfTeams();
    // This is asked before the edit, which may take the hero out of the main team.
    const bool leavesTeam = checkIsTeamMember(key);
    if (!isDoneElseExplained(Rules::placeOnBoard(mainTeam(), board(), place, key, fitsLeadership))) return false;
    if (leavesTeam) GlobalData::$tempTeamSelectLS = getTeamLeaderShip(mainTeam());
    if (send) sendTeams(false, before);
    return true;
}

Value copyOfTeams() {
    // Without `clone` the copy would share its lists with the record and change along with them.
    return Value::object({{"team", $userData()[PlayerRecord::team].clone()}, {"dn", board().clone()}});
}

// Sends all teams and the board together. `finished` gets true on success and false on failure; an
// empty `before` means that a failure undoes nothing.
void sendTeams(bool advanceGuide, const Value& before, const Detached<bool>& finished) {
    SendServiceAMFFun::send_user_fix_team(
        Value::object(
            {{"team", $userData()[PlayerRecord::team]}, {"team_num", GlobalData::$tempTeamID}, {"dn", board()}}),
        RecordHalf::keeping(
            [](const Value&, bool advanceGuide, const Detached<bool>& finished) {
                if (advanceGuide) guide().nextGuideStep();
                finished(true);
            },
            advanceGuide, finished),
        Detached<>::keeping(
            [](const Value& player, const Value& before, const Detached<bool>& finished) {
                if (before) restoreTeams(player, before);
                finished(false);
            },
            $userData(), before, finished));
}

int check_dn_had_avatarID(std::string_view key) {
    const std::string place = Rules::boardPlaceOf(board(), key);
    // A place is text, such as "3", and is returned as a number; -1 means that the hero is not on
    // the board.
    return place.empty() ? -1 : Value(place).integer();
}

void changeDNteam_del(std::string_view key) {
    replaceOnBoard(key, nullptr);
}

void changeStarUpDnTeam(std::string_view oldKey, std::string_view newKey) {
    replaceOnBoard(oldKey, newKey);
}

void changeTeamOneToOne(std::string_view oldKey, std::string_view newKey) {
    const Value team = mainTeam();
    // The loop does not stop at the first match, so each slot that holds the old key gets the new
    // one.
    for (int slot = 0; slot < team.size(); ++slot) {
        if (team[slot] == oldKey) team.set(slot, newKey);
    }
}

bool checkIsTeamMember(std::string_view key) {
    return !key.empty() && Rules::teamSlots(mainTeam()).indexOf(key) >= 0;
}

int getTeamMemberNum(std::string_view key) {
    if (!checkIsTeamMember(key)) return 0;
    const Value slots = Rules::teamSlots(mainTeam());
    const int slotsHeld = static_cast<int>(std::ranges::count(slots.elements(), Value(key)));
    // A hero outside the main team gets 0. A member gets 10,000 for each slot held, plus 5,000,
    // plus 100 more for each slot nearer the front, so the first slot is worth 100 more than the
    // second.
    return slotsHeld * 10'000 + 5'000 + (Rules::kTeamSlots - slots.indexOf(key)) * 100;
}

std::string getCurrTeamLeaderID(int team) {
    return $userData()[PlayerRecord::team][team][0].text();
}

int isExisitTeam(std::string_view key) {
    // This is a position, not a yes or no: 0 is the first slot, and a negative number means
    // absent.
    return GlobalData::$tempTeam.indexOf(key);
}

int getLeaderShip(const Value& record) {
    // A given record supplies only the level; the VIP level is the player's own in either case.
    return Rules::leadership(tables(), record ? record[PlayerRecord::lv].integer() : level(),
                             $userData()[PlayerRecord::vip_lv].integer());
}

int getTeamLeaderShip(const Value& team) {
    int total = 0;
    for (const Value& key : Rules::teamSlots(team).elements()) {
        if (key) total += Avatar(key.text()).getLeadership();
    }
    return total;
}

bool checkTeamLeaderShipIsOK(const Value& keys) {
    // A team that uses up the limit exactly is still allowed.
    return getTeamLeaderShip(keys) <= getLeaderShip();
}

double getTeamPower(const Value& team, const Value& helper) {
    const Value keys = Rules::teamSlots(team);
    double total = 0;
    for (int position = 0; position < keys.size(); ++position) {
        if (!keys[position]) continue;
        Avatar hero(keys[position].text());
        // Equipment belongs to the position and not to the hero, so the same hero can have another
        // power in another slot. It is put on before `initFightAttr`, and the power is read last.
        hero.setEquips($userData()[PlayerRecord::as_equips][position].orElse(Value::array()));
        hero.setDestinyAndDN();
        hero.initFightAttr();
        // The hero in position 0 counts as the leader.
        total += hero.getPower(position == 0, Hero::kOwn, true);
    }
    if (const Value lent = helper["avatar"]) {
        // A lent hero is built from the record that came with it, and gets none of the player's
        // equipment.
        Avatar hero(lent["id"].orElse(lent["aid"]).text(), lent);
        hero.initFightAttr();
        total += hero.getPower(helper["isF"].looseEquals(1));
    }
    return total;
}

bool isTeamItemUnlock(int slot) {
    // While `$InfoLookFromChat` is set, every slot counts as unlocked, whatever the player's
    // level.
    return GlobalData::$InfoLookFromChat || level() >= Rules::teamSlotUnlockLevel(tables(), slot);
}

bool isTeamUnlock(int team) {
    return level() >= Rules::teamUnlockLevel(tables(), team);
}

void changeUserDataAvatars(std::string_view key, const Value& record) {
    const Value heroes = $userData()[PlayerRecord::avatars];
    // An empty record removes the hero.
    record ? heroes.set(key, record) : heroes.erase(key);
}

void changePVEHelpAvatar(const Value& uid, const Value& hero) {
    for (const Value& candidates : {GlobalData::$tempOnline, GlobalData::$tempFriend}) {
        for (const Value& candidate : candidates.elements()) {
            // The return leaves both loops, so only the first match changes, and the online list
            // goes before the friends.
            if (candidate["uid"].looseEquals(uid)) return candidate.set("avatar", hero);
        }
    }
}

Value setTeamData(std::string_view key) {
    // Without an entry the caller gets a new empty list that is not part of the record, so adding
    // to it does not change the player's data.
    return $userData()[PlayerRecord::exploration][PlayerRecord::army][key].orElse(Value::array());
}

}  // namespace GlobalFunction

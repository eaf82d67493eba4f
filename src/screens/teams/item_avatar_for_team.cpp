/*
 * Builds one entry of the hero picker and carries out the choice when it is tapped. The band
 * chosen in `init` drives the mask and the team mark, and a tap goes by `mUI_team_type` to refuse
 * a hero that may not go to the target. An accepted tap changes either the board or the team, and
 * the change is announced only if it succeeded.
 */
#include "screens/teams/item_avatar_for_team.h"

#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "screens/teams/team_slots.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kCannotFight{90511};
constexpr MessageId kLeaderNeeded{10132};
constexpr MessageId kOverLeadership{10015};

}  // namespace

void ItemAvatarForTeam::init(const Value&) {
    setName(key().empty() ? "remove" : key());
    mUI_team_type = TeamBand::none;
    // The entry that clears the target has no hero to load or judge, so it ends here with the band
    // at none.
    if (key().empty()) return addChild(createImage("UI_bg_card_2_0000"));

    addChild(setAvatar(key(), Caption::levelAndPhase));
    const TeamBand band = chooseBand();
    visibleMask(band == TeamBand::cannotBePlaced || band == TeamBand::overLeadership || wouldVacateLead());
    visibleTeam(band, TeamSlots::keys().indexOf(key()));
    checkLock();
}

// The first match wins. A hero already in the team counts as such before leadership is looked at,
// and a target on the board skips both the stand and the leadership checks.
ItemBase::TeamBand ItemAvatarForTeam::chooseBand() const {
    if (TeamSlots::keys().indexOf(key()) >= 0) return TeamBand::mainTeam;
    if (!mTarget.isOnBoard) {
        if (mAvatarData->avatarData().isStand()) return TeamBand::cannotBePlaced;
        // Reaching the limit exactly is allowed: with a limit of 50 and 45 used by the others, a
        // hero of 5 fits and one of 6 does not.
        if (mTarget.otherLeadership + mAvatarData->getLeadership() > $tempUserLS) return TeamBand::overLeadership;
    }
    return check_dn_had_avatarID(key()) >= 0 ? TeamBand::destinyTeam : TeamBand::none;
}

bool ItemAvatarForTeam::wouldVacateLead() const {
    // Moving the first hero to an empty place would leave the lead empty, whether that place is in
    // the team or on the board. With somebody at the target the two can trade places.
    return mTarget.heroKey.empty() && TeamSlots::keys()[0] == key();
}

void ItemAvatarForTeam::onTRIGGERED() {
    if (mUI_team_type == TeamBand::cannotBePlaced) return popError(getLanguageStr(kCannotFight));
    if (wouldVacateLead()) return popAlert("", getLanguageStr(kLeaderNeeded));
    if (mUI_team_type == TeamBand::overLeadership) return popAlert("", getLanguageStr(kOverLeadership));

    $isUpdateMazeTeam = $isUpdateTeamInfo = true;
    if (!mTarget.isOnBoard) return putIntoTeam();
    // The target's slot is a text key on the board, but a number in the team, as `putIntoTeam`
    // reads it.
    if (changeDNteam(mTarget.slot.text(), key())) $mEventDispatcher->dispatch(MainEvent::CHANGE_TEAM_MEMBER, data());
}

void ItemAvatarForTeam::putIntoTeam() {
    const int slot = mTarget.slot.integer();
    if (changeTeam($tempTeamID, slot, key())) TeamSlots::announceChange(slot);
}

// The pop-up with everything about one member of the team, and the ways to improve or replace it.

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/ports/guide.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "rules/heroes/training.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "screens/teams/panel_detail_base.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using GlobalFunction::popAlert;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLevelUp{20085};
constexpr MessageId kStarUp{20092};
constexpr MessageId kFoster{90553};
constexpr MessageId kReplace{25025};
/// The picker's title, as the team's card names it when it opens this page.
constexpr MessageId kPickerTitle{90487};
constexpr MessageId kCannotStarUp{10071};
constexpr MessageId kCannotFoster{90645};
constexpr MessageId kOpensAtLevel{90129};

constexpr int kButtons = 4;
constexpr Point kCardCorner{32, 55};
constexpr int kCardWidth = 576;
/// What the frame's title and buttons leave to the card.
constexpr int kHeightAroundCard = 220;

// The base constructor takes the member from `$tempTeamSelect`, so whoever opens this pop-up has
// to set that first.
class PanelDetailAll : public PanelDetailBase {
    void initializeHandler() override;
    void addButtons();
    bool canBeFostered() const;

    void up_Triggered();
    void foster_Triggered();
};

void PanelDetailAll::initializeHandler() {
    // Without a hero the frame still opens, with a blank title, and the next line ends there. The
    // card and the button handlers below dereference `_avatar` and rely on that early return.
    setPopPanelBg(_avatar ? _avatar->avatarData().name : " ", {.height = $center_height_curr + 50.0});
    if (!_avatar) return;

    // The card's height is what the frame leaves: with a frame of 1010 it gets 1010 - 220 = 790.
    auto* card = add(make<QOZ_DetailAvatar>(_data, kCardWidth, cutToInt(_height) - kHeightAroundCard,
                                            QOZ_DetailAvatar::Mode::member, true),
                     kCardCorner);
    addButtons();
    $mEventDispatcher->on(MainEvent::UPDATE_AVATAR_FOSTER, this, [this, card](const Event& event) {
        // `setSlot` replaces `_data` and rebuilds `_avatar` from the event's record. It has to run
        // before `bind`, which is given the new `_data`.
        setSlot(event.data["data"]);
        card->bind(_data);
    });
}

void PanelDetailAll::addButtons() {
    // The buttons share one row of four equal places. This one takes place 0 and the others follow
    // as 1 to 3, so `kButtons` has to match the number of buttons added.
    addRiseButton(kLevelUp, kButtons);
    addButton("starUp", kStarUp, 1, kButtons, [this] {
        up_Triggered();
    })->setEnabled(_avatar->getPhaseType() != Hero::kNoAdvance);
    addButton("foster", kFoster, 2, kButtons, [this] { foster_Triggered(); })->setEnabled(canBeFostered());
    addButton("replace", kReplace, 3, kButtons, [this] {
        // The picker is opened over this pop-up, which stays until CHANGE_TEAM_MEMBER closes it
        // through the base class.
        $tempTeamSelect = _data;
        showPopUp(PANEL_TEAM_AVATAR, HeroPickerRequest{.title = getLanguageStr(kPickerTitle)});
    });
}

// Two separate conditions have to hold: the player's level has opened fostering, and the
// configuration admits this hero.
bool PanelDetailAll::canBeFostered() const {
    const Rules::CultureConfig culture(tables());
    return culture.isOpenAt($userData()[PlayerRecord::lv].integer()) && culture.admits(*_avatar);
}

void PanelDetailAll::up_Triggered() {
    // The button's enabled state goes by the phase type alone, so a creature is turned away here,
    // with the same message.
    if (_avatar->getPhaseType() == Hero::kNoAdvance || isCreature()) return popAlert("", getLanguageStr(kCannotStarUp));
    // The star-up screen is given its hero in this global, which is set before `leaveFor` closes
    // the pop-up. Fostering passes the record along with the call instead.
    $tempAvatarStarUp = _data;
    leaveFor(CENTER_STARUP_START);
}

void PanelDetailAll::foster_Triggered() {
    if (canBeFostered()) return leaveFor(CENTER_AVATAR_FOSTER, _data);
    const Rules::CultureConfig culture(tables());
    // Reached only when fostering is not possible. The opening level is named when the level is
    // what stands in the way of a member of the hero kind: if it opens at 30, a player of level 20
    // is told so. Other kinds, and heroes not admitted although the level is reached, get the
    // general message.
    if (_avatar->getType() == Rules::kHeroKind && !culture.isOpenAt($userData()[PlayerRecord::lv].integer())) {
        return GlobalFunction::popError(getLanguageStr(kOpensAtLevel, culture.row["culture_lv"]));
    }
    popAlert("", getLanguageStr(kCannotFoster));
}

const ScreenTable kScreens{
    Screen::popUp<PanelDetailAll>(PANEL_DETAILALL).afterPlacing([] { guide().nextGuideStep(); }),
};

}  // namespace

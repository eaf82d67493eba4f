// The pop-up in which the team's members change places, or a slot gets another hero.

#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/ui/item_team.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "screens/teams/item_edit_team.h"
#include "screens/teams/team_slots.h"

using namespace GlobalData;
using GlobalFunction::isTeamItemUnlock;
using GlobalLanguageStr::getLanguageStr;
using Role = ItemEditTeam::Role;

namespace {

constexpr MessageId kTitle{20018};
constexpr MessageId kDone{20021};
constexpr MessageId kPickerTitle{90487};

constexpr Rect kListArea{45, 85, 620, 545};
constexpr Size kDoneButton{150, 70};
constexpr double kDoneY = 630;

/// The leader's slot is never left empty, and two empty slots have nothing to exchange.
bool mayExchange(int a, int b) {
    const Value keys = TeamSlots::keys();
    const bool involvesLead = a == 0 || b == 0;
    // Only b is tested for its lock, because a is the chosen slot and onSlotTapped() never chooses
    // a locked one. With heroes in slots 0 and 2 and none in 1, exchanging 0 and 1 is refused, as
    // the lead would be left empty, while 1 and 2 may change places.
    return isTeamItemUnlock(b) && (involvesLead ? keys[a] && keys[b] : keys[a] || keys[b]);
}

class PanelEditTeam : public PanelCenterMainAvatar, public ItemEditTeam::Editor {
    void initializeHandler() override;
    void onTRIGGERED_closePanel() override;
    void onREMOVED_FROM_STAGE() override;
    void addList() override;

    Role roleOf(int slot) const override;
    void onSlotTapped(int slot) override;
    void onButtonTapped(int slot) override;

    // Empty while no slot is chosen, which keeps "none" apart from slot 0. Comparing an empty
    // optional with a slot number gives false.
    std::optional<int> mChosen;
};

void PanelEditTeam::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle));
    mList = add(makeList({kListArea.width, kListArea.height}, ListLayout::vertical(5)), {kListArea.x, kListArea.y});
    addList();

    auto* done = add(make<QOZ_Scale9Button>(getLanguageStr(kDone), kDoneButton.width, kDoneButton.height),
                     {($mStageWidth - kDoneButton.width) / 2, kDoneY});
    done->setName("done");
    done->onTap(this, &PanelEditTeam::onTRIGGERED_closePanel);
    // Changes made through the picker arrive here too, and the list is then rebuilt from the new
    // keys.
    $mEventDispatcher->on(MainEvent::CHANGE_TEAM_MEMBER, this, &PanelEditTeam::addList);
}

void PanelEditTeam::addList() {
    // A rebuilt list starts without a choice, since the chosen slot may now hold another hero.
    mChosen.reset();
    setListTimer(ItemTeam::rowsOfTeam(TeamSlots::keys()), rowsOf<ItemEditTeam>(this), false);
}

Role PanelEditTeam::roleOf(int slot) const {
    // The chosen slot is tested first so that it is never offered as its own target. With 1
    // chosen, 1 is chosen, the slots that mayExchange() allows are targets, and the rest have no
    // role.
    if (mChosen == slot) return Role::chosen;
    return mChosen && mayExchange(*mChosen, slot) ? Role::target : Role::none;
}

void PanelEditTeam::onSlotTapped(int slot) {
    // A second tap on the chosen slot, or a tap on a locked one, takes the choice back. A tap on
    // any other slot only moves the choice there; the exchange itself waits for onButtonTapped().
    if (mChosen == slot || !isTeamItemUnlock(slot)) {
        mChosen.reset();
    } else {
        mChosen = slot;
        $tempTeamSelect = TeamSlots::recordOf(slot);
    }
    // The choice affects the role of every row, so all are refreshed and not just the tapped one.
    mList->refreshItems();
}

void PanelEditTeam::onButtonTapped(int slot) {
    const bool picks = mChosen == slot;
    // While an earlier exchange is being saved no other is begun, but the picker for the chosen
    // slot may still be opened. The return comes before any shared state is touched.
    if (!mChosen || (!picks && TeamSlots::isSaving())) return;
    $isUpdateMazeTeam = true;
    ItemTeam::$mCurrIndex = $tempEquipIndex = slot;
    if (picks) {
        // Has to be set before the picker opens, as its constructor takes the target from here.
        $tempTeamSelect = TeamSlots::recordOf(slot);
        return showPopUp(GlobalConstUIName::PANEL_TEAM_AVATAR,
                         HeroPickerRequest{.title = getLanguageStr(kPickerTitle)});
    }
    // The exchange comes first, so that whoever hears of the change finds the heroes in their new
    // places.
    TeamSlots::exchange(*mChosen, slot);
    TeamSlots::announceChange(slot);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_AVATAR_LIST);
}

void PanelEditTeam::onTRIGGERED_closePanel() {
    // The flag is read and cleared in one step, so one change is announced to the list once, and
    // closing without having used a button announces nothing.
    if (std::exchange($isUpdateMazeTeam, false)) $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_PK_LIST);
    closeSelf();
}

void PanelEditTeam::onREMOVED_FROM_STAGE() {
    if (router()) router()->reSetLastPanel_ID();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
    // PanelTeamListInfo listens for this and, since isGuide is true, checks its guide hints again.
    $mEventDispatcher->dispatch(MainEvent::PANEL_DETAILALL_CLOSE, Value::object({{"isGuide", true}}));
    $mEventDispatcher->dispatch(MainEvent::UPDATE_DN_TEAM_UI);
}

const ScreenTable kScreens{Screen::popUp<PanelEditTeam>(GlobalConstUIName::PANEL_EDITTEAM)};

}  // namespace

// The team's pages: a card for each of the five slots and then the formation board, under the team strip.

#include "core/numbers.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/team_set.h"
#include "rules/teams.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "screens/teams/board_slot.h"
#include "screens/teams/equipment_hint.h"
#include "screens/teams/panel_center_dn_team.h"
#include "screens/teams/swipe_pager.h"
#include "screens/teams/team_slots.h"

using namespace GlobalData;

namespace {

// The pages 0 to kBoardPage - 1 are cards, numbered like the team's slots, and the board follows
// them as the last page.
constexpr int kBoardPage = ItemTeam::kBoardSlot;
/// A card begins with a margin, which lies under the strip, and ends just above the bottom menu.
constexpr int kCardY = 142;
constexpr int kCardFootGap = 5;
constexpr double kBoardY = 110;
/// From the foot of the strip.
constexpr Rect kBoardSwipeZone{0, 80, 585, 665};
constexpr char kEquipmentHint[] = "3";

/// The slot that a record stands for; the fallback for any that is not of the team.
int slotOf(const Value& record, int fallback) {
    // A missing slot, one that is not a number and one out of range all give the fallback. With
    // five slots, 4 stays 4, while 5 and -1 do not count.
    const Value slot = record["indexID_s"];
    return slot.isNumber() && slot.integer() >= 0 && slot.integer() < Rules::kTeamSlots ? slot.integer() : fallback;
}

/// These steps of the first guide keep the player on one page.
bool isHeldByGuide() {
    return $currentGuide == "A" && (guide().currentId() == 3 || guide().currentId() == 5);
}

class PanelTeamListInfo : public PanelBase, public SwipePager::Pages {
public:
    /// The type is `ItemTeam::SHOW_TYPE_DN` to begin at the board; any other begins at the selected slot.
    explicit PanelTeamListInfo(const std::string& type)
        : mOpeningType(type == ItemTeam::SHOW_TYPE_DN ? type : ItemTeam::SHOW_TYPE_TEAM) {}

private:
    void initializeHandler() override;
    void listen();

    DisplayObject* addPage(Container& holder, int index, bool isPreview) override;
    bool canTurnTo(int index) const override;
    Rect swipeZone(int index) const override;
    void onSettled(bool hasTurned) override;

    /// Null while the board is in view.
    QOZ_DetailAvatar* card() const { return dynamic_cast<QOZ_DetailAvatar*>(mPager->page()); }
    void showPagesOf(const std::string& type);
    /// Makes the page in view the selection, here and in the strip.
    void selectPage();
    void rebindCard();
    void showPower();
    void onMemberChanged(const Event& event);

    void runGuideHooks();
    void checkGuide();

    const std::string mOpeningType;
    Ref<SwipePager> mPager;
    Ref<QOZ_TeamSet> mStrip;
};

void PanelTeamListInfo::initializeHandler() {
    setY(-GlobalConfig::TOP_HEIGHT_NORMAL);
    // The strip is added after the pager so that it lies over the top margin of the cards. Both
    // must exist before showPagesOf(), which turns the one and marks the selection in the other.
    mPager = add<SwipePager>(this);
    mStrip = add<QOZ_TeamSet>(35, 15, mOpeningType);
    listen();
    showPagesOf(mOpeningType);
}

void PanelTeamListInfo::listen() {
    EventDispatcher& bus = *$mEventDispatcher;
    bus.on(MainEvent::UPDATE_TEAM_DN_CHANGE, this,
           [this](const Event& event) { showPagesOf(event.data["type"].text()); });
    // Turns only between team and board. If card 2 is in view and the type is that of the team,
    // nothing happens; UPDATE_TEAM_DN_CHANGE would show the page again.
    bus.on(MainEvent::UPDATE_TEAM_DN_CHANGE_ONLY, this, [this](const Event& event) {
        const std::string type = event.data["type"].text();
        if ((type == ItemTeam::SHOW_TYPE_DN) != (mPager->index() == kBoardPage)) showPagesOf(type);
    });
    bus.on(MainEvent::CHANGE_TEAM_MEMBER, this, &PanelTeamListInfo::onMemberChanged);
    bus.on(MainEvent::CHANGE_TEAM_MEMBER_LOCK, this, [this] {
        if (card()) card()->update_Lock();
    });
    // The handlers from here on differ in how far a change reaches: the card alone, the strip too,
    // the power, or the guide's hints as well. rebindCard() does nothing while the board is in
    // view.
    bus.on(MainEvent::UPDATE_EQUIP_LIST_DATA, this, &PanelTeamListInfo::rebindCard);
    bus.on(MainEvent::UPDATE_AVATAR_STARUP, this, [this] {
        rebindCard();
        mStrip->update();
    });
    bus.on(MainEvent::UPDATE_AVATAR_FOSTER, this, [this] {
        rebindCard();
        showPower();
    });
    bus.on(MainEvent::UPDATE_PANELEQUIP, this, [this] {
        rebindCard();
        showPower();
        checkGuide();
    });
    bus.on(MainEvent::PANEL_DETAILALL_CLOSE, this, [this](const Event& event) {
        if (event.data["isGuide"]) checkGuide();
    });
}

DisplayObject* PanelTeamListInfo::addPage(Container& holder, int index, bool isPreview) {
    // The board needs no selection, so it returns before the exchange below. A page that is only a
    // preview gets false as its last argument, like a card does.
    if (index == kBoardPage) return holder.add(make<PanelCenterDNTeam>(Value(), !isPreview), {0, kBoardY});

    // A card takes the place of its equipment from the selection as it builds.
    const Value selection = std::exchange($tempTeamSelect, TeamSlots::recordOf(index));
    const int height = cutToInt($mStageHeight) - GlobalConfig::BOTTOM_HEIGHT_NORMAL - kCardFootGap - kCardY;
    DisplayObject* page = holder.add(make<QOZ_DetailAvatar>($tempTeamSelect, cutToInt($mStageWidth), height,
                                                            QOZ_DetailAvatar::Mode::team, true, !isPreview),
                                     {0, kCardY});
    // Restores the selection, since a page may be built as a mere preview of a neighbour;
    // selectPage() sets the new one once that page is really in view.
    $tempTeamSelect = selection;
    return page;
}

bool PanelTeamListInfo::canTurnTo(int index) const {
    if (index == kBoardPage) return BoardSlot::isBoardOpen();
    // The range is tested before the lock is asked for, so a turn before the first card, to -1, is
    // refused without looking up a slot.
    return index >= 0 && index < kBoardPage && GlobalFunction::isTeamItemUnlock(index);
}

// The index is ignored: the zone follows the page in view. In both cases it depends on the foot of
// the strip, so that swipes there do not turn the page. With the foot at 130, the board's zone
// runs from 210 to 875.
Rect PanelTeamListInfo::swipeZone(int) const {
    const double stripFoot = mStrip->bounds().bottom();
    if (card()) return card()->getRoleRect(0, cutToInt(stripFoot));
    return {kBoardSwipeZone.x, stripFoot + kBoardSwipeZone.y, kBoardSwipeZone.width, kBoardSwipeZone.height};
}

void PanelTeamListInfo::onSettled(bool hasTurned) {
    // If the page stayed the same, the selection still holds and only the guide is looked at
    // again.
    if (hasTurned) {
        if (!card())
            PanelCenterDNTeam::introduce();
        else
            overlay().clearIfNoGuide();
        selectPage();
    }
    runGuideHooks();
}

void PanelTeamListInfo::showPagesOf(const std::string& type) {
    // For the team, the page comes from the record selected last, or is the first card if that
    // record is of no team slot.
    mPager->show(type == ItemTeam::SHOW_TYPE_DN ? kBoardPage : slotOf($tempTeamSelect, 0));
    selectPage();
    runGuideHooks();
}

void PanelTeamListInfo::selectPage() {
    const int index = ItemTeam::$mCurrIndex = mPager->index();
    // On the board only `$mCurrIndex` follows the page. The selected record and the equipment
    // index are left as they were, as no team slot is in view.
    if (card()) {
        $tempTeamSelect = TeamSlots::recordOf(index);
        $tempEquipIndex = index;
    }
    // Stops here if the strip already agrees, so that repeated calls neither scroll it nor select
    // anew.
    if (mStrip->mList->selectedIndex() == index) return;
    mStrip->mList->scrollToIndex(index);
    mStrip->mList->setSelectedIndex(index);
}

void PanelTeamListInfo::rebindCard() {
    if (!card()) return;
    // Fetches the slot's record again before binding; otherwise the card would be given the one
    // from before the change.
    selectPage();
    card()->bind($tempTeamSelect);
}

void PanelTeamListInfo::showPower() {
    mStrip->showPower();
    if (card()) QOZ_DetailAvatar::updatePower();
}

void PanelTeamListInfo::onMemberChanged(const Event& event) {
    // While the board is in view a change of member must not turn the page away from it.
    if (!card()) return selectPage();
    // An event that names no team slot shows the current page again.
    mPager->show(slotOf(event.data, mPager->index()));
    selectPage();
    showPower();
    checkGuide();
}

void PanelTeamListInfo::runGuideHooks() {
    // Asked again whenever a page is shown or settles, so swiping comes back once the guide has
    // moved past the steps that hold it.
    mPager->setSwipeable(!isHeldByGuide());
    if (isHeldByGuide()) mStrip->setTouchable(false);
    checkGuide();
}

void PanelTeamListInfo::checkGuide() {
    // The router is tested first because it may be null. The hint is only for the moment when this
    // screen is the current one and nothing lies over it in the router's view.
    if (!router() || !router()->checkPanelIsCurrentScreen() || guide().checkGuideType() != kEquipmentHint) return;
    // The callback leads back into this method, where all conditions are tested afresh, and
    // whileAlive ties it to the life of the panel.
    guide().checkGuide("M3_1", whileAlive(this, [this] { checkGuide(); }));
    if (card()) pointAtFreeEquipmentSlot(mPager->index());
}

const ScreenTable kScreens{
    Screen::centre<PanelTeamListInfo, std::string>(GlobalConstUIName::EQUIP_FUN_CHANGE).afterPlacing([] {
        guide().nextGuideStep("A");
    }),
};

}  // namespace

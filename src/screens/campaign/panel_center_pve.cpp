// The campaign screen: a tab for each campaign, its chapters, and the selected chapter's star gift and stages.

#include "core/strings.h"
#include "game/global/campaign.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/screen_table.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "screens/campaign/campaign_lists.h"
#include "screens/campaign/item_pve_combat.h"
#include "screens/campaign/item_pve_main.h"
#include "screens/campaign/module_hints.h"
#include "screens/campaign/star_gift.h"

using namespace CampaignLists;
using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kNormalTab{20253};
constexpr MessageId kHardTab{20254};
constexpr MessageId kActivitiesTab{20029};
constexpr MessageId kCampaign{20028};
constexpr MessageId kTeamPower{20475};
constexpr MessageId kOpensAtLevel{20184};
constexpr MessageId kNoWanderer{90404};

constexpr double kBarY = 75;
constexpr double kBarHeight = 110;
constexpr Point kStripCorner{25, kBarY + 10};
constexpr Size kStripSize{490, 90};
constexpr double kWideStrip = 600;
constexpr double kPlateHeight = 80;
constexpr double kPlateGap = 5;
constexpr int kPlatesAcross = 3;

/// The level that opens a mode, or -1 once it is open.
int lockLevel(int tab) {
    // Only the hard campaign and the activities can be locked; any other mode counts as open.
    return tab == kHard || tab == kActivities ? checkGameFunIsOpenByType(getPveTypeById(tab)) : -1;
}

// Handed to the tab bar for its locked tabs. The level is looked up at the time of the call, and
// an open tab gives no message.
void explainLock(int tab) {
    if (lockLevel(tab) <= 0) return;
    popAlert({}, getLanguageStr(kOpensAtLevel, lockLevel(tab)), DialogOptions{.aid = gatekeeper()});
}

// Only a group that reports kNotStarted has the overlay's hand cleared; with any other answer the
// hand stays.
void startGuideOrClearHand(std::string_view group) {
    if (guide().checkGuide(group) == GuideControl::kNotStarted) overlay().clearIfNoGuide();
}

// The fixed parts are built once, and the tab bar's callback then opens the first tab. Each call
// of show() rebuilds the chapter bar and the stage list, while a tap on a chapter rebuilds the
// stages alone, through UPDATE_PVE_COMBAT_LIST. The mode and the selected chapter live in shared
// state outside the panel, so they must be set before the lists are drawn.
class PanelCenterPVE : public PanelListBase {
public:
    explicit PanelCenterPVE(CampaignTarget link) : mLink(std::move(link)) {}

    // An empty target means the usual chapter and stage.
    void update() override { show({}); }

private:
    /// What to select in place of the usual choice, as far as it is listed.
    using Target = CampaignTarget;

    void initializeHandler() override;
    void addTeamPower();
    void showFirstTab();
    void onTabChanged();
    void seekWanderer();

    void show(const Target& target);
    void checkGuide();
    void showChapters(const std::string& wanted);
    void arrangeBar(int chapterCount);
    void showStages(const std::string& wanted);

    // Its height changes with the mode, and the star gift and the stages are placed from its lower
    // edge.
    Ref<SlicedImage> mImg9_info;
    Ref<Image> mImg_left;
    Ref<Image> mImg_right;
    Ref<QOZ_Button> mBtn_ran;
    Ref<List> mChapters;
    Ref<StarGift> _awardSprite;
    /// Where a where-to-get link leads, until the first tab has been shown.
    Target mLink;
    /// The hand points at the hard campaign's tab.
    bool isJY = false;
};

void PanelCenterPVE::initializeHandler() {
    addChild(getImg_headBg());
    setTabBar(
        {getLanguageStr(kNormalTab), getLanguageStr(kHardTab), getLanguageStr(kActivitiesTab)},
        [this] { onTabChanged(); }, [this] { showFirstTab(); })
        ->setY(20);
    mImg9_info = add(getImg9_info(), {0, kBarY});
    mImg9_info->setHeight(kBarHeight);

    const double middle = kBarY + kBarHeight / 2;
    mBtn_ran = add<QOZ_Button>("", "UI_btn_rndAvatar_0_0000");
    mBtn_ran->setName("seekWanderer");
    mBtn_ran->centerAt({$mStageWidth - 10 - mBtn_ran->width() / 2, middle});
    mBtn_ran->onTap(this, &PanelCenterPVE::seekWanderer);

    mImg_left = add(createImage("UI_tag_right_0_0000"), {});
    mImg_left->setScaleX(-1);
    mImg_left->centerAt({mImg_left->width() / 2, middle});
    mImg_right = add(createImage("UI_tag_right_0_0000"), {});
    // Only the height is fixed here; arrangeBar sets x, because the arrow follows the strip's
    // right edge.
    mImg_right->centerY(middle);

    addTeamPower();
    // The chapter plates stay as they are, so the strip keeps its place when a chapter is tapped.
    $mEventDispatcher->on(MainEvent::UPDATE_PVE_COMBAT_LIST, this, [this] { showStages({}); });
}

// Also stores the first team and its power in the shared $tempTeam and $tempTeamPower. It runs
// once, while the panel is built, so the figure is that of the opening.
void PanelCenterPVE::addTeamPower() {
    using GlobalTextStyle::getBitmapText;
    $tempTeam = $userData()[PlayerRecord::team][0];
    $tempTeamPower = getTeamPower(Rules::teamSlots($tempTeam));
    add(getBitmapText(130, 32, getLanguageStr(kTeamPower), 22, 0xFFFFFF, HAlign::right), {385, 36});
    add(getBitmapText(110, 32, Tools::formateNum($tempTeamPower), 20, 0xFFCC00), {520, 37})->setName("power");
}

void PanelCenterPVE::showFirstTab() {
    for (const int tab : {kHard, kActivities}) mTabBar->setChildStatus(tab, lockLevel(tab) < 0, explainLock);

    // A where-to-get link counts for this one opening, whether or not its stage is within reach.
    const Target link = std::exchange(mLink, {});
    // Without a link the mode last used is kept.
    Mode first = mode();
    // The link names only a chapter, so the tab is worked out from the id: one that contains MAIN
    // opens the normal campaign, any other the activities.
    if (!link.chapter.empty()) first = ::contains(link.chapter, MAIN) ? kNormal : kActivities;
    // A locked tab must not be opened by a link or by a remembered mode; the normal campaign has
    // no lock.
    if (lockLevel(first) >= 0) first = kNormal;

    setMode(first);
    // The guild's campaign has no tab of its own, so -1 leaves the bar without a selection.
    tabBarSelectedIndex = first == kGuild ? -1 : first;
    mTabBar->setSelectedIndex(tabBarSelectedIndex);
    show(link);
}

void PanelCenterPVE::onTabChanged() {
    // The cast holds only while the tabs stand in the order of the Mode values: normal, hard,
    // activities.
    setMode(static_cast<Mode>(mTabBar->selectedIndex()));
    update();
}

void PanelCenterPVE::seekWanderer() {
    if (!hasRndAvatar($diff())) {
        const std::string campaign = getLanguageStr($diff() == 0 ? kNormalTab : kHardTab) + getLanguageStr(kCampaign);
        return popError(getLanguageStr(kNoWanderer, campaign));
    }
    const std::string stage = getRndAvatarObj($diff())["cid"].text();
    // The wanderer is stored by stage, so the chapter is derived from it. Passing both selects
    // that chapter and unfolds that stage, if they are listed.
    show({Rules::battleOfCombat(stage), stage});
    guide().nextGuideStep();
}

// The order matters: checkGuide sets isJY, which is read at the end, and showChapters selects the
// chapter and sizes the bar that showStages relies on.
void PanelCenterPVE::show(const Target& target) {
    checkGuide();
    $setPVE();
    showChapters(target.chapter);
    showStages(target.stage);

    mBtn_ran->setEnabled(hasRndAvatar($diff()));
    if (!mBtn_ran->enabled() || $diff() != 0 || mode() == kActivities) return;
    // When the hand points at the hard campaign's tab it must stay, even though the wanderer's
    // guide has not started.
    if (guide().checkGuide("M11_1") == GuideControl::kNotStarted && !isJY) overlay().clearIfNoGuide();
}

void PanelCenterPVE::checkGuide() {
    constexpr Point kHardTabSpot{177, 154}, kActivitiesTabSpot{292, 154};
    // On the wanted tab already, its guide group is tried; otherwise the hand points at the tab.
    const auto leadTo = [](Mode wanted, Point tab, std::string_view group) {
        mode() == wanted ? startGuideOrClearHand(group) : overlay().addArrowhead(tab.x, tab.y);
    };

    const std::string hint = guide().checkGuideType();
    if (hint == "2") {
        leadTo(kHard, kHardTabSpot, "M2_1");
    } else if (hint == "3" || hint == "4" || hint == "6") {
        ModuleHints::pointAtHub();
    } else if (hint == "5") {
        ModuleHints::pointAtArena();
    } else if (hint == "7") {
        leadTo(kActivities, kActivitiesTabSpot, "M7_1");
    } else {
        return;
    }
    isJY = hint == "2";
}

void PanelCenterPVE::showChapters(const std::string& wanted) {
    const std::vector<Value> rows = chapters();
    // Comes before the test for no rows, so that the old strip is gone and an empty one stands in
    // its place; showStages then finds no items and stops.
    arrangeBar(static_cast<int>(rows.size()));
    if (rows.empty()) return;

    const int usual = firstChapter(rows);
    // A chapter that is not listed gives a negative index, and the usual one is taken.
    const int asked = CampaignLists::indexOf(rows, wanted);
    const int chosen = asked >= 0 ? asked : usual;
    // Marked before the rows go to the list, since each plate reads "choice" as it is built.
    rows[chosen].set("choice", 1);
    selectChapter(rows[chosen]["id"].text());
    setListHData(mChapters, rows, rowsOf<ItemPVEmain>(), mode() == kActivities ? -1 : chosen);
}

// Replaces the strip of plates with one that suits the mode: a grid that grows downwards for the
// activities, a single sideways row for the rest. The bar's height must be settled here, before
// the stages are placed under it.
void PanelCenterPVE::arrangeBar(int chapterCount) {
    discard(mChapters);
    const bool isGrid = mode() == kActivities;
    if (isGrid) {
        // Rounded up to full lines, with one line at least: 7 plates make (7 + 2) / 3 = 3 lines,
        // and none still make 1.
        const int lines = std::max((chapterCount + kPlatesAcross - 1) / kPlatesAcross, 1);
        // The gap after the last line is taken off and 20 added as margin: 3 lines give 3 * 85 - 5
        // + 20 = 270.
        const double height = lines * (kPlateHeight + kPlateGap) - kPlateGap + 20;
        mImg9_info->setHeight(height);
        mChapters = add(makeList({kWideStrip, height}, ListLayout::tiled(30, kPlateGap, {.top = 10}, HAlign::left)),
                        {($mStageWidth - kWideStrip) / 2, kBarY});
        mChapters->setScrollable(false);
    } else {
        mImg9_info->setHeight(kBarHeight);
        // In the main campaigns the strip is 490 wide and leaves the right end to the wanderer
        // button. Elsewhere that button is hidden and the strip runs to 25 from the far edge.
        const Size size{isMainCampaign() ? kStripSize.width : $mStageWidth - 2 * kStripCorner.x, kStripSize.height};
        mChapters = add(makeList(size, ListLayout::horizontal(8, {}, VAlign::center)), kStripCorner);
    }
    mChapters->setName("chapters");

    mBtn_ran->setVisible(isMainCampaign());
    mImg_left->setVisible(!isGrid);
    mImg_right->setVisible(!isGrid);
    mImg_right->setX(mChapters->bounds().right() + 1);
}

// Rebuilds the star gift and the stage list for the chapter in $tempPVE_battleID. The old gift is
// discarded first, as the new chapter may have none.
void PanelCenterPVE::showStages(const std::string& wanted) {
    constexpr double kGap = 20, kGiftHeight = 85;
    discard(_awardSprite);
    setList();
    mList->setName("stages");
    if (mChapters->itemCount() == 0) return;

    // With the bar at its usual height this is 75 + 110 = 185, so the stages start at 205, or at
    // 270 when a gift stands above them.
    const double barBottom = mImg9_info->bounds().bottom();
    if (StarGift::isDue($tempPVE_battleID)) _awardSprite = add(make<StarGift>($tempPVE_battleID), {0, barBottom});
    mList->setY(barBottom + (_awardSprite ? kGiftHeight : kGap));
    // The list runs on beneath the menu's upper edge, which is not straight.
    setListHeight(mList->y() - 30);

    const std::vector<Value> rows = stages();
    if (!rows.empty()) {
        const int asked = CampaignLists::indexOf(rows, wanted);
        const int chosen = asked >= 0 ? asked : firstStage(rows);
        // One stage starts unfolded, but among the activities only if it was asked for; otherwise
        // all of those stay folded.
        if (asked >= 0 || mode() != kActivities) rows[chosen].set("status", 1);
        setListTimer(rows, mode() == kGuild ? rowsOf<ItemGuildFight>() : rowsOf<ItemPVEcombat>(), false, chosen);
    }
    $tempPVE_combatID.clear();
}

const ScreenTable kScreens{
    Screen::centre<PanelCenterPVE, CampaignTarget>(GlobalConstUIName::CENTER_PVE)
        .updatedBy(MainEvent::UPDATE_PVE_BATTLE)
        .afterPlacing([] { guide().nextGuideStep(); }),
};

}  // namespace

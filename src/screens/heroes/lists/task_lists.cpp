/*
 * Lists the player's heroes under a tab for each kind, once for feeding and once for raising. A
 * panel first builds its title and tab bar, and the bar then drives it: a change of tab stores the
 * index and calls `update`. `addList` takes the heroes of the selected kind, adds the fields to
 * sort by, orders the rows and hands them on with the item class that draws them.
 */
#include "screens/heroes/lists/task_lists.h"

#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/ui/screen_table.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/lists/task_rows.h"

using namespace HeroLists;

namespace {

constexpr MessageId kLevelUpTitle{20125};
constexpr MessageId kStarUpTitle{20124};

const ScreenTable kScreens{
    Screen::centre<PanelAvatarStarUp>(GlobalConstUIName::CENTER_STARUP).updatedBy(MainEvent::UPDATE_AVATAR_STARUP),
};

}  // namespace

// Static, so that the tab outlives the panel; the two lists remember theirs separately.
int PanelAvatarBetter::$tabBarSelectedIndex = perPlayer($tabBarSelectedIndex);
int PanelAvatarStarUp::$tabBarSelectedIndex = perPlayer($tabBarSelectedIndex);

void PanelHeroKinds::setKindHeader(MessageId title, int& rememberedTab) {
    setHeaderFun(GlobalLanguageStr::getLanguageStr(title), {}, true);
    setTabBar(kindTabs(true), {})->setY(85);
    followTabs(rememberedTab);
}

void PanelHeroKinds::setKindTabs(int& rememberedTab) {
    setSmallTabBar(kindTabs(), {})->setY(80);
    followTabs(rememberedTab);
}

void PanelHeroKinds::followTabs(int& rememberedTab) {
    mTabBar->centerX(GlobalData::$mStageWidth / 2);
    // Selected before the listener is attached, so restoring the tab does not run it and the first
    // `update` comes from the call at the end.
    mTabBar->setSelectedIndex(rememberedTab);
    // The listener holds a reference to the variable, which must therefore outlive the tab bar;
    // the panels here pass statics.
    mTabBar->on(Events::kChange, this, [this, &rememberedTab] {
        rememberedTab = mTabBar->selectedIndex();
        update();
    });
    update();
}

void PanelAvatarBetter::initializeHandler() {
    setKindHeader(kLevelUpTitle, $tabBarSelectedIndex);
}

void PanelAvatarBetter::addList() {
    GlobalData::$tempAvatarBetterArr.clear();
    auto rows = rowsOfKind(kind(), [](const Value& row, const Avatar& hero) {
        row.set("teamNum", GlobalFunction::getTeamMemberNum(hero.id));
        row.set("star", hero.getStar());
        row.set("sort_1", int{hero.avatarData().isStand()});
        row.set("sort_2", int{hero.getType() == Rules::kHeroKind});
    });
    // `sort_1` ascends, so among equal `teamNum` the rows with 1 come last.
    // `ItemAvatarBetter::isEligible` reads the same field.
    sortOn(rows, {highestFirst("teamNum"),
                  {"sort_1"},
                  highestFirst("sort_2"),
                  highestFirst("lv"),
                  highestFirst("star"),
                  byKey()});
    setListTimer(std::move(rows), rowsOf<ItemAvatarBetter>());
}

void PanelAvatarStarUp::initializeHandler() {
    setKindHeader(kStarUpTitle, $tabBarSelectedIndex);
}

void PanelAvatarStarUp::addList() {
    auto rows = rowsOfKind(kind(), [](const Value& row, const Avatar& hero) {
        row.set("starType", int{hero.getPhaseType() != Hero::kNoAdvance});
        // A cap of 1 does not count as reached: level 60 of 60 gives 1, but level 1 of 1 gives 0.
        row.set("lvMax", int{hero.getLvMax() > 1 && hero.lv >= hero.getLvMax()});
        row.set("star", hero.getStar());
    });
    sortOn(rows, {highestFirst("starType"), highestFirst("lvMax"), highestFirst("star"), byKey()});
    setListTimer(std::move(rows), rowsOf<ItemAvatarStarUp>());
}

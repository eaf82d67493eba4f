#include "screens/heroes/lists/panel_social_main_avatar.h"

#include <algorithm>

#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/screen_table.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/lists/task_rows.h"
#include "screens/heroes/sale/hero_pick_bar.h"
#include "screens/heroes/sale/hero_sale.h"
#include "screens/heroes/sale/item_avatar_sell.h"

using namespace GlobalData;
using namespace HeroLists;
using GlobalLanguageStr::getLanguageStr;
using Tab = PanelSocialMainAvatar::Tab;

namespace {

constexpr MessageId kTabLabels[] = {70003, 20085, 20092, 90553, 20072};
constexpr MessageId kHeroCount{97005};
constexpr MessageId kEmpty{90548};

constexpr double kStripTop = 70;
constexpr double kListTop = 150;
constexpr double kCounterHeight = 36;
constexpr Size kSaleBar{630, 110};
constexpr Point kFirstRow{90, 337};

constexpr int kFosterHintLevel = 30;
/// In "start_lv".
constexpr int kHardCampaign = 6;

const ScreenTable kScreens{
    Screen::centre<PanelSocialMainAvatar>(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR),
    Screen::centre<PanelSocialMainAvatar>(GlobalConstUIName::CENTER_BETTER)
        .sharingSlotWith(GlobalConstUIName::CENTER_SOCIAL_MAIN_AVATAR),
};

int playerLevel() {
    return $userData()[PlayerRecord::lv].integer();
}

std::vector<SortKey> orderOf(Tab tab) {
    std::vector<SortKey> order{highestFirst("teamNum"), highestFirst("indn")};
    if (tab == Tab::kFoster) {
        order.insert(order.end(), {highestFirst("isHero"), highestFirst("star"), highestFirst("starType")});
    }
    order.push_back(highestFirst("lock"));
    if (tab == Tab::kLevelUp) order.push_back({"sort_1"});
    if (tab == Tab::kStarUp) order.push_back(highestFirst("starType"));
    order.insert(order.end(), {highestFirst("power"), byKey()});
    return order;
}

std::vector<Value> taskRows(Tab tab, int kind) {
    auto rows = rowsOfKind(kind, [tab](const Value& row, const Avatar& hero) {
        row.set("type", tab == Tab::kList ? ItemAvatarBetter::kPlainList : ItemAvatarBetter::kLevelUp);
        row.set("teamNum", GlobalFunction::getTeamMemberNum(hero.id));
        row.set("indn", int{isOnBoard(hero.id)});
        row.set("lock", int{GlobalFunction::checkLock(hero.id)});
        row.set("power", hero.getPower(hero.getIndex() == 0));
        row.set("star", hero.getStar());
        row.set("starType", int{hero.getPhaseType() != Hero::kNoAdvance});
        row.set("isHero", int{hero.getType() == Rules::kHeroKind});
        row.set("sort_1", int{hero.avatarData().isStand() || hero.getLvMax() <= 1});
    });
    sortOn(rows, orderOf(tab));
    return rows;
}

}  // namespace

PanelSocialMainAvatar::PanelSocialMainAvatar() = default;
PanelSocialMainAvatar::~PanelSocialMainAvatar() = default;

void PanelSocialMainAvatar::initializeHandler() {
    using namespace MainEvent;
    for (const char* event : {UPDATE_AVATAR_BETTER, UPDATE_AVATAR_STARUP, UPDATE_AVATAR_SELL}) {
        $mEventDispatcher->on(event, this, &PanelSocialMainAvatar::update);
    }
    $mEventDispatcher->on(UPDATE_AVATAR_SELL_DATA, this, &PanelSocialMainAvatar::formatTxtInfo);

    addBars();
    if (!Rules::CultureConfig(tables()).isOpenAt(playerLevel())) {
        mTabBar->setChildStatus(kFoster, false,
                                [](int) { GlobalFunction::refuseIfLocked(GlobalConstUIName::CENTER_AVATAR_FOSTER); });
    }
    mTabBar->setSelectedIndex($heroScreenTab);
    mTabBar->on(Events::kChange, this, &PanelSocialMainAvatar::onTabChanged);
    mRadioBar->on(Events::kChange, this, [this] {
        _radioBarObj[tab()] = mRadioBar->selectedIndex();
        update();
    });
    onTabChanged();
}

void PanelSocialMainAvatar::addBars() {
    mImg_head = add(getImg_headBg(), {0, -10});
    std::vector<TabItem> tabs;
    for (const MessageId label : kTabLabels) tabs.emplace_back(getLanguageStr(label), tabs.size());
    setTabBar(std::move(tabs), {})->setY(12);
    mTabBar->centerX($mStageWidth / 2);

    mImg3_info = add(getImg3_info(), {0, kStripTop});
    mImg3_info->setSize($mStageWidth, kListTop - kStripTop);
    setRadioBar(kindTabs(), {}, {}, {110, 44})->centerAt(mImg3_info->bounds().center());
}

void PanelSocialMainAvatar::onTabChanged() {
    $heroScreenTab = tab();
    const bool takesAnyKind = tab() == kList || tab() == kSell;
    for (int position = kCreatures; position < mRadioBar->tabCount(); ++position) {
        mRadioBar->setChildStatus(position, takesAnyKind);
    }
    discard(mSaleBar);
    if (tab() == kSell) addSaleBar();

    const int remembered = std::min(_radioBarObj[tab()], mRadioBar->tabCount() - 1);
    mRadioBar->selectedIndex() == remembered ? update() : mRadioBar->setSelectedIndex(remembered);
}

void PanelSocialMainAvatar::addSaleBar() {
    $tempSell.clear();
    mSaleBar = add(make<HeroPickBar>(HeroPickBar::plate(kSaleBar.width), HeroSale::kSell, Size{126, 47}),
                   {($mStageWidth - kSaleBar.width) / 2, $center_height - kSaleBar.height});
    mSaleBar->clearButton()->onTap(this, [this] {
        const int first = HeroSale::clearOrPick(kind());
        update();
        scrollToPick(*mList, first);
    });
    mSaleBar->actButton()->onTap(this, [this] { HeroSale::sell(*this, HeroSale::Counter::heroScreen); });
}

void PanelSocialMainAvatar::update() {
    setList();
    addList();
    overlay().clearIfNoGuide();
    if (tab() == kLevelUp) pointAtLevelUp();
    formatTxtInfo();
}

void PanelSocialMainAvatar::setList() {
    delList();
    const Size size{$mStageWidth - 20, 0};
    mList = add(makeList(size, ListLayout::tiled(20, 20, {.top = 15, .bottom = 15})), {10, kListTop});
    mList->setName("heroes");
    setListHeight(kListTop + (tab() == kSell ? kSaleBar.height : kCounterHeight));
}

void PanelSocialMainAvatar::addList() {
    if (tab() == kSell) return showRows(HeroSale::rows(kind()), rowsOf<ItemAvatarSell>());
    if (tab() == kStarUp) return showRows(taskRows(tab(), kind()), rowsOf<ItemAvatarStarUp>());
    if (tab() != kFoster) {
        $tempAvatarBetterArr.clear();
        return showRows(taskRows(tab(), kind()), rowsOf<ItemAvatarBetter>());
    }
    showRows(taskRows(tab(), kind()), rowsOf<ItemAvatarFoster>());
    if (playerLevel() >= kFosterHintLevel)
        guide().checkGuide("M15_2", whileAlive(this, [this] { guideToFostering(); }));
}

void PanelSocialMainAvatar::showRows(std::vector<Value> rows, RowFactory factory) {
    rows.empty() ? setTips(getLanguageStr(kEmpty)) : delTips();
    setListTimer(std::move(rows), std::move(factory), false);
    if (tab() == kSell) return delPageNum();
    setPageNum();
    setPageColorNumXY(getLanguageStr(kHeroCount));
}

void PanelSocialMainAvatar::formatTxtInfo() {
    if (mSaleBar) HeroSale::describe(*mSaleBar);
}

void PanelSocialMainAvatar::pointAtLevelUp() {
    const bool isBagFull =
        $userData_avatarNum() >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
    if (playerLevel() >= $mConfig_simple["start_lv"][kHardCampaign].integer() || !isBagFull || mList->items().empty())
        return;
    const Value& first = mList->items().front();
    const Avatar hero(first["id"].text(), first);
    if (hero.getType() == Rules::kHeroKind && hero.lv < hero.getLvMax())
        overlay().addArrowhead(kFirstRow.x, kFirstRow.y);
}

void PanelSocialMainAvatar::guideToFostering() {
    if (tab() != kFoster) return;
    std::vector<Value> rows = taskRows(kFoster, kind());
    const int leastStars = Rules::CultureConfig(tables()).leastStars();
    if (std::ranges::none_of(rows,
                             [&](const Value& row) { return row["isHero"] && row["star"].integer() >= leastStars; })) {
        guide().checkGuide("M15_3");
        return;
    }
    sortOn(rows, {highestFirst("isHero"), highestFirst("star"), highestFirst("starType")});
    setList();
    showRows(std::move(rows), rowsOf<ItemAvatarFoster>());
    guide().checkGuide("M15_4", [] { overlay().clearIfNoGuide(); });
    // The hint points at the first row, which must stay where it is.
    mList->setScrollable(false);
}

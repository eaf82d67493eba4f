/*
 * Shows a header and a tiled list, filled here with the player's heroes. Building the screen makes
 * only the header; the list comes with `update`, which replaces it by an empty one, fills it and
 * then moves the guide on. Subclasses swap single steps by overriding `setList` or `addList`.
 * Leaving the screen resets the search filter and the locked item, which are global and would
 * otherwise outlast it.
 */
#include "game/ui/panel_center_main_avatar.h"

#include <cmath>

#include "core/sort.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/module/avatar.h"
#include "game/ports/guide.h"
#include "game/ui/item_avatar.h"
#include "game/ui/router.h"
#include "rules/player_record.h"

namespace {

constexpr MessageId kDefaultTitle{20006};
constexpr MessageId kBack{90407};

constexpr double kHeaderY = 2;
constexpr double kListTop = 160;
constexpr double kListMargin = 10;

}  // namespace

void PanelCenterMainAvatar::initializeHandler() {
    setHeaderFun(GlobalLanguageStr::getLanguageStr(kDefaultTitle));
}

void PanelCenterMainAvatar::onREMOVED_FROM_STAGE() {
    GlobalFunction::clearSearchType();
    GlobalData::$tempLockItem = {};
    GlobalData::$tempLockItemRefresh = nullptr;
}

void PanelCenterMainAvatar::onBTN_NAME_BACK() {
    if (mStatus_back == GlobalConfig::STATUS_NORMAL) showScreen(GlobalConstUIName::CENTER_MAIN);
}

void PanelCenterMainAvatar::setHeaderFun(const std::string& title, std::string_view plate, bool withBack) {
    mHeader = add(make<QOZ_Button>(title, plate.empty() ? GlobalConstUIName::UI_BG_TITLE_0_ : plate), {0, kHeaderY});
    mHeader->setFontColor(0xFFFFAA);
    mHeader->setFontSize(plate.empty() ? 30 : 40);
    mHeader->setTouchable(false);
    if (!withBack) return;

    mBtn_back =
        GlobalFunction::createButton_5(GlobalLanguageStr::getStr(kBack), GlobalConstUIName::UI_SELECTSERVICE_BG_BACK_);
    mBtn_back->setName(std::string(BTN_NAME_BACK));
    mBtn_back->setFontColor(0xFFCC66);
    mBtn_back->label()->moveBy(2, -1);
    mBtn_back->onTap(this, &PanelCenterMainAvatar::onBTN_NAME_BACK);
    // The button runs 10 past the right edge: on a stage of 640, one that is 100 wide starts at
    // 550.
    add(mBtn_back, {std::trunc(GlobalData::$mStageWidth - mBtn_back->width() + 10), kHeaderY + 2});
}

void PanelCenterMainAvatar::changeStr_header(const std::string& title) {
    if (mHeader) mHeader->setText(title);
    // Only a screen with a titled frame goes on from here. Its plate is fitted to the text, so the
    // new title needs a new layout.
    if (!mTxt_titile) return;
    mTxt_titile->setText(title);
    layoutPopPanelBaseUI();
}

void PanelCenterMainAvatar::update() {
    setList();
    addList();
    // Comes last, when the list has its rows.
    guide().nextGuideStep("A");
}

void PanelCenterMainAvatar::setList() {
    delList();
    // The height of 0 is a placeholder until `setListHeight` sets the real one. An override of
    // `setList` has to create `mList` before it calls that.
    const Size size{GlobalData::$mStageWidth - 2 * kListMargin, 0};
    mList = add(makeList(size, ListLayout::tiled(15, 15, {.top = 10, .bottom = 15})), {kListMargin, kListTop});
    setListHeight(kListTop);
}

void PanelCenterMainAvatar::delList() {
    discard(mList);
}

void PanelCenterMainAvatar::setListHeight(double taken) {
    // With a centre area 800 high and 160 taken, the list is 640 high.
    mList->setHeight(GlobalData::$center_height - taken);
}

void PanelCenterMainAvatar::addList() {
    std::vector<Value> heroes;
    for (const auto& [key, record] : GlobalData::$userData()[PlayerRecord::avatars].members()) {
        // Other screens rely on finding these three in the player's own records.
        const Avatar hero(key);
        record.set("id", key);
        record.set("star", hero.getStar());
        record.set("lv", hero.lv);
        heroes.push_back(record);
    }
    // The level counts only between equal stars, so five stars at level 10 come before four stars
    // at level 80. The id settles the remaining ties and is compared as text, which puts "10"
    // before "9".
    sortOn(heroes, {{"star", SortAs::number, SortOrder::descending},
                    {"lv", SortAs::number, SortOrder::descending},
                    {"id", SortAs::textIgnoringCase}});
    // The defaults apply: the hero counter is shown, and the list stays at its start.
    setListTimer(std::move(heroes), rowsOf<ItemAvatar>());
}

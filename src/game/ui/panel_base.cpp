/*
 * Drives the life of a screen. The first arrival on the stage builds the content, while leaving it
 * runs the subclass hook, then discards the shared parts, and at last disposes the screen unless
 * it is to be kept. Closing goes through the game object, by pop-up id or by the panel itself. The
 * counter and hint live in members that this teardown discards, so a kept screen has to make them
 * again when it returns.
 */
#include "game/ui/panel_base.h"

#include <cmath>

#include "game/global/global_config.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/game.h"
#include "game/ui/page_counter.h"
#include "rules/player_record.h"

using GlobalFunction::getTexture;

namespace {

constexpr std::string_view kInfoBar = "UI_bar_info_base_0000";

// Fills in what the caller left out. With nothing given, the owned figure is the player's hero
// count. A capacity of 0, given or defaulted, becomes the hero limit, so {7, 0} with a limit of 50
// shows 7 and 50.
PanelBase::Counts countsToShow(const std::optional<PanelBase::Counts>& given) {
    PanelBase::Counts counts = given.value_or(PanelBase::Counts{GlobalData::$userData_avatarNum()});
    if (counts.capacity == 0)
        counts.capacity = GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integer();
    return counts;
}

}  // namespace

PanelBase::PanelBase() = default;

PanelBase::~PanelBase() = default;

void PanelBase::onAddedToStage() {
    // The flag is set before the build and stays set, so a kept screen that comes back is not
    // built a second time.
    if (!std::exchange(mBuilt, true)) initializeHandler();
}

void PanelBase::onRemovedFromStage() {
    // The hook goes first because an override may still read the bars, counter or clock that the
    // next lines discard.
    onREMOVED_FROM_STAGE();
    clearRadioBarBaseFun();
    clearTabBarBaseFun();
    delPopPanelBg();
    delClock();
    delTips();
    delPageNum();
    // As the last listener, so that those who watch the screen leave are still told.
    if (!mKeptOffStage) once(Events::kRemovedFromStage, this, [this] { dispose(); });
}

void PanelBase::onCLOSE_PANEL_SELF() {
    game().closePopForPanel(mPop_currID);
}

void PanelBase::onTRIGGERED_closePanel() {
    game().closePopForPanel(mPop_currID);
}

void PanelBase::closeSelf(Callback closed) {
    game().closePanel(this, std::move(closed));
}

void PanelBase::mouseChildren(bool touchable) {
    for (const Ref<DisplayObject>& child : children()) child->setTouchable(touchable);
}

void PanelBase::setBg(std::string_view texture, bool touchable) {
    mImgBg = make<Image>(getTexture(texture));
    mImgBg->setTouchable(touchable);
    addChildAt(mImgBg, 0);
}

Ref<SlicedImage> PanelBase::getImg3_info() {
    return SlicedImage::vertical(getTexture(kInfoBar), 12, 18);
}

Ref<SlicedImage> PanelBase::getImg9_info() {
    return make<SlicedImage>(getTexture(kInfoBar), Rect{14, 14, 200, 14});
}

Ref<Image> PanelBase::getImg_headBg(double y) {
    const Ref<Image> image = make<Image>(getTexture("UI_bg_0_0000"));
    image->setY(y);
    return image;
}

void PanelBase::setListHData(List* list, std::vector<Value> rows, RowFactory factory, int step) {
    if (!list) return;
    list->setItems(std::move(rows), std::move(factory));
    if (step >= 0) list->scrollToIndex(step);
}

void PanelBase::setListTimer(std::vector<Value> rows, RowFactory factory, bool counter, int step) {
    // A step of 0 turns into -1 as well, so only a positive step scrolls the list.
    setListHData(mList, std::move(rows), std::move(factory), step > 0 ? step : -1);
    if (!counter) return;
    setPageNum();
    setPageNumXY();
}

void PanelBase::setPageNum() {
    if (!mPageNum) mPageNum = add<PageCounter>();
}

void PanelBase::setPageNumXY(const std::string& prefix, std::optional<Counts> counts, double y) {
    if (!mPageNum) return;
    const Counts shown = countsToShow(counts);
    mPageNum->show(prefix, shown.owned, shown.capacity);
    placePageNum(y);
}

void PanelBase::setPageColorNumXY(const std::string& prefix, std::optional<Counts> counts, double y) {
    if (!mPageNum) return;
    const Counts shown = countsToShow(counts);
    mPageNum->showColored(prefix, shown.owned, shown.capacity);
    placePageNum(y);
}

void PanelBase::placePageNum(double y) {
    const double foot = GlobalData::$center_height_curr - GlobalConfig::BOTTOM_HEIGHT_NORMAL;
    // A y of 0 means the default place, with the counter's lower edge 2 below the foot line. The
    // counter's height enters into it, so both callers fill in the text before they come here.
    add(mPageNum, {10, y != 0 ? y : std::trunc(foot - mPageNum->height() + 2)});
}

void PanelBase::delPageNum() {
    discard(mPageNum);
}

void PanelBase::setTips(const std::string& text) {
    delTips();
    mTips = add<Container>();
    mTips->addChild(GlobalTextStyle::getTextField(text, 20, 0xFFFFFF, HAlign::center, GlobalData::$mStageWidth, 35));
    mTips->setY((GlobalData::$center_height - mTips->height()) / 2 + 40);
}

void PanelBase::delTips() {
    discard(mTips);
}

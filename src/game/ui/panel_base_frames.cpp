/*
 * Builds and lays out the two kinds of pop-up frame, one with a title plate and one plain, both
 * with a close button. Building creates the parts and records the frame's size; laying out is a
 * separate step that centres the background on the stage and places the rest from its bounds. For
 * the titled frame that step can be repeated whenever the title changes, since the plate's width
 * follows the text.
 */
#include <cmath>

#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/ui/frame_skin.h"
#include "game/ui/panel_base.h"

using GlobalData::$mStageWidth;
using GlobalFunction::getTexture;

namespace {

constexpr double kTitleHeight = 46;
constexpr double kExtraTitleWidth = 50;
/// How much wider and higher than its picture the close button's touch area is.
constexpr Size kCloseReach{200, 50};

}  // namespace

void PanelBase::setPopPanelBg(const std::string& title, const Frame& frame) {
    isGuild = frame.guild;
    const FrameSkin& skin = FrameSkin::of(isGuild);
    mImg9_baseBg = add<SlicedImage>(getTexture(skin.background), skin.grid);
    mImg9_baseBg->setSize(frame.width, frame.height);
    _width = frame.width;
    _height = frame.height;

    if (!isGuild) {
        // The guild frame has no ornaments. They are made as a pair, so the layout tests just the
        // left one.
        mImg_titleGrainL = add(makeFrameOrnament(false), {});
        mImg_titleGrainR = add(makeFrameOrnament(true), {});
    }
    mImg3_title = add(SlicedImage::horizontal(getTexture(skin.plate), skin.plateEnd, skin.plateMiddle), {});
    mImg3_title->setTouchable(false);
    mTxt_titile = add(makeFrameTitle(title, {$mStageWidth, kTitleHeight}, skin.titleColor), {});
    mTxt_add_title = add(makeFrameTitle(frame.extraTitle, {kExtraTitleWidth, kTitleHeight}, frame.extraColor), {});
    addCloseButton(skin.closeButton, frame.showClose);
    // Without a title the plate's width is not yet known. The screen sets the text later and then
    // calls the layout itself.
    if (!title.empty()) layoutPopPanelBaseUI();
}

void PanelBase::layoutPopPanelBaseUI() {
    // A screen with the plain frame, or with none, has no plate, and the call does nothing.
    if (!mImg3_title) return;
    mImg9_baseBg->setX(($mStageWidth - mImg9_baseBg->width()) / 2);
    const Rect frame = mImg9_baseBg->bounds();
    const double titleWidth = mTxt_titile->textBounds().width;
    const double extraWidth = mTxt_add_title->textBounds().width;

    mImg3_title->setWidth(titlePlateWidth(titleWidth + extraWidth));
    const double plateY = isGuild ? frame.y : std::trunc(frame.y + 12);
    mImg3_title->setPosition(std::trunc(frame.x + (frame.width - mImg3_title->width()) / 2), plateY);
    // The title field is as wide as the stage, so moving it left by half the extra width centres
    // both texts together. On a stage of 640 with texts of 200 and 50, the field goes to -25, the
    // title spans 195 to 395, and the extra field starts at 395.
    mTxt_titile->setPosition(-extraWidth / 2 - (isGuild ? 2 : 0), plateY + (isGuild ? 7 : 0));
    mTxt_add_title->setPosition(mTxt_titile->x() + (mTxt_titile->width() + titleWidth) / 2, plateY);
    if (mImg_titleGrainL) placeFrameOrnaments(*mImg_titleGrainL, *mImg_titleGrainR, frame);

    // The enlarged touch area comes off before the button is measured and goes back on after it is
    // placed, so a repeated layout starts from the bare button.
    mBtn_close->removeRectClick();
    const Size button{mBtn_close->width(), mBtn_close->height()};
    mBtn_close->setPosition(frame.right() - button.width - 15, frame.y + 10);
    mBtn_close->addRectClick(button.width + kCloseReach.width, button.height + kCloseReach.height);
}

void PanelBase::setPopInforBg(double width, double height, bool showClose) {
    mImg9_baseBg = add<SlicedImage>(getTexture("UI_bg_9slice_0_0000"), Rect{110, 55, 70, 20});
    mImg9_baseBg->setSize(width, height);
    _width = width;
    _height = height;
    addCloseButton("UI_regist_btn_3_0000", showClose);
    layoutPopInforUI();
}

void PanelBase::layoutPopInforUI() {
    mImg9_baseBg->setX(($mStageWidth - mImg9_baseBg->width()) / 2);
    const Rect frame = mImg9_baseBg->bounds();
    mBtn_close->setPosition(frame.right() - mBtn_close->width() - 20, frame.y + 20);
}

void PanelBase::addCloseButton(std::string_view texture, bool visible) {
    mBtn_close = add<QOZ_Button>("", texture);
    mBtn_close->setName("close");
    mBtn_close->setVisible(visible);
    // The handler is virtual, so a screen that overrides it decides what the close button does.
    mBtn_close->onTap(this, &PanelBase::onTRIGGERED_closePanel);
}

void PanelBase::delPopPanelBg() {
    discard(mImg9_baseBg);
    discard(mImg_titleGrainL);
    discard(mImg_titleGrainR);
    discard(mImg3_title);
    discard(mTxt_titile);
    discard(mTxt_add_title);
    discard(mBtn_close);
}

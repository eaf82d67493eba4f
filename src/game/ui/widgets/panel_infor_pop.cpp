/*
 * Builds a message panel when its handler is initialized, from a title and HTML kept since
 * construction. The frame goes in first, and the ornament, title, scrolling text, close button and
 * optional badge are laid over it. All but the badge follow the frame's size, so another size
 * needs no other change. The scrolling text does its own wrapping and dragging, and the close
 * button hands the panel to the game to be dismissed.
 */
#include "game/ui/widgets/panel_infor_pop.h"

#include "game/global/stage_metrics.h"
#include "game/global/ui_factories.h"
#include "game/ui/game.h"
#include "game/ui/widgets/scrolling_texts.h"

namespace {

/// Of the title, the close button and the bottom ornament, from the frame's edges.
constexpr double kInset = 20;
constexpr Size kTitleSize{240, 46};
constexpr Point kOrnamentInset{60, 25};
constexpr Padding kTextPadding{.top = 60, .right = 50, .bottom = 52, .left = 50};
constexpr Point kBadgePosition{0, -30};

}  // namespace

PanelInforPop::PanelInforPop(std::string title, std::string html, double width, double height)
    : mTitle(std::move(title)), mHtml(std::move(html)), mFrameSize{width, height} {}

double PanelInforPop::width() const {
    return GlobalData::$mStageWidth;
}

void PanelInforPop::initializeHandler() {
    // The panel is as wide as the stage, so the frame is centred by hand: on a stage 1000 wide, a
    // frame of 600 starts at x 200.
    const Rect frame{(width() - mFrameSize.width) / 2, 0, mFrameSize.width, mFrameSize.height};
    mImg9_baseBg = add(GlobalFunction::getUI_BG_9SLICE_0(), {frame.x, 0});
    mImg9_baseBg->setSize(frame.width, frame.height);

    const auto ornament = GlobalFunction::createImage("UI_help_style_0_0000", true);
    ornament->setScale(1.25, 1.2);
    ornament->setTouchable(false);
    add(ornament, {std::trunc((GlobalData::$mSceneStageWidth - ornament->width()) / 2),
                   std::trunc(frame.height - ornament->height()) - kInset});
    addTitle(frame);

    // The text gets what the padding leaves: a frame of 600 by 490 gives it 500 by 378.
    add(make<ScrollScreenForTxt>(mHtml, frame.width - kTextPadding.left - kTextPadding.right,
                                 frame.height - kTextPadding.top - kTextPadding.bottom),
        {frame.x + kTextPadding.left, kTextPadding.top});

    mBtn_close = GlobalFunction::createButtonScene("UI_regist_btn_3_0000");
    mBtn_close->setName("close");
    mBtn_close->onTap(this, [this] { game().dismissPopUp(this); });
    add(mBtn_close, {frame.right() - mBtn_close->width() - kInset, kInset});
    if (set_Status) add(GlobalFunction::createImage("UI_sale_bg_2_0001"), kBadgePosition);
}

void PanelInforPop::addTitle(const Rect& frame) {
    mTxt_titile = add(make<QOZ_TextField>(mTitle, kTitleSize.width, kTitleSize.height),
                      {frame.center().x - kTitleSize.width / 2, kInset});
    mTxt_titile->style({}, 30, 0x111111, HAlign::center);
    add(GlobalFunction::createImage("UI_help_style_1_0000"), {frame.x + kOrnamentInset.x, kOrnamentInset.y});
    // The same picture is mirrored for the right side, at the same inset as the left one.
    add(GlobalFunction::createImage("UI_help_style_1_0000"), {frame.right() - kOrnamentInset.x, kOrnamentInset.y})
        ->setScaleX(-1);
}

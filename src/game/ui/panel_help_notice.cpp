/*
 * Puts a page of the game server into an alert. One of two builders centres a background on the
 * stage, cuts the page's rectangle out of that background's bounds and leaves the closing button
 * in mButton. The web view itself sits in GlobalData::$stageWebViewBase, a single global place,
 * while mPage only watches it weakly. Tapping the button dismisses the alert, and leaving the
 * stage discards the view if it is still the one that this panel opened.
 */
#include "game/ui/panel_help_notice.h"

#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/stage_metrics.h"
#include "game/global/stage_web_view.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/game.h"
#include "game/ui/widgets/buttons.h"

using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kClose{20121};
constexpr MessageId kLoading{90438};

constexpr Size kFrame{640, 850};
constexpr Point kPageInset{30, 70};
constexpr Point kPicturePageInset{83, 250};
constexpr Size kPictureMargins{165, 205};
constexpr Color kInk = 0x4B2C1B;

Point stageCenter() {
    return {GlobalData::$mStageWidth / 2, GlobalData::$mStageHeight / 2};
}

}  // namespace

PanelHelpNotice::PanelHelpNotice(std::string address, std::string title)
    : mAddress(std::move(address)), mTitle(std::move(title)) {
    setName("helpPage");
}

double PanelHelpNotice::width() const {
    return GlobalData::$mStageWidth;
}

double PanelHelpNotice::height() const {
    return GlobalData::$mStageHeight;
}

void PanelHelpNotice::initializeHandler() {
    if (MainConfig::$isbrisVane && mAddress == MainConfig::SERVER_ADDRESS_NOTICE) {
        buildPicture();
    } else {
        buildFrame();
    }
    // Both builders have set mButton by now. A further look must do so too, since the button is
    // used here unchecked.
    mButton->setName("close");
    mButton->onTap(this, &PanelHelpNotice::onTRIGGERED_btns);
}

void PanelHelpNotice::buildFrame() {
    SlicedImage* ground = add(getUI_BG_9SLICE_0(), {});
    ground->setSize(kFrame.width, kFrame.height);
    ground->centerAt(stageCenter());
    const Rect frame = ground->bounds();

    if (mOrnaments) addOrnaments(frame);
    add(createTextField(360, 50, mTitle, {}, 30, kInk, true), {})->centerAt({frame.center().x, frame.y + 42});
    add(createTextField(frame.width, 60, getLanguageStr(kLoading), {}, 40, kInk), {})->centerAt(frame.center());
    // With mIE_height at 150 the page in the 640 by 850 frame is 580 by 700. It starts 70 below
    // the top and ends at 770, which leaves the lowest 80 to the button.
    openPage(
        {frame.x + kPageInset.x, frame.y + kPageInset.y, frame.width - 2 * kPageInset.x, frame.height - mIE_height});

    mButton = add<QOZ_Scale9Button>(getLanguageStr(kClose), 126, 50, QOZ_Scale9Button::BUTTON_SMALL);
    mButton->centerAt({frame.center().x, frame.bottom() - 20 - mButton->height() / 2});
}

void PanelHelpNotice::buildPicture() {
    Image* picture = add(createImage("pic_notification_bg", true), {});
    picture->centerAt(stageCenter());
    const Rect frame = picture->bounds();
    openPage({frame.x + kPicturePageInset.x, frame.y + kPicturePageInset.y, frame.width - kPictureMargins.width,
              frame.height - mIE_height - kPictureMargins.height});

    mButton = add(createButton_5(getLanguageStr(kClose), "UI_regist_btn_0_0001"), {});
    mButton->centerAt({frame.center().x, frame.bottom() - 15 - mButton->height() / 2});
}

void PanelHelpNotice::addOrnaments(const Rect& frame) {
    constexpr double kInset = 25;
    Image* rule = add(createImage("UI_help_style_0_0000"), {});
    rule->setScaleX(1.35);
    rule->centerAt({frame.center().x, frame.bottom() - kInset - rule->height() / 2 - 7});
    add(createImage("UI_help_style_1_0000"), {frame.x + kInset, frame.y + kInset});
    // The negative scale mirrors the picture about its pivot, so one picture serves both upper
    // corners.
    add(createImage("UI_help_style_1_0000"), {frame.right() - kInset, frame.y + kInset})->setScaleX(-1);
}

void PanelHelpNotice::openPage(const Rect& area) {
    // The old view goes before the new one is made. A panel that was still watching it then finds
    // its own mPage null.
    discard(GlobalData::$stageWebViewBase);
    GlobalData::$stageWebViewBase = make<StageWebViewBase>(this, MainConfig::$SERVER_ADDRESS + mAddress, area);
    mPage = GlobalData::$stageWebViewBase.get();
}

void PanelHelpNotice::onREMOVED_FROM_STAGE() {
    // mPage is null once another panel has replaced the shared view. Without the test this panel
    // would discard its successor's page.
    if (mPage) discard(GlobalData::$stageWebViewBase);
}

void PanelHelpNotice::onTRIGGERED_btns() {
    game().dismissPopUp(this);
}

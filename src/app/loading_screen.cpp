/*
 * Builds the picture shown while loading: a centred logo, a progress bar near the bottom and, in
 * some builds, a decorated lower edge. The constructor lays out the fixed parts, and the tip and
 * the advertisement are added later by their own calls. Positions follow from the stage size and
 * the pictures' sizes, and the tip is placed relative to the bar. Progress moves the fill sideways
 * behind a clipped window instead of resizing it.
 */
#include "app/loading_screen.h"

#include <cmath>

#include "game/global/config_manager.h"
#include "game/global/config_tables.h"
#include "game/global/edition_checks.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "platform/device/device.h"

using namespace GlobalConstUIName;
using GlobalData::$mStageHeight;
using GlobalData::$mStageWidth;
using GlobalFunction::createImage;

namespace {

constexpr Point kFillPosition{11, 3};
constexpr Point kFramePosition{-22, -3};
constexpr double kBarFromBottom = 58;
constexpr Rect kTipAboveBar{70, -40, 500, 29};

// Truncated to a whole position: on a stage 640 wide, a picture 301 wide goes to 169, not 169.5.
double centeredX(const DisplayObject& object) {
    return std::trunc(($mStageWidth - object.width()) / 2);
}

}  // namespace

LoadingScreen::LoadingScreen() {
    setName("loading");
    const Ref<Image> logo = createImage(UI_LOGO_TULNAR_);
    add(logo, {centeredX(*logo), double(ConfigManager::getInstance().getUIPos("logo")->posY)});
    addProgressBar();
    if (!MainConfig::$isbrisVane) addTrim();
    // This covers the parts added so far. The advertisement comes later and so keeps its touches,
    // which it needs to open its address.
    for (const Ref<DisplayObject>& part : children()) part->setTouchable(false);
}

void LoadingScreen::addProgressBar() {
    mBar = add<Container>();
    mBar->addChild(createImage("UI_bar_loading_bg_0000"));
    Container* window = mBar->add(make<Container>(), kFillPosition);
    mFill = window->add(createImage("UI_bar_loading_loader_0000"), {});
    // The window takes the fill's bounds while the fill still lies at its origin, which is the
    // full bar. What later slides out to the left is cut off.
    window->setClipRect(mFill->bounds());
    const Image* frame = mBar->add(createImage("UI_bar_loading_bg_2_0000"), kFramePosition);
    // The frame lies 22 to the left of the bar's origin, so the bar is moved 22 to the right to
    // centre the frame. With a stage of 640 and a frame of 500, the bar stands at 70 + 22 = 92.
    mBar->setPosition(centeredX(*frame) - kFramePosition.x,
                      std::trunc($mStageHeight - frame->height() - kBarFromBottom));
    setProgress(0);
}

void LoadingScreen::addTrim() {
    const Ref<Image> strip = createImage(UI_LOADING_BG_MODIFIED_BAR_);
    add(strip, {0, $mStageHeight - strip->height()})->setWidth($mStageWidth);

    const Ref<Image> left = createImage(UI_LOADING_BG_MODIFIED_);
    const Size corner{left->width(), left->height()};
    // The mirrored picture extends to the left of its position, so at its own width it fills the
    // corner from 0. The size is taken before the flip.
    add(left, {corner.width, $mStageHeight - corner.height})->setScaleX(-1);
    add(createImage(UI_LOADING_BG_MODIFIED_), {$mStageWidth - corner.width, $mStageHeight - corner.height});
}

void LoadingScreen::showNextTip() {
    const std::vector<std::string>& tips = MainConfig::LOADING_INFO_ARR;
    if (tips.empty()) return;
    // The stored count grows by one with each tip and is wrapped only when used: a count of 7 with
    // 5 tips shows index 2 and stores 8. A negative count is taken as 0.
    const int shown = std::max(0, GlobalLocalStore::getLoadingInfo());
    GlobalLocalStore::setLoadingInfo(shown + 1);
    add(GlobalTextStyle::getBitmapText(kTipAboveBar.width, kTipAboveBar.height, tips[shown % tips.size()], 20, 0xFFFFFF,
                                       HAlign::center),
        {kTipAboveBar.x, mBar->y() + kTipAboveBar.y});
}

void LoadingScreen::setProgress(double ratio) {
    // Whole percents only: a ratio of 0.456 becomes 0.45, which puts a fill 400 wide at -220. At 0
    // it is wholly outside the window, and at 1 it lies at 0.
    mFill->setX((std::trunc(ratio * 100) / 100 - 1) * mFill->width());
}

void LoadingScreen::showAd() {
    const Value address = GlobalData::$mConfig_client["banner_ad"][GlobalLocalStore::$pf_type_curr];
    // A second call adds no second advertisement.
    if (mAd || !GlobalFunction::checkBannerAd()) return;
    mAd = createImage(UI_AD_);
    add(mAd, {centeredX(*mAd), 0})->onTouchEnded(this, [address] { Device::openUrl(address.text()); });
}

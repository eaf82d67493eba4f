/*
 * Covers the stage with a dim quad and, if the pictures are there, slides in a banner with a
 * running figure and a random tip. Everything is built in the constructor, and from then on the
 * tweens alone move it.
 */
#include "game/ui/layout_ui_loading.h"

#include <cmath>

#include "core/tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "platform/assets/asset_store.h"
#include "platform/scene/frame_clip.h"

using GlobalData::$mStageHeight;
using GlobalData::$mStageWidth;
using MainConfig::$isbrisVane;

namespace {

constexpr int kFirstTip = 46000;
constexpr int kLastTip = 46099;
constexpr int kLastCommonTip = 46020;

constexpr double kTipHeight = 35;
constexpr double kSlideSeconds = 0.6;
constexpr double kRunSeconds = 3;
constexpr double kRunStartX = 30;
constexpr double kRunEndFromRight = 250;

std::string randomTip() {
    const std::string tip = GlobalLanguageStr::getStr(Tools::getRandom(kFirstTip, kLastTip));
    // A number without a text leads to a second draw, from the shorter range that ends at 46020.
    // That result is returned untested.
    return tip.empty() ? GlobalLanguageStr::getStr(Tools::getRandom(kFirstTip, kLastCommonTip)) : tip;
}

Ref<Container> makeBanner() {
    const auto banner = make<Container>();
    Image* back = banner->add(GlobalFunction::createImage("A_loading_bg_back_0000"), {});
    // Added between the two pictures, so that the figure runs in front of one and behind the
    // other.
    FrameClip* runner = banner->add<FrameClip>(AssetStore::shared().textures("A_loading_avatar_"), 30);
    Image* front = banner->add(GlobalFunction::createImage("A_loading_bg_front_0000"), {});
    const Size size{front->width(), front->height()};

    back->centerX(size.width / 2);
    runner->setPosition(kRunStartX, $isbrisVane ? -45 : -30);
    // On a banner 640 wide the figure runs between x 30 and x 390.
    tween(runner, kRunSeconds).xTo(size.width - kRunEndFromRight).repeat(0).reverse();
    banner->add(GlobalTextStyle::getTextField(randomTip(), 20, $isbrisVane ? 0xFFFFAA : 0xFFFFFF, HAlign::center,
                                              size.width, kTipHeight),
                {0, size.height - kTipHeight - ($isbrisVane ? 12 : 15)});
    // Truncation keeps the banner on whole pixels: 601 wide on a stage of 640 gives 19, not 19.5.
    // Its top edge, not its middle, lies at half the height.
    banner->setPosition(std::trunc(($mStageWidth - size.width) / 2), std::trunc($mStageHeight / 2));
    banner->setTouchable(false);
    return banner;
}

}  // namespace

LayoutUILoading::LayoutUILoading() {
    setName("veil");
    add<Quad>($mStageWidth, $mStageHeight, 0x111111, 0.75);
    // A request can fail and be repeated before the pictures have loaded.
    if (!AssetStore::shared().hasTexture("A_loading_bg_front_0000")) return;

    const Ref<Container> banner = makeBanner();
    addChild(banner);
    // A pivot of one stage width draws the banner that far to the left of its position. Bringing
    // the pivot back to 0 slides it in while the position stays fixed.
    banner->setPivot($mStageWidth, 0);
    tween(banner, kSlideSeconds)
        .animate($mStageWidth, 0, [banner = banner.get()](double x) { banner->setPivot(x, 0); })
        .ease(Ease::out);
}

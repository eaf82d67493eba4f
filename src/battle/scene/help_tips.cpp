/*
 * Shows one help tip at a time and replaces it every ten seconds of the battle's clock, so the
 * tips pause and speed up with the fight. `addInfo` books its own next call, and `takeNextTip`
 * keeps the id of the coming tip in the local store, so a later battle goes on where this one
 * stopped.
 */
#include "battle/scene/help_tips.h"

#include "battle/scene/game_map_layer.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/palettes.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"

namespace {

constexpr int HELP_TIPS_MIN = 46100;
constexpr int HELP_TIPS_MAX = 46199;
constexpr double kSecondsPerTip = 10;
constexpr Size kBox{500, 130};
constexpr Rect kBoxGrid{30, 20, 50, 30};
constexpr int kTextSize = 15;

/// The tips are the messages from the first id up to the first gap. Empty when there are none.
std::string takeNextTip() {
    // A stored id below the range starts at the first tip; one above it, or in a gap, goes back
    // there too.
    int id = std::max(GlobalLocalStore::getHelpTips().integer(), HELP_TIPS_MIN);
    if (id > HELP_TIPS_MAX || GlobalLanguageStr::getStr(id).empty()) id = HELP_TIPS_MIN;
    std::string tip = GlobalLanguageStr::getStr(id);
    // Stores the tip to come, not the one shown: after 46199 follows 46100.
    if (!tip.empty()) GlobalLocalStore::setHelpTips(id == HELP_TIPS_MAX ? HELP_TIPS_MIN : id + 1);
    return tip;
}

}  // namespace

void HelpTips::addInfo() {
    disposeChildren();
    // Booked before the tip is read, so the round goes on even when there is nothing to show.
    GameMapLayer::gl().delayCall(this, kSecondsPerTip, [this] { addInfo(); });
    const std::string tip = takeNextTip();
    if (tip.empty()) return;

    // The words pop with their plate, so that they never stand outside it while it grows.
    Container* plate = add<Container>();
    plate->setName("tipPlate");
    plate->setTouchable(false);
    plate
        ->add(DisplayTools::centred(
                  GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", kBox.width, kBox.height, kBoxGrid)),
              {})
        ->setName("tipBox");
    plate->setScale(0.5);
    battleTween(plate, 0.3).scaleTo(1).ease(Ease::outBack);

    const std::string html =
        HtmlTextFormat::multiColorText(tip, GlobalTextStyle::COLOR_B_P_B_R, kTextSize, -1, GlobalConfig::FONT_1);
    TextField* text = plate->add(DisplayTools::newTextField(html, GlobalConfig::FONT_1, kTextSize, 0xFFFFFF, 0, 0,
                                                            kBox.width * 0.85, kBox.height * 0.8),
                                 {0, -4});
    text->setName("tip");
    text->setHtml(true);
    text->setHAlign(HAlign::left);
}

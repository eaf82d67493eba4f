/*
 * Makes small controls shared by the equipment screens, and wraps their sounds and the message
 * about missing gold. The makers name most of their controls, set pivots where needed and leave
 * placing them to the caller.
 */
#include "screens/equipment/common/controls.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/sound_manager.h"
#include "game/global/web_pages.h"
#include "game/ui/widgets/panel_icon_base_sprite.h"
#include "game/ui/widgets/qoz_star_level.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kCost{90444}, kNotEnoughGold{10023};

constexpr char kTreasurer[] = "A_6999_3";
constexpr double kStarScale = 0.35;

}  // namespace

namespace EquipControls {

Ref<QOZ_Scale9Button> makeButton(std::string name, MessageId label, Size size, std::string_view skin) {
    // Fractions of a size are cut off, not rounded: 69.8 becomes 69.
    const auto button =
        make<QOZ_Scale9Button>(getLanguageStr(label), cutToInt(size.width), cutToInt(size.height), skin);
    button->setName(std::move(name));
    return button;
}

Ref<Container> makeHelpLink(MessageId label, std::string address) {
    const auto [link, width] = GlobalFunction::get_HelpLink(getLanguageStr(label));
    link->setName("help");
    // With the pivot at the right end, the caller's x is where the link ends, however long its
    // label is.
    link->setPivot(width, 0);
    // The address is moved into the handler, which needs it long after this call has returned.
    link->onTouchEnded(link.get(), [address = std::move(address)] { GlobalFunction::popPanelHelp(address); });
    return link;
}

Ref<QOZ_MutilTextFieldIcon> makeCostLine(int gold) {
    const auto line = make<QOZ_MutilTextFieldIcon>(getLanguageStr(kCost), concat(gold), "UI_money_gold_0_0000");
    line->setName("cost");
    return line;
}

Ref<Container> makeOpenSlot() {
    const auto slot = make<PanelIconBaseSprite>("UI_equip_bg_3_0007", "UI_icon_0_0000");
    slot->setName("slot");
    return slot;
}

Ref<Container> makeStars(int count) {
    const auto stars = make<QOZ_StarLevel>(count, count, kStarScale);
    // Placed by the right edge too, so a row of stars grows to the left as the count rises.
    stars->setPivot(stars->localBounds().right(), 0);
    return stars;
}

void playSound(std::string_view name, double gain) {
    SoundManager::getOnlyExample().playSound(name, gain);
}

void popNotEnoughGold() {
    GlobalFunction::popError(getLanguageStr(kNotEnoughGold), false, kTreasurer);
}

}  // namespace EquipControls

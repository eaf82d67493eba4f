#include "screens/equipment/common/controls.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/sound_manager.h"
#include "game/global/web_pages.h"
#include "game/ui/equipment/equip_views.h"
#include "game/ui/widgets/decorations.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kCost{90444}, kNotEnoughGold{10023};
constexpr MessageId kPickForMe{20228}, kClear{20071};

constexpr char kTreasurer[] = "A_6999_3";
constexpr double kStarScale = 0.35;

}  // namespace

namespace EquipControls {

Ref<QOZ_Scale9Button> makeButton(std::string name, MessageId label, Size size, std::string_view skin) {
    const auto button =
        make<QOZ_Scale9Button>(getLanguageStr(label), cutToInt(size.width), cutToInt(size.height), skin);
    button->setName(std::move(name));
    return button;
}

Ref<Container> makeHelpLink(MessageId label, std::string address) {
    const auto [link, width] = GlobalFunction::get_HelpLink(getLanguageStr(label));
    link->setName("help");
    link->setPivot(width, 0);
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

PickBar::PickBar(std::string confirmName, MessageId confirmLabel) {
    using namespace EquipControls;
    constexpr double kMargin = 14;
    const double buttonY = (kSize.height - kButtonSize.height) / 2;
    addChild(EquipViews::makeParchment(kSize));
    mBtn_clear = add(makeButton("btn_name_clear", kPickForMe), {kMargin, buttonY});
    mBtn_confirm =
        add(makeButton(std::move(confirmName), confirmLabel), {kSize.width - kMargin - kButtonSize.width, buttonY});
    mLines = add(make<Container>(), {215, 14});
}

MessageId PickBar::clearLabel(bool hasPicks) {
    return hasPicks ? kClear : kPickForMe;
}

void PickBar::show(bool hasPicks, const std::string& firstLine, const std::string& secondLine) {
    mBtn_clear->setText(getLanguageStr(clearLabel(hasPicks)));
    mLines->disposeChildren();
    mLines->add(EquipViews::makeWords(firstLine, 20, EquipTexts::kInk), {0, 0});
    mLines->add(EquipViews::makeWords(secondLine, 20, EquipTexts::kInk), {0, 30});
}

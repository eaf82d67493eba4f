#include "screens/equipment/alchemy/alchemy_views.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/text_style.h"
#include "game/ui/equipment/equip_views.h"
#include "screens/equipment/common/controls.h"

using namespace EquipControls;
using namespace EquipViews;

namespace {

constexpr MessageId kLevel{20017};

constexpr double kMargin = 16;
constexpr double kNameY = 112;
constexpr double kLinesY = 150;
constexpr double kLineGap = 30;

}  // namespace

Ref<DisplayObject> AlchemyViews::makeName(const Equip& piece, const std::string& marker) {
    const int tier = EquipTexts::alchemyTier(piece);
    const Color color = tier == 0 || tier == 1 ? EquipTexts::stepColor(piece, EquipTexts::Ground::dark) : kWhite;
    const std::string name = piece.equipData().name + (marker.empty() ? "" : " (" + marker + ")");
    return GlobalTextStyle::getMessageText(name, {kWhite, color}, 10, MainConfig::$isEnglish ? 15 : 20);
}

AlchemyStateBox::AlchemyStateBox(const Equip& piece) {
    addChild(makeDarkPlate(kSize));
    add(makePicture(piece), kPictureMiddle - Point{kPictureSide / 2, kPictureSide / 2});
    add(makeWords(GlobalLanguageStr::getLanguageStr(kLevel, piece.lv), 20, kWhite), {114, 24});
    Container* stars = add(makeStars(piece.getStar()), {kSize.width - 16, 80});
    stars->setScale(std::min(1.0, (kSize.width - 132) / stars->localBounds().width));
    add(AlchemyViews::makeName(piece, piece.getStep() < 0 ? "" : concat("+", piece.getStep())), {kMargin, kNameY});

    std::vector<EquipTexts::Attribute> attributes = EquipTexts::mainAttributes(piece);
    std::ranges::copy(EquipTexts::secondaryAttributes(piece), std::back_inserter(attributes));
    attributes.insert(attributes.end(), {EquipTexts::potential(piece), EquipTexts::uncarriedSum(piece)});
    Point next{kMargin, kLinesY};
    for (const EquipTexts::Attribute& attribute : attributes) {
        if (attribute.value <= 0) continue;
        add(makeWords(attribute.line(), 20, kWhite), next);
        next.y += kLineGap;
    }
    if (piece.symp >= 0) add(getMagicUIs(piece.magic, false, 0.8, kWhite), next + Point{0, 8});
}

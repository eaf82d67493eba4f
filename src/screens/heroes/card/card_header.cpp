/*
 * Builds a row of pictures and texts from a hero's data and hands it over as one container that
 * ignores touches. The stars are placed before the name, because their left edge limits the room
 * that the name has.
 */
#include "screens/heroes/card/card_header.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/text_style.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/widgets/qoz_star_level.h"
#include "rules/heroes/hero.h"

using GlobalTextStyle::getBitmapText;

namespace {

constexpr MessageId kMovements{20166};
constexpr double kHeight = 50;
constexpr double kNameLeft = 160;

}  // namespace

Ref<Container> makeCardHeader(const Hero& hero, double width, bool withName) {
    const auto header = make<Container>();
    header->setTouchable(false);
    const AvatarData& data = hero.avatarData();
    const Point tag{32, kHeight / 2};
    header->add(DisplayTools::newImg(concat("UI_tag_0_000", data.damageType - 1)), tag);
    header->add(DisplayTools::newImg(concat("UI_tag_1_000", data.signType - 1)), tag);
    // The text holds the movement names separated by bars, and types count from 1 while fields
    // count from 0, so type 1 takes the first name.
    const std::string movement = field(GlobalLanguageStr::getLanguageStr(kMovements), "|", data.actionType - 1);
    header->add(getBitmapText(110, 34, movement, 20), tag + Point{22, -17});

    auto* stars = header->add<QOZ_StarLevel>(hero.getStar(), hero.tables().getMaxStar(data), 0.35);
    const Rect row = stars->bounds();
    // Moved by their measured bounds, so that however many stars there are, they end 15 short of
    // the right edge.
    stars->moveBy(width - 15 - row.right(), tag.y - row.center().y);
    if (!withName) return header;

    // The name is centred on the card where the stars leave room for that, and otherwise ends beside them.
    const double right = stars->bounds().x - 8;
    const auto name = getBitmapText(right - kNameLeft, kHeight, data.name, 30, 0xFFFFFF, HAlign::right);
    // How far the name must shift left from the stars to be centred. With width 580, right 432 and
    // a text of 200, a centred name ends at 390, so spare is 42. A text of 300 would end at 440,
    // past the stars' limit; spare is then -8 and the shift is 0.
    const double spare = right - (width + name->textBounds().width) / 2;
    header->add(name, {kNameLeft - std::max(spare, 0.0), 0});
    return header;
}

/*
 * Draws one hero's portrait, name, level, power, trained points and statistics from a Figures
 * snapshot. The constructor builds the children once and nothing updates them afterwards, so new
 * figures call for a new sheet. The power arrow and the coloured changes beside the statistics
 * appear only where an undecided result would alter something.
 */
#include "screens/heroes/foster/foster_sheet.h"

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/hero_card.h"
#include "platform/render/filter.h"
#include "rules/heroes/training.h"
#include "screens/heroes/hero_texts.h"

using namespace GlobalTextStyle;
using namespace HeroText;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kPithCaption{90570};
constexpr MessageId kCapRule{90674};
constexpr MessageId kShare{20005};

constexpr Point kPicture{85, 90};
constexpr Point kHeading{195, 84};
constexpr double kPithY = 196;

}  // namespace

FosterSheet::FosterSheet(const Figures& figures) {
    setTouchable(false);
    addHeading(figures);
    addPithBar(figures.hero);
    addStats(figures);
}

void FosterSheet::addHeading(const Figures& figures) {
    add(getAvatarRes(figures.hero), kPicture);
    add(getBitmapText(280, 36, figures.hero.avatarData().name, 26, kGold), kHeading);
    add(line(getLanguageStr(kLevel, figures.hero.lv)), kHeading + Point{0, 36});
    TextField* power = add(line(concat(getLanguageStr(kPower), '[', figures.power, ']')), kHeading + Point{0, 64});
    power->setName("power");
    // An absent powerAfter falls back to the present power, so it ends here just like an equal one
    // and no arrow is drawn.
    if (figures.powerAfter.value_or(figures.power) == figures.power) return;

    const bool rises = *figures.powerAfter > figures.power;
    Image* arrow =
        add(DisplayTools::newImg("UI_equip_tag_0_0000"), {power->bounds().right() + 20, power->bounds().center().y});
    arrow->setName(rises ? "powerUp" : "powerDown");
    arrow->setRotation(rises ? -kPi / 2 : kPi / 2);
    if (rises) return;
    // Only a falling arrow is recoloured; a rising one keeps the picture's own colours.
    arrow->setFilter(Filter::color(
        ColorMatrix().brightness(-100 / 255.0).contrast(1 / 255.0).saturation(50 / 255.0).hue(-121 / 255.0)));
}

void FosterSheet::addPithBar(const Avatar& hero) {
    const int cap = Rules::CultureConfig(GlobalData::tables()).capOf(hero.mData);
    // Points above the cap would stretch the fill past its ground. Clipping also means that a
    // positive pith implies a positive cap, so the division below cannot be by zero: 50 of 200
    // fills a quarter of the inner width.
    const int pith = std::min(hero.getPithNum(), cap);
    add(getBitmapText(100, 30, getLanguageStr(kPithCaption), 22, kGold), {kPicture.x, kPithY - 3});

    Image* ground = add(GlobalFunction::createImage("UI_bar_exp_8_0000"), {kHeading.x, kPithY});
    ground->setName("bar_name_progress");
    if (pith > 0) {
        add(GlobalFunction::createScale3Image("UI_equip_bar_1_0000", 9, 42, (ground->width() - 6) * pith / cap),
            ground->position() + Point{3, 3});
    }
    const std::string share = getLanguageStr(kShare, pithPoints(pith), pithPoints(cap));
    add(getBitmapText(ground->width(), ground->height() + 6, share, 17, 0xFFFFFF, HAlign::center),
        ground->position() - Point{0, 3})
        ->setName("pith");
    add(line(getLanguageStr(kCapRule), COLOR_W_W_Y_G, 18), {kPicture.x, kPithY + 32});
}

void FosterSheet::addStats(const Figures& figures) {
    const Rules::Pith changes = Rules::pithOf(figures.changes);
    // The same index reads kGrowthStats, kStats and changes, so the three must keep one order.
    for (int i = 0; i < std::ssize(kGrowthStats); ++i) {
        const int value = std::max(0, figures.hero.getStat(kGrowthStats[i], Hero::kOwn, Hero::kOwn, true));
        // Places run down each column first: 0 and 1 at x 85, 2 and 3 at x 350, with y 310 or 343.
        const Point place{kBox.x + 45 + i / 2 * 265, kBox.y + 42 + i % 2 * 33};
        const TextField* label = add(line(getLanguageStr(kStats[i], value)), place);
        if (changes[i] == 0) continue;
        const bool gains = changes[i] > 0;
        add(line(concat(gains ? "+" : "", pithPoints(changes[i])), {gains ? 0x00FF33u : 0xFF4040u}),
            place + Point{label->width() + 8, 0})
            ->setName(concat("change_", statKey(kGrowthStats[i])));
    }
}

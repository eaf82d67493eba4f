/*
 * Builds the display objects that show a piece: its picture with halo and level, the rows of
 * magic, texts and the plates behind them. Wording comes from `EquipTexts`, while sizes, tints and
 * positions are decided here. `getMagicUIs` stacks two results of `makeMagicLine`, and `isLight`
 * decides for both `makeLine` and `makeBacking` whether a colour needs help to be read. Some
 * makers give null when there is nothing to show, so their callers have to check.
 */
#include "game/ui/equipment/equip_views.h"

#include "core/strings.h"
#include "game/global/language.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"

using GlobalLanguageStr::getLanguageStr;

namespace EquipViews {

namespace {

constexpr MessageId kLevel{20017};

constexpr std::array<Color, 5> kHaloTints{0xFFFFFF, 0x00AA00, 0x3366FF, 0xCC00CC, 0xFFFF66};
constexpr double kCompactIconScale = 0.57;

// Expects a level of at least 1, which `makePicture` checks, because the tint is read at `level -
// 1`.
Ref<FrameClip> makeHaloLight(int level) {
    const Ref<FrameClip> light = DisplayTools::newMc("UI_equip_light_0_", kPictureSide / 2, kPictureSide / 2);
    if (!light) return nullptr;
    light->setName("halo");
    light->setClock(&AnimationClock::main());
    // Level 1 gives 0.6 and level 5 gives 1.0.
    light->setAlpha(0.5 + 0.1 * level);
    // Levels above 5 have no tint of their own and leave the clip's colour as it is.
    if (level <= std::ssize(kHaloTints)) light->setColor(kHaloTints[level - 1]);
    return light;
}

// Weighs the channels by how bright they look, green most. 0xFFCC66 comes to about 0.82 and is
// light; the ink 0x4B2C1B comes to about 0.2 and is dark.
bool isLight(Color color) {
    const Tint tint = Tint::of(color);
    return 0.3 * tint.red + 0.6 * tint.green + 0.1 * tint.blue > 0.5;
}

}  // namespace

Ref<Container> makePicture(const Equip& piece, bool withLevel) {
    const auto picture = make<Container>();
    picture->setName("picture");
    // Goes in before the piece's own picture, so that the light lies behind it.
    if (piece.haloLv > 0) picture->addChild(makeHaloLight(piece.haloLv));
    piece.getRes(picture);
    if (withLevel) {
        picture->add(makeLine(getLanguageStr(kLevel, piece.shownLevel()), kPictureSide, 20, 0xFFFFFF, HAlign::center),
                     {0, kPictureSide - 5});
    }
    return picture;
}

Ref<Container> makeMagicLine(const Equip::Colours& magic, int firstKind, double iconScale, double fontSize,
                             Color color) {
    const auto line = make<Container>();
    int sum = 0;
    Rect icons;
    // Kinds of the same parity add to the same attribute: 0 and 2 to health, 1 and 3 to attack.
    // Amounts of 30 and 20 for kinds 0 and 2 give one text with +50.
    for (const int kind : {firstKind, firstKind + 2}) {
        if (magic[kind] <= 0) continue;
        Image* icon = line->add(GlobalFunction::createImage(concat("UI_magic_icon_lv_000", kind)), {});
        icon->setScale(iconScale);
        icons = icon->bounds();
        sum += magic[kind];
    }
    if (sum == 0) return nullptr;
    const std::string text = concat(EquipTexts::magicAdds(firstKind), " +", sum);
    line->add(makeWords(text, fontSize, color), {icons.right(), 0})->centerY(icons.center().y);
    return line;
}

// In the compact form `scale` is ignored and the fixed icon scale is used.
Ref<Container> getMagicUIs(const Equip::Colours& magic, bool compact, double scale, Color color) {
    const auto summary = make<Container>();
    summary->setTouchable(false);
    for (const int row : {0, 1}) {
        const auto line = makeMagicLine(magic, row, compact ? kCompactIconScale : scale, compact ? 14 : 20, color);
        // The offset depends on the row and not on what was drawn, so attack alone still stands on
        // the second row, at 17 or 23.
        if (line) summary->add(line, {0, row * (compact ? 17.0 : 23.0)});
    }
    return summary;
}

Ref<TextField> makeWords(std::string text, double size, Color color) {
    return GlobalTextStyle::getFormatTextRenderer(size, color)(std::move(text));
}

Ref<QOZ_TextField> makeLine(std::string text, double width, double size, Color color, HAlign align) {
    // Size 20 gives a box 30 high plus the gutter above and below.
    const auto line = make<QOZ_TextField>(std::move(text), width, std::ceil(size * 1.5) + 2 * TextField::kGutter);
    line->style({}, size, color, align);
    if (isLight(color)) line->shadowFilter();
    return line;
}

Ref<TextField> makeSkillInfo(const Equip& book, Size box, double size, Color color) {
    const std::string info = Tools::clearString(EquipTexts::skillInfo(book));
    return GlobalTextStyle::getTextField(info, size, color, HAlign::left, box.width, box.height);
}

Ref<SlicedImage> makeParchment(Size size) {
    const Ref<SlicedImage> plate = GlobalFunction::getUI_BG_9SLICE_0();
    plate->setSize(size.width, size.height);
    return plate;
}

Ref<SlicedImage> makeDarkPlate(Size size) {
    return GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", size.width, size.height, {30, 25, 50, 30});
}

Ref<SlicedImage> makeBacking(Color words, Size size) {
    if (!isLight(words)) return nullptr;
    const auto plate =
        GlobalFunction::createScale9Image("UI_equip_attr_0000", size.width, size.height, {12, 12, 16, 16});
    plate->setTouchable(false);
    return plate;
}

}  // namespace EquipViews

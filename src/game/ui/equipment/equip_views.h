#pragma once

#include "game/ui/equipment/equip_texts.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "platform/scene/image.h"

/// The parts from which rows, cards and screens show a piece of equipment.
namespace EquipViews {

inline constexpr double kPictureSide = 90;

/// The picture in the light of its halo, and with `withLevel` its level underneath.
Ref<Container> makePicture(const Equip& piece, bool withLevel = false);

/// What magic adds: health on the first row, attack on the second. Empty without magic.
Ref<Container> getMagicUIs(const Equip::Colours& magic, bool compact = true, double scale = 1,
                           Color color = EquipTexts::kInk);
/// One of those two rows, for the kinds from `firstKind` (0 or 1) on; null when they add nothing.
Ref<Container> makeMagicLine(const Equip::Colours& magic, int firstKind, double iconScale, double fontSize,
                             Color color);

/// A plain text that is as large as its words.
Ref<TextField> makeWords(std::string text, double size, Color color);
/// One line in a box of the width, which shrinks to fit. With a light colour it has a shadow, to be read on any ground.
Ref<QOZ_TextField> makeLine(std::string text, double width, double size, Color color, HAlign align = HAlign::left);
/// What a book's skill does, wrapped in the box.
Ref<TextField> makeSkillInfo(const Equip& book, Size box, double size, Color color);

Ref<SlicedImage> makeParchment(Size size);
Ref<SlicedImage> makeDarkPlate(Size size);
/// What lets words of this colour be read on parchment: a dark patch for a light colour, and for a dark one null.
Ref<SlicedImage> makeBacking(Color words, Size size);

}  // namespace EquipViews

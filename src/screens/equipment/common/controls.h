#pragma once

#include "game/global/message_id.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"

/// The small parts and messages that the equipment screens share.
namespace EquipControls {

inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kGold = 0xFFCC66;
inline constexpr Color kDarkRed = 0x990000;
inline constexpr Size kButtonSize{150, 70};

Ref<QOZ_Scale9Button> makeButton(std::string name, MessageId label, Size size = kButtonSize,
                                 std::string_view skin = {});
/// A link to a help page, named "help". It ends at its position, so that it can be placed by a right edge.
Ref<Container> makeHelpLink(MessageId label, std::string address);
/// "Cost", the gold icon and an amount; named "cost".
Ref<QOZ_MutilTextFieldIcon> makeCostLine(int gold);
/// An empty slot with a plus sign, named "slot".
Ref<Container> makeOpenSlot();
/// A row of stars whose right end is its position.
Ref<Container> makeStars(int count);

void playSound(std::string_view name, double gain = 1);
void popNotEnoughGold();

}  // namespace EquipControls

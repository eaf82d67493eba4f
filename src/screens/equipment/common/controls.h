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

/// The foot of a list in which several pieces are picked: pick-or-clear, two lines of counts, and the way on.
class PickBar : public Container {
public:
    static constexpr Size kSize{600, 94};

    PickBar(std::string confirmName, MessageId confirmLabel);

    /// The button picks while nothing is picked, and otherwise clears.
    static MessageId clearLabel(bool hasPicks);
    void show(bool hasPicks, const std::string& firstLine, const std::string& secondLine);

    QOZ_Scale9Button* mBtn_clear;
    QOZ_Scale9Button* mBtn_confirm;

private:
    Ref<Container> mLines;
};

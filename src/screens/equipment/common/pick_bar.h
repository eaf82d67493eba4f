#pragma once

#include "game/global/message_id.h"
#include "game/ui/widgets/buttons.h"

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

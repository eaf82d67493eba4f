#pragma once

#include <array>

#include "game/global/message_id.h"
#include "game/ui/widgets/buttons.h"

/// The foot of a list in which several heroes are picked: a button that picks or clears, three lines about what is
/// picked, and a button that acts on it.
class HeroPickBar : public Container {
public:
    static constexpr char BTN_NAME_CLEAR[] = "btn_name_clear";
    static constexpr char BTN_NAME_SELL[] = "btn_name_sell";

    /// The usual ground, 110 high.
    static Ref<Image> plate(double width);

    HeroPickBar(const Ref<Image>& ground, MessageId actLabel, Size button,
                std::string_view skin = QOZ_Scale9Button::BUTTON_SMALL);

    QOZ_Scale9Button* clearButton() const { return mBtn_clear; }
    QOZ_Scale9Button* actButton() const { return mBtn_sell; }
    void show(const std::array<std::string, 3>& lines, bool anyPicked);
    /// The line that tells how full the bag of heroes is.
    static std::string bagLine();

private:
    Ref<QOZ_Scale9Button> mBtn_clear;
    Ref<QOZ_Scale9Button> mBtn_sell;
    Ref<Container> mTxt_info;
};

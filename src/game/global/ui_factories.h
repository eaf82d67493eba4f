#pragma once

#include <optional>

#include "game/global/textures.h"
#include "game/ui/widgets/buttons.h"

/// Texts, buttons and badges in the looks that screens share. The ways to the screens that all of them open are in
/// navigation.h.
namespace GlobalFunction {

inline constexpr double GLOW_MIN_ALPHA = 0;
inline constexpr double GLOW_MAX_ALPHA = 0.5;

/// Centred in its box. An empty font is the game's.
Ref<TextField> createTextField(double width, double height, std::string text, std::string font = {}, double size = 12,
                               Color color = 0x000000, bool bold = false);
/// The blinking "tap to go on", with its pivot at its centre. There is one at a time: this disposes the one before.
Ref<TextField> getNextTextField(std::string text = {});
/// Fades an object, which may be null, in and out without end, in place of any tween it had.
void glow(DisplayObject* object, double secondsPerFade);
std::shared_ptr<const Filter> getShadowFilters();

struct ButtonLabel {
    std::string t;
    double fs = 25;
    Color fc = 0x171717;
};

/// A button with a label also lights up while it is pressed.
Ref<QOZ_Button> createButtonScene(std::string_view textureName, std::optional<ButtonLabel> label = {});
Ref<QOZ_Button> createButton_normal(std::string label, Color color = 0x171717, double size = 25);
Ref<QOZ_Button> createButton_smallRed(std::string label, Color color = 0xFFFFFF, double size = 25);
/// It does not light up. An empty name is the small button.
Ref<QOZ_Button> createButton_5(std::string label, std::string_view textureName = {}, double size = 25);

/// A red dot with the count, or "N" above 9. For a count below 1 it shows nothing.
Ref<Container> getTagPopTip(int count, bool showNumber = true);

/// Puts the pivot at these shares of the object's unscaled size.
void setPivot(DisplayObject* object, double x = 0.5, double y = 0.5);
/// From the tall screen to the large square background behind it.
Point getBgImgXY(double x, double y);

}  // namespace GlobalFunction

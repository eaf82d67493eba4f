#pragma once

#include "game/global/palettes.h"
#include "game/ui/widgets/html_text.h"
#include "game/ui/widgets/qoz_text_field.h"

/// The makers of the texts that screens place. None of them takes touches, and an empty font is the game's.
///
///     add(GlobalTextStyle::getTextField(name, 22, 0xFFCC66, HAlign::left, 200, 32), {110, 12});
///     add(GlobalTextStyle::getMessageText(message, GlobalTextStyle::COLOR_W_Y_Y_G, 25), {30, 60});
namespace GlobalTextStyle {

std::string fontOrDefault(std::string_view font);
TextFormat style_format(double size = 14, Color color = 0xFFFFFF, HAlign align = HAlign::left, bool bold = false,
                        std::string_view font = {});

/// Plain text at the top of a box, drawn smaller when it would not fit.
Ref<TextField> getTextField(std::string text, double size, Color color, HAlign align, double width, double height,
                            std::string_view font = {});
/// Plain text with a shadow, halfway down a box, drawn smaller when it would not fit.
Ref<QOZ_TextField> getBitmapText(double width, double height, std::string text, double size = 30,
                                 Color color = 0xFFFFFF, HAlign align = HAlign::left);
/// An empty HTML text that is as large as what it is given.
Ref<TextFieldHtmlRenderer> getHtmlTextRenderer(double size = 20, Color color = 0xFFFFFF);
/// The same, holding a message text wrapped and coloured by `Tools::formatLineX`.
Ref<TextFieldHtmlRenderer> getMessageText(std::string_view message, const Palette& palette = COLOR_W_B_Y_O,
                                          int lineMax = 21, double size = 20, bool bold = false);

/// A text that is as large as its words, plain or HTML.
Ref<TextField> getPlainTextRenderer();

/// A look for such texts; calling it makes one.
struct TextRendererFactory {
    double size;
    Color color;
    HAlign align = HAlign::left;
    bool bold = false;
    bool html = false;

    Ref<TextField> operator()(std::string text = {}) const;
};

constexpr TextRendererFactory getFormatTextRenderer(double size, Color color, HAlign align = HAlign::left,
                                                    bool bold = false) {
    return {size, color, align, bold, false};
}
constexpr TextRendererFactory getFormatTextRenderer_html(double size, Color color, HAlign align = HAlign::left,
                                                         bool bold = false) {
    return {size, color, align, bold, true};
}

inline constexpr auto style_20_0xFFFFFF_center = getFormatTextRenderer_html(20, 0xFFFFFF, HAlign::center);
inline constexpr auto style_16_0xFFFFFF_center = getFormatTextRenderer_html(16, 0xFF0000, HAlign::center);
inline constexpr auto style_title = getFormatTextRenderer(30, 0xFFFFFF);
inline constexpr auto style_title_FFCC00 = getFormatTextRenderer(30, 0xFFCC00);
inline constexpr auto style_title_FFCC66 = getFormatTextRenderer(30, 0xFFCC66);
inline constexpr auto style_title_695913 = getFormatTextRenderer(30, 0x695913);
inline constexpr auto style_name_695913 = getFormatTextRenderer(20, 0x695913);

}  // namespace GlobalTextStyle

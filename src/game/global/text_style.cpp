/*
 * Makes text widgets that are already styled. style_format builds the shared description of font,
 * size, colour and alignment, which the plain and HTML makers pass on, while getBitmapText sets
 * its label's properties one by one and takes its font from MainConfig. getMessageText adds
 * wrapped and coloured markup to an HTML renderer.
 */
#include "game/global/text_style.h"

#include "game/global/global_config.h"
#include "game/global/main_config.h"

namespace GlobalTextStyle {

std::string fontOrDefault(std::string_view font) {
    return font.empty() ? GlobalConfig::FONT_0 : std::string(font);
}

TextFormat style_format(double size, Color color, HAlign align, bool bold, std::string_view font) {
    // Keeps the low 24 bits, so a colour with a leading byte such as 0xFF123456 becomes 0x123456.
    return {fontOrDefault(font), size, color & 0xFFFFFF, align, bold};
}

Ref<TextField> getTextField(std::string text, double size, Color color, HAlign align, double width, double height,
                            std::string_view font) {
    const auto field = make<TextField>(width, height, std::move(text));
    field->setTextFormat(style_format(size, color, align, false, font));
    field->setVAlign(VAlign::top);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

Ref<QOZ_TextField> getBitmapText(double width, double height, std::string text, double size, Color color,
                                 HAlign align) {
    const auto label = make<QOZ_TextField>(std::move(text), width, height);
    label->shadowFilter();
    label->setFontName(MainConfig::$font);
    label->setFontSize(size);
    label->setFontColor(color);
    label->setHAlign(align);
    return label;
}

Ref<TextFieldHtmlRenderer> getHtmlTextRenderer(double size, Color color) {
    const auto renderer = make<TextFieldHtmlRenderer>(style_format(size, color));
    renderer->setTouchable(false);
    return renderer;
}

Ref<TextFieldHtmlRenderer> getMessageText(std::string_view message, const Palette& palette, int lineMax, double size,
                                          bool bold) {
    // The renderer's own format gets the same size and plain colour as the markup, so the two
    // agree.
    const auto renderer = getHtmlTextRenderer(size, palette.plain);
    renderer->setText(Tools::formatLineX(message, palette, lineMax, size, bold));
    return renderer;
}

Ref<TextField> getPlainTextRenderer() {
    const auto renderer = make<TextField>(style_format());
    renderer->setTouchable(false);
    return renderer;
}

// Each call makes a new field, so one constant look can serve many texts. The default format from
// getPlainTextRenderer is replaced by this look's.
Ref<TextField> TextRendererFactory::operator()(std::string text) const {
    const auto renderer = getPlainTextRenderer();
    renderer->setTextFormat(style_format(size, color, align, bold));
    renderer->setHtml(html);
    renderer->setText(std::move(text));
    return renderer;
}

}  // namespace GlobalTextStyle

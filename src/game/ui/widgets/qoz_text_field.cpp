/*
 * Wraps a text field and, on request, a second one behind it that serves as its shadow. The shadow
 * is made from the text's state at that moment, and from then on only some setters pass their
 * change to both. Call `style` before `shadowFilter`, so that the shadow takes over the size and
 * alignment.
 */
#include "game/ui/widgets/qoz_text_field.h"

#include "game/global/text_style.h"

namespace {

constexpr double kFontSize = 20;
constexpr Point kShadowOffset{2, 2};
constexpr double kNarrowedMargin = 5;

/// Repeats the words of another text, and so does not count as showing any.
class ShadowText : public TextField {
public:
    using TextField::TextField;
    std::string shownText() const override { return {}; }
};

}  // namespace

QOZ_TextField::QOZ_TextField(std::string text, double width, double height)
    : mText(add<TextField>(width, height, std::move(text))), mDeclaredSize{width, height} {
    mText->setTextFormat(GlobalTextStyle::style_format(kFontSize, kInk));
    mText->setAutoScale(true);
    setTouchable(false);
}

void QOZ_TextField::setText(std::string text) {
    // The shadow has to copy the string first, because the next line moves it away.
    if (mShadowText) mShadowText->setText(text);
    mText->setText(std::move(text));
}

void QOZ_TextField::setFontSize(double size) {
    mText->setFontSize(size);
    if (mShadowText) mShadowText->setFontSize(size);
}

void QOZ_TextField::setFontName(const std::string& font) {
    mText->setFontName(GlobalTextStyle::fontOrDefault(font));
    // The name is read back from the text, so an empty one gives both fields the same default
    // font.
    if (mShadowText) mShadowText->setFontName(mText->fontName());
}

void QOZ_TextField::setHAlign(HAlign align) {
    mText->setHAlign(align);
    if (mShadowText) mShadowText->setHAlign(align);
}

void QOZ_TextField::setVAlign(VAlign align) {
    mText->setVAlign(align);
    if (mShadowText) mShadowText->setVAlign(align);
}

void QOZ_TextField::setFontColor(Color color) {
    mText->setColor(color);
}

void QOZ_TextField::style(std::string_view font, double size, Color color, HAlign hAlign, VAlign vAlign) {
    // The present bold setting is passed on, since the whole format is replaced.
    mText->setTextFormat(GlobalTextStyle::style_format(size, color, hAlign, mText->textFormat().bold, font));
    mText->setVAlign(vAlign);
}

void QOZ_TextField::shadowFilter(Color color) {
    if (mShadowText) return;
    mShadowText = make<ShadowText>(mDeclaredSize.width, mDeclaredSize.height, text());
    mShadowText->setTextFormat(GlobalTextStyle::style_format(mText->fontSize(), color, mText->hAlign()));
    mShadowText->setVAlign(mText->vAlign());
    mShadowText->setAutoScale(true);
    mShadowText->setTouchable(false);
    mShadowText->setPosition(kShadowOffset);
    // Index 0 draws the shadow behind the text.
    addChildAt(mShadowText, 0);
}

void QOZ_TextField::resetWidth() {
    // A text 80 wide gets a box of 85.
    mText->setWidth(textBounds().width + kNarrowedMargin);
}

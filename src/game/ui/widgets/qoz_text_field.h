#pragma once

#include "platform/scene/container.h"
#include "platform/text/text_field.h"

/// A label in a fixed box that shrinks its text to fit, and can carry a shadow copy of it. It starts in the game's font
/// at size 20, dark, at the left and halfway down, and takes no touches until it is made touchable.
class QOZ_TextField : public Container {
public:
    static constexpr Color kInk = 0x171717;

    QOZ_TextField(std::string text, double width, double height);

    const std::string& text() const { return mText->text(); }
    void setText(std::string text);

    /// These change the text and its shadow.
    void setFontSize(double size);
    void setFontName(const std::string& font);
    void setHAlign(HAlign align);
    void setVAlign(VAlign align);
    /// These leave the shadow as it is. An empty font is the game's.
    void setFontColor(Color color);
    void style(std::string_view font = {}, double size = 25, Color color = kInk, HAlign hAlign = HAlign::left,
               VAlign vAlign = VAlign::center);

    /// Adds the shadow; only the first call counts.
    void shadowFilter(Color color = kInk);

    /// The size of the text's box.
    double getWidth() const { return mText->width(); }
    double getHeight() const { return mText->height(); }
    Rect textBounds() const { return mText->textBounds(); }
    /// Narrows the box to its text.
    void resetWidth();
    TextField* textfield() const { return mText; }

    std::string shownText() const override { return mText->shownText(); }

private:
    Ref<TextField> mText;
    Ref<TextField> mShadowText;
    Size mDeclaredSize;
};

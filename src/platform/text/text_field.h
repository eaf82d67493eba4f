#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/display_object.h"
#include "platform/text/text_format.h"

class TextLayout;
class TextPicture;

/// Plain or marked-up text in a box, in an installed font or a bitmap font.
///
/// Setters only take note: the text is laid out when a size is first asked for, and turned into pixels when it is first
/// drawn. Setting the width or height resizes the box and does not scale. Text that overflows the box is not cut off.
class TextField : public DisplayObject {
public:
    /// The free border between the box and its text.
    static constexpr double kGutter = 2;

    /// A box that wraps its text and centres it both ways.
    TextField(double width, double height, std::string text, std::string font = {}, double size = 12,
              Color color = 0x000000, bool bold = false);
    /// A box that is as large as its text until it is given a width or height. It starts at the top and does not wrap.
    explicit TextField(TextFormat format = {}, std::string text = {});
    ~TextField() override;

    const std::string& text() const { return mText; }
    void setText(std::string text);
    /// Whether the text is read as markup: font (face, size, color), b, i, u, p (align), br, a (href) and entities.
    bool isHtml() const { return mHtml; }
    void setHtml(bool html);

    const TextFormat& textFormat() const { return mFormat; }
    void setTextFormat(TextFormat format);
    const std::string& fontName() const { return mFormat.font; }
    void setFontName(std::string font);
    double fontSize() const { return mFormat.size; }
    void setFontSize(double size);
    Color color() const { return mFormat.color; }
    void setColor(Color color);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setKerning(bool kerning);
    HAlign hAlign() const { return mFormat.align; }
    void setHAlign(HAlign align);
    VAlign vAlign() const { return mVAlign; }
    void setVAlign(VAlign align);

    void setWordWrap(bool wrap);
    /// Draws a text that is too large for the box smaller, down to size 5.
    void setAutoScale(bool autoScale);
    /// Makes such a text shrink until this much more is free at each side.
    void setFitMargin(double margin);

    void setWidth(double width) override;
    void setHeight(double height) override;

    /// Where the text lies in the box.
    Rect textBounds() const;
    double textWidth() const { return textBounds().width; }
    double textHeight() const { return textBounds().height; }
    /// The address of the link at a point of the field's own space, or "".
    std::string linkAt(Point local) const;
    /// The laid-out text, and where its origin lies in the box.
    const TextLayout& layout() const;
    Point layoutOrigin() const;

    /// The words without markup, on one line.
    std::string shownText() const override;
    Rect localBounds() const override;
    void draw(Painter& painter) override;
    /// Lays the text out now and starts painting it on another thread, for a field that is about to come into view.
    void paintAhead();

protected:
    void onDispose() override;

private:
    template <class T>
    void change(T& property, T value);
    const TextPicture& picture();

    std::string mText;
    TextFormat mFormat;
    std::optional<double> mBoxWidth;
    std::optional<double> mBoxHeight;
    double mFitMargin = 0;
    VAlign mVAlign = VAlign::top;
    bool mHtml = false;
    bool mWordWrap = false;
    bool mAutoScale = false;
    mutable std::unique_ptr<TextLayout> mLayout;
    std::unique_ptr<TextPicture> mPicture;
};

/// `TextField::paintAhead` for every field within an object, itself included, except those hidden.
void paintTextsAhead(DisplayObject& root);
/// The same for objects whose layout may still be pending: each is laid out first, parents before their children, so
/// that every label is painted as it will be drawn rather than where it stands before its box is set.
void layOutAndPaintTextsAhead(DisplayObject& root);

#pragma once

#include <functional>

#include "game/global/palettes.h"
#include "platform/text/text_field.h"

/// HTML text that is as large as its words, unless given a width or height. Its size can be read as soon as its text is
/// set. It follows no links.
class TextFieldHtmlRenderer : public TextField {
public:
    explicit TextFieldHtmlRenderer(TextFormat format = {});

    /// Calls back once, when the text is on the stage and before it is next drawn: never inside this call, and never
    /// after the text or the owner is disposed. It replaces a callback that is still waiting.
    void setLayoutFun(const Owner* owner, std::function<void()> callback);
    /// The laid-out size, at the origin.
    Rect getTextSnapshotFrame() const { return localBounds(); }

protected:
    void onLayout() override;
    void onAddedToStage() override;
    void onDispose() override;

private:
    std::function<void()> mLayoutFun;
};

/// HTML text in a box, in the game's font, that remembers the look it was made with. It takes no touches.
class QOZ_HtmlText : public TextField {
public:
    QOZ_HtmlText(double width, double height, double size, Color color, bool bold = false, HAlign align = HAlign::left);

    /// Replaces the look; a size or colour that is left out is the constructor's.
    void textformat(std::optional<double> size = {}, std::optional<Color> color = {}, bool bold = false,
                    HAlign align = HAlign::left);
    /// Shows a message text through `Tools::formatLineX`.
    void format(std::string_view text, const Palette& palette = GlobalTextStyle::COLOR_W_Y_Y_G, int lineMax = 21);

private:
    double mSize;
    Color mColor;
};

/// Plain or HTML text wrapped and centred in a box. A tap on a link opens it in the browser, if it is a web address.
class HtmlTextField : public TextField {
public:
    HtmlTextField(double width, double height, std::string text, bool html = false, std::string fontName = "Verdana",
                  double fontSize = 12, Color color = 0x000000, bool bold = false);

    /// A thin line around the box, in the text's colour.
    bool border() const { return mBorder; }
    void setBorder(bool border);

    void draw(Painter& painter) override;

private:
    bool mBorder = false;
};

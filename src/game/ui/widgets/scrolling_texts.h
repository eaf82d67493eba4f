#pragma once

#include <deque>
#include <vector>

#include "platform/controls/scroll_container.h"

class QOZ_HtmlText;
class TextFieldHtmlRenderer;

/// An HTML text wrapped to a width, which can be dragged when it is taller than the height allowed.
class ScrollScreenForTxt : public ScrollContainer {
public:
    /// Carries the text's laid-out size, once after each new text is on the stage.
    static constexpr EventName<EventWith<Rect>> EVENT_REC{"event_rec"};

    ScrollScreenForTxt(std::string html, double width, double height, bool touchable = true);

    /// Shows another text. Here and below, a negative width or height stays as it is.
    void reInit(std::string html, double width = -1, double height = -1);
    /// Changes the size allowed; the text keeps its wrapping until the next `reInit`.
    void setRecWH(double width = -1, double height = -1);

    TextFieldHtmlRenderer* getTextField() const { return mText; }
    /// The text's laid-out size.
    Rect getRect() const;
    /// Shows a mark that the owner has placed, such as an arrow under the box, for as long as some of the text lies
    /// below the view.
    void setMoreMark(DisplayObject* mark);

protected:
    void layOut() override;

private:
    Ref<TextFieldHtmlRenderer> mText;
    Weak<DisplayObject> mMoreMark;
};

/// The highest view up to `height` that holds whole lines of text of this size, and never less than one, so that no
/// line stands cut through at the foot of a box; the rest is read by scrolling.
double heightOfWholeLines(double height, double textSize);
/// Adds to `owner` a mark centred at `at`, seen for as long as some of `text` lies below its view.
void addMoreMark(Container& owner, ScrollScreenForTxt& text, Point at);

/// A ticker: message texts of one line each that rise through a box for as long as it is on the stage, taking turns.
/// The texts are trusted markup, so escape what players or the server wrote when putting it into them.
class QOZ_ScrollText : public Container {
public:
    /// It starts with the first `col` + 1 texts.
    QOZ_ScrollText(const std::vector<std::string>& texts, int width, int lineH = 20, int col = 5,
                   Color color = 0x000000, int fontSize = 25, bool isBackground = false);

    /// Adds those of the texts that are neither in play nor waiting.
    void setData(const std::vector<std::string>& texts);
    int textHeight() const { return mLineHeight; }

private:
    struct Line {
        std::string text;
        Ref<QOZ_HtmlText> view;
    };

    Line makeLine(const std::string& text) const;
    void enter(Line line, double y);
    void advance();
    double alphaAt(double y) const;

    int mWidth;
    int mLineHeight;
    int mHeight;
    Color mColor;
    int mFontSize;
    std::deque<Line> mPlaying;
    std::deque<Line> mWaiting;
};

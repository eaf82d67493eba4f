/*
 * Holds a text box that scrolls and a ticker whose lines rise by themselves. The box sets its
 * size, then its text, and goes back to the top; each layout decides anew whether the mark for
 * more text shows. The ticker moves its lines between a queue in play and a queue waiting, and the
 * frame listener does all the moving, fading and swapping.
 */
#include "game/ui/widgets/scrolling_texts.h"

#include <cmath>

#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "platform/scene/quad.h"
#include "platform/text/text_field.h"
#include "platform/text/typeface.h"

namespace {

constexpr double kLineX = 10;
/// Wide enough that no line wraps.
constexpr int kLineMax = 100;
constexpr double kRisePerFrame = 0.5;
constexpr double kFadeOutDistance = 20;
/// What the view may cut off below a text's last line: the spacing under its letters and the text's margin.
constexpr double kUnseenSpacing = 8;

}  // namespace

ScrollScreenForTxt::ScrollScreenForTxt(std::string html, double width, double height, bool touchable)
    : mText(content()->add(GlobalTextStyle::getHtmlTextRenderer(), {})) {
    mText->setWordWrap(true);
    setTouchable(touchable);
    // Clamped because `reInit` takes a negative size to mean no change, and there is no earlier
    // size to keep.
    reInit(std::move(html), std::max(0.0, width), std::max(0.0, height));
}

void ScrollScreenForTxt::reInit(std::string html, double width, double height) {
    // This comes first because the text wraps at the width it sets.
    setRecWH(width, height);
    mText->setText(std::move(html));
    mText->setWidth(maxSize().width);
    mText->setLayoutFun(this, [this] { dispatch(EVENT_REC, getRect()); });
    scrollTo(0);
}

void ScrollScreenForTxt::setRecWH(double width, double height) {
    setMaxSize({width < 0 ? maxSize().width : width, height < 0 ? maxSize().height : height});
}

Rect ScrollScreenForTxt::getRect() const {
    return mText->getTextSnapshotFrame();
}

void ScrollScreenForTxt::setMoreMark(DisplayObject* mark) {
    mMoreMark = mark;
    invalidate();
}

void ScrollScreenForTxt::layOut() {
    ScrollContainer::layOut();
    // Runs after the base layout, so the scroll range is up to date. With a range of 100, the mark
    // shows at position 91 and is gone at 92.
    if (DisplayObject* mark = mMoreMark.get())
        mark->setVisible(maxScrollPosition() - scrollPosition() > kUnseenSpacing);
}

double heightOfWholeLines(double height, double textSize) {
    const double line = Typeface::kLineHeight * textSize;
    const double margins = TextField::kGutter;
    // If a line came to 24 and the margins to 4, a height of 90 would hold three lines and give
    // 76; a height of 10 would still give 28 for one line.
    return std::floor(std::max(1.0, std::floor((height - margins) / line)) * line + margins);
}

void addMoreMark(Container& owner, ScrollScreenForTxt& text, Point at) {
    const Ref<Image> more = GlobalFunction::createImage("UI_icon_more_0000");
    more->setName("more");
    more->setTouchable(false);
    text.setMoreMark(owner.add(more, {at.x - more->width() / 2, at.y - more->height() / 2}));
}

QOZ_ScrollText::QOZ_ScrollText(const std::vector<std::string>& texts, int width, int lineH, int col, Color color,
                               int fontSize, bool isBackground)
    : mWidth(width), mLineHeight(lineH), mHeight(lineH * col), mColor(color), mFontSize(fontSize) {
    if (isBackground) add<Quad>(width, mHeight, 0x000000, 0.3);
    // One line more than the box holds, so that one can enter while another leaves. With 5 lines
    // of 20 they start at 100, 120 and so on to 200, all below the box; missing texts become blank
    // lines.
    for (int index = 0; index <= col; ++index) {
        enter(makeLine(index < std::ssize(texts) ? texts[index] : ""), mHeight + index * lineH);
    }
    setClipRect(Rect{0, 0, static_cast<double>(width), static_cast<double>(mHeight)});
    on(Events::kEnterFrame, this, &QOZ_ScrollText::advance);
}

void QOZ_ScrollText::setData(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        const auto holdsIt = [&text](const std::deque<Line>& lines) {
            return std::ranges::count(lines, text, &Line::text) > 0;
        };
        // The waiting queue is searched again for each text, so one that is repeated within the
        // same call is added once.
        if (!holdsIt(mPlaying) && !holdsIt(mWaiting)) mWaiting.push_back(makeLine(text));
    }
}

QOZ_ScrollText::Line QOZ_ScrollText::makeLine(const std::string& text) const {
    const auto view = make<QOZ_HtmlText>(mWidth, mLineHeight, mFontSize, mColor);
    view->format(text, GlobalTextStyle::COLOR_W_Y_Y_G, kLineMax);
    return {text, view};
}

void QOZ_ScrollText::enter(Line line, double y) {
    add(line.view, {kLineX, y});
    mPlaying.push_back(std::move(line));
}

void QOZ_ScrollText::advance() {
    if (mPlaying.empty()) return;
    if (mPlaying.front().view->y() + mLineHeight <= 0) {
        removeChild(mPlaying.front().view);
        // The line that left joins the queue before the next is taken, so the queue is never empty
        // below; with nothing else waiting, the same line comes round again.
        mWaiting.push_back(std::move(mPlaying.front()));
        mPlaying.pop_front();
        // Entering at the box's height keeps the spacing even: with 5 lines of 20, the first
        // leaves at -20, the last is at 80, and the new one starts at 100.
        enter(std::move(mWaiting.front()), mHeight);
        mWaiting.pop_front();
    }
    for (const Line& line : mPlaying) {
        line.view->moveBy(0, -kRisePerFrame);
        line.view->setAlpha(alphaAt(line.view->y()));
    }
}

// Fades a line in over its own height at the foot and out above the top. In a box 100 high with
// lines of 20, both y 90 and y -10 give 0.5. From 100 down the result is 1, but the clip hides the
// line there.
double QOZ_ScrollText::alphaAt(double y) const {
    if (y < 0) return 1 + y / kFadeOutDistance;
    return y > mHeight - mLineHeight && y < mHeight ? (mHeight - y) / mLineHeight : 1;
}

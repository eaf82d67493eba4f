/*
 * Adds three behaviours to the platform's text field: a callback that waits for layout, a look
 * with remembered defaults, and links with an optional border. The waiting callback passes from
 * `setLayoutFun` to `onLayout`, which leaves it in place while the text is off the stage;
 * `onAddedToStage` then asks for another layout.
 */
#include "game/ui/widgets/html_text.h"

#include "game/global/text_style.h"
#include "platform/device/device.h"
#include "platform/render/painter.h"

TextFieldHtmlRenderer::TextFieldHtmlRenderer(TextFormat format) : TextField(std::move(format)) {
    setHtml(true);
}

void TextFieldHtmlRenderer::setLayoutFun(const Owner* owner, std::function<void()> callback) {
    // Clearing first lets an empty callback cancel the one that is waiting.
    mLayoutFun = nullptr;
    if (callback) mLayoutFun = whileAlive(owner, std::move(callback));
    requestLayout();
}

void TextFieldHtmlRenderer::onLayout() {
    if (!isOnStage() || !mLayoutFun) return;
    // The member is emptied before the call, so a callback that calls `setLayoutFun` doesn't
    // overwrite the function that is running.
    std::exchange(mLayoutFun, nullptr)();
    // A callback that arms itself again would otherwise never end.
    mLayoutFun = nullptr;
}

void TextFieldHtmlRenderer::onAddedToStage() {
    if (mLayoutFun) requestLayout();
    TextField::onAddedToStage();
}

void TextFieldHtmlRenderer::onDispose() {
    mLayoutFun = nullptr;
    TextField::onDispose();
}

QOZ_HtmlText::QOZ_HtmlText(double width, double height, double size, Color color, bool bold, HAlign align)
    : TextField(GlobalTextStyle::style_format(size, color, align, bold)), mSize(size), mColor(color) {
    setSize(width, height);
    setHtml(true);
    setTouchable(false);
}

// The stored size and colour are never updated, so calls don't build on each other.
// `textformat(30)` also turns bold off and aligns left, whatever the constructor was given.
void QOZ_HtmlText::textformat(std::optional<double> size, std::optional<Color> color, bool bold, HAlign align) {
    setTextFormat(GlobalTextStyle::style_format(size.value_or(mSize), color.value_or(mColor), align, bold));
}

void QOZ_HtmlText::format(std::string_view text, const Palette& palette, int lineMax) {
    setText(Tools::formatLineX(text, palette, lineMax, mSize));
}

HtmlTextField::HtmlTextField(double width, double height, std::string text, bool html, std::string fontName,
                             double fontSize, Color color, bool bold)
    : TextField(width, height, std::move(text), std::move(fontName), fontSize, color, bold) {
    setHtml(html);
    onTouchEnded(this, [this](const TouchEvent& touch) {
        const std::string link = linkAt(touch.positionIn(this));
        // The touch must start and end on the same link, so dragging off a link, or onto one,
        // opens nothing.
        if (!link.empty() && link == linkAt(globalToLocal(touch.start))) Device::openUrl(link);
    });
}

void HtmlTextField::setBorder(bool border) {
    mBorder = border;
    markChanged();
}

void HtmlTextField::draw(Painter& painter) {
    TextField::draw(painter);
    if (!mBorder) return;
    const auto [x, y, width, height] = localBounds();
    // Top, right, bottom and left, all inside the box: at 100 by 20 the right side is at x 99 and
    // the bottom at y 19.
    for (const Rect& side :
         {Rect{0, 0, width, 1}, {width - 1, 0, 1, height}, {0, height - 1, width, 1}, {0, 0, 1, height}}) {
        painter.fill(side, Tint::of(color()));
    }
}

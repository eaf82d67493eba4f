/*
 * Keeps a text with its format and box, and derives a layout and then a picture from them only
 * when asked. A setter that alters a value drops both, and the next size query or draw builds what
 * it needs. The layout has coordinates of its own, so drawing, bounds and link lookups all shift
 * by its origin in the box. Helpers at the end walk a tree of objects to start painting its fields
 * early.
 */
#include "platform/text/text_field.h"

#include "core/log.h"
#include "core/strings.h"
#include "platform/host/host.h"
#include "platform/scene/container.h"
#include "platform/text/text_layout.h"
#include "platform/text/text_picture.h"

namespace {

/// Whether the text holds "NaN" as a word of its own, which is what the number-to-text writes for a number that is
/// none.
bool showsNoNumber(std::string_view text) {
    constexpr std::string_view kNoNumber = "NaN";
    const auto isLetter = [](char byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); };
    // Goes on one byte after a match inside a word, so the second word of "NaNa NaN" is still
    // found. Only ASCII letters join a word: "NaN%" counts, "BaNaNa" does not.
    for (std::size_t at = text.find(kNoNumber); at != std::string_view::npos; at = text.find(kNoNumber, at + 1)) {
        const std::size_t end = at + kNoNumber.size();
        if ((at == 0 || !isLetter(text[at - 1])) && (end == text.size() || !isLetter(text[end]))) return true;
    }
    return false;
}

/// The names of the object and of the containers that hold it, outermost first, for a fault to say where it shows.
std::string pathOf(const DisplayObject& object) {
    std::string path = object.name();
    for (const DisplayObject* holder = object.parent(); holder; holder = holder->parent()) {
        path = concat(holder->name(), '/', path);
    }
    return path;
}

}  // namespace

TextField::TextField(double width, double height, std::string text, std::string font, double size, Color color,
                     bool bold)
    : mText(std::move(text)),
      mFormat{std::move(font), size, color, HAlign::center, bold},
      mBoxWidth(width),
      mBoxHeight(height),
      mVAlign(VAlign::center),
      mWordWrap(true) {}

TextField::TextField(TextFormat format, std::string text) : mText(std::move(text)), mFormat(std::move(format)) {}

// Defined here because the header only declares TextLayout and TextPicture, and a unique_ptr needs
// the whole type to delete it.
TextField::~TextField() = default;

// An equal value keeps the layout and picture. Both parameters share T, so a plain double for an
// optional member has to be wrapped first, as setWidth does.
template <class T>
void TextField::change(T& property, T value) {
    if (property == value) return;
    property = std::move(value);
    mLayout = nullptr;
    mPicture = nullptr;
    markChanged();
}

void TextField::setText(std::string text) {
    change(mText, std::move(text));
}

void TextField::setHtml(bool html) {
    change(mHtml, html);
}

void TextField::setTextFormat(TextFormat format) {
    change(mFormat, std::move(format));
}

void TextField::setFontName(std::string font) {
    change(mFormat.font, std::move(font));
}

void TextField::setFontSize(double size) {
    change(mFormat.size, size);
}

void TextField::setColor(Color color) {
    // The top byte goes before the comparison, so 0xFF112233 after 0x112233 changes nothing.
    change(mFormat.color, color & 0xFFFFFF);
}

void TextField::setBold(bool bold) {
    change(mFormat.bold, bold);
}

void TextField::setItalic(bool italic) {
    change(mFormat.italic, italic);
}

void TextField::setUnderline(bool underline) {
    change(mFormat.underline, underline);
}

void TextField::setKerning(bool kerning) {
    change(mFormat.kerning, kerning);
}

void TextField::setHAlign(HAlign align) {
    change(mFormat.align, align);
}

void TextField::setVAlign(VAlign align) {
    change(mVAlign, align);
}

void TextField::setWordWrap(bool wrap) {
    change(mWordWrap, wrap);
}

void TextField::setAutoScale(bool autoScale) {
    change(mAutoScale, autoScale);
}

void TextField::setFitMargin(double margin) {
    change(mFitMargin, margin);
}

void TextField::setWidth(double width) {
    change(mBoxWidth, std::optional(width));
}

void TextField::setHeight(double height) {
    change(mBoxHeight, std::optional(height));
}

// The reference lasts only until a setter changes a value or the field is disposed of.
const TextLayout& TextField::layout() const {
    if (!mLayout) {
        mLayout = std::make_unique<TextLayout>(
            mHtml ? parseMarkup(mText, mFormat) : std::vector{TextSpan{mText, mFormat}}, mFormat,
            TextLayout::Box{mBoxWidth, mBoxHeight, mWordWrap, mAutoScale, kGutter, mFitMargin});
    }
    return *mLayout;
}

Point TextField::layoutOrigin() const {
    const double gutter = layout().gutter();
    // Without a set height nothing is spare. A box 40 high with a gutter of 2 and text 16 high
    // leaves 20, so centred text starts at 2 + 10 = 12. Text that is too tall makes this negative,
    // and centring then lets it stick out equally above and below.
    const double spare = mBoxHeight ? *mBoxHeight - 2 * gutter - layout().bounds().height : 0;
    return {gutter, gutter + alignedOffset(mVAlign, spare)};
}

Rect TextField::textBounds() const {
    const Rect bounds = layout().bounds();
    const Point origin = layoutOrigin();
    return {origin.x + bounds.x, origin.y + bounds.y, bounds.width, bounds.height};
}

std::string TextField::linkAt(Point local) const {
    return layout().linkAt(local - layoutOrigin());
}

std::string TextField::shownText() const {
    std::string plain = mHtml ? "" : mText;
    if (mHtml) {
        for (const TextSpan& span : parseMarkup(mText, mFormat)) plain += span.text;
    }
    // A break stands for a blank only after a word of a script that has blanks between its words.
    std::string words;
    for (const char byte : plain) {
        if (byte != '\n') {
            words += byte;
        } else if (!words.empty() && words.back() != ' ' && (words.back() & 0x80) == 0) {
            words += ' ';
        }
    }
    return std::string(trim(words));
}

Rect TextField::localBounds() const {
    // Only a side without a set size is measured: text 30.2 wide with a gutter of 2 gives
    // ceil(34.2) = 35. With both sides set, no layout is built.
    const auto around = [this](double length) { return std::ceil(length + 2 * layout().gutter()); };
    return {0, 0, mBoxWidth ? *mBoxWidth : around(layout().bounds().width),
            mBoxHeight ? *mBoxHeight : around(layout().bounds().height)};
}

const TextPicture& TextField::picture() {
    const double density = Host::current() ? Host::current()->pixelsPerUnit() : 1;
    // A new density replaces the picture but keeps the layout. The fault is logged only when there
    // is no picture yet, so a change of density does not repeat it.
    if (!mPicture || mPicture->pixelsPerUnit() != density) {
        // A figure that could not be worked out is a fault upstream; the player must never read it.
        if (!mPicture && showsNoNumber(mText))
            Log::fault("A text shows a number that is none: ", mText, " in ", pathOf(*this));
        mPicture = std::make_unique<TextPicture>(layout(), density);
    }
    return *mPicture;
}

void TextField::draw(Painter& painter) {
    if (mText.empty()) return;
    picture().draw(painter, layoutOrigin());
}

void TextField::paintAhead() {
    if (!mText.empty()) picture().paintAhead();
}

namespace {

void paintTextsAheadWithin(DisplayObject& root, bool layOutFirst) {
    if (layOutFirst) root.layOutNow();
    if (auto* text = dynamic_cast<TextField*>(&root)) return text->paintAhead();
    const auto* container = dynamic_cast<const Container*>(&root);
    if (!container) return;
    for (int i = 0; i < container->numChildren(); ++i) {
        DisplayObject* child = container->childAt(i);
        // Visibility is asked of children only: the root is entered even when hidden, while a
        // hidden container leaves out all that it holds.
        if (child->visible()) paintTextsAheadWithin(*child, layOutFirst);
    }
}

}  // namespace

void paintTextsAhead(DisplayObject& root) {
    paintTextsAheadWithin(root, false);
}

void layOutAndPaintTextsAhead(DisplayObject& root) {
    paintTextsAheadWithin(root, true);
}

void TextField::onDispose() {
    mLayout = nullptr;
    mPicture = nullptr;
    DisplayObject::onDispose();
}

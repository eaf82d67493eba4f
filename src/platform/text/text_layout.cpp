/*
 * Measures text character by character, breaks it into lines and aligns them, then answers where
 * runs, links and carets lie. The constructor does this work in that order, and the queries only
 * read the result. A position is an index into the text and the cells alike, and each cell holds a
 * width per unit of font size. Shrinking therefore only changes one common scale and breaks the
 * lines again, without measuring anew.
 */
#include "platform/text/text_layout.h"

#include "core/strings.h"
#include "platform/text/bitmap_font.h"

namespace {

constexpr double kSmallestSize = 5;
/// Shrinking keeps words whole down to this share of the size; below it, splitting them reads better.
constexpr double kWholeWordsScale = 0.6;
/// A box made from a measured width must still hold its text after rounding.
constexpr double kSlack = 0.01;

/// Leaves one kind of line break, and no other character that has no picture.
std::u32string printable(std::string_view text) {
    // The pair is replaced first, or "\r\n" would turn into two breaks.
    std::u32string characters = toCodePoints(replaceAll(text, "\r\n", "\n"));
    for (char32_t& character : characters) {
        if (character == U'\r' || character == U'\u2028' || character == U'\u2029') character = U'\n';
        if (character < U' ' && character != U'\n') character = U' ';
    }
    return characters;
}

}  // namespace

TextLayout::TextLayout(std::vector<TextSpan> spans, const TextFormat& base, Box box)
    : mSpans(std::move(spans)), mBase(base), mBitmapFont(BitmapFont::find(base.font)) {
    // Measuring comes first because it may give up the bitmap font, on which the gutter depends.
    measure();
    mGutter = mBitmapFont ? 0 : box.gutter;
    if (box.width) *box.width -= 2 * mGutter;
    if (box.height) *box.height -= 2 * mGutter;
    if (box.shrink) {
        shrinkToFit(box);
    } else {
        breakLines(box);
    }
    align(box);
}

void TextLayout::measure() {
    for (std::size_t span = 0; span < mSpans.size(); ++span) {
        // The spans share one allowance: after 9,990 characters the next span keeps at most 10,
        // and once the text is full the rest are dropped.
        const std::size_t room = kMostShownCharacters - mText.size();
        if (room == 0) {
            mSpans.resize(span);
            break;
        }
        // No character takes more than four bytes.
        std::u32string characters = printable(std::string_view(mSpans[span].text).substr(0, 4 * room));
        characters.resize(std::min(characters.size(), room));
        mSpans[span].text = fromCodePoints(characters);
        mText += characters;
    }
    if (mBitmapFont && !mBitmapFont->covers(mText)) mBitmapFont = nullptr;

    mCells.reserve(mText.size());
    for (std::size_t span = 0; span < mSpans.size(); ++span) {
        // A break gets a cell like a blank, so that cells and characters stay in step. Lines end
        // before it, so its width is never added.
        const std::string unbroken = replaceAll(mSpans[span].text, "\n", " ");
        if (mBitmapFont) {
            for (const char32_t character : toCodePoints(unbroken)) {
                mCells.push_back({span, mBitmapFont->glyph(character)->advance});
            }
        } else {
            for (const float advance : Typeface::of(mSpans[span].format).advances(unbroken)) {
                mCells.push_back({span, advance});
            }
        }
    }
}

void TextLayout::shrinkToFit(Box box) {
    if (box.width) *box.width -= 2 * box.fitMargin;
    // Each pass takes 1 off the base size and scales every span alike: from 12 the scale goes to
    // 11/12, 10/12 and so on, down to 5/12. The last try stands even if it does not fit. The
    // negated test also ends the loop for a size that is NaN.
    for (double size = mBase.size;; --size) {
        const bool wordsWhole = breakLines(box) || mScale < kWholeWordsScale;
        const bool fits = mBounds.width <= box.width.value_or(kInfinity) + kSlack &&
                          mBounds.height <= box.height.value_or(kInfinity) + kSlack;
        if ((fits && wordsWhole) || !(size - 1 >= kSmallestSize)) return;
        mScale = (size - 1) / mBase.size;
    }
}

bool TextLayout::breakLines(const Box& box) {
    mLines.clear();
    mBounds = {};
    if (mText.empty()) return true;
    bool wordsWhole = true;
    for (std::size_t begin = 0; begin <= mText.size();) {
        const std::size_t paragraphEnd = std::min(mText.find(U'\n', begin), mText.size());
        const std::size_t end = box.wrap && box.width ? wrapPosition(begin, paragraphEnd, *box.width) : paragraphEnd;
        addLine(begin, end);
        if (end < paragraphEnd && !mMayBreakAt[end]) wordsWhole = false;
        begin = end < paragraphEnd ? end : end + 1;
    }
    return wordsWhole;
}

std::size_t TextLayout::wrapPosition(std::size_t begin, std::size_t end, double width) {
    std::size_t overflow = begin;
    for (double used = 0; overflow < end; ++overflow) {
        const double advance = widthOf(overflow, overflow + 1);
        used += advance;
        // A line takes at least one character however narrow the box, which keeps breakLines
        // moving on. Blanks may hang over the edge, and a character without width stays with the
        // one before. With characters 10 wide and a width of 50, "one two" overflows at 5; the
        // line ends at 4 if a break is allowed there, and at 5 if there is none.
        if (used > width + kSlack && overflow > begin && advance > 0 && mText[overflow] != U' ') break;
    }
    if (overflow == end) return end;

    if (mMayBreakAt.empty()) mMayBreakAt = lineBreakOpportunities(mText);
    for (std::size_t position = overflow; position > begin; --position) {
        if (mMayBreakAt[position]) return position;
    }
    return overflow;
}

void TextLayout::addLine(std::size_t begin, std::size_t end) {
    double size = formatAt(begin).size;
    for (std::size_t position = begin; position < end; ++position) size = std::max(size, formatAt(position).size);
    size *= mScale;
    // Trailing blanks stay in the line but not in its box, so they do not shift centred or
    // right-aligned text.
    std::size_t inkEnd = end;
    while (inkEnd > begin && mText[inkEnd - 1] == U' ') --inkEnd;

    const double height = size * (mBitmapFont ? mBitmapFont->lineHeight() : Typeface::kLineHeight);
    const Rect box{0, mBounds.height, widthOf(begin, inkEnd), height};
    mLines.push_back({begin, end, box, box.y + size * Typeface::kAscent});
    mBounds.width = std::max(mBounds.width, box.width);
    mBounds.height = box.bottom();
}

void TextLayout::align(const Box& box) {
    const double room = box.width.value_or(mBounds.width);
    double left = kInfinity;
    double right = -kInfinity;
    for (Line& line : mLines) {
        line.box.x = alignedOffset(formatAt(line.begin).align, room - line.box.width);
        if (line.box.width == 0) continue;
        left = std::min(left, line.box.x);
        right = std::max(right, line.box.right());
    }
    // No line had any width, so the bounds become a zero-width spot where text would start: 50 for
    // centred text in a room of 100.
    if (left > right) left = right = alignedOffset(mBase.align, room);
    mBounds.x = left;
    mBounds.width = right - left;
}

const TextFormat& TextLayout::formatAt(std::size_t position) const {
    // The end of the text has no cell of its own, so an empty last line borrows the last
    // character's format. There must be at least one cell.
    return mSpans[mCells[std::min(position, mCells.size() - 1)].span].format;
}

double TextLayout::widthOf(std::size_t begin, std::size_t end) const {
    double width = 0;
    for (std::size_t position = begin; position < end; ++position) {
        width += mCells[position].advance * formatAt(position).size;
    }
    return width * mScale;
}

std::vector<TextLayout::Run> TextLayout::runs(const Line& line) const {
    std::vector<Run> runs;
    double x = line.box.x;
    for (std::size_t begin = line.begin, end = begin; begin < line.end; begin = end) {
        while (end < line.end && mCells[end].span == mCells[begin].span) ++end;
        const TextSpan& span = mSpans[mCells[begin].span];
        Run& run = runs.emplace_back(Run{fromCodePoints(std::u32string_view(mText).substr(begin, end - begin)),
                                         Typeface::of(span.format), span.format, span.link, x});
        run.format.size *= mScale;
        x += widthOf(begin, end);
        // Trailing blanks are cut off: a run from 30 to 60 in a line that ends at 50 gets a width
        // of 20, and one that starts past the end gets 0.
        run.width = std::max(0.0, std::min(x, line.box.right()) - run.x);
    }
    return runs;
}

std::string TextLayout::linkAt(Point point) const {
    for (const Line& line : mLines) {
        if (!line.box.contains(point)) continue;
        for (const Run& run : runs(line)) {
            if (point.x < run.x + run.width) return run.link;
        }
    }
    return {};
}

Rect TextLayout::caretBox(std::size_t position) const {
    // Searched from the last line up, so a position where a line wraps belongs to the start of the
    // next line.
    for (auto line = mLines.rbegin(); line != mLines.rend(); ++line) {
        if (line->begin > position) continue;
        return {line->box.x + widthOf(line->begin, std::min(position, line->end)), line->box.y, 0, line->box.height};
    }
    return {mBounds.x, 0, 0, mBase.size * Typeface::kLineHeight};
}

std::size_t TextLayout::positionAt(Point point) const {
    if (mLines.empty()) return 0;
    // The search leaves out the last line, which thus takes the points below the text.
    const Line& line = *std::find_if(mLines.begin(), mLines.end() - 1,
                                     [point](const Line& candidate) { return point.y < candidate.box.bottom(); });
    double x = line.box.x;
    for (std::size_t position = line.begin; position < line.end; ++position) {
        const double advance = widthOf(position, position + 1);
        // The middle of a character decides: for one 10 wide at x = 20, a point at 24 falls before
        // it and one at 26 after it.
        if (advance > 0 && point.x < x + advance / 2) return position;
        x += advance;
    }
    return line.end;
}

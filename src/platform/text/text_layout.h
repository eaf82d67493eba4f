#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text/markup.h"
#include "platform/text/typeface.h"

class BitmapFont;

/// Styled text broken into lines. It holds measurements only, no pixels. Positions in the text count code points.
class TextLayout {
public:
    struct Box {
        /// Without a width, lines are aligned to the longest.
        std::optional<double> width;
        std::optional<double> height;
        bool wrap = false;
        /// Lowers the size in steps of 1, down to 5, until the text fits.
        bool shrink = false;
        /// Kept free on every side, except by bitmap fonts, whose pictures bring their own margins.
        double gutter = 0;
        /// Shrinking keeps this much more free at each side.
        double fitMargin = 0;
    };

    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        /// Without trailing blanks.
        Rect box;
        double baseline = 0;
    };

    /// The part of a span that lies on one line.
    struct Run {
        std::string text;
        Typeface face;
        /// Its size is the one drawn, after any shrinking.
        TextFormat format;
        std::string link;
        double x = 0;
        double width = 0;
    };

    /// A text whose base format names a bitmap font uses it, provided that it has all the characters.
    TextLayout(std::vector<TextSpan> spans, const TextFormat& base, Box box);

    const std::u32string& text() const { return mText; }
    /// An empty text has no lines.
    const std::vector<Line>& lines() const { return mLines; }
    std::vector<Run> runs(const Line& line) const;
    /// The box around all lines.
    Rect bounds() const { return mBounds; }
    double gutter() const { return mGutter; }
    /// The base size after any shrinking.
    double fontSize() const { return mBase.size * mScale; }
    /// Null for text in installed fonts.
    const BitmapFont* bitmapFont() const { return mBitmapFont.get(); }

    /// The address of the link at a point, or "".
    std::string linkAt(Point point) const;
    /// The place of a caret before a position, as a rectangle without width; and the position nearest to a point.
    Rect caretBox(std::size_t position) const;
    std::size_t positionAt(Point point) const;

private:
    struct Cell {
        std::size_t span = 0;
        /// In ems.
        double advance = 0;
    };

    void measure();
    void shrinkToFit(Box box);
    /// False when a word had to be split.
    bool breakLines(const Box& box);
    std::size_t wrapPosition(std::size_t begin, std::size_t end, double width);
    void addLine(std::size_t begin, std::size_t end);
    void align(const Box& box);
    const TextFormat& formatAt(std::size_t position) const;
    double widthOf(std::size_t begin, std::size_t end) const;

    std::vector<TextSpan> mSpans;
    TextFormat mBase;
    std::shared_ptr<const BitmapFont> mBitmapFont;
    std::u32string mText;
    std::vector<Cell> mCells;
    /// Worked out only for a text that needs wrapping.
    std::vector<bool> mMayBreakAt;
    std::vector<Line> mLines;
    Rect mBounds;
    double mGutter = 0;
    double mScale = 1;
};

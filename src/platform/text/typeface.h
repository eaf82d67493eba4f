#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_format.h"

/// An installed font family in one weight and slant, with the system's other fonts behind it for characters it lacks.
///
/// Text is shaped at one reference size and measured in ems. So fonts are matched once for a face and not once for
/// every size, a measurement serves all sizes, and lines break at the same places in any window.
struct Typeface {
    /// Every line is this high, whichever fonts its characters come from, so that layouts hold in all languages.
    static constexpr double kAscent = 1.04;
    static constexpr double kLineHeight = 1.3;
    static constexpr std::string_view kStandardFamily = "Noto Sans CJK SC";

    std::string family{kStandardFamily};
    bool bold = false;
    bool italic = false;
    bool kerning = true;

    /// The face for a format's font name, by the font pack's font.xml. A name that is not there gives the standard
    /// family, in bold if the name ends in "Bold".
    static Typeface of(const TextFormat& format);

    /// How far each code point of valid UTF-8 moves the pen. Recent answers are remembered.
    std::vector<float> advances(const std::string& text) const;
};

/// For each position from 0 to the length, whether a line may begin there.
std::vector<bool> lineBreakOpportunities(std::u32string_view text);

/// Forgets what text remembers from one use to the next: the widths measured, the fonts and layouts, the glyphs drawn
/// and the bitmap fonts, so that the next text costs what it would in a new process. For measuring a first use between
/// two games, with no text in use; the game itself never forgets.
void forgetRememberedText();

/// Opens the libraries that shape and paint text now rather than at the first text, at a moment when nothing waits.
void openTextLibrary();

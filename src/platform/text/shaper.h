#pragma once

#include <functional>
#include <string>

#include "platform/text/typeface.h"

struct _PangoLayout;
struct _PangoItem;
struct _PangoGlyphString;

/// Private to the text engine: the Pango layout through which a thread shapes text. Each thread that shapes has its
/// own, over its own font map, so the game's thread and the one that paints labels ahead never share one.
namespace Shaper {

/// Pixels to the em.
inline constexpr double kReferenceSize = 64;

/// The calling thread's layout, holding the text as a single line. It is good until the thread's next call.
_PangoLayout* shape(const std::string& text, const Typeface& face);

/// The glyphs of that line, item by item in the text's order, shaped with the same fonts and features, for their
/// widths: the line is not laid out, so the outlines of glyphs that no one draws are never loaded for their extents.
void shapeRuns(const std::string& text, const Typeface& face,
               const std::function<void(const _PangoItem& item, const _PangoGlyphString& glyphs)>& take);
/// The width of the laid-out line in ems, which the widths of its runs add up to.
double lineWidth(const std::string& text, const Typeface& face);

/// Lets go of the calling thread's layout and fonts at once and of every other thread's at its next shaping, and of
/// the glyphs that the font library keeps of fonts let go, so that text is shaped and drawn again as in a new process.
void forgetFonts();
/// Lets go of the fonts that the font library keeps after their last use, with the glyphs that it keeps of them.
void forgetGlyphs();

}  // namespace Shaper

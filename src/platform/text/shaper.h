#pragma once

#include <string>

#include "platform/text/typeface.h"

struct _PangoLayout;

/// Private to the text engine: the Pango layout through which a thread shapes text. Each thread that shapes has its
/// own, over its own font map, so the game's thread and the one that paints labels ahead never share one.
namespace Shaper {

/// Pixels to the em.
inline constexpr double kReferenceSize = 64;

/// The calling thread's layout, holding the text as a single line. It is good until the thread's next call.
_PangoLayout* shape(const std::string& text, const Typeface& face);

/// Lets go of the calling thread's layout and fonts at once and of every other thread's at its next shaping, and of
/// the glyphs that the font library keeps of fonts let go, so that text is shaped and drawn again as in a new process.
void forgetFonts();

}  // namespace Shaper

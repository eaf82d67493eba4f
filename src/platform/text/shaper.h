#pragma once

#include <string>

#include "platform/text/typeface.h"

struct _PangoLayout;

/// Private to the text engine: the one Pango layout through which all text is shaped.
namespace Shaper {

/// Pixels to the em.
inline constexpr double kReferenceSize = 64;

/// The layout, holding the text as a single line. It is good until the next call.
_PangoLayout* shape(const std::string& text, const Typeface& face);

}  // namespace Shaper

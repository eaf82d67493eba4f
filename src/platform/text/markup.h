#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_format.h"

/// A stretch of text in one look.
struct TextSpan {
    std::string text;
    TextFormat format;
    /// The address that it links to, or "".
    std::string link;
};

/// Reads the HTML subset of the text fields: font (face, size, color), b, i, u, p (align), br, a (href) and entities,
/// in either case. Blanks and line breaks count as they stand. It never fails: other tags are dropped, and a "<" that
/// starts no tag is text.
std::vector<TextSpan> parseMarkup(std::string_view markup, const TextFormat& base);

/// The length of the tag at the very start of the markup, or 0 when there is none.
std::size_t leadingTagLength(std::string_view markup);

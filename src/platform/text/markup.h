#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_format.h"

/// Far more than any text of the game, and more than the tallest stage holds at a size that can still be read. What a
/// server or a player sends past it is neither read from markup nor laid out, so that it cannot hold up the frame.
inline constexpr std::size_t kMostShownCharacters = 10'000;

/// A stretch of text in one look.
struct TextSpan {
    std::string text;
    TextFormat format;
    /// The address that it links to, or "".
    std::string link;
};

/// Reads the HTML subset of the text fields: font (face, size, color), b, i, u, p (align), br, a (href) and entities,
/// in either case. Blanks and line breaks count as they stand. It never fails: other tags are dropped, and a "<" that
/// starts no tag is text. It stops once it has read more characters than are ever shown.
std::vector<TextSpan> parseMarkup(std::string_view markup, const TextFormat& base);

/// The length of the tag at the very start of the markup, or 0 when there is none.
std::size_t leadingTagLength(std::string_view markup);

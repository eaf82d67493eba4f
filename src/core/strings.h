#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/numbers.h"

// Texts are UTF-8. Lengths and positions that the server or the player sees count UTF-16 units.

/// Joins texts, numbers, flags and `Value`s into one text: `concat("Lv.", 3, "/", limit)`.
template <class... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string result;
    [[maybe_unused]] const auto append = [&result]<class Piece>(const Piece& piece) {
        if constexpr (std::is_same_v<Piece, bool>) {
            result += piece ? "true" : "false";
        } else if constexpr (std::is_same_v<Piece, char>) {
            result += piece;
        } else if constexpr (std::is_arithmetic_v<Piece>) {
            result += numberToText(static_cast<double>(piece));
        } else if constexpr (std::is_convertible_v<const Piece&, std::string_view>) {
            result += std::string_view(piece);
        } else {
            result += piece.text();
        }
    };
    (append(pieces), ...);
    return result;
}

/// The pieces between separators. There is always at least one; an empty separator splits into characters.
std::vector<std::string> split(std::string_view text, std::string_view separator);
/// Piece number `index` of `split`, or "" when there are fewer.
std::string field(std::string_view text, std::string_view separator, std::size_t index);
std::string join(const std::vector<std::string>& pieces, std::string_view separator);

bool contains(std::string_view text, std::string_view part);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view trim(std::string_view text);
std::string padLeft(std::string_view text, std::size_t length, char filler = '0');

/// These change ASCII letters only.
std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

/// Damaged sequences become U+FFFD.
std::u32string toCodePoints(std::string_view text);
std::string fromCodePoints(std::u32string_view codePoints);
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);

/// The length in UTF-16 units.
std::size_t textLength(std::string_view text);
/// Up to `count` UTF-16 units from unit `start`. A range outside the text is cut to it.
std::string subText(std::string_view text, std::size_t start, std::size_t count = std::string::npos);

/// Makes outside text safe to put into markup: tags, colour brackets and placeholders all show literally.
/// The result holds numeric entities ("&#60;"), so it must be drawn by something that reads markup.
std::string escapeMarkup(std::string_view text);
/// Turns numeric entities and the five XML ones (and "&nbsp;") back into their characters.
std::string unescapeMarkup(std::string_view markup);

/// Percent-encodes everything but letters, digits and "-_.~".
std::string encodeUrlComponent(std::string_view text);

#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/scene/container.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"

/// The words that an object shows: itself when it is words, else the first words within it, in drawing order.
inline const TextField* wordsOf(const DisplayObject* object) {
    if (const auto* field = dynamic_cast<const TextField*>(object)) return field;
    if (const auto* container = dynamic_cast<const Container*>(object)) {
        for (const Ref<DisplayObject>& child : container->children()) {
            if (const TextField* field = wordsOf(child.get())) return field;
        }
    }
    return nullptr;
}

/// The size at which the words are drawn, after any shrinking to fit their box.
inline double shownFontSize(const DisplayObject* object) {
    const TextField* field = wordsOf(object);
    return field ? field->layout().fontSize() : 0;
}

/// The fewest characters on any line of the words: two or fewer is the tail of a word broken off on a line of its own.
inline std::size_t shortestLine(const TextField& words) {
    std::size_t shortest = SIZE_MAX;
    for (const TextLayout::Line& line : words.layout().lines()) shortest = std::min(shortest, line.end - line.begin);
    return shortest;
}

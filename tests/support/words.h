#pragma once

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

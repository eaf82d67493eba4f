#include "platform/text/text_library.h"

#include <cstdlib>

#include "core/log.h"
#include "platform/loaded_library.h"
#include "platform/text/typeface.h"

namespace {

TextLibrary open() {
    // Pango's Cairo layer brings Pango, Cairo and GLib with it, and a look-up in its scope finds theirs too.
    LoadedLibrary library("libpangocairo-1.0.so.0");
    TextLibrary functions{};
#define TRILANE_FIND_TEXT_FUNCTION(name) library.find(functions.name, #name);
    TRILANE_TEXT_FUNCTIONS(TRILANE_FIND_TEXT_FUNCTION)
#undef TRILANE_FIND_TEXT_FUNCTION
    if (!library.failure().empty()) {
        Log::fault("the text library ", library.failure());
        std::abort();
    }
    return functions;
}

}  // namespace

const TextLibrary& textLibrary() {
    static const TextLibrary functions = open();
    return functions;
}

void openTextLibrary() {
    textLibrary();
}

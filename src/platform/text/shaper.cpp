#include "platform/text/shaper.h"

#include <atomic>
#include <tuple>
#include <utility>

#include "platform/text/text_library.h"

namespace {

/// Made on a thread's first use and kept for the run, like the font caches behind it, unless the fonts are forgotten.
/// Pango gives every thread a default font map of its own.
PangoLayout* makeLayout() {
    const TextLibrary& lib = textLibrary();
    PangoContext* context = lib.pango_font_map_create_context(lib.pango_cairo_font_map_get_default());
    cairo_font_options_t* options = lib.cairo_font_options_create();
    // Slight hinting sharpens the horizontal strokes and leaves all widths as they were measured.
    lib.cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    lib.cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    lib.cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    lib.pango_cairo_context_set_font_options(context, options);
    lib.cairo_font_options_destroy(options);
    lib.pango_context_set_round_glyph_positions(context, false);
    lib.pango_context_set_language(context, lib.pango_language_from_string("en"));

    PangoLayout* layout = lib.pango_layout_new(context);
    lib.g_object_unref(context);
    lib.pango_layout_set_single_paragraph_mode(layout, true);
    lib.pango_layout_set_auto_dir(layout, false);
    return layout;
}

PangoFontDescription* descriptionOf(const Typeface& face) {
    const TextLibrary& lib = textLibrary();
    PangoFontDescription* description = lib.pango_font_description_new();
    lib.pango_font_description_set_family(description, face.family.c_str());
    lib.pango_font_description_set_weight(description, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    lib.pango_font_description_set_style(description, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    lib.pango_font_description_set_absolute_size(description, Shaper::kReferenceSize * PANGO_SCALE);
    return description;
}

PangoAttribute* featuresOf(const Typeface& face) {
    // A ligature could not be split by a caret or a line break.
    return textLibrary().pango_attr_font_features_new(face.kerning ? "liga 0" : "liga 0, kern 0");
}

void setFace(PangoLayout* layout, const Typeface& face) {
    const TextLibrary& lib = textLibrary();
    PangoFontDescription* description = descriptionOf(face);
    lib.pango_layout_set_font_description(layout, description);
    lib.pango_font_description_free(description);

    PangoAttrList* attributes = lib.pango_attr_list_new();
    lib.pango_attr_list_insert(attributes, featuresOf(face));
    lib.pango_layout_set_attributes(layout, attributes);
    lib.pango_attr_list_unref(attributes);
}

/// How often the fonts were forgotten; a thread whose layout is older makes its fonts anew.
std::atomic<int> fontsForgotten{0};

/// Cairo keeps the last fonts let go, with the outlines of their glyphs, to be found again by the next layout that
/// asks for the same font; fonts of a face of no use take their places.
void forgetFontsLetGo() {
    const TextLibrary& lib = textLibrary();
    constexpr int kFontsKept = 256;
    cairo_font_face_t* face = lib.cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = lib.cairo_font_options_create();
    cairo_matrix_t identity;
    lib.cairo_matrix_init_identity(&identity);
    for (int size = 1; size <= kFontsKept; ++size) {
        cairo_matrix_t scale;
        lib.cairo_matrix_init_scale(&scale, size, size);
        lib.cairo_scaled_font_destroy(lib.cairo_scaled_font_create(face, &scale, &identity, options));
    }
    lib.cairo_font_options_destroy(options);
    lib.cairo_font_face_destroy(face);
}

struct ThreadLayout {
    PangoLayout* layout = nullptr;
    int made = 0;

    PangoLayout* current() {
        const int forgotten = fontsForgotten.load(std::memory_order_relaxed);
        if (layout && made != forgotten) {
            letGo();
            forgetFontsLetGo();
        }
        if (!layout) std::tie(layout, made) = std::pair(makeLayout(), forgotten);
        return layout;
    }

    void letGo() {
        if (!layout) return;
        const TextLibrary& lib = textLibrary();
        lib.g_object_unref(std::exchange(layout, nullptr));
        // The thread's default font map, with every font that it opened.
        lib.pango_cairo_font_map_set_default(nullptr);
    }
};

thread_local ThreadLayout threadLayout;

}  // namespace

PangoLayout* Shaper::shape(const std::string& text, const Typeface& face) {
    const TextLibrary& lib = textLibrary();
    PangoLayout* const layout = threadLayout.current();
    setFace(layout, face);
    lib.pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

void Shaper::shapeRuns(const std::string& text, const Typeface& face,
                       const std::function<void(const PangoItem& item, const PangoGlyphString& glyphs)>& take) {
    const TextLibrary& lib = textLibrary();
    // A tab is given its width by the layout alone.
    if (text.find('\t') != std::string::npos) {
        for (GSList* line = lib.pango_layout_get_lines_readonly(shape(text, face)); line; line = line->next) {
            for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                const auto* glyphs = static_cast<const PangoGlyphItem*>(run->data);
                take(*glyphs->item, *glyphs->glyphs);
            }
        }
        return;
    }
    PangoContext* const context = lib.pango_layout_get_context(threadLayout.current());
    PangoAttrList* const attributes = lib.pango_attr_list_new();
    PangoFontDescription* const description = descriptionOf(face);
    lib.pango_attr_list_insert(attributes, lib.pango_attr_font_desc_new(description));
    lib.pango_font_description_free(description);
    lib.pango_attr_list_insert(attributes, featuresOf(face));

    const int length = static_cast<int>(text.size());
    GList* const items = lib.pango_itemize(context, text.data(), 0, length, attributes, nullptr);
    PangoGlyphString* const glyphs = lib.pango_glyph_string_new();
    for (GList* at = items; at; at = at->next) {
        auto* const item = static_cast<PangoItem*>(at->data);
        lib.pango_shape_with_flags(text.data() + item->offset, item->length, text.data(), length, &item->analysis,
                                   glyphs, PANGO_SHAPE_NONE);
        take(*item, *glyphs);
        lib.pango_item_free(item);
    }
    lib.pango_glyph_string_free(glyphs);
    lib.g_list_free(items);
    lib.pango_attr_list_unref(attributes);
}

double Shaper::lineWidth(const std::string& text, const Typeface& face) {
    const TextLibrary& lib = textLibrary();
    int width = 0;
    lib.pango_layout_get_size(shape(text, face), &width, nullptr);
    return width / double{PANGO_SCALE} / kReferenceSize;
}

void Shaper::forgetGlyphs() {
    forgetFontsLetGo();
}

void Shaper::forgetFonts() {
    fontsForgotten.fetch_add(1, std::memory_order_relaxed);
    threadLayout.letGo();
    forgetFontsLetGo();
}

#ifdef __SANITIZE_ADDRESS__
/// Fontconfig links its caches by offsets, so the leak checker cannot see that they are still in use.
/// D-Bus, which SDL starts for sound too, loses a block when there is a display but no bus. The software GL driver
/// now and then loses a few blocks of its own at exit.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libdbus-1.so\nleak:swrast_dri.so";
}

/// GCC 12's checker guesses where a loaded library's thread-local data lies, and crashes at exit when it guesses wrong.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0:intercept_tls_get_addr=0";
}
#endif

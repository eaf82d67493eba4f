#include "platform/text/shaper.h"

#include <pango/pangocairo.h>

#include <atomic>
#include <tuple>
#include <utility>

namespace {

/// Made on a thread's first use and kept for the run, like the font caches behind it, unless the fonts are forgotten.
/// Pango gives every thread a default font map of its own.
PangoLayout* makeLayout() {
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    // Slight hinting sharpens the horizontal strokes and leaves all widths as they were measured.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, false);
    pango_context_set_language(context, pango_language_from_string("en"));

    PangoLayout* layout = pango_layout_new(context);
    g_object_unref(context);
    pango_layout_set_single_paragraph_mode(layout, true);
    pango_layout_set_auto_dir(layout, false);
    return layout;
}

PangoFontDescription* descriptionOf(const Typeface& face) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, face.family.c_str());
    pango_font_description_set_weight(description, face.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, face.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, Shaper::kReferenceSize * PANGO_SCALE);
    return description;
}

PangoAttribute* featuresOf(const Typeface& face) {
    // A ligature could not be split by a caret or a line break.
    return pango_attr_font_features_new(face.kerning ? "liga 0" : "liga 0, kern 0");
}

void setFace(PangoLayout* layout, const Typeface& face) {
    PangoFontDescription* description = descriptionOf(face);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);

    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, featuresOf(face));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
}

/// How often the fonts were forgotten; a thread whose layout is older makes its fonts anew.
std::atomic<int> fontsForgotten{0};

/// Cairo keeps the last fonts let go, with the outlines of their glyphs, to be found again by the next layout that
/// asks for the same font; fonts of a face of no use take their places.
void forgetFontsLetGo() {
    constexpr int kFontsKept = 256;
    cairo_font_face_t* face = cairo_toy_font_face_create("", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int size = 1; size <= kFontsKept; ++size) {
        cairo_matrix_t scale;
        cairo_matrix_init_scale(&scale, size, size);
        cairo_scaled_font_destroy(cairo_scaled_font_create(face, &scale, &identity, options));
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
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
        g_object_unref(std::exchange(layout, nullptr));
        // The thread's default font map, with every font that it opened.
        pango_cairo_font_map_set_default(nullptr);
    }
};

thread_local ThreadLayout threadLayout;

}  // namespace

PangoLayout* Shaper::shape(const std::string& text, const Typeface& face) {
    PangoLayout* const layout = threadLayout.current();
    setFace(layout, face);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

void Shaper::shapeRuns(const std::string& text, const Typeface& face,
                       const std::function<void(const PangoItem& item, const PangoGlyphString& glyphs)>& take) {
    // A tab is given its width by the layout alone.
    if (text.find('\t') != std::string::npos) {
        for (GSList* line = pango_layout_get_lines_readonly(shape(text, face)); line; line = line->next) {
            for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run; run = run->next) {
                const auto* glyphs = static_cast<const PangoGlyphItem*>(run->data);
                take(*glyphs->item, *glyphs->glyphs);
            }
        }
        return;
    }
    PangoContext* const context = pango_layout_get_context(threadLayout.current());
    PangoAttrList* const attributes = pango_attr_list_new();
    PangoFontDescription* const description = descriptionOf(face);
    pango_attr_list_insert(attributes, pango_attr_font_desc_new(description));
    pango_font_description_free(description);
    pango_attr_list_insert(attributes, featuresOf(face));

    const int length = static_cast<int>(text.size());
    GList* const items = pango_itemize(context, text.data(), 0, length, attributes, nullptr);
    PangoGlyphString* const glyphs = pango_glyph_string_new();
    for (GList* at = items; at; at = at->next) {
        auto* const item = static_cast<PangoItem*>(at->data);
        pango_shape_with_flags(text.data() + item->offset, item->length, text.data(), length, &item->analysis, glyphs,
                               PANGO_SHAPE_NONE);
        take(*item, *glyphs);
        pango_item_free(item);
    }
    pango_glyph_string_free(glyphs);
    g_list_free(items);
    pango_attr_list_unref(attributes);
}

double Shaper::lineWidth(const std::string& text, const Typeface& face) {
    int width = 0;
    pango_layout_get_size(shape(text, face), &width, nullptr);
    return width / double{PANGO_SCALE} / kReferenceSize;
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

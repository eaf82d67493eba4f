#pragma once

#include <pango/pangocairo.h>

/// The functions of Pango and Cairo that the text engine calls, each by its own name.
#define TRILANE_TEXT_FUNCTIONS(F)                 \
    F(g_list_free)                                \
    F(g_object_unref)                             \
    F(pango_attr_font_desc_new)                   \
    F(pango_attr_font_features_new)               \
    F(pango_attr_list_insert)                     \
    F(pango_attr_list_new)                        \
    F(pango_attr_list_unref)                      \
    F(pango_cairo_context_set_font_options)       \
    F(pango_cairo_font_get_scaled_font)           \
    F(pango_cairo_font_map_get_default)           \
    F(pango_cairo_font_map_set_default)           \
    F(pango_cairo_layout_line_path)               \
    F(pango_context_set_language)                 \
    F(pango_context_set_round_glyph_positions)    \
    F(pango_font_description_free)                \
    F(pango_font_description_new)                 \
    F(pango_font_description_set_absolute_size)   \
    F(pango_font_description_set_family)          \
    F(pango_font_description_set_style)           \
    F(pango_font_description_set_weight)          \
    F(pango_font_map_create_context)              \
    F(pango_get_log_attrs)                        \
    F(pango_glyph_string_free)                    \
    F(pango_glyph_string_new)                     \
    F(pango_item_free)                            \
    F(pango_itemize)                              \
    F(pango_language_from_string)                 \
    F(pango_layout_get_context)                   \
    F(pango_layout_get_line_readonly)             \
    F(pango_layout_get_lines_readonly)            \
    F(pango_layout_get_size)                      \
    F(pango_layout_new)                           \
    F(pango_layout_set_attributes)                \
    F(pango_layout_set_auto_dir)                  \
    F(pango_layout_set_font_description)          \
    F(pango_layout_set_single_paragraph_mode)     \
    F(pango_layout_set_text)                      \
    F(pango_shape_with_flags)                     \
    F(cairo_arc)                                  \
    F(cairo_clip)                                 \
    F(cairo_create)                               \
    F(cairo_destroy)                              \
    F(cairo_device_to_user)                       \
    F(cairo_fill)                                 \
    F(cairo_font_face_destroy)                    \
    F(cairo_font_options_create)                  \
    F(cairo_font_options_destroy)                 \
    F(cairo_font_options_set_antialias)           \
    F(cairo_font_options_set_hint_metrics)        \
    F(cairo_font_options_set_hint_style)          \
    F(cairo_get_scaled_font)                      \
    F(cairo_glyph_path)                           \
    F(cairo_image_surface_create_for_data)        \
    F(cairo_image_surface_create_from_png_stream) \
    F(cairo_image_surface_get_height)             \
    F(cairo_image_surface_get_width)              \
    F(cairo_matrix_init_identity)                 \
    F(cairo_matrix_init_scale)                    \
    F(cairo_move_to)                              \
    F(cairo_new_sub_path)                         \
    F(cairo_paint)                                \
    F(cairo_rectangle)                            \
    F(cairo_restore)                              \
    F(cairo_save)                                 \
    F(cairo_scale)                                \
    F(cairo_scaled_font_create)                   \
    F(cairo_scaled_font_destroy)                  \
    F(cairo_set_scaled_font)                      \
    F(cairo_set_source_rgba)                      \
    F(cairo_set_source_surface)                   \
    F(cairo_surface_destroy)                      \
    F(cairo_surface_flush)                        \
    F(cairo_surface_status)                       \
    F(cairo_toy_font_face_create)                 \
    F(cairo_translate)                            \
    F(cairo_user_to_device)

/// Pango and Cairo, opened at the first text shaped or painted, or the first PNG decoded, rather than with the
/// program: with HarfBuzz, fontconfig, FreeType, GLib and the libraries that those bring, they are two dozen
/// libraries, and loading and linking them all would delay the first picture, which shows no text.
struct TextLibrary {
#define TRILANE_TEXT_FUNCTION(name) decltype(&::name) name;
    TRILANE_TEXT_FUNCTIONS(TRILANE_TEXT_FUNCTION)
#undef TRILANE_TEXT_FUNCTION
};

/// Opens the libraries at the first call from any thread. Without them the game could show no word, so a missing
/// library or function stops it, as it would have kept it from starting.
const TextLibrary& textLibrary();

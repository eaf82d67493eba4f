#include "platform/text/canvas.h"

#include <mutex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "platform/render/bitmap.h"
#include "platform/text/shaper.h"
#include "platform/text/text_library.h"

namespace {

/// In ems.
constexpr double kUnderlineDepth = 0.14;
constexpr double kUnderlineThickness = 0.06;

using Surface = std::unique_ptr<cairo_surface_t, decltype(TextLibrary::cairo_surface_destroy)>;

Surface surfaceOver(Bitmap& bitmap) {
    const TextLibrary& lib = textLibrary();
    return {lib.cairo_image_surface_create_for_data(bitmap.data(), CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                                    bitmap.stride()),
            lib.cairo_surface_destroy};
}

Point onWholePixels(cairo_t* cairo, Point point) {
    const TextLibrary& lib = textLibrary();
    lib.cairo_user_to_device(cairo, &point.x, &point.y);
    point = {std::round(point.x), std::round(point.y)};
    lib.cairo_device_to_user(cairo, &point.x, &point.y);
    return point;
}

void addRoundedRect(cairo_t* cairo, const Rect& area, double radius) {
    const TextLibrary& lib = textLibrary();
    constexpr double kQuarter = kPi / 2;
    lib.cairo_new_sub_path(cairo);
    lib.cairo_arc(cairo, area.right() - radius, area.bottom() - radius, radius, 0, kQuarter);
    lib.cairo_arc(cairo, area.x + radius, area.bottom() - radius, radius, kQuarter, 2 * kQuarter);
    lib.cairo_arc(cairo, area.x + radius, area.y + radius, radius, 2 * kQuarter, 3 * kQuarter);
    lib.cairo_arc(cairo, area.right() - radius, area.y + radius, radius, 3 * kQuarter, 4 * kQuarter);
}

/// The font library keeps the outline of every glyph that it has drawn, at every size, for as long as it keeps the
/// font: up to 16,384 glyphs, some 24 MB of Chinese characters, which the texts that players write could fill over an
/// evening. So the glyphs drawn are counted, each font at each size apart, and past a budget the library lets go of
/// the fonts that no label is being painted with, and of their glyphs; the count starts again. The budget is about
/// what the world's own texts use at the game's sizes. Fonts that labels are being painted with as it lets go keep
/// their glyphs, so the budget bounds what the library keeps of the labels painted, not exactly.
class DrawnGlyphs {
public:
    static constexpr std::size_t kBudget = 4096;
    using Glyph = std::pair<const cairo_scaled_font_t*, unsigned long>;

    /// `unknown` glyphs were drawn with fonts that are not known here, and count as new.
    void note(const std::vector<Glyph>& drawn, std::size_t unknown) {
        const std::scoped_lock lock(mMutex);
        mSeen.insert(drawn.begin(), drawn.end());
        mUnknown += unknown;
        if (mSeen.size() + mUnknown <= kBudget) return;
        Shaper::forgetGlyphs();
        mSeen.clear();
        mUnknown = 0;
    }

    std::size_t count() {
        const std::scoped_lock lock(mMutex);
        return mSeen.size() + mUnknown;
    }

private:
    struct Hash {
        std::size_t operator()(const Glyph& glyph) const {
            return std::hash<const void*>()(glyph.first) ^
                   std::hash<unsigned long>()(glyph.second) * 0x9E3779B97F4A7C15;
        }
    };

    std::mutex mMutex;
    std::unordered_set<Glyph, Hash> mSeen;
    std::size_t mUnknown = 0;
};

DrawnGlyphs& drawnGlyphs() {
    static DrawnGlyphs glyphs;
    return glyphs;
}

/// The glyphs of one font, placed along the line.
struct PlacedGlyphs {
    cairo_scaled_font_t* font;
    std::vector<cairo_glyph_t> glyphs;
};

/// The text's glyphs where a laid-out line would put them, from its shaping alone: a layout would also take every
/// glyph's extents, which loads each glyph once more. Empty where only a layout draws as it should: a line that runs
/// right to left, or a character that no font has, which a layout draws as a box.
std::vector<PlacedGlyphs> placedGlyphs(const std::string& text, const Typeface& face) {
    const TextLibrary& lib = textLibrary();
    std::vector<PlacedGlyphs> placed;
    if (text.find_first_of("\t\n\r") != std::string::npos) return placed;
    bool drawsAsLine = true;
    int pen = 0;
    Shaper::shapeRuns(text, face, [&](const PangoItem& item, const PangoGlyphString& shaped) {
        // Every font of a Cairo font map is a Cairo font; the checked cast would call GLib's type system by name.
        auto* const cairoFont = reinterpret_cast<PangoCairoFont*>(item.analysis.font);
        cairo_scaled_font_t* font = cairoFont ? lib.pango_cairo_font_get_scaled_font(cairoFont) : nullptr;
        drawsAsLine = drawsAsLine && font && item.analysis.level % 2 == 0;
        if (!drawsAsLine) return;
        PlacedGlyphs& run = placed.emplace_back(PlacedGlyphs{font, {}});
        for (int i = 0; i < shaped.num_glyphs; ++i) {
            const PangoGlyphInfo& glyph = shaped.glyphs[i];
            if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG && glyph.glyph != (0x20 | PANGO_GLYPH_UNKNOWN_FLAG))
                drawsAsLine = false;
            if (glyph.glyph != PANGO_GLYPH_EMPTY && !(glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
                run.glyphs.push_back({glyph.glyph, double(pen + glyph.geometry.x_offset) / PANGO_SCALE,
                                      double(glyph.geometry.y_offset) / PANGO_SCALE});
            }
            pen += glyph.geometry.width;
        }
    });
    if (!drawsAsLine) placed.clear();
    return placed;
}

}  // namespace

struct Canvas::State {
    State(Bitmap& bitmap, double density)
        : lib(textLibrary()),
          surface(surfaceOver(bitmap)),
          cairo(lib.cairo_create(surface.get())),
          pixel(1 / density) {}
    ~State() { lib.cairo_destroy(cairo); }

    const TextLibrary& lib;
    Surface surface;
    cairo_t* cairo;
    double pixel;
};

Canvas::Canvas(Bitmap& bitmap, double pixelsPerUnit, Point origin)
    : mState(std::make_unique<State>(bitmap, pixelsPerUnit)) {
    const TextLibrary& lib = mState->lib;
    lib.cairo_scale(mState->cairo, pixelsPerUnit, pixelsPerUnit);
    lib.cairo_translate(mState->cairo, -origin.x, -origin.y);
}

Canvas::~Canvas() {
    const TextLibrary& lib = mState->lib;
    lib.cairo_surface_flush(mState->surface.get());
}

Bitmap Canvas::decodePng(std::string_view bytes) {
    // The header's width and height are checked first, since a small file can claim a huge picture.
    constexpr std::size_t kSizeOffset = 16;
    constexpr std::uint32_t kLongestSide = 4096;
    if (bytes.size() < kSizeOffset + 8) return {};
    for (const std::size_t offset : {kSizeOffset, kSizeOffset + 4}) {
        std::uint32_t side = 0;
        for (const char byte : bytes.substr(offset, 4)) side = side << 8 | static_cast<unsigned char>(byte);
        if (side > kLongestSide) return {};
    }

    const auto read = [](void* closure, unsigned char* into, unsigned length) {
        auto& rest = *static_cast<std::string_view*>(closure);
        if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        rest.remove_prefix(rest.copy(reinterpret_cast<char*>(into), length));
        return CAIRO_STATUS_SUCCESS;
    };
    const TextLibrary& lib = textLibrary();
    const Surface decoded(lib.cairo_image_surface_create_from_png_stream(read, &bytes), lib.cairo_surface_destroy);
    if (lib.cairo_surface_status(decoded.get()) != CAIRO_STATUS_SUCCESS) return {};
    Bitmap bitmap(lib.cairo_image_surface_get_width(decoded.get()), lib.cairo_image_surface_get_height(decoded.get()));
    {
        const Canvas canvas(bitmap, 1);
        lib.cairo_set_source_surface(canvas.mState->cairo, decoded.get(), 0, 0);
        lib.cairo_paint(canvas.mState->cairo);
    }
    return bitmap;
}

void Canvas::setColor(Color color, double alpha) {
    const TextLibrary& lib = mState->lib;
    const auto channel = [color](int shift) { return (color >> shift & 0xFF) / 255.0; };
    lib.cairo_set_source_rgba(mState->cairo, channel(16), channel(8), channel(0), alpha);
}

void Canvas::fillRect(const Rect& area, double cornerRadius) {
    if (area.empty()) return;
    const TextLibrary& lib = mState->lib;
    cairo_t* cairo = mState->cairo;
    if (cornerRadius > 0) {
        addRoundedRect(cairo, area, std::min({cornerRadius, area.width / 2, area.height / 2}));
    } else {
        const Point corner = onWholePixels(cairo, {area.x, area.y});
        const Point extent = onWholePixels(cairo, {area.right(), area.bottom()}) - corner;
        lib.cairo_rectangle(cairo, corner.x, corner.y, std::max(extent.x, mState->pixel),
                            std::max(extent.y, mState->pixel));
    }
    lib.cairo_fill(cairo);
}

void Canvas::drawText(const std::string& text, const Typeface& face, double size, Point start) {
    if (size <= 0) return;
    const TextLibrary& lib = mState->lib;
    cairo_t* cairo = mState->cairo;
    lib.cairo_save(cairo);
    lib.cairo_translate(cairo, start.x, onWholePixels(cairo, start).y);
    lib.cairo_scale(cairo, size / Shaper::kReferenceSize, size / Shaper::kReferenceSize);
    // Outlines keep their exact places; cached glyph pictures would each be moved to a whole pixel, and space unevenly.
    const std::vector<PlacedGlyphs> placed = placedGlyphs(text, face);
    std::vector<DrawnGlyphs::Glyph> drawn;
    for (const PlacedGlyphs& run : placed) {
        lib.cairo_set_scaled_font(cairo, run.font);
        // The font at the size drawn, which keeps the glyphs' outlines.
        const cairo_scaled_font_t* sized = lib.cairo_get_scaled_font(cairo);
        for (const cairo_glyph_t& glyph : run.glyphs) drawn.emplace_back(sized, glyph.index);
        lib.cairo_glyph_path(cairo, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
    if (placed.empty()) {
        lib.cairo_move_to(cairo, 0, 0);
        lib.pango_cairo_layout_line_path(cairo, lib.pango_layout_get_line_readonly(Shaper::shape(text, face), 0));
    }
    lib.cairo_fill(cairo);
    lib.cairo_restore(cairo);
    // After the restore, so that the fonts of this label are let go of too. A line that only a layout draws counts a
    // glyph for each of its bytes, at least as many as it draws.
    drawnGlyphs().note(drawn, placed.empty() ? text.size() : 0);
}

std::size_t Canvas::glyphsKept() {
    return drawnGlyphs().count();
}

void Canvas::drawUnderline(double size, Point start, double length) {
    fillRect({start.x, start.y + size * kUnderlineDepth, length, size * kUnderlineThickness});
}

void Canvas::drawBitmap(const Bitmap& picture, const Rect& area) {
    if (picture.empty() || area.empty()) return;
    // Cairo only reads a source surface.
    const Surface source = surfaceOver(const_cast<Bitmap&>(picture));
    const TextLibrary& lib = mState->lib;
    cairo_t* cairo = mState->cairo;
    lib.cairo_save(cairo);
    lib.cairo_translate(cairo, area.x, area.y);
    lib.cairo_scale(cairo, area.width / picture.width(), area.height / picture.height());
    lib.cairo_set_source_surface(cairo, source.get(), 0, 0);
    lib.cairo_paint(cairo);
    lib.cairo_restore(cairo);
}

void Canvas::pushClip(const Rect& area) {
    const TextLibrary& lib = mState->lib;
    lib.cairo_save(mState->cairo);
    lib.cairo_rectangle(mState->cairo, area.x, area.y, area.width, area.height);
    lib.cairo_clip(mState->cairo);
}

void Canvas::popClip() {
    const TextLibrary& lib = mState->lib;
    lib.cairo_restore(mState->cairo);
}

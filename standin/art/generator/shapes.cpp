/*
 * Works out where a step's box lies and how much its shape covers each pixel of a mask. Outlines
 * are traced or rendered by Cairo around the box's centre, under a matrix that carries the box's
 * turn and position. Fields skip Cairo: `drawField` maps each pixel back into the box and asks a
 * function for its cover. Both ways leave values from 0 to 1 in the same mask, so the caller need
 * not know which one was taken.
 */
#include "art/generator/shapes.h"

#include <fmt/core.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>
#include <SimpleConverter.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>

#include "art/generator/mistake.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// The constant converts to the function pointer it holds, so it serves as a deleter without
// storing anything. A null pointer is not released.
template <class T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

// Outlines, drawn by Cairo about the centre of the box.

void traceBox(cairo_t* cairo, const Step& step, const Box& box) {
    const bool isCut = step.has("cut");
    const double shorter = std::min(box.width, box.height);
    // No corner passes half the shorter side. In a box of 100 by 40 a radius of 30 becomes 20, and
    // the ends are half circles.
    const double corner = std::clamp(step.number(isCut ? "cut" : "radius", 0, shorter), 0.0, shorter / 2);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double x = (box.width / 2 - corner) * (quarter == 0 || quarter == 3 ? 1 : -1);
        const double y = (box.height / 2 - corner) * (quarter < 2 ? 1 : -1);
        const double from = quarter * kPi / 2;
        const double to = from + kPi / 2;
        if (isCut) {
            for (const double angle : {from, to}) {
                cairo_line_to(cairo, x + corner * std::cos(angle), y + corner * std::sin(angle));
            }
        } else {
            cairo_arc(cairo, x, y, corner, from, to);
        }
    }
}

void traceDisc(cairo_t* cairo, const Box& box) {
    cairo_scale(cairo, box.width / 2, box.height / 2);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * kPi);
}

/// With depth 0 a regular polygon.
void traceStar(cairo_t* cairo, const Step& step, const Box& box) {
    const int points = static_cast<int>(step.number("points", 5));
    // The cosine is how far the middle of a regular polygon's side lies from the centre, so at
    // depth 0 the valleys fall on straight sides. Five points at depth .4 give .81 * .6, about .49
    // of the tips' reach.
    const double valley = std::cos(kPi / points) * (1 - step.number("depth", .4));
    for (int corner = 0; corner < points * 2; ++corner) {
        const double reach = corner % 2 ? valley / 2 : .5;
        const double angle = corner * kPi / points;
        cairo_line_to(cairo, std::sin(angle) * reach * box.width, -std::cos(angle) * reach * box.height);
    }
}

/// The lettering in the characters of the traditional editions, as their texts are converted.
std::string toTraditional(const std::string& text) {
    // Loaded once, at the first use. The lock lets only one thread convert at a time.
    static const opencc::SimpleConverter converter("s2tw.json");
    static std::mutex converting;
    const std::lock_guard lock(converting);
    return converter.Convert(text);
}

/// As large as fits the box. A long text is narrowed a little before it is made smaller.
void traceText(cairo_t* cairo, const Step& step, const Box& box, const Materials& materials) {
    constexpr double kEm = 64;
    constexpr double kNarrowest = .75;
    // Without an "en" text the English edition shows the "zh" one. Without either, the glyph being
    // made is the text.
    const bool isEnglish = materials.english && step.has("en");
    std::string text(step.text(isEnglish ? "en" : "zh", materials.glyph));
    // Only pure ASCII counts as Latin. One character beyond it puts the whole text into the CJK
    // family.
    const bool isLatin = std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; });
    if (materials.traditional && !isLatin) text = toTraditional(text);
    const auto family = fmt::format("Noto {}{} Bold {}px", step.text("font", "Serif"),
                                    isLatin                 ? ""
                                    : materials.traditional ? " CJK TC"
                                                            : " CJK SC",
                                    kEm);

    const Owned<PangoLayout, g_object_unref> layout(pango_cairo_create_layout(cairo));
    const Owned<PangoFontDescription, pango_font_description_free> font(
        pango_font_description_from_string(family.c_str()));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    // Blank text has no ink; leaving here also avoids dividing by its width below.
    if (ink.width <= 0) return;

    // Placed by the baseline, so that texts of one height line up whatever letters they have. Letters that hang below
    // the line or carry an accent above the capitals reach past the em, so such a text moves up or down as far as it
    // must to stay in the box, and is made smaller only when it is taller than the box. The glyphs of a font share
    // one baseline, so each of them moves as far as the deepest and tallest letters need.
    PangoRectangle reach = ink;
    // Measures letters with high and low parts in place of the glyph itself, then puts the text
    // back, because the baseline and the path below are taken from the layout.
    if (!materials.glyph.empty() && isLatin) {
        pango_layout_set_text(layout.get(), "Hdgjpqy", -1);
        pango_layout_get_pixel_extents(layout.get(), &reach, nullptr);
        pango_layout_set_text(layout.get(), text.c_str(), -1);
    }
    // The height in the layout that will land on the box's centre, a set part of the em above the
    // baseline.
    double middle = pango_layout_get_baseline(layout.get()) / double{PANGO_SCALE} - kEm * (isLatin ? .33 : .38);
    // An ink width of 256 in a box of 96 by 32 gives .5 by either measure. The width is then
    // scaled by 96 / 256 = .375, just the three quarters allowed. Longer text becomes smaller as
    // well.
    double tall = std::min(box.height / kEm, box.width / ink.width / kNarrowest);
    if (reach.height * tall > box.height) {
        tall = box.height / reach.height;
        middle = reach.y + reach.height / 2.0;
    } else {
        // Half the box in the layout's units. The branch above has taken all text that is too
        // tall, so the lower limit cannot pass the upper one. With half 32 and letters from 10 to
        // 70, the middle stays within 38 to 42.
        const double half = box.height / tall / 2;
        middle = std::clamp(middle, reach.y + reach.height - half, reach.y + half);
    }
    cairo_scale(cairo, std::min(tall, box.width / ink.width), tall);
    // Centres the text's own ink, even where `reach` was measured from other letters.
    cairo_move_to(cairo, -ink.x - ink.width / 2.0, -middle);
    pango_cairo_layout_path(cairo, layout.get());
}

/// Stretches the square from 0 to `side` of an SVG element over the box.
void drawSvg(cairo_t* cairo, std::string_view element, double side, const Box& box) {
    const auto document = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {0} {0}" preserveAspectRatio="none">{1}</svg>)", side,
        element);
    const Owned<RsvgHandle, g_object_unref> svg(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), nullptr));
    // Starts at minus half the size, because the origin is the centre of the box.
    const RsvgRectangle viewport{-box.width / 2, -box.height / 2, box.width, box.height};
    if (!svg || !rsvg_handle_render_document(svg.get(), cairo, &viewport, nullptr)) throw Mistake("not an SVG path");
}

// The path and its stroke width are in units of a square of side 100, so a box that is not square
// stretches the pen too. Without "stroke" the path is filled.
void drawPath(cairo_t* cairo, const Step& step, const Box& box) {
    const auto pen =
        fmt::format(R"(fill="none" stroke="black" stroke-width="{}" stroke-linecap="round" stroke-linejoin="round")",
                    step.number("stroke"));
    drawSvg(cairo, fmt::format(R"(<path d="{}" {}/>)", step.text("d"), step.has("stroke") ? pen : ""), 100, box);
}

void drawOutline(const Step& step, const Box& box, const Materials& materials, Mask& mask) {
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, mask.width, mask.height));
    const Owned<cairo_t, cairo_destroy> context(cairo_create(surface.get()));
    cairo_t* cairo = context.get();
    // Takes box coordinates to mask pixels: first the box's axes, then its centre, counted from
    // the mask's own corner.
    const cairo_matrix_t matrix{box.xx, box.yx, box.xy, box.yy, box.centreX - mask.left, box.centreY - mask.top};
    cairo_set_matrix(cairo, &matrix);

    const std::string& name = step.layer.name;
    if (name == "box")
        traceBox(cairo, step, box);
    else if (name == "disc")
        traceDisc(cairo, box);
    else if (name == "star")
        traceStar(cairo, step, box);
    else if (name == "text")
        traceText(cairo, step, box, materials);
    else if (name == "path")
        drawPath(cairo, step, box);
    else
        drawSvg(cairo, materials.icons.svg(step.text("name")), IconSet::kSide, box);
    cairo_fill(cairo);

    cairo_surface_flush(surface.get());
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    // Cairo may pad its rows, so the stride and not the width leads from one to the next.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) mask.at(x, y) = static_cast<float>(pixels[y * stride + x]) / 255;
    }
}

// Fields, worked out for each pixel from its place in the box.

template <class Cover>
void drawField(const Box& box, Mask& mask, Cover cover) {
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const auto [u, v] = box.locate(x + mask.left, y + mask.top);
            if (std::abs(u) <= .5f && std::abs(v) <= .5f) mask.at(x, y) = std::clamp(cover(u, v), 0.f, 1.f);
        }
    }
}

/// 1 in the centre, falling to 0 at the rim.
float nearness(float u, float v) {
    return std::max(0.f, 1 - 2 * std::sqrt(u * u + v * v));
}

void drawSpot(const Step& step, const Box& box, Mask& mask) {
    const float falloff = step.real("falloff", 1.5);
    drawField(box, mask, [&](float u, float v) {
        const float near = nearness(u, v);
        // A smooth step, then a power that tightens it. Halfway to the rim the step gives .5, and
        // the usual falloff makes that about .35.
        return std::pow(near * near * (3 - 2 * near), falloff);
    });
}

void drawRays(const Step& step, const Box& box, Mask& mask) {
    const float count = step.real("count", 12);
    drawField(box, mask, [&](float u, float v) {
        // Measured from straight down, so it wraps at the top. A whole `count` makes both waves
        // meet there; otherwise a seam shows.
        const float angle = std::atan2(u, v);
        const float beam = std::sin(angle * count) + .5f * std::sin(angle * (count * 2 - 5) + 1);
        return std::clamp(beam * 1.2f + .1f, 0.f, 1.f) * nearness(u, v) * 1.4f;
    });
}

/// Thinning out towards the top and the bottom of the box.
void drawClouds(const Step& step, const Box& box, Mask& mask) {
    const float scale = step.real("scale", 140);
    // With the usual values a box 700 wide spans 700 / 140 / 2.5 = 2 units of noise, so clouds are
    // 2.5 times as wide as they are high.
    const float across = static_cast<float>(box.width) / scale / step.real("stretch", 2.5);
    const float down = static_cast<float>(box.height) / scale;
    // Turns 0 to 1 into a shift of the noise from -1 to 1; .5 leaves it as it is.
    const float cover = step.real("cover", .5) * 2 - 1;
    const float soft = step.real("soft", .6);
    const float offsetX = noiseOffset(step.scope.seed, 0);
    const float offsetY = noiseOffset(step.scope.seed, 1);
    drawField(box, mask, [&](float u, float v) {
        const float rim = 4 * v * v;
        const float density = noise(u * across + offsetX, v * down + offsetY) + cover - rim * rim;
        // The last factor brings the cover to 0 at the top and bottom edges even where the noise
        // is dense. It sets in once `rim` passes 2/3.
        return std::min(1.f, density / soft) * std::min(1.f, (1 - rim) * 3);
    });
}

/// Land below a skyline that wanders through the top `peaks` pixels of the box.
void drawRidge(const Step& step, const Box& box, Mask& mask) {
    const auto height = static_cast<float>(box.height);
    const auto peaks = static_cast<float>(step.number("peaks", box.height / 2, box.height));
    const float across = static_cast<float>(box.width) / step.real("span", 300);
    const float sharp = step.real("sharp", 0);
    const float offsetX = noiseOffset(step.scope.seed, 0);
    const float offsetY = noiseOffset(step.scope.seed, 1);
    drawField(box, mask, [&](float u, float v) {
        const float depth = (v + .5f) * height;
        // For `sharp` from 0 to 1 the dip never exceeds 1, so the land is solid here and the noise
        // can be skipped.
        if (depth > peaks + 1) return 1.f;
        const float wave = noise(u * across + offsetX, offsetY);
        // The first part rolls gently. The second has a crease where the wave crosses 0, which
        // makes pointed peaks; `sharp` mixes them.
        const float dip = (.5f + std::tanh(wave * 1.5f) / 2) * (1 - sharp) + std::tanh(std::abs(wave) * 1.8f) * sharp;
        // The clamp turns this into an edge one pixel soft: with peaks 60 and dip .5, a depth of
        // 30.4 is covered by .4.
        return depth - dip * peaks;
    });
}

}  // namespace

// Lengths and positions are taken in the parent's own axes, so children turn and flip with their
// group. `x` and `y` count from the parent's top left corner and name the child's centre, which
// lies in the middle by default. In an unturned parent 200 wide, x = 50 puts it 50 left of the
// middle.
Box Box::place(const Step& step) const {
    const double shorter = std::min(width, height);
    const double inset = step.number("inset", 0, shorter);
    const double x = step.number("x", width / 2, width) - width / 2;
    const double y = step.number("y", height / 2, height) - height / 2;
    const double angle = step.number("rotate") * kPi / 180;
    // Applied to the horizontal axis alone, after the turn, so a flipped group mirrors all it
    // holds.
    const double mirror = step.number("flip") != 0 ? -1 : 1;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    // An icon keeps its proportions unless told otherwise.
    const bool isSquare = step.has("size") || step.layer.name == "shape";
    // An explicit "w" or "h" still wins over the size. In a parent of 200 by 100 an icon is 100 by
    // 100 by default, and an inset of 10 leaves 80 by 80.
    const double size = step.number("size", shorter, shorter);
    return {.width = step.number("w", isSquare ? size : width, width) - 2 * inset,
            .height = step.number("h", isSquare ? size : height, height) - 2 * inset,
            .centreX = centreX + xx * x + xy * y,
            .centreY = centreY + yx * x + yy * y,
            .xx = (xx * cosine + xy * sine) * mirror,
            .yx = (yx * cosine + yy * sine) * mirror,
            .xy = xy * cosine - xx * sine,
            .yy = yy * cosine - yx * sine};
}

void drawShape(const Step& step, const Box& box, const Materials& materials, Mask& mask) {
    const std::string& name = step.layer.name;
    if (name == "spot")
        drawSpot(step, box, mask);
    else if (name == "rays")
        drawRays(step, box, mask);
    else if (name == "clouds")
        drawClouds(step, box, mask);
    else if (name == "ridge")
        drawRidge(step, box, mask);
    else
        drawOutline(step, box, materials, mask);
}

}  // namespace art

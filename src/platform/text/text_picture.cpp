#include "platform/text/text_picture.h"

#include "core/strings.h"
#include "platform/render/bitmap.h"
#include "platform/render/painter.h"
#include "platform/text/bitmap_font.h"
#include "platform/text/canvas.h"
#include "platform/text/text_layout.h"

namespace {

/// Room for accents, tails and slants that reach beyond a line's box, as a share of its height.
constexpr double kOverhang = 0.12;
/// A line that runs on beyond this is far outside any window.
constexpr int kWidestStrip = 4096;

void paintRuns(Canvas& canvas, const std::vector<TextLayout::Run>& runs, double baseline) {
    for (const TextLayout::Run& run : runs) {
        canvas.setColor(run.format.color);
        canvas.drawText(run.text, run.face, run.format.size, {run.x, baseline});
        if (run.format.underline) canvas.drawUnderline(run.format.size, {run.x, baseline}, run.width);
    }
}

}  // namespace

TextPicture::TextPicture(const TextLayout& layout, double pixelsPerUnit) : mPixelsPerUnit(pixelsPerUnit) {
    if (layout.bitmapFont()) {
        addGlyphs(layout);
    } else {
        addStrips(layout);
    }
}

void TextPicture::addStrips(const TextLayout& layout) {
    for (const TextLayout::Line& line : layout.lines()) {
        if (line.box.empty()) continue;
        const double margin = std::ceil(line.box.height * kOverhang);
        const Point corner{line.box.x - margin, line.box.y - margin};
        const auto pixels = [&](double length) { return cutToInt(std::ceil((length + 2 * margin) * mPixelsPerUnit)); };
        auto paint = [runs = layout.runs(line), baseline = line.baseline, corner,
                      density = mPixelsPerUnit](Bitmap& bitmap) {
            Canvas canvas(bitmap, density, corner);
            paintRuns(canvas, runs, baseline);
        };
        mStrips.push_back({Texture::onSharedPage(std::min(pixels(line.box.width), kWidestStrip),
                                                 pixels(line.box.height), std::move(paint), mPixelsPerUnit),
                           corner});
    }
}

void TextPicture::addGlyphs(const TextLayout& layout) {
    for (const TextLayout::Line& line : layout.lines()) {
        for (const TextLayout::Run& run : layout.runs(line)) {
            const double size = run.format.size;
            double x = run.x;
            for (const char32_t character : toCodePoints(run.text)) {
                const auto& [texture, box, advance] = *layout.bitmapFont()->glyph(character);
                mGlyphs.push_back({texture,
                                   {x + box.x * size, line.box.y + box.y * size, box.width * size, box.height * size},
                                   Tint::of(run.format.color)});
                x += advance * size;
            }
        }
    }
}

void TextPicture::draw(Painter& painter, Point origin) const {
    for (const Strip& strip : mStrips) painter.drawSharp(strip.texture, origin + strip.corner);
    for (const auto& [texture, box, tint] : mGlyphs) {
        painter.drawTexture(texture, {origin.x + box.x, origin.y + box.y, box.width, box.height}, tint);
    }
}

#include "platform/text/text_picture.h"

#include <cstring>

#include "core/strings.h"
#include "platform/assets/asset_store.h"
#include "platform/render/bitmap.h"
#include "platform/render/painter.h"
#include "platform/render/shared_pages.h"
#include "platform/render/texture_page.h"
#include "platform/text/bitmap_font.h"
#include "platform/text/canvas.h"
#include "platform/text/text_layout.h"

namespace {

/// Room for accents, tails and slants that reach beyond a line's box, as a share of its height.
constexpr double kOverhang = 0.12;
/// A line that runs on beyond this is far outside any window.
constexpr int kWidestStrip = 4096;

void addBytes(std::string& key, const auto& value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    key.append(bytes, sizeof value);
}

/// Everything that decides a strip's pixels, so that a line painted before is found again.
std::string stripKey(const std::vector<TextLayout::Run>& runs, double baseline, Point corner, int width, int height,
                     double density) {
    std::string key;
    for (const TextLayout::Run& run : runs) {
        key.append(run.text).append(1, '\0').append(run.face.family).append(1, '\0');
        for (const bool flag : {run.face.bold, run.face.italic, run.face.kerning, run.format.underline})
            addBytes(key, flag);
        for (const double number : {run.format.size, run.x}) addBytes(key, number);
        addBytes(key, run.format.color);
    }
    for (const double number : {baseline, corner.x, corner.y, density}) addBytes(key, number);
    for (const int side : {width, height}) addBytes(key, side);
    return key;
}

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
        const int width = std::min(pixels(line.box.width), kWidestStrip);
        const int height = pixels(line.box.height);
        std::vector<TextLayout::Run> runs = layout.runs(line);
        const std::string key = stripKey(runs, line.baseline, corner, width, height, mPixelsPerUnit);
        const auto make = [&] {
            // It may run on the thread that paints ahead, so it holds its share of what was painted before.
            auto paint = [runs = std::move(runs), baseline = line.baseline, corner, density = mPixelsPerUnit, key,
                          painted = AssetStore::shared().paintedPixels()](Bitmap& bitmap) {
                painted->paintOnce(key, bitmap, [&](Bitmap& strip) {
                    Canvas canvas(strip, density, corner);
                    paintRuns(canvas, runs, baseline);
                });
            };
            return Texture::onSharedPage(width, height, std::move(paint), mPixelsPerUnit);
        };
        // Screens opened again show the same labels, whose painting is most of their cost.
        mStrips.push_back({AssetStore::shared().madeOnce(key, make), corner});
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

void TextPicture::paintAhead() const {
    // A strip's painting holds its own copies of the runs, and the canvas and the shaper it uses belong to the thread
    // that paints.
    for (const Strip& strip : mStrips) {
        if (const Texture::Frame* frame = strip.texture.frame()) frame->source->paintAhead();
    }
}

void TextPicture::draw(Painter& painter, Point origin) const {
    for (const Strip& strip : mStrips) painter.drawSharp(strip.texture, origin + strip.corner);
    for (const auto& [texture, box, tint] : mGlyphs) {
        painter.drawTexture(texture, {origin.x + box.x, origin.y + box.y, box.width, box.height}, tint);
    }
}

void openFontsAhead() {
    setUpAheadPainters([] {
        // Latin and ideographs, which the family's fonts hold in different tables.
        constexpr const char* kSample = "Ag 09 \u4e2d\u6587";
        constexpr int kSize = 16;
        Bitmap scratch(kSize * 4, kSize * 2);
        Canvas canvas(scratch, 1);
        for (const bool bold : {false, true})
            canvas.drawText(kSample, Typeface{.bold = bold}, kSize, {0, kSize * Typeface::kAscent});
    });
}

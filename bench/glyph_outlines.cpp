// What the font library keeps of the glyphs that labels are painted with. Each label is painted from outlines hinted
// at the size it is shown in, and the library keeps every glyph's outline at every size it has drawn, up to a cache
// of its own of some 24 MB; the canvas makes it let go of them past a budget of glyphs. This paints as a long evening
// of texts from other players would, and reads how much stays.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "core/strings.h"
#include "platform/render/bitmap.h"
#include "platform/text/canvas.h"

namespace {

double heapInUseMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

/// Chinese characters from the start of the common block, painted ten to a line as a label of that size would be.
void paintCharacters(Canvas& canvas, int count, double size) {
    constexpr char32_t kFirst = U'\u4E00';
    constexpr int kLine = 10;
    const Typeface face;
    for (int line = 0; line < count; line += kLine) {
        std::u32string characters;
        for (int i = line; i < line + kLine; ++i) characters += static_cast<char32_t>(kFirst + i);
        canvas.drawText(fromCodePoints(characters), face, size, {0, size});
    }
}

/// `outlines_mb` is the heap that a thousand characters at each of 12 to 41 points leave in use, 30,000 glyphs in
/// all; `MB_after_N_sizes` shows it after each five sizes, and `glyphs_kept` the canvas's count at the end.
void glyph_outlines_filled(benchmark::State& state) {
    constexpr int kCharacters = 1000;
    constexpr int kSizes = 30;
    constexpr double kSmallest = 12;
    Bitmap strip(512, 64);
    for (auto _ : state) {
        Canvas canvas(strip, 1);
        const double before = heapInUseMegabytes();
        for (int size = 0; size < kSizes; ++size) {
            paintCharacters(canvas, kCharacters, kSmallest + size);
            if ((size + 1) % 5 == 0) {
                state.counters[concat("MB_after_", size + 1, "_sizes")] = heapInUseMegabytes() - before;
            }
        }
        state.counters["outlines_mb"] = heapInUseMegabytes() - before;
        state.counters["glyphs_kept"] = static_cast<double>(Canvas::glyphsKept());
    }
}
BENCHMARK(glyph_outlines_filled)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

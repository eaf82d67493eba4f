// A frame of scrolling must cost the same however many items the list has.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "core/strings.h"
#include "platform/controls/list.h"
#include "platform/host/host.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"

namespace {

// Times one frame of scrolling a list of 50 rows and one of 1000, so that the two results can be
// compared. Each run builds an offscreen host with its list before the timed loop; each pass then
// moves the list, steps the host, renders and waits for the GPU.
constexpr Size kRowSize{600, 110};
constexpr double kStepPerFrame = 23;

/// Rebuilds itself for every item, as the game's rows do.
class Row : public ListRow {
public:
    explicit Row(Texture texture) : mTexture(std::move(texture)) {}

    void setData(Value data) override {
        // Without this, a row given new data would stack its new children on the old ones.
        disposeChildren();
        add<SlicedImage>(mTexture, Rect{8, 8, 16, 16})->setSize(kRowSize.width, kRowSize.height);
        add(make<Image>(mTexture), {10, 10})->setSize(90, 90);
        add(make<TextField>(300, 36, concat("Knight of the 第", data, "军团"), "", 24, 0xFFFFFF), {110, 10});
        add(make<TextField>(300, 30, concat("Power ", data.integer() * 137), "", 20, 0xFFCC66), {110, 60});
        // Moved last, since the labels above still read `data`.
        ListRow::setData(std::move(data));
    }

private:
    Texture mTexture;
};

struct ScrollingList {
    explicit ScrollingList(int count) : host({.stageSize = {640, 960}, .offscreen = true}) {
        list = host.stage()->add<List>(Size{620, 700}, ListLayout::vertical(5));
        std::vector<Value> items;
        for (int item = 0; item < count; ++item) items.emplace_back(item);
        list->setItems(std::move(items), rowsOf<Row>(Texture::fromBitmap(Bitmap(32, 32, 0xFF203050))));
        host.capture();
    }

    /// Scrolls on by a frame's step, turning back at either end, and takes the logic step.
    void scroll() {
        const double next = list->scrollPosition() + step;
        // The step flips before the move, so neither end is overshot: with a maximum of 100, 92 +
        // 23 is too far, and the list goes back to 69.
        if (next < 0 || next > list->maxScrollPosition()) step = -step;
        list->scrollTo(list->scrollPosition() + step);
        host.step();
    }

    Host host;
    List* list;
    double step = kStepPerFrame;
};

void scrollList(benchmark::State& state, int count) {
    ScrollingList scrolling(count);
    for (auto _ : state) {
        scrolling.scroll();
        scrolling.host.render();
        // Blocks until the GPU has finished, so that its work counts in this frame's time.
        glFinish();
    }
}

void list_50(benchmark::State& state) {
    scrollList(state, 50);
}

void list_1000(benchmark::State& state) {
    scrollList(state, 1000);
}

}  // namespace

// Wall time, because waiting in `glFinish` may use little CPU time.
BENCHMARK(list_50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(list_1000)->Unit(benchmark::kMillisecond)->UseRealTime();

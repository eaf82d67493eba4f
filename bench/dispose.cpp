// Disposing a container must cost the same for each child however many it has.

#include <benchmark/benchmark.h>

#include "platform/host/host.h"
#include "platform/scene/image.h"

namespace {

void disposeChildren(benchmark::State& state, int count) {
    Host host({.stageSize = {640, 960}, .offscreen = true});
    const Texture texture = Texture::fromBitmap(Bitmap(8, 8, 0xFF203050));
    for (auto _ : state) {
        state.PauseTiming();
        auto* parent = host.stage()->add<Container>();
        for (int i = 0; i < count; ++i) parent->add<Container>()->add<Image>(texture);
        state.ResumeTiming();
        parent->dispose();
        RefCounted::releasePending();
    }
}

void dispose_2000(benchmark::State& state) {
    disposeChildren(state, 2000);
}

void dispose_20000(benchmark::State& state) {
    disposeChildren(state, 20000);
}

BENCHMARK(dispose_2000)->Unit(benchmark::kMillisecond);
BENCHMARK(dispose_20000)->Unit(benchmark::kMillisecond);

}  // namespace

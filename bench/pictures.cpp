// Decoding the largest pictures, which the first opening of a screen may wait for.

#include <benchmark/benchmark.h>

#include "platform/assets/asset_store.h"
#include "platform/host/host.h"
#include "platform/render/bitmap.h"

namespace {

/// An atlas page of 2,048 by 750 and a background of 640 by 1,136, each decoded whole, as a worker does.
void png_decode(benchmark::State& state, const char* picture) {
    // The game's host sets up the allocator as the game runs with it.
    const Host host({.stageSize = {64, 64}, .offscreen = true});
    const std::string file = AssetStore().locate(picture).string();
    if (!Bitmap::loadPng(file)) state.SkipWithError("the picture is missing");
    for (auto _ : state) benchmark::DoNotOptimize(Bitmap::loadPng(file));
}

BENCHMARK_CAPTURE(png_decode, atlas, "assets/textures/1x/atlas_overlay.png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(png_decode, background, "assets/packs/ui_images_B/UI_map_exploration.png")
    ->Unit(benchmark::kMillisecond);

}  // namespace

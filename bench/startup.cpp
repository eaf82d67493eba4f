#include <benchmark/benchmark.h>

#include "drive/driver.h"

namespace {

/// From the creation of the scene to the first picture of the login layer. With 0 nothing is cached yet.
void startup(benchmark::State& state) {
    constexpr double kLogoSeconds = 2.95;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Driver>(state.range(0) ? Player::visitor : Player::launching);
        if (state.range(0)) game->restartClient();
        game->wait(kLogoSeconds);
        game->host().render();
        state.ResumeTiming();

        game->finishLoading();
        benchmark::DoNotOptimize(game->host().capture());

        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(startup)->ArgName("cached")->Arg(0)->Arg(1)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

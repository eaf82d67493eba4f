#include <benchmark/benchmark.h>

#include "app/configuration.h"
#include "drive/driver.h"
#include "game/global/local_store.h"
#include "game/global/player.h"

namespace {

/// The checks that a reply of the tables passes before it is taken, on the stand-in's whole tables and a veteran's
/// record: what a new version of the tables costs the game before it applies them.
void tables_check(benchmark::State& state) {
    Driver game{Player::veteran};
    const Value cached = GlobalLocalStore::getConfig_obj();
    const Value reply = Value::object({{"cfg", cached}});
    for (auto _ : state) benchmark::DoNotOptimize(Configuration::isUsable(reply, cached, GlobalData::$userData()));
    if (!Configuration::isUsable(reply, cached, GlobalData::$userData())) state.SkipWithError("the tables are refused");
}
BENCHMARK(tables_check)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/amf.h"
#include "core/json.h"
#include "core/strings.h"

namespace {

/// Tables shaped like the game configuration's, about 2 MB as AMF.
Value largeConfiguration() {
    constexpr int kRows = 16'400;
    const Value heroes = Value::object();
    const Value texts = Value::object();
    for (int i = 0; i < kRows; ++i) {
        heroes.set(concat("A_", 1000 + i / 6, '_', i % 6 + 1),
                   Value::object({{"name", concat("英雄", i / 6)},
                                  {"star", i % 6 + 1},
                                  {"hp", Value::array({900 + i, 41.5})},
                                  {"ap", Value::array({120 + i % 300, 7.25})},
                                  {"skill", Value::array({concat("S_", i % 400), concat("S_", i % 77)})},
                                  {"drop", Value::object({{"gold", i * 10}, {"exp", i % 900}})}}));
        texts.set(20000 + i, concat("恭喜获得@0，还差@1点经验 ", i));
    }
    return Value::object({{"avatar", heroes}, {"return_msg_config", texts}});
}

void amf_decode(benchmark::State& state) {
    const std::string bytes = Amf::encode(largeConfiguration());
    for (auto _ : state) benchmark::DoNotOptimize(Amf::decode(bytes));
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(amf_decode)->Unit(benchmark::kMillisecond);

/// The yardstick: the JSON library building its own tree of the same tables.
void json_decode(benchmark::State& state) {
    const std::string text = Json::stringify(largeConfiguration());
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(json_decode)->Unit(benchmark::kMillisecond);

}  // namespace

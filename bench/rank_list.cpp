// A ranking of a thousand rows, asked of a real server over HTTP, as the client asks for it.

#include <benchmark/benchmark.h>

#include "harness/server_process.h"

namespace {

constexpr int kRows = 1000;

void server_rank_list(benchmark::State& state) {
    ServerProcess server;
    server.makeAccount(ServerProcess::Start::veteran);
    // The first call warms the server's caches of the tables.
    server.call("user.get_consume_ranks");
    for (auto _ : state) {
        const Value reply = server.call("user.get_consume_ranks");
        if (reply["data"]["rank_list"].size() != kRows) {
            state.SkipWithError("the ranking is not full");
            break;
        }
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(server_rank_list)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

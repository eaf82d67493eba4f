// The stand-in server's first answer to each request that a tap sends and whose reply opens a screen, asked of a
// fresh server as the screens' very first openings ask it, beside its answer when asked again.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "drive/player_kinds.h"
#include "drive/usual_data.h"
#include "game/ui/screen_table.h"
#include "harness/server_process.h"

namespace {

double millisecondsToCall(ServerProcess& server, const TapRequest& request) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(server.call(request.method, request.params));
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Each counter names a screen and holds the first answer to its tap's request, in milliseconds; `first_ms` is the
/// slowest of them and `again_ms` the slowest answer to the same request asked at once again. Each request is asked
/// of a server of its own, prepared as the screens' benchmarks prepare theirs, so that none finds what another made;
/// the time is the slowest first answer.
void standin_first_answers(benchmark::State& state) {
    for (auto _ : state) {
        double slowestFirst = 0, slowestAgain = 0;
        std::optional<ServerProcess> server;
        for (const std::string_view id : ScreenTable::ids()) {
            if (!server) {
                server.emplace();
                server->makeAccount(ServerProcess::Start::veteran);
                playerKinds().at("leader").prepare(*server);
            }
            const AskServer ask = [&server](std::string_view method, const Value& params) {
                return server->call(method, params);
            };
            const std::optional<TapRequest> request = tapRequest(id, ask);
            if (!request) continue;
            const double first = millisecondsToCall(*server, *request);
            slowestFirst = std::max(slowestFirst, first);
            slowestAgain = std::max(slowestAgain, millisecondsToCall(*server, *request));
            state.counters[std::string(id)] = first;
            server.reset();
        }
        state.counters["first_ms"] = slowestFirst;
        state.counters["again_ms"] = slowestAgain;
        state.SetIterationTime(slowestFirst / 1000);
    }
}
BENCHMARK(standin_first_answers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// 500 lines pushed into an open chat room in one frame must reach its picture within 8 ms.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "core/json.h"
#include "core/strings.h"
#include "cpu_clock.h"
#include "drive/driver.h"
#include "game/global/player.h"
#include "screens/chat/socket_manager.h"

namespace {

void chat_lines(benchmark::State& state) {
    Driver game(Player::veteran);
    game.tap("chatroom_btn");
    game.waitFor("chat_lines");
    game.wait(1);
    constexpr int kLines = 500;
    const Value zone = GlobalData::$userData()["zone"];
    int sent = 0;
    double stepMs = 0;
    double renderMs = 0;
    double finishMs = 0;
    int frames = 0;
    for (auto _ : state) {
        // As the chat server sends them: one delivery of whole lines, cut, read and kept before they are drawn.
        state.PauseTiming();
        std::string bytes;
        for (int line = 0; line < kLines; ++line, ++sent) {
            bytes += Json::stringify(Value::object({{"method", "chat_zone"},
                                                    {"uid", concat(900000 + line % 40)},
                                                    {"zone", zone},
                                                    {"name", concat("Talker ", line % 40)},
                                                    {"vip_lv", line % 8},
                                                    {"guild_name", line % 3 ? "" : "Lions"},
                                                    {"s", concat("Line number ", sent, " of the zone")},
                                                    {"t", 1700000000 + sent}}));
            bytes += "\r\n";
        }
        state.ResumeTiming();
        const double began = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        SocketManager::getInstance().receive(bytes);
        game.host().step();
        const double stepped = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        game.host().render();
        const double built = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double builtInAll = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        glFinish();
        stepMs += stepped - began;
        renderMs += built - stepped;
        finishMs += cpuMs(CLOCK_PROCESS_CPUTIME_ID) - builtInAll;
        ++frames;
    }
    // Where the CPU time goes: the lines' logic step, the building and sending of the draw calls, and the rasterising
    // by the software renderer's threads.
    state.counters["step_ms"] = stepMs / frames;
    state.counters["render_ms"] = renderMs / frames;
    state.counters["finish_ms"] = finishMs / frames;
}

}  // namespace

BENCHMARK(chat_lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 lines pushed into an open chat room in one frame must reach its picture within 8 ms.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "core/json.h"
#include "core/strings.h"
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
        SocketManager::getInstance().receive(bytes);
        game.host().step();
        game.host().render();
        glFinish();
    }
}

}  // namespace

BENCHMARK(chat_lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// The guild's home tab must open at once for a guild of a hundred members.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "core/strings.h"
#include "drive/driver.h"
#include "game/global/screen_ids.h"
#include "game/ui/router.h"

namespace {

constexpr int kMembers = 100;

void drawFrame(Host& host) {
    host.step();
    host.render();
    glFinish();
}

/// The look at a guild of an open guild that the veteran joins, its member list made up to a hundred.
Value guildOfAHundred(Driver& game) {
    ServerProcess& server = game.server();
    for (const Value& guild : server.call("user.get_association_list")["data"]["info"].elements()) {
        if (guild["join_type"] != 2 || guild["join_level_limit"].integer() > game.player()["lv"].integer()) continue;
        server.call("user.apply_member", Value::object({{"id", guild["id"]}}));
        break;
    }
    const Value reply = server.call("user.association_is");
    const Value members = reply["data"]["member_list"];
    for (int copy = 0; members.size() < kMembers; ++copy) {
        const Value member = members[copy % members.size()].clone();
        member.set("uid", concat("9", copy, member["uid"].text()));
        members.push(member);
    }
    while (members.size() > kMembers) members.removeAt(members.size() - 1);
    return reply;
}

void open_guild(benchmark::State& state) {
    Driver game(Player::veteran);
    const Value reply = guildOfAHundred(game);
    router()->reopen(GlobalConstUIName::PANEL_GUILD, reply);
    drawFrame(game.host());
    for (auto _ : state) {
        router()->reopen(GlobalConstUIName::PANEL_GUILD, reply);
        drawFrame(game.host());
    }
}

BENCHMARK(open_guild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

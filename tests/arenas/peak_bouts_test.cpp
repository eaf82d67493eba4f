/*
 * Checks how takePeakBout deals out a match's reply. Each call takes the next bout off combat_res
 * and returns it under "data" with the match's users, and the totals come along with the last bout
 * alone. The reply is used up on the way, so every count of bouts needs a new one.
 */
#include <gtest/gtest.h>

#include "battle/scene/game_map.h"
#include "core/json.h"

namespace {

/// A match's reply as the server sends it, with `bouts` bouts.
Value match(int bouts) {
    const Value reply = Json::parse(R"({"users": {"user_a": [1, 1, "Ann"], "user_b": [2, 1, "Bo"]},
        "win_gift": {"gold": 5000}, "attr_energy_extra": 1, "attr_fragment_energy": 7,
        "attr_fragment_energy_extra": 2, "gold": 123456, "finally_sign": 1})");
    // Seeds count from 1, so a bout's seed tells which one was taken.
    for (int bout = 0; bout < bouts; ++bout) reply.ensureArray("combat_res").push(Value::object({{"seed", bout + 1}}));
    return reply;
}

}  // namespace

TEST(PeakBouts, OnlyTheLastBoutOfAMatchCarriesItsTotalsEvenWhenItIsTheFirst) {
    for (int bouts = 1; bouts <= 3; ++bouts) {
        const Value reply = match(bouts);
        for (int bout = 0; bout < bouts; ++bout) {
            const Value taken = GameMap::takePeakBout(reply)["data"];
            const bool last = bout == bouts - 1;
            EXPECT_EQ(taken["seed"], bout + 1) << bouts << " bouts";
            EXPECT_EQ(taken["users"]["user_b"][2], "Bo") << bouts << " bouts, bout " << bout + 1;
            for (const char* key :
                 {"win_gift", "attr_energy_extra", "attr_fragment_energy", "attr_fragment_energy_extra", "gold"}) {
                EXPECT_EQ(taken[key].exists(), last) << key << ", " << bouts << " bouts, bout " << bout + 1;
            }
            if (last) {
                EXPECT_EQ(taken["gold"], 123456);
            }
        }
        // Nothing is left over once as many bouts were taken as were put in.
        EXPECT_TRUE(reply["combat_res"].empty());
    }
}

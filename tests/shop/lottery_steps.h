/*
 * Reads the lottery's table, compares the client's record with the server's, and drives a Journey
 * to the hub or through its award cards. The steps keep no state beyond the Journey and the global
 * tab choice.
 */
#pragma once

#include "core/json.h"
#include "game/global/config_tables.h"
#include "game/global/selections.h"
#include "game/ui/router.h"
#include "support/journey.h"

/// Prices, rewards and steps that the VIP lottery's and the points exchange's journeys share.
namespace LotterySteps {

constexpr int kTenPrice = 2800, kOnePrice = 300;
constexpr int kGoldReward = 4, kEquipReward = 2, kSoulsReward = 1, kHeroReward = 0;

inline Value lottery() {
    return GlobalData::$mConfig_ploy_system_simple["extract_avatar"];
}

inline void expectSameRecord(Journey& game) {
    const Value server = game.server().player();
    for (const char* field : {"coin", "gold", "medal", "vip_lv", "vip_exp"}) {
        EXPECT_EQ(game.player()[field], server[field]) << field;
    }
    // Heroes and equipment are compared by their keys alone; levels inside an entry may differ.
    EXPECT_EQ(game.player()["avatars"].keys(), server["avatars"].keys());
    EXPECT_EQ(Json::stringify(game.player()["avatar_soul"]), Json::stringify(server["avatar_soul"]));
    EXPECT_EQ(game.player()["my_equips"].keys(), server["my_equips"].keys());
    EXPECT_EQ(Json::stringify(game.player()["attrs"]["lottery_activity"]),
              Json::stringify(server["attrs"]["lottery_activity"]));
}

inline void openHub(Journey& game) {
    GlobalData::$shopHubTab = 0;
    router()->reopen("center_shopAndVIP");
    game.settle();
}

inline int awardCards(Journey& game) {
    int cards = 0;
    // The count is capped at ten, so a card that no tap closes ends the loop instead of hanging
    // the test.
    while (game.tree().find("PanelAwardTips") != std::string::npos && cards < 10) {
        ++cards;
        game.wait(1);
        game.tapAt({5, 5});
        game.settle();
    }
    return cards;
}

}  // namespace LotterySteps

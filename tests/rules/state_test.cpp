/*
 * Checks the state that outlives a single screen: the global player record, the temporary
 * selections, the guide's sandbox and what is derived from the configuration. The logout test runs
 * a whole game against a test server, while the others write the globals directly. As these
 * globals are shared by every test in the program, a test that changes the guide has to put it
 * back.
 */
#include "core/json.h"
#include "game/command/talent_manager.h"
#include "game/global/arena.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/merge.h"
#include "game/global/purchases.h"
#include "game/global/quit_game.h"
#include "game/ui/game.h"
#include "net/request_layer.h"
#include "support/journey.h"

namespace {

using namespace GlobalData;
using namespace GlobalFunction;

TEST(Logout, TheNextAccountInheritsNothing) {
    Journey game{Player::veteran};
    const std::string hero = game.player()["team"][0][0].text();
    changeLock(hero, true);
    $userGuild.set("name", "Ravens");
    $useExtreme = Value::object();
    $tempEquipSellArr.add("e1");
    $tempExpeditionArr.add(hero);
    $tempAvatarChoose.push(hero);
    $tempPVE_battleID_GUILD = "G_001";
    $msg_new_num = 3;
    $chatBtnTouchable = false;
    $setPVP();
    popTips("", "shown");
    // The second message has to wait behind the first, so that there is a queue for the logout to
    // clear.
    popTips("", "waiting");
    // The reply is held back so that the request is still under way when the player quits.
    game.server().holdNext("user.full_energy");
    service_energy();
    game.wait(2);
    // The local journey hides the global function of the same name, hence the leading colons.
    ASSERT_TRUE(::game().isLoading());

    quitGame();
    game.settle();
    EXPECT_FALSE(::game().isLoading());
    EXPECT_FALSE(::game().hasWaitingPopUps());
    EXPECT_EQ(game.screen(), "");
    EXPECT_EQ(SendAndSelect::$uid, "");
    EXPECT_THAT(SendAndSelect::pendingMethods(), testing::IsEmpty());
    EXPECT_FALSE(checkLock(hero));
    EXPECT_TRUE($userGuild.empty() && !$useExtreme && $tempAvatarChoose.empty());
    EXPECT_TRUE($tempEquipSellArr.empty() && $tempExpeditionArr.empty() && $tempPVE_battleID_GUILD.empty());
    EXPECT_TRUE($msg_new_num == 0 && $chatBtnTouchable && $isPVE());

    game.server().makeAccount(ServerProcess::Start::named);
    $userData() = game.server().player();
    // A clone is needed: a second handle to the same record would change along with it, and the
    // comparison below could not fail.
    const Value untouched = $userData().clone();
    game.server().release();
    game.settle();
    EXPECT_EQ($userData(), untouched) << "the late reply belongs to the earlier player";
}

TEST(Merge, AddsNewEntriesReplacesFieldsAndCountsWhatIsThere) {
    $userData() =
        Json::parse(R"({"coin": 9, "gold": 9, "avatars": {"a": 1}, "fragment": {"equips": {"E_1": [1], "E_2": [1]}}})");
    // A 0 is a real value and replaces the coin, while null leaves the gold alone. Entries under
    // the new_ keys are merged one by one, so E_2 survives. Known fields such as dust and mode_buy
    // go to their nested places, which are created if need be, and an unknown name is dropped.
    update_UserData(
        Json::parse(R"({"coin": 0, "gold": null, "new_avatars": {"a": 2, "b": 3}, "new_fragments": {"E_1": [2]},
                                    "dust": [1], "mode_buy": 2, "name": "ignored"})"));
    EXPECT_EQ(
        $userData(),
        Json::parse(
            R"({"coin": 0, "gold": 9, "avatars": {"a": 2, "b": 3}, "fragment": {"equips": {"E_1": [2], "E_2": [1]}},
                                           "attrs": {"dust": [1]}, "records": {"exploration_times": {"mode_buy": 2}}})"));
    EXPECT_EQ($userData_avatarNum(), 2);

    update_UserData(Json::parse(R"({"new_avatars": {"c": 1}, "avatars": {"z": 1}})"));
    // A whole avatars table replaces the two entries held before, and the new entry in the same
    // reply is not counted beside it.
    EXPECT_EQ($userData_avatarNum(), 1);
}

TEST(Sandbox, OnlyTheFirstGuideHidesTheRealRecord) {
    $userData() = Json::parse(R"({"gold": 1})");
    $currentGuide = "A";
    $userData() = Value::object();
    update_UserData(Json::parse(R"({"gold": 500})"));
    $currentGuide = "B";
    EXPECT_EQ($userData()["gold"], 1);
    EXPECT_TRUE($isForceGuide());
    $currentGuide.clear();
}

TEST(Configuration, WhatIsDerivedFromItFollowsAReload) {
    setStageSize(640, 960);
    applyConfig(
        Json::parse(R"({"pvp_robot": {"1": {"num": 10}, "2": {"num": 10}}, "talent": {"T_1_2": {"name": "old"}}})"));
    // The sizes add up: places 1 to 10 belong to the first group, so 11 falls into the second.
    // After the reload the first group holds 50 and takes 11 as well, which a stale sum would
    // miss.
    EXPECT_EQ(check_pvp_list_title(11), 2);
    EXPECT_EQ(TalentManager::getOnlyExample().getData("T_1_2")->name, "old");
    EXPECT_EQ(formatVScaleY(123), 122);

    setStageSize(640, 1160);
    applyConfig(Json::parse(R"({"pvp_robot": {"1": {"num": 50}, "2": {"num": 10}}, "talent": {"T_1_2": {"name": "new"}},
                                "guide": {"def": {"y": 100}, "y": {"y": 50}}})"));
    EXPECT_EQ(check_pvp_list_title(11), 1);
    EXPECT_EQ(TalentManager::getOnlyExample().getData("T_1_2")->name, "new");
    EXPECT_EQ($mConfig_guide["y"], 200);
}

}  // namespace

/*
 * Checks the global state behind the game: what logging out clears, how replies are merged into
 * the player's record, how friends, guides and the event bus behave, and what is derived anew from
 * the configuration. Replies pass through update_UserData, which changes the record behind
 * $userData() in place. Several tests write that record directly and build no Journey. Globals
 * outlive a test, so a guide that a test starts is cleared at its end.
 */
#include "core/json.h"
#include "game/global/arena.h"
#include "game/global/dialogs.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/merge.h"
#include "game/global/purchases.h"
#include "game/global/quit_game.h"
#include "game/module/talent.h"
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
    // From here on, state of many kinds is filled in, so that whatever the logout forgets shows up
    // below.
    $userGuild.set("name", "Ravens");
    $useExtreme = Value::object({{"phase", "battle"}});
    $extreme_groupIndex = 2;
    $tempExtremeBetUser = Value::array({"a", "b"});
    $tempEquipSellArr.add("e1");
    $tempExpeditionArr.add(hero);
    $tempAvatarChoose.push(hero);
    $tempPVE_battleID_GUILD = "G_001";
    $msg_new_num = 3;
    $chatBtnTouchable = false;
    $setPVP();
    popTips("", "shown");
    // The second tip has to wait behind the first, which gives the logout a queue to empty.
    popTips("", "waiting");
    // Keeps a request unanswered across the logout, so that the loading state and the late reply
    // can both be tested.
    game.server().holdNext("user.full_energy");
    service_energy();
    game.wait(2);
    ASSERT_TRUE(::game().isLoading());

    quitGame();
    game.settle();
    EXPECT_FALSE(::game().isLoading());
    EXPECT_FALSE(::game().hasWaitingPopUps());
    EXPECT_EQ(game.screen(), "");
    EXPECT_EQ(SendAndSelect::$uid, "");
    EXPECT_THAT(SendAndSelect::pendingMethods(), testing::IsEmpty());
    EXPECT_FALSE(checkLock(hero));
    EXPECT_TRUE($userGuild.empty() && $tempAvatarChoose.empty() && $tempExtremeBetUser.empty());
    // The tournament's record and the bracket's tab stay: the tournament's page loads the record again first.
    EXPECT_EQ($useExtreme["phase"], "battle");
    EXPECT_EQ($extreme_groupIndex, 2);
    EXPECT_TRUE($tempEquipSellArr.empty() && $tempExpeditionArr.empty() && $tempPVE_battleID_GUILD.empty());
    EXPECT_TRUE($msg_new_num == 0 && $chatBtnTouchable && $isPVE());

    const auto other = game.server().makeAccount(ServerProcess::Start::named);
    game.logIn(other);
    // A clone taken before the held reply is let go; the record itself would change along with any
    // wrong merge.
    const Value untouched = game.player().clone();
    game.server().release();
    game.settle();
    EXPECT_EQ(game.screen(), "center_main");
    EXPECT_EQ(game.player()["uid"], other.uid);
    EXPECT_EQ(game.player(), untouched) << "the late reply belongs to the earlier player";
    EXPECT_FALSE(checkLock(hero));
    EXPECT_FALSE(game.shows("waiting"));

    // Logging in again as the first player shows that the logout hid the lock without deleting it.
    quitGame();
    game.logInAgain();
    EXPECT_TRUE(checkLock(hero)) << "locks are kept for each player";
}

TEST(Bus, AListenerHearsItOffTheStageButNotOnceDisposed) {
    Journey game{Player::beginner};
    // The Ref keeps the container in existence after it leaves the stage, so that it can still
    // hear and then be disposed.
    const Ref<Container> screen = ::game().add<Container>();
    int heard = 0;
    $mEventDispatcher->on("news", screen, [&] { ++heard; });

    screen->removeFromParent();
    $mEventDispatcher->dispatch("news");
    screen->dispose();
    $mEventDispatcher->dispatch("news");
    // One of two messages is heard: leaving the stage does not end the listening, disposing does.
    EXPECT_EQ(heard, 1);
}

TEST(Merge, AddsNewEntriesReplacesFieldsAndCountsWhatIsThere) {
    $userData() =
        Json::parse(R"({"coin": 9, "gold": 9, "avatars": {"a": 1}, "fragment": {"equips": {"E_1": [1], "E_2": [1]}}})");
    // A coin of 0 is a value and replaces the 9, while null leaves gold alone. New entries go into
    // the map they belong to, dust into attrs and mode_buy into the exploration times; the name is
    // not taken over.
    update_UserData(Json::parse(
        R"({"coin": 0, "gold": null, "new_avatars": {"a": {"lv": 2}, "b": {}}, "new_fragments": {"E_1": [2]},
                                    "dust": [1], "mode_buy": 2, "name": "ignored"})"));
    EXPECT_EQ(
        $userData(),
        Json::parse(
            R"({"coin": 0, "gold": 9, "avatars": {"a": {"lv": 2}, "b": {}}, "fragment": {"equips": {"E_1": [2], "E_2": [1]}},
                                           "attrs": {"dust": [1]}, "records": {"exploration_times": {"mode_buy": 2}}})"));
    EXPECT_EQ($userData_avatarNum(), 2);

    // The map under avatars replaces the old one whole, so a and b are gone, and c is not added to
    // it: the count is 1.
    update_UserData(Json::parse(R"({"new_avatars": {"c": {}}, "avatars": {"z": {}}})"));
    EXPECT_EQ($userData_avatarNum(), 1);
}

// A damaged reply's fields of the wrong kind are left out; the others still arrive.
TEST(Merge, LeavesOutFieldsOfTheWrongKind) {
    $userData() = Json::parse(R"({"coin": 9, "avatars": {"a": {"lv": 1}}, "attrs": {"dust": [1]}})");
    // Text for coin, a number for avatars and true for dust leave the old values in place, and the
    // unusable energy does not even create a field.
    update_UserData(Json::parse(R"({"coin": "<b>&x", "gold": 3, "avatars": 4e9, "dust": true, "energy": [null, 7]})"));
    EXPECT_EQ($userData(),
              Json::parse(R"({"coin": 9, "gold": 3, "avatars": {"a": {"lv": 1}}, "attrs": {"dust": [1]}})"));
}

// What a damaged reply adds to the maps of heroes, pieces, souls and fragments is taken only as their kind.
TEST(Merge, AddsOnlyEntriesOfTheMapsKind) {
    const char* const before =
        R"({"avatars": {"a": {"lv": 1}}, "avatar_soul": {"A_1": 2}, "fragment": {"equips": {}}})";
    // Entries are judged one by one: a good hero is added while its bad neighbours are dropped.
    // Text does not count as a number, so "4" adds no soul. A missing my_equips is created for the
    // first good piece.
    const struct {
        const char* reply;
        const char* after;
    } cases[] = {
        {R"({"new_avatars": {"b": {"lv": 2}, "c": 4e9, "d": "<b>&x", "e": [1], "f": null}})",
         R"({"avatars": {"a": {"lv": 1}, "b": {"lv": 2}}, "avatar_soul": {"A_1": 2}, "fragment": {"equips": {}}})"},
        {R"({"new_avatars": [{"lv": 2}, 7]})", before},
        {R"({"new_avatars": "x", "new_equips": true, "new_fragments": 0})", before},
        {R"({"new_avatar_soul": {"A_1": 3, "A_2": {}, "A_3": "4"}})",
         R"({"avatars": {"a": {"lv": 1}}, "avatar_soul": {"A_1": 3}, "fragment": {"equips": {}}})"},
        {R"({"new_fragments": {"E_1": [1, 0], "E_2": 4e9, "E_3": {"x": 1}}})",
         R"({"avatars": {"a": {"lv": 1}}, "avatar_soul": {"A_1": 2}, "fragment": {"equips": {"E_1": [1, 0]}}})"},
        {R"({"new_equips": {"e": {"lv": 1}, "f": 0}})",
         R"({"avatars": {"a": {"lv": 1}}, "avatar_soul": {"A_1": 2}, "fragment": {"equips": {}},
             "my_equips": {"e": {"lv": 1}}})"},
    };
    for (const auto& [reply, after] : cases) {
        // Parsed anew for each row, since the merge alters the record in place.
        $userData() = Json::parse(before);
        update_UserData(Json::parse(reply));
        EXPECT_EQ($userData(), Json::parse(after)) << reply;
    }
}

TEST(Friends, TheListsFollowWhatTheServerConfirmed) {
    // A team_num of 1 selects the second team, whose first member is b; the friend therefore shows
    // hero b with level 2.
    const Value found = formateUserDataToFriend(Json::parse(R"({"uid": "7", "name": "Ida", "attrs": {"team_num": 1},
        "team": [["a"], ["b"]], "avatars": {"a": {"lv": 1}, "b": {"lv": 2}}})"));
    $tempFriendRequest = Json::parse(R"([{"uid": 6}, {"uid": 7}])");

    // The id is text here and a number in the list, and they must still match. Entry 6 stays.
    changeFriendRequestList("7");
    changeFriendList("7", found);
    EXPECT_EQ($tempFriendRequest, Json::parse(R"([{"uid": 6}])"));
    EXPECT_EQ(searchFriendList(7), Json::parse(R"({"lv": 2, "aid": "b"})"));

    // Without a record the call removes a friend. An unknown id removes nothing, so one friend is
    // left until "7" is named.
    changeFriendList("8");
    EXPECT_EQ($tempFriend.size(), 1);
    changeFriendList("7");
    EXPECT_FALSE(searchFriendList("7"));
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
    // Place 11 lies beyond the first group's 10 and falls into group 2. After the reload the first
    // group holds 50, so the same place belongs to group 1; a total kept from the old table would
    // still give 2.
    EXPECT_EQ(check_pvp_list_title(11), 2);
    EXPECT_EQ(Talent("T_1_2").my_HaloData.name, "old");
    EXPECT_EQ(formatVScaleY(123), 122);

    setStageSize(640, 1160);
    applyConfig(Json::parse(R"({"pvp_robot": {"1": {"num": 50}, "2": {"num": 10}}, "talent": {"T_1_2": {"name": "new"}},
                                "guide": {"def": {"y": 100}, "y": {"y": 50}}})"));
    EXPECT_EQ(check_pvp_list_title(11), 1);
    // The same id must give the new name, so nothing read for the talent before the reload may be
    // kept.
    EXPECT_EQ(Talent("T_1_2").my_HaloData.name, "new");
    // The guide's y is not the 50 of the table but is worked out while the configuration is
    // applied, after the new stage size is set.
    EXPECT_EQ($mConfig_guide["y"], 200);
}

}  // namespace

/*
 * Plays the social screen as a user would, by taps and typing, and compares what it shows with the
 * client's lists and with the server's own record. Journeys begin with a veteran player; where
 * requests are needed, other players of the zone send them while the server is being prepared.
 * Taps change the server through the client's calls, and the client's lists must follow. Some
 * tests write to those lists or spoil a reply first, to reach a full list, exact ages or broken
 * records.
 */
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/social/social_panels.h"
#include "social_support.h"
#include "support/canned_replies.h"
#include "support/journey_steps.h"

using namespace GlobalData;
using namespace SocialSupport;
using testing::Contains;
using testing::Not;

namespace {

// The first test needs three: one to accept, one to refuse and one to accept last, so that the dot
// can be seen to outlast the first two.
constexpr int kRequests = 3;
constexpr char kZone[] = "1-01";

struct Asked {
    std::vector<std::string> askers;
};

// The lambda keeps a reference to asked and fills it when the server is prepared, so asked must be
// declared before the Journey and outlive it.
Driver::Options withRequests(Asked& asked) {
    return {.prepare = [&asked](ServerProcess& server) { asked.askers = requestsFrom(server, kZone, kRequests); }};
}

std::vector<std::string> uidsOf(const Value& players) {
    std::vector<std::string> uids;
    for (const Value& player : players.elements()) uids.push_back(player["uid"].text());
    return uids;
}

}  // namespace

TEST(Friends, AcceptsAndRefusesUntilTheDotGoesThenFindsBuysPlacesAppliesAndRemoves) {
    Asked asked;
    Journey game{Player::veteran, withRequests(asked)};
    ASSERT_EQ(std::ssize(asked.askers), kRequests);
    EXPECT_TRUE(game.shows("dot_center_social"));

    game.tap("center_social");
    EXPECT_TRUE(game.shows("requestDot"));
    EXPECT_EQ(std::ssize(uidsOf($tempFriendRequest)), kRequests);

    // The first is accepted, the second refused, the third accepted.
    const std::string first = $tempFriendRequest[0]["uid"].text();
    // Both uids are read before the first tap, because an answered request leaves the list and the
    // others move up. That is also why the third is found at index 0 later.
    const std::string second = $tempFriendRequest[1]["uid"].text();
    game.tap(first + "/btn_name_add");
    closeMessage(game);
    game.tap(second + "/btn_name_giveUp");
    EXPECT_TRUE(game.shows("requestDot"));
    const std::string third = $tempFriendRequest[0]["uid"].text();
    game.tap(third + "/btn_name_add");
    closeMessage(game);
    EXPECT_FALSE(game.shows("requestDot"));
    EXPECT_TRUE(game.shows("@90025"));
    EXPECT_THAT(listedByServer(game.server(), "apply_list"), testing::IsEmpty());
    EXPECT_THAT(listedByServer(game.server(), "friends_list"), Contains(first));
    EXPECT_THAT(listedByServer(game.server(), "friends_list"), Contains(third));
    EXPECT_THAT(listedByServer(game.server(), "friends_list"), Not(Contains(second)));
    EXPECT_THAT(uidsOf($tempFriend), Contains(first));
    EXPECT_THAT(uidsOf($tempFriend), Not(Contains(second)));

    // With every place taken, applying offers more places; bought, the application goes out.
    const std::string stranger = someoneElse(game.server(), kZone, asked.askers);
    // The limit is set to the number of friends on the server and in the client alike. Were only
    // one side changed, the two would disagree about whether a place is free.
    game.server().editPlayer(Value::object({{"attrs", Value::object({{"friend_len", $tempFriend.size()}})}}));
    $userData()[PlayerRecord::attrs].set(PlayerRecord::friend_len, $tempFriend.size());
    game.tap("tab1");
    game.tap("input");
    game.type(stranger);
    game.tap("btn_name_search");
    game.tap(stranger + "/@20053");
    // The offer of more places.
    EXPECT_TRUE(game.shows("dialog/ok"));
    // The offer has to come before any application is sent; otherwise the server would have been
    // asked while the list was full.
    EXPECT_THAT(game.server().calls("user.apply_friend"), testing::IsEmpty());
    game.tap("dialog/ok");
    // The purchase's VIP experience is told.
    game.tap("dialog/ok");
    EXPECT_EQ(game.player()["attrs"]["friend_len"], game.server().player()["attrs"]["friend_len"]);
    // The purchase does not send the application by itself, so the button is tapped again. An
    // apply_num of 1 then shows that it went out once.
    game.tap(stranger + "/@20053");
    EXPECT_TRUE(game.shows("@90036"));
    closeMessage(game);
    EXPECT_EQ(game.server().player(stranger)["apply_num"], 1);
    // The search is empty again.
    EXPECT_FALSE(game.shows(stranger));
    EXPECT_EQ(game.textOf("input"), "");

    // A friend is removed after the question.
    game.tap("tab2");
    game.tap(first + "/btn_name_del");
    game.tap("@20021");
    closeMessage(game);
    EXPECT_FALSE(game.shows(first));
    EXPECT_THAT(listedByServer(game.server(), "friends_list"), Not(Contains(first)));
    // Places were bought and a friend removed, so the client's coins and VIP experience are
    // compared with the server's once more at the end.
    EXPECT_EQ(game.player()["coin"], game.server().player()["coin"]);
    EXPECT_EQ(game.player()["vip_exp"], game.server().player()["vip_exp"]);
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(Friends, AFriendWhoseRemovalFailsStaysListed) {
    Journey game{Player::veteran};
    game.tap("center_social");
    game.tap("tab2");
    const std::string friendUid = $tempFriend[0]["uid"].text();
    // The refusal is set before the tap because it meets the next call of that name. The friend
    // must then remain both on the screen and in the list behind it.
    game.server().refuseNext("user.del_friend", 72001);
    game.tap(friendUid + "/btn_name_del");
    game.tap("@20021");
    closeMessage(game);
    EXPECT_TRUE(game.shows(friendUid));
    EXPECT_THAT(uidsOf($tempFriend), Contains(friendUid));

    // Cancelling forgets the friend that was asked about.
    game.tap(friendUid + "/btn_name_del");
    game.tap("@20104");
    // A uid left behind here would outlive the question it belonged to.
    EXPECT_FALSE($tempSocial_friend.exists());
    EXPECT_TRUE(game.shows(friendUid));
    EXPECT_EQ(Shake::recordDrift(game), "");
}

TEST(Friends, TheRequestListCountsNoHeroesAndTheSocialScreenOpensOnTheTabAskedFor) {
    Asked asked;
    Journey game{Player::veteran, withRequests(asked)};
    game.tap("center_social");
    EXPECT_TRUE(game.shows(asked.askers[0]));
    EXPECT_FALSE(game.shows("@97005"));
    EXPECT_FALSE(game.shows("@25059"));

    // The task list's shortcut asks for the search; the dot waits until the requests are listed.
    game.open("center_main");
    // The tab asked for holds for one opening: the second opening below sets nothing and is back
    // on the requests.
    PanelCenterSocial::$tabIndex = 1;
    game.open("center_social");
    EXPECT_TRUE(game.shows("btn_name_search"));
    EXPECT_FALSE(game.shows("requestDot"));
    game.open("center_main");
    game.open("center_social");
    EXPECT_FALSE(game.shows("btn_name_search"));
    EXPECT_TRUE(game.shows("requestDot"));
}

TEST(Friends, AFullListStopsAnAcceptanceButNotARefusal) {
    Asked asked;
    Journey game{Player::veteran, withRequests(asked)};
    // Only the client's limit is lowered, which is enough because the acceptance must be stopped
    // before any call is made.
    $userData()[PlayerRecord::attrs].set(PlayerRecord::friend_len, $tempFriend.size());
    game.tap("center_social");
    const std::string asker = $tempFriendRequest[0]["uid"].text();
    game.tap(asker + "/btn_name_add");
    EXPECT_TRUE(game.shows("dialog/no"));
    game.tap("dialog/no");
    EXPECT_THAT(game.server().calls("user.add_friend"), testing::IsEmpty());
    // A refusal takes no place among the friends, so it goes through although the list is full.
    game.tap(asker + "/btn_name_giveUp");
    EXPECT_FALSE(game.shows(asker));
    EXPECT_THAT(listedByServer(game.server(), "apply_list"), Not(Contains(asker)));
}

TEST(Friends, TheLastSeenStandFirstWithHowLongAgoTheyCame) {
    Journey game{Player::veteran, {.height = 1400}};
    struct Case {
        const char* uid;
        double secondsAgo;
        std::string shown;
    };
    // The cases stand in the order the screen must show, latest login first. The limits are tested
    // exactly: 86400 seconds, one full day, already shows @90650, while 864000, ten full days,
    // does not yet show @97013.
    const std::vector<Case> cases{
        {"11111111", 5 * 60, "@90651"}, {"22222222", 86400, "@90650"},      {"33333333", 5 * 86400, ""},
        {"44444444", 864000, ""},       {"55555555", 11 * 86400, "@97013"},
    };
    game.tap("center_social");
    game.tap("tab2");
    // Made and listed at one instant, so that the ages are exact.
    const double now = SendAndSelect::$systemTimer_nowSecond;
    // One real friend serves as the pattern for all five rows, and it must be taken before the
    // list is emptied.
    const Value model = $tempFriend[0];
    $tempFriend = Value::array();
    // Listed in another order than their logins.
    for (const Case& one : {cases[3], cases[0], cases[4], cases[2], cases[1]}) {
        // A clone keeps the records apart, so that writing one uid and login time leaves the other
        // rows alone.
        const Value record = model.clone();
        record.set("uid", one.uid);
        // The ages are in seconds and the date takes milliseconds, hence the factor of 1000.
        record.set("login_time", Value::date((now - one.secondsAgo) * 1000));
        $tempFriend.push(record);
    }
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_REQUEST);
    // Starting at -1 lets the first row stand at 0; from then on each row must lie strictly below
    // the one before.
    double above = -1;
    for (const Case& one : cases) {
        SCOPED_TRACE(one.uid);
        const std::string row = one.uid;
        EXPECT_GT(game.find(row)->bounds().y, above);
        above = game.find(row)->bounds().y;
        for (const char* text : {"@90651", "@90650", "@97013"}) {
            // Each of the three texts is checked both ways, so a row with an empty shown must have
            // none of them.
            EXPECT_EQ(game.shows(row + "/" + text), one.shown == text);
        }
    }
}

// Lists spoilt a dozen ways keep only the players that are records, into which the rows' buttons write.
TEST(Friends, SpoiltListsKeepOnlyRecords) {
    Journey game{Player::veteran};
    for (int seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(seed);
        // The old list is cleared first, so that friends left from the round before cannot pass
        // for those of the spoilt reply.
        $tempFriend = Value();
        game.server().mangleNext("user.get_friends", seed);
        game.tap("center_social");
        // A spoilt reply can leave its request unanswered, and the screen is usable only after
        // that has been sent again.
        JourneySteps::sendAgainWhatTimedOut(game);
        game.tap("tab2");
        for (const Value& list : {$tempFriend, $tempFriendRequest}) {
            for (const Value& player : list.elements()) EXPECT_TRUE(player.isObject()) << player;
        }
        // Opening the question writes into the friend's record, which would fail on an entry that
        // is no record. It is cancelled, so that no friend is lost between rounds.
        if (!$tempFriend.empty()) {
            game.tap($tempFriend[0]["uid"].text() + "/btn_name_del");
            game.tap("@20104");
        }
        game.closeTopScreen();
    }
}

namespace {

// A friend whose hero a spoilt reply gives as no hero of the tables is listed without one.
TEST(Friends, AFriendWhoseHeroIsNoneOfTheTablesIsListedWithoutIt) {
    Journey game{Player::veteran};
    // Three heroes are unusable in different ways: an aid that is a list, an aid that no table
    // knows, and a number in place of the avatar. Only Dot's can be drawn, hence the single hero
    // at the end, though all four names are shown.
    const CannedReplies server(R"({"user.get_friends": {"apply_list": [], "friends_list": [
        {"uid": "71", "name": "Ann", "lv": 3, "avatar": {"aid": [null, 7, "x"], "lv": 1}},
        {"uid": "72", "name": "Bob", "lv": 3, "avatar": {"aid": "A_9999_9", "lv": 1}},
        {"uid": "73", "name": "Cid", "lv": 3, "avatar": 7},
        {"uid": "74", "name": "Dot", "lv": 3, "avatar": {"aid": "A_1001_5", "lv": 1}}]}})");
    // The list is emptied before the screen opens, so the names checked below come from the canned
    // reply.
    $tempFriend = Value();
    game.tap("center_social");
    game.tap("tab2");
    for (const char* name : {"Ann", "Bob", "Cid", "Dot"}) EXPECT_TRUE(game.shows(name)) << name;
    EXPECT_EQ(SceneSearch::findAll("friends/hero").size(), 1u);
}

}  // namespace

// Snatching a missing part of a fragment set from the arena hub's first tab, and the peak's closed hours.

#include "arenas/arena_journey.h"
#include "game/global/config_tables.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"

using namespace GlobalData;

namespace {

// The records keep one count for each of this set's four parts, so [1, 0, 1, 0] lacks parts 1 and
// 3.
constexpr char kSet[] = "E_6003_4";

// The part that each row of the holders' list offers, in the list's order. It is empty when no
// such list is on the screen, and a loop over it then checks nothing, so make sure first that rows
// are there.
std::vector<int> shownParts(Driver& game) {
    std::vector<int> parts;
    auto* list = dynamic_cast<List*>(game.find("holders"));
    if (!list) return parts;
    for (const Value& row : list->items()) parts.push_back(row["indexID_s"].integer());
    return parts;
}

}  // namespace

// The two records complement each other: the player holds parts 0 and 2, the holder 1 and 3.
// Whichever part the holder's row offers is therefore one that the player lacks and the holder can
// lose.
TEST(Snatch, OpponentsAreListedForTheMissingPartsRefreshedOnceInFiveSecondsAndThePlayersPartIsWon) {
    // Declared ahead of the journey because the prepare hook fills it in by reference; its uid
    // names the holder's row later.
    ServerProcess::Account holder;
    ArenaJourney game{Player::veteran,
                      {.record = Json::parse(R"({"fragment": {"equips": {"E_6003_4": [1, 0, 1, 0]}}})"),
                       .prepare = [&](ServerProcess& server) {
                           holder = server.makeAccount(ServerProcess::Start::veteran, "Hal");
                           server.editPlayer(Json::parse(R"({"fragment": {"equips": {"E_6003_4": [0, 1, 0, 1]}}})"),
                                             holder.uid);
                       }}};
    game.trainTeam();
    game.open("center_pvp");
    game.tap(std::string(kSet) + "/snatch");
    EXPECT_EQ(game.popUp(), "center_pvp_fragment");
    game.settle();
    ASSERT_TRUE(game.shows("holder_" + holder.uid));
    EXPECT_TRUE(game.shows("holder_b_8_0")) << "robots too";
    for (const int part : shownParts(game)) EXPECT_TRUE(part == 1 || part == 3) << "only missing parts: " << part;
    EXPECT_EQ(game.sent("get_fragment_users"), 1);

    game.tap("refresh");
    game.settle();
    EXPECT_EQ(game.sent("get_fragment_users"), 2) << "the first refresh reloads at once";
    game.tap("refresh");
    game.settle();
    EXPECT_EQ(game.sent("get_fragment_users"), 2) << "not again within five seconds";
    // Moving the clock by hand passes the five seconds without waiting for them.
    SendAndSelect::$systemTimer_nowSecond += 6;
    game.tap("refresh");
    game.settle();
    EXPECT_EQ(game.sent("get_fragment_users"), 3);

    game.tap("holder_" + holder.uid + "/snatch");
    EXPECT_EQ(game.popUp(), "center_pvp_fragment_embattle");
    EXPECT_EQ($fragment_data["id"], kSet) << "the set that opened the list, for a later refresh";
    EXPECT_EQ($fragment_data["data_base"], Value::array({1, 0, 1, 0}));
    // Read from the shared selection instead of being fixed, since the holder's row may offer part
    // 1 or part 3.
    const int part = $fragment_data["indexID_s"].integer();
    game.fightFromLineUp();

    const Value sent = game.server().calls("user.pk_combat_fragment").back().params;
    EXPECT_EQ(sent["uid"], holder.uid);
    EXPECT_EQ(sent["eid"], kSet);
    EXPECT_EQ(sent["fragment_index"], part);
    // The part moves between the server's records, from 0 to 1 for the player and from 1 to 0 for
    // the holder; the client's copy must then agree with the server's.
    EXPECT_EQ(game.server().player()["fragment"]["equips"][kSet][part], 1) << "the shown part is won";
    EXPECT_EQ(game.server().player(holder.uid)["fragment"]["equips"][kSet][part], 0);
    EXPECT_EQ(game.player()["fragment"]["equips"][kSet], game.server().player()["fragment"]["equips"][kSet]);

    // The holder is told of the lost part once, at the next reading of his fragments.
    const Value told = game.server().callAs(holder, "user.get_my_fragments")["data"][1];
    EXPECT_EQ(told[kSet], Value::array({part}));
    EXPECT_TRUE(game.server().callAs(holder, "user.get_my_fragments")["data"][1].empty()) << "and only once";
}

TEST(Snatch, ASetWithNoMissingPartOffersTheFirstAndRobotsShowTheirTablesHeroes) {
    ArenaJourney game{Player::veteran,
                      {.record = Json::parse(R"({"fragment": {"equips": {"E_6003_4": [1, 1, 1, 1]}}})")}};
    // The panel is opened directly, not by a set's button, so the selection it works from has to
    // be filled in first.
    $fragment_data = Json::parse(R"({"id": "E_6003_4", "data_base": [1, 1, 1, 1]})");
    game.open("center_pvp_fragment");
    game.settle();
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(shownParts(game).empty());
    for (const int part : shownParts(game)) EXPECT_EQ(part, 0);
    // The robots of the last tier lead with their first heroes.
    EXPECT_TRUE(game.shows("holder_b_8_0"));
}

// A cycle lasts 7 * 86400 = 604800 seconds and its last 7200 are closed, so an instant is closed
// when it lies more than 597600 seconds into its cycle. At 597600 the peak is open, at 597601
// closed, and at 604800 the count starts again from 0. The last case, 1209000 after the anchor,
// lies 604200 into the second cycle.
TEST(PeakHours, TheLastHoursOfEachCycleFromTheAnchorAreClosedAndNothingBeforeIt) {
    ArenaJourney game;
    constexpr double kDay = 86400;
    constexpr double kAnchor = 1'600'000'000;
    // An anchor in milliseconds, cycles of seven days, the last two hours closed.
    $mConfig_simple["cross_pvp"].set("cross_server_pvp", Value::array({0, 2, Value::date(kAnchor * 1000), 7, 2}));
    struct Case {
        double seconds;
        bool closed;
    };
    const Case cases[] = {
        {kAnchor - 60, false},                   // before the anchor
        {kAnchor, false},                        // a cycle begins
        {kAnchor + 7 * kDay - 2 * 3600, false},  // exactly two hours before the end: not yet
        {kAnchor + 7 * kDay - 2 * 3600 + 1, true},
        {kAnchor + 7 * kDay - 1, true},
        {kAnchor + 7 * kDay, false},  // the next cycle
        {kAnchor + 14 * kDay - 600, true},
    };
    // The message gives the distance from the anchor, which identifies the failing case.
    for (const Case& given : cases)
        EXPECT_EQ(PanelCenterPVP::isPeakClosed(given.seconds), given.closed) << given.seconds - kAnchor;
}

TEST(PeakHours, ARememberedPeakTabInTheClosedHoursOpensTheFragmentsAndThePeakTabSaysWhy) {
    ArenaJourney game;
    const double now = SendAndSelect::$systemTimer_nowSecond;
    // The cycle ends in an hour.
    $mConfig_simple["cross_pvp"].set("cross_server_pvp",
                                     Value::array({0, 2, Value::date((now - 7 * 86400 + 3600) * 1000), 7, 2}));
    // The remembered tab is static and outlives the panel, so it is set before the panel opens.
    // The anchor above puts now 601200 seconds into a cycle of 604800, past the 597600 at which
    // the closed hours begin.
    PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kPeak;
    game.open("center_pvp");
    game.settle();
    // The remembered tab itself is replaced, not just what is shown, so the next opening starts
    // from the fragments too.
    EXPECT_EQ(PanelCenterPVP::$tabBarSelectedIndex, PanelCenterPVP::kFragments);
    EXPECT_TRUE(game.shows("E_6003_4/snatch"));
    game.tap("tabBar/tab3");
    EXPECT_TRUE(game.says(98053));
    game.dismiss();
    EXPECT_EQ(game.screen(), "center_pvp");
}

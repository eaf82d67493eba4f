// The tournament's front page where its timing and its texts could go wrong: late replies, the blessing windows'
// edges, the minutes of the windows and the names of other players.

#include <algorithm>
#include <cmath>
#include <regex>

#include "arenas/arena_journey.h"
#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"
#include "net/server_clock.h"
#include "screens/tournament/elite_head.h"

using namespace GlobalData;

namespace {

constexpr double kDayMs = 24 * 3600 * 1000.0;
constexpr double kMinuteMs = 60'000;

/// A veteran at the hub, in a cycle that starts a day before the server's first day. The grant period begins at noon
/// of the cycle's sixth day, when the first blessing window (12:00 for an hour) opens; the second is at 20:00.
class Page : public ArenaJourney {
public:
    explicit Page(bool english = false) : ArenaJourney(Player::veteran, {.english = english}) {
        start = std::floor(server().clockMs() / kDayMs) * kDayMs - kDayMs;
    }

    double start = 0;
    double grantDay() const { return start + 6 * kDayMs; }

    void openAt(double instantMs) {
        server().setClock(instantMs);
        PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kTournament;
        if (screen() == "center_pvp") open("center_main");
        open("center_pvp");
        settle();
        wait(1.5);
    }

    bool enabled(std::string_view name) const {
        auto* button = dynamic_cast<QOZ_ButtonBase*>(find(name));
        return button && button->enabled();
    }
    bool showsText(std::string_view words) const {
        for (const std::string& text : texts()) {
            if (contains(text, words)) return true;
        }
        return false;
    }
};

PanelCenterPVP* hub() {
    return router()->panel<PanelCenterPVP>("center_pvp");
}

}  // namespace

TEST(FrontPageFaults, AReplyThatComesAfterAnotherTabWasChosenIsKeptButBuildsNothing) {
    Page game;
    game.openAt(game.start + 0.5 * kDayMs);
    ASSERT_TRUE(hub()->showsTournamentPage());

    game.tap("tabBar/tab0");
    game.settle();
    game.server().holdNext("user.my_extreme");
    game.quickTap("tabBar/tab2");
    ::game().setTouchable(true);
    game.quickTap("tabBar/tab0");
    game.settle();
    $useExtreme = Value();
    game.server().release();
    game.wait(1);
    EXPECT_EQ($useExtreme["phase"].text(), "signup") << "the reply is stored";
    EXPECT_FALSE(hub()->showsTournamentPage());
    EXPECT_FALSE(game.shows("applyBtn"));
    EXPECT_TRUE(game.shows("E_6003_4/snatch")) << "the fragment tab stays as it was";
    game.wait(3);
    EXPECT_FALSE(hub()->showsTournamentPage()) << "no timer is left behind to load it";

    game.tap("tabBar/tab2");
    game.settle();
    game.wait(1);
    EXPECT_TRUE(hub()->showsTournamentPage());
}

TEST(FrontPageFaults, TheWindowsAreEvaluatedAgainWhenTheClockCrossesEitherEdgeAndAnEmptyListAllowsABlessing) {
    Page game;
    // Just before the first window ends, by a clock with a fraction of a millisecond.
    game.openAt(game.grantDay() + 12 * 3600'000 + 59 * kMinuteMs + 57'000.4);
    ASSERT_TRUE(game.shows("head0")) << game.tree();
    EXPECT_TRUE(game.says(90301, 12, "00", 13, "00"));
    EXPECT_TRUE(game.enabled("blessBtn")) << "nothing blessed yet: an empty list allows it";
    EXPECT_EQ(game.player()["records"]["extreme_grant"], Value::array());
    game.wait(4);
    EXPECT_TRUE(game.says(90302, 12, "00", 13, "00")) << "the end of the window was crossed";
    EXPECT_FALSE(game.enabled("blessBtn"));
    EXPECT_FALSE(hub()->blessWindowOpen());
    game.tap("blessBtn");
    EXPECT_TRUE(game.says(90298));
    game.dismiss();

    // Just before the second window opens, having blessed in the first.
    game.edit(R"({"records": {"extreme_grant": [0]}})");
    game.openAt(game.grantDay() + 19 * 3600'000 + 59 * kMinuteMs + 52'000.7);
    EXPECT_TRUE(game.says(90300, 20, "00", 21, "00"));
    EXPECT_FALSE(game.enabled("blessBtn"));
    game.wait(6);
    EXPECT_TRUE(game.says(90301, 20, "00", 21, "00")) << "the start of the window was crossed";
    EXPECT_TRUE(hub()->blessWindowOpen());
    EXPECT_TRUE(game.enabled("blessBtn"));
    game.tap("blessBtn");
    game.wait(1);
    EXPECT_EQ(game.server().player()["records"]["extreme_grant"], Value::array({0, 1}));
    EXPECT_FALSE(game.enabled("blessBtn"));
    game.expectSameRecord();
}

TEST(FrontPageFaults, TheRunnersUpPicturesStandInTheMiddleOfTheirPlaces) {
    Page game;
    game.openAt(game.grantDay() + 12 * 3600'000 + 5 * kMinuteMs);
    for (const std::string head : {"head1", "head2", "head3"}) {
        const DisplayObject* card = game.find(head + "/card");
        ASSERT_TRUE(card) << game.tree();
        EXPECT_NEAR(card->x() + card->width() / 2, EliteHead::kCardWidth / 2, 0.5) << head;
    }
}

TEST(FrontPageFaults, WindowMinutesAreWrittenAsTheirNumberAndAFullHourAsTwoNoughts) {
    Page game;
    $mConfig_simple["extreme"].set("grant_gift", Json::parse("[[[12, 5], [20, 0]], [60, 30], 30]"));
    game.openAt(game.start + 0.5 * kDayMs);
    ASSERT_TRUE(hub()->showsTournamentPage());
    EXPECT_TRUE(game.says(90300, 12, "5", 12, "35")) << game.textOf("window0");
    EXPECT_TRUE(game.says(90300, 20, "00", 20, "30"));
    EXPECT_FALSE(game.showsText("12:05")) << game.textOf("window0");
}

TEST(FrontPageFaults, OtherPlayersNamesAreShownAsTheyWereWrittenOnTheHeadsAndTheBlessingCard) {
    Page game;
    // In the final, before the grant: every entrant is given a name that reads like colour markup and a placeholder.
    game.openAt(game.start + 5.1 * kDayMs);
    const Value users = $useExtreme["battle_info"]["users"];
    ASSERT_EQ(users.size(), 32);
    for (int i = 0; i < users.size(); ++i) {
        const std::string name = concat("<font color='#FF0000'>@1</font>", i);
        game.server().editPlayer(Value::object({{"name", name}}), users[i][0].text());
    }
    game.openAt(game.grantDay() + 12 * 3600'000 + 5 * kMinuteMs);
    ASSERT_TRUE(game.shows("head0")) << game.tree();
    const std::string champion = $useExtreme["grant_data"][0]["name"].text();
    ASSERT_TRUE(champion.starts_with("<font")) << champion;
    EXPECT_TRUE(game.showsText(champion)) << "the name as it was written, tags and all";

    game.tap("blessBtn");
    game.wait(1.5);
    EXPECT_TRUE(game.showsText(champion)) << "the card names the champion literally";
}

TEST(FrontPageFaults, ThePageFollowsTheScheduleAndANewCycleClosesTheBracketOverIt) {
    Page game;
    // Sign-ups end two days into the cycle: the ticks find the client's phase moved on and load the page again.
    game.openAt(game.start + 2 * kDayMs - 3'000);
    ASSERT_TRUE(game.shows("applyBtn"));
    const int loads = game.sent("my_extreme");
    game.wait(5);
    EXPECT_TRUE(game.shows("battleinfoBtn")) << game.tree();
    EXPECT_TRUE(game.says(90352));
    EXPECT_GT(game.sent("my_extreme"), loads);

    // The last seconds of the grant, with the bracket open over the hub; the next cycle closes it and signs up anew.
    game.openAt(game.start + 7 * kDayMs - 4'000);
    ASSERT_TRUE(game.shows("head0"));
    game.tap("battleinfoBtn");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_group_select");
    game.wait(6);
    EXPECT_EQ(game.popUp(), "");
    EXPECT_TRUE(game.shows("applyBtn"));
    EXPECT_TRUE(game.says(90351));
    EXPECT_TRUE(game.shows("head0")) << "the last top four stay";
}

TEST(FrontPageFaults, ARefusedTabStopsThePagesTimerAndLeavesThePageAsItWas) {
    Page game;
    game.openAt(game.start + 0.5 * kDayMs);
    ASSERT_TRUE(hub()->showsTournamentPage());

    // The ranked tab looked open when the hub was made; at the tap the player is below its level.
    const Value level = game.player()["lv"];
    game.player().set("lv", 1);
    game.tap("tabBar/tab1");
    EXPECT_TRUE(game.says(90129, GlobalFunction::checkGameFunIsOpenByType("center_pvp")));
    game.dismiss();
    game.player().set("lv", level);
    EXPECT_TRUE(hub()->showsTournamentPage()) << "nothing is torn down";

    // The client's clock moves into the auditions: a running timer would load the page again.
    const int loads = game.sent("my_extreme");
    SendAndSelect::$systemTimer_nowSecond += 2 * kDayMs / 1000;
    game.wait(3);
    EXPECT_EQ(game.sent("my_extreme"), loads) << "the timer stopped with the choice of another tab";

    game.tap("tabBar/tab2");
    game.settle();
    EXPECT_EQ(game.sent("my_extreme"), loads + 1) << "choosing the page again starts a fresh timer and load";
}

TEST(FrontPageFaults, TheEndOfTheSignUpsBreaksOnlyBetweenItsDayAndItsHour) {
    for (const bool english : {false, true}) {
        Page game(english);
        game.openAt(game.start + 0.5 * kDayMs);
        const std::vector<std::string> lines = split(game.textOf("phase"), "\n");
        const auto holds = [&lines](const char* pattern) {
            return std::ranges::any_of(
                lines, [&](const std::string& line) { return std::regex_search(line, std::regex(pattern)); });
        };
        EXPECT_TRUE(holds(R"(\d{4}-\d{2}-\d{2})") && holds(R"(\d{2}:\d{2}:\d{2})")) << game.textOf("phase");
    }
}

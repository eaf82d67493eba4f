// A player of middle level goes the whole road by taps: the arenas, a tournament, the bosses, a guild and its war, the
// people around him, the shop, the tasks and events, and the wild area.

#include <regex>

#include "arenas/arena_journey.h"
#include "arenas/peak_journey.h"
#include "battle/scene/game_map_layer.h"
#include "core/json.h"
#include "game/global/fight_state.h"
#include "game/global/global_data.h"
#include "game/ui/widgets/buttons.h"
#include "tournament/tournament_journey.h"

using namespace GlobalData;

namespace {

class Road : public ArenaJourney {
public:
    explicit Road(bool english) : ArenaJourney(Player::veteran, {.english = english}) {}

    void look(const std::string& name) {
        if (const char* folder = std::getenv("TRILANE_SHOTS")) shot(concat(folder, "/", name, ".png"));
    }

    /// The names on the screen that begin so, as they are drawn.
    std::vector<std::string> named(const std::string& prefix) const {
        std::vector<std::string> names;
        const std::regex line(concat(R"(^\s*\S+ ()", prefix, R"([^\s"]*) )"));
        for (const std::string& row : split(tree(), "\n")) {
            if (std::smatch found; std::regex_search(row, found, line)) names.push_back(found[1]);
        }
        return names;
    }

    /// Every plain field and attribute that the client and the server both keep, after a stage.
    void expectRecordsAgree(std::string_view stage) {
        const Value client = player(), kept = server().player();
        for (const auto& [key, value] : kept.members()) {
            if (value.isObject()) continue;
            EXPECT_EQ(Json::stringify(client[key]), Json::stringify(value)) << stage << ": " << key;
        }
        for (const auto& [key, value] : kept["attrs"].members())
            EXPECT_EQ(Json::stringify(client["attrs"][key]), Json::stringify(value)) << stage << ": attrs/" << key;
        for (const char* key : {"avatars", "my_equips"})
            EXPECT_EQ(client[key].keys(), kept[key].keys()) << stage << ": " << key;
    }

    /// Waits out a fight that plays by itself, at its top speed, to its prize cards.
    void watchTheFight() {
        $gameEndAwardObj = Value();
        GameMapLayer::fpsLv = GameMapLayer::kTopSpeedLevel;
        waitUntil([] { return $gameEndAwardObj.exists(); }, 600);
    }

    /// After a defeat the game offers ways to grow stronger; he declines and goes back.
    void leaveTheResults() {
        for (int taps = 0; taps < 4 && screen() == "center_GameEndAward"; ++taps)
            tap(shows("dialog/btn_name_close") ? "dialog/btn_name_close" : "center_GameEndAward/close");
    }

    /// Closes the pop-ups by their frames' close buttons, or else by a touch beside them.
    void closePopUps() {
        for (int taps = 0; taps < 8 && !popUp().empty(); ++taps) {
            const std::string close = popUp() + "/close";
            shows(close) ? tap(close) : tapAt({5, 5});
        }
    }

    /// Leaves the game through the settings and comes back when the server's clock shows the instant, as a player
    /// comes back on a later day.
    void comeBackAt(double instant) {
        closePopUps();
        tap("bottom_btn_help");
        tap("center_help_quit");
        tap("@20250");
        waitFor("service_main");
        server().setClock(instant);
        if (shows("helpPage")) tap("helpPage/close");
        tap("enter");
        waitUntil([this] { return screen() == "center_main"; });
        settle();
    }

    /// The arena hub's tab, as its strip shows it.
    void arenaTab(int tab) {
        tap("bottom_btn_home");
        tap("bottom_btn_pvp");
        tap(concat("tabBar/tab", tab));
        wait(1.5);
    }
};

class VeteransRoad : public testing::TestWithParam<bool> {};

/// The rival just above the own place on the peak's list.
std::string rivalAbove(Road& game) {
    int nearest = 0;
    for (const std::string& name : game.named(R"(rival\d)")) nearest = std::max(nearest, std::stoi(name.substr(5)));
    return concat("rival", nearest);
}

void arenaAndPeak(Road& game) {
    game.arenaTab(1);
    game.tap("rank99998/pk");
    game.fightFromLineUp();
    EXPECT_EQ(game.server().player()["records"]["current_rank"], 5000) << "the entry robot's place";
    game.expectRecordsAgree("the arena");

    game.tap("tabBar/tab3");
    game.look("peak");
    const std::vector<std::string> heroes = PeakSteps::squadHeroes(game);
    PeakSteps::saveDefence(game, heroes);
    game.expectRecordsAgree("the peak's defence");
    ASSERT_TRUE(game.shows("own/records"));
    game.tap(rivalAbove(game) + "/challenge");
    ASSERT_EQ(game.popUp(), "pvp_defense_team");
    for (int team = 0; team < 3; ++team)
        PeakSteps::pickAndConfirm(game, {heroes.at(2 * team), heroes.at(2 * team + 1)}, "confirm");
    game.watchTheFight();
    game.wait(3);
    game.leaveTheResults();
    EXPECT_EQ(game.screen(), "center_pvp");
    EXPECT_EQ(game.sent("pk_combat_cross_server_pvp"), 1);
    EXPECT_EQ(game.sent("pk_combat_errlog"), 0);
    game.expectRecordsAgree("the peak's attack");
}

/// From the sign-up through a bet on his own first match to every gift claimed.
void tournament(Road& game) {
    using namespace TournamentJourney;
    const double start = cycleStart(game);
    game.arenaTab(2);
    game.look("tournament");
    game.tap("applyBtn");
    game.tap("ok");
    game.tap("btn_name_apply");
    game.tap("ok");
    ASSERT_EQ(game.sent("extreme_signup"), 1);
    EXPECT_TRUE(game.says(90369));
    game.expectRecordsAgree("the sign-up");

    game.comeBackAt(start + 4.1 * kDayMs);  // in the first knockout round
    game.arenaTab(2);
    game.tap("battleinfoBtn");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_group_select");
    game.tap(ownMatch(game));
    game.tap(ownSide(game) == "a" ? "beta" : "betb");
    game.tap("bet1_btn");
    game.tap("ok");
    closeCards(game);
    EXPECT_EQ(game.sent("extreme_gamble"), 1);
    game.expectRecordsAgree("a bet");

    game.closePopUps();
    game.comeBackAt(start + 6.6 * kDayMs);  // after the final
    game.arenaTab(2);
    ASSERT_TRUE(game.shows("head0")) << "the top four";
    game.tap("awardBtn");
    ASSERT_EQ(game.popUp(), "center_pvp_elite_award");
    int claimed = 0;
    for (int tab = 0; tab < 3; ++tab) {
        game.tap(concat("tab", tab));
        for (const std::string& row : game.named("(battle|gamble|fans|audition)_")) {
            const auto* claim = dynamic_cast<QOZ_ButtonBase*>(game.find(row + "/claim"));
            if (!claim || !claim->enabled()) continue;
            game.tap(row + "/claim");
            closeCards(game);
            ++claimed;
        }
    }
    EXPECT_GT(claimed, 0);
    EXPECT_EQ($useExtreme["gifts_count"].integer(), 0);
    game.expectRecordsAgree("the tournament's gifts");
}

}  // namespace

TEST_P(VeteransRoad, ArenasAndATournament) {
    Road game(GetParam());
    game.expectRecordsAgree("the start");
    arenaAndPeak(game);
    tournament(game);
}

INSTANTIATE_TEST_SUITE_P(Play, VeteransRoad, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "Chinese"; });

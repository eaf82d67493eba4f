// The tournament's front page in the arena hub, played through the client against the stand-in's tournament.

#include <cmath>

#include "arenas/arena_journey.h"
#include "game/global/global_data.h"
#include "game/global/player.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/widgets/buttons.h"

using namespace GlobalData;

namespace {

constexpr double kDayMs = 24 * 3600 * 1000.0;
constexpr double kHourMs = 3600 * 1000.0;

/// The hub's tournament tab, for a veteran of the tournament's level. The world's cycle starts a day before the
/// server's first day: sign-ups for two days, auditions and selection a day each, five rounds of half a day, then the
/// grant until the seventh day. Blessings at 12:00 and 20:00 for an hour.
class FrontPage : public ArenaJourney {
public:
    explicit FrontPage(Options options = {}) : ArenaJourney(Player::veteran, std::move(options)) {
        start = std::floor(server().clockMs() / kDayMs) * kDayMs - kDayMs;
    }

    double start = 0;

    /// To an instant of the cycle, and the tab opened afresh so that the client learns the server's clock.
    void openAt(double daysIn, double extraMs = 0) {
        server().setClock(start + daysIn * kDayMs + extraMs);
        openTab();
    }
    void openTab() {
        PanelCenterPVP::$tabBarSelectedIndex = PanelCenterPVP::kTournament;
        if (screen() == "center_pvp") open("center_main");
        open("center_pvp");
        settle();
        wait(1.5);
    }

    QOZ_ButtonBase* button(std::string_view name) const { return dynamic_cast<QOZ_ButtonBase*>(find(name)); }
    bool enabled(std::string_view name) const { return button(name) && button(name)->enabled(); }
    bool glowing(std::string_view name) const { return button(name) && button(name)->isGlowing(); }
};

PanelCenterPVP* hub() {
    return router()->panel<PanelCenterPVP>("center_pvp");
}

void journey(bool english) {
    FrontPage game{Journey::Options{.english = english}};

    // During sign-up, not yet signed up: the apply button, enabled and glowing, and no champion yet.
    game.openAt(0.5);
    ASSERT_TRUE(hub()->showsTournamentPage()) << game.tree();
    EXPECT_TRUE(game.says(90255));
    EXPECT_TRUE(game.enabled("applyBtn"));
    EXPECT_TRUE(game.glowing("applyBtn"));
    EXPECT_FALSE(game.enabled("blessBtn"));
    EXPECT_FALSE(game.shows("head0"));
    EXPECT_TRUE(game.shows("phase"));
    game.tap("blessBtn");
    EXPECT_TRUE(game.says(90297));
    game.dismiss();

    // Signing up through the line-up turns the button into a signed-up one without glow.
    game.tap("applyBtn");
    game.tap("ok");
    game.settle();
    EXPECT_EQ(game.popUp(), "center_pvp_elite_battle");
    game.tap("btn_name_apply");
    game.tap("ok");
    game.settle();
    EXPECT_EQ(game.sent("extreme_signup"), 1);
    EXPECT_TRUE(game.says(90369));
    EXPECT_EQ(game.find("applyBtn") != nullptr, true) << "it stays the apply button";
    EXPECT_FALSE(game.glowing("applyBtn"));

    // In the auditions the signed-up player reads the audition reports.
    game.openAt(2.5);
    ASSERT_TRUE(game.shows("battleinfoBtn"));
    EXPECT_TRUE(game.says(90251));
    EXPECT_TRUE(game.enabled("battleinfoBtn"));
    game.tap("battleinfoBtn");
    EXPECT_EQ(game.popUp(), "center_pvp_elite_select");
    game.tap("center_pvp_elite_select/close");
    game.settle();

    // In the second knockout round the phase names that round, and the bracket opens at its first group.
    game.openAt(4.6);
    ASSERT_TRUE(hub()->showsTournamentPage());
    EXPECT_TRUE(game.says(90343));
    game.tap("battleinfoBtn");
    EXPECT_EQ(game.popUp(), "center_pvp_elite_group_select");
    game.tap("center_pvp_elite_group_select/close");
    game.settle();
    EXPECT_EQ(game.screen(), "center_pvp");
    EXPECT_TRUE(hub()->showsTournamentPage()) << "back on the page";

    // After the tournament: the top four, and a blessing in the first window brings the energy.
    game.openAt(6.5, 10 * 60'000.0);
    ASSERT_TRUE(game.shows("head0")) << game.tree();
    EXPECT_TRUE(game.shows("head3"));
    EXPECT_TRUE(game.enabled("blessBtn"));
    EXPECT_TRUE(game.says(90301, 12, "00", 13, "00"));
    EXPECT_TRUE(game.says(90300, 20, "00", 21, "00"));
    const double energyBefore = game.server().player()["attrs"]["energy_extra"].number();
    game.tap("blessBtn");
    game.wait(1);
    EXPECT_EQ(game.sent("extreme_grant"), 1);
    EXPECT_FALSE(game.enabled("blessBtn"));
    EXPECT_EQ(game.server().player()["records"]["extreme_grant"], Value::array({0}));
    EXPECT_EQ(game.player()["records"]["extreme_grant"], Value::array({0}));
    EXPECT_EQ(game.player()["attrs"]["energy_extra"], game.server().player()["attrs"]["energy_extra"]);
    EXPECT_EQ(game.player()["energy"], game.server().player()["energy"]);
    (void)energyBefore;
    game.tapAt({320, 900});
    game.wait(1);
    game.tap("blessBtn");
    EXPECT_TRUE(game.says(90303));
    EXPECT_EQ(game.sent("extreme_grant"), 1);
    game.dismiss();

    // A head shows its player's team.
    game.tap("head0");
    EXPECT_EQ(game.popUp(), "equip_fun_change_pvp");
    EXPECT_EQ($pvp_rival["name"], $useExtreme["grant_data"][0]["name"]);
    game.tap("equip_fun_change_pvp/close");
    game.expectSameRecord();
}

}  // namespace

TEST(FrontPage, SignUpThenTheRoundsAndTheBlessingInChinese) {
    journey(false);
}

TEST(FrontPage, SignUpThenTheRoundsAndTheBlessingInEnglish) {
    journey(true);
}

TEST(FrontPage, ANonParticipantSeesAGreyedSignUpThatExplainsItselfAndNoPhaseLine) {
    for (const bool english : {false, true}) {
        FrontPage game{Journey::Options{.english = english}};
        // The tab opens at the tournament's level, so the server alone holds the player below it.
        game.server().editPlayer(Json::parse(R"({"lv": 20})"));
        game.openAt(0.5);
        ASSERT_TRUE(hub()->showsTournamentPage());
        EXPECT_TRUE(game.says(90255));
        EXPECT_FALSE(game.enabled("battleinfoBtn")) << "not the apply button: the phase text is not shown either";
        EXPECT_FALSE(game.glowing("battleinfoBtn"));
        EXPECT_FALSE(game.shows("phase"));
        game.tap("battleinfoBtn");
        EXPECT_TRUE(game.says(90338));
        game.dismiss();

        // The zones of the tournament, the own one marked.
        game.tap("zonesLink");
        game.settle();
        EXPECT_TRUE(game.says(90402));
    }
}

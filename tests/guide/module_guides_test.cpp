// The module guides, each reached the way a player reaches it.

#include "battle/stage_journey.h"
#include "game/global/energy.h"
#include "game/ui/game.h"
#include "net/server_clock.h"

using GlobalData::$currentGuide;

namespace {

constexpr Point kAnywhere{30, 500};

Driver::Options guided(const char* record) {
    return {.guided = true, .record = Json::parse(record)};
}

// Waits up to 5 seconds for a guide, then checks that it is the expected one and taps it away.
// Afterwards it asks only that the group has changed, not that none runs, because one guide may
// start the next, as M15_2 does with M15_4.
void hearOut(Journey& game, std::string_view group) {
    game.waitUntil([] { return !$currentGuide.empty(); }, 5);
    game.wait(1);
    EXPECT_EQ($currentGuide, group);
    EXPECT_TRUE(game.shows("story"));
    game.tapAt(kAnywhere);
    EXPECT_NE($currentGuide, group);
}

struct Visit {
    Player player;
    const char* record;
    /// Controls to tap, screens to open (">id"), and module guides to hear out ("!group").
    std::vector<std::string_view> route;
};

// Drops the "!" of the last step, so a route must end with a guide to hear out: "!M1_1" prints as
// M1_1.
void PrintTo(const Visit& visit, std::ostream* out) {
    *out << visit.route.back().substr(1);
}

using enum Player;
constexpr char kSword[] = R"({"my_equips": {"e900": {"eid": "E_1006_5", "lv": 10}}})";

// A record sets the fields that let the guide appear, and the route's steps are taken in order. A
// route may hear several guides, such as M15_2 followed by M15_3.
const Visit kVisits[] = {
    {beginner, R"({"lv": 2, "cid": "M_001_3"})", {"bottom_btn_pve", "!M1_1"}},
    {beginner, R"({"lv": 4, "cid": "M_002_1"})", {"bottom_btn_pve", "!M1_3"}},
    {beginner, R"({"lv": 8, "cid": "M_002_2"})", {"bottom_btn_pve", "tab1", "!M2_1"}},
    {beginner, R"({"lv": 3})", {"slot0", "!M3_1"}},
    {veteran, kSword, {"center_equip", "e900/function", "mbtn_to", "!M4_2"}},
    {veteran, kSword, {"center_equip", "tabBar/tab1", "e900/function", "!M6_1"}},
    // One who has fought in the arena, as the arena would point there first.
    {veteran,
     R"({"lv": 12, "gold": 0, "hid": "M_001_2", "ploy_cids": {}, "attrs": {"pvp_count": 1}})",
     {"bottom_btn_pve", "tab2", "!M7_1"}},
    {veteran, "{}", {"center_equip", "tabBar/tab4", "!M9_1"}},
    {beginner, R"({"lv": 40})", {"UI_btn_superteam0000", "!M13_1"}},
    {veteran, R"({"lv": 20})", {">center_pvp", "!M14_1"}},
    {beginner, R"({"lv": 30})", {"center_main_avatar", "tabBar/tab3", "!M15_2", "!M15_3"}},
    {veteran, "{}", {"center_scence", "!M16_1", "tabBar/tab1", "!M16_2", "tabBar/tab2", "!M16_3"}},
};

class FirstVisit : public testing::TestWithParam<Visit> {};

// Waits two seconds before each check and taps only if the check fails, so the awaited state is
// never tapped away. The assertion leaves this function alone; the caller goes on after a failure.
void tapUntil(Journey& game, const std::function<bool()>& done) {
    for (int taps = 0; game.wait(2), !done(); ++taps) {
        ASSERT_LT(taps, 100) << game.tree();
        game.tapAt(kAnywhere);
    }
}

void tapUntilAGuideSpeaks(Journey& game) {
    tapUntil(game, [] { return !$currentGuide.empty(); });
}

}  // namespace

TEST_P(FirstVisit, TheScreenIntroducesItself) {
    Journey game{GetParam().player, guided(GetParam().record)};
    for (const std::string_view step : GetParam().route) {
        if (step.starts_with('!')) {
            hearOut(game, step.substr(1));
        } else if (step.starts_with('>')) {
            game.open(std::string(step.substr(1)));
        } else {
            game.scrollTo(step);
            game.tap(step);
        }
    }
    EXPECT_EQ($currentGuide, "");
    // The leading colons are needed because the local game hides the function of that name.
    EXPECT_EQ(::game().isPopUp_Open(), GetParam().route.back() == "!M3_1") << "only this one ends with a gift";
}

INSTANTIATE_TEST_SUITE_P(Guide, FirstVisit, testing::ValuesIn(kVisits));

TEST(Guide, FosteringIsIntroducedStepByStep) {
    constexpr Point kFirstHero{90, 320};
    // The veteran hears M15_4 after M15_2, and M15_1 only once a hero is tapped.
    Journey game{veteran, guided("{}")};
    game.tap("center_main_avatar");
    game.tap("tabBar/tab3");
    hearOut(game, "M15_2");
    hearOut(game, "M15_4");
    game.tapAt(kFirstHero);
    hearOut(game, "M15_1");
}

TEST(Guide, AWanderingHeroIsIntroduced) {
    Journey game{veteran, guided(R"({"lv": 20})")};
    const Value encounter =
        Json::parse(R"({"cid": "M_002_3", "random_team": [0, "A_1014_3", 9, 1, 0, 0, 0, 0, 0, 0, "Halt"]})");
    // Set after parsing, since JSON has no dates. One second in the past by the server's clock
    // means the encounter has already begun.
    encounter.set("start_time", Value::date(SendAndSelect::serverNowMs() - 1000));
    game.player()["random_avatars"].set(0, encounter);
    game.tap("bottom_btn_pve");
    hearOut(game, "M11_1");
}

TEST(Guide, ALostStageBringsAdvice) {
    Journey game{beginner, guided(R"({"lv": 8, "cid": "M_002_1", "hid": "M_001_3"})")};
    // The test starts the fight directly, so it fills in the mode, battle and stage that the
    // results are judged by.
    GlobalData::$tempPVE_type = GlobalConfig::STATUS_PVE_HARD;
    GlobalData::$tempPVE_battleID = "M_001";
    GlobalData::$tempPVE_combatID = "M_001_3";
    startFightWithFirstTeam("M_001_3", 1);
    tapUntilAGuideSpeaks(game);
    hearOut(game, "M10_1");
}

TEST(Guide, TheFirstHintsEndWithALevelUp) {
    StageJourney game{guided(R"({"lv": 3, "cid": "M_001_2"})")};
    // One point short of the limit for level 3, so the victory is bound to raise the level. It
    // must be set before the fight begins.
    game.server().editPlayer(Value::object({{"exp", GlobalFunction::getCurrLvMaxEXP(3) - 1}}));
    game.begin("M_001_2");
    tapUntilAGuideSpeaks(game);
    game.wait(2);
    game.tapAt(kAnywhere);
    EXPECT_FALSE(game.shows("levelUp")) << "the card comes first";
    hearOut(game, "M12_1");
}

TEST(Guide, AFirstArenaVictoryIsPraised) {
    // With no arena fight counted yet, this victory is the first. A card has to be taken and the
    // award panel closed before the praise comes.
    StageJourney game{guided(R"({"attrs": {"pvp_count": 0}})")};
    game.begin(GameMap::PVP_ID);
    tapUntil(game, [&] { return game.shows("card1"); });
    game.tap("card1");
    game.wait(3);
    game.tap("panel_fightaward/close");
    tapUntilAGuideSpeaks(game);
    hearOut(game, "M5_2");
}

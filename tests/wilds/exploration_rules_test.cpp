// The exploration's rules: its prices, caps and trail, and the modifiers of a stage.

#include "core/json.h"
#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "rules/exploration.h"
#include "rules/heroes/hero.h"
#include "rules/player_record.h"
#include "screens/wilds/exploration/exploration_run.h"
#include "support/journey.h"

using testing::ElementsAre;

// The expected figures follow from the small configurations written out below, not from the game's
// own tables, so retuning the game leaves them alone.
TEST(ExplorationRules, PricesCapsAndTheTrailFollowTheConfiguration) {
    const Rules::ExploreConfig explore(Json::parse(R"({"leadership_max": [1.5, 0], "free_times": 1,
        "refresh_mode_price": [10, 7], "relive": [10, 20], "box_kind": [0, 1]})"));
    const Rules::ExploreConfig noFreeRerolls(Json::parse(R"({"free_times": 0, "refresh_mode_price": [10, 7]})"));
    // 25 * 1.5 + 0 = 37.5, and the cap drops the fraction.
    EXPECT_EQ(explore.leadershipCap(25), 37);
    // The first number of the pair is paid for each reroll already made, the second once: 10 * 1 +
    // 7 = 17 and 10 * 2 + 7 = 27. The free reroll counts as made, so the first paid one costs 17;
    // with no free ones the very first costs 10 * 0 + 7 = 7.
    EXPECT_THAT((std::vector{explore.rerollPrice(0), explore.rerollPrice(1), explore.rerollPrice(2),
                             noFreeRerolls.rerollPrice(0)}),
                ElementsAre(0, 17, 27, 7));
    // The same sum as for a paid reroll: 10 * 0 + 20 = 20 and 10 * 3 + 20 = 50.
    EXPECT_THAT((std::vector{explore.revivePrice(0), explore.revivePrice(3)}), ElementsAre(20, 50));
    // Stages count from 1 and the list from 0, so stage 2 reads the second entry of box_kind.
    EXPECT_THAT((std::vector{explore.hasSecondChest(1), explore.hasSecondChest(2)}), ElementsAre(false, true));

    struct Case {
        int stage;
        bool battleWon;
        int current, shown;
        bool complete;
    };
    // A stage has two nodes, its battle at 2 * stage - 1 and its gift right after. Stage 3 stands
    // at node 5 until the battle is won, then at 6. Stage 11 of 10 is a finished run: the node
    // goes on to 21, while the stage shown stops at 10.
    for (const Case& c : {Case{3, true, 6, 3, false}, Case{3, false, 5, 3, false}, Case{11, false, 21, 10, true}}) {
        const Rules::RunPosition run{c.stage, c.battleWon, 10};
        EXPECT_EQ(run.currentNode(), c.current) << c.stage;
        EXPECT_EQ(run.shownStage(), c.shown) << c.stage;
        EXPECT_EQ(run.isComplete(), c.complete) << c.stage;
    }
    const Rules::RunPosition third{3, true, 10};
    // The battle of the current stage counts as won here, but its gift is still closed: a gift is
    // open only once the run has moved past its stage.
    EXPECT_THAT((std::vector{third.isBattleWon(2), third.isBattleWon(3), third.isBattleWon(4), third.isGiftOpened(2),
                             third.isGiftOpened(3)}),
                ElementsAre(true, true, false, true, false));
    // Eight stages need a second picture, whose first places hold the last two nodes.
    EXPECT_THAT((std::vector{Rules::mapsFor(14), Rules::mapsFor(16), Rules::placeOfNode(15), Rules::placeOfNode(16),
                             Rules::mapOfNode(14), Rules::mapOfNode(15)}),
                ElementsAre(1, 2, 1, 2, 1, 2));
}

TEST(ExplorationRules, AModifierTakesItsGroupAndKeepsFullHitPointsFull) {
    Journey game{Player::veteran};
    const auto tables = heroTables();
    Hero hero(tables, "A_1001_5");
    hero.initFightAttr();
    const AvatarData& data = hero.avatarData();
    using M = Rules::StageModifier;
    EXPECT_TRUE((M{"ap", "all", 1.2, 1}.matches(data)));
    EXPECT_TRUE((M{"ap", "11", 1.2, 1}.matches(data))) << "beyond the groups means everybody";
    EXPECT_EQ((M{"ap", std::to_string(data.signType), 1, 1}.matches(data)), true);
    // Signs 1, 2 and 3 become 2, 3 and 1, so the group asked for is never the hero's own.
    EXPECT_EQ((M{"ap", std::to_string(data.signType % 3 + 1), 1, 1}.matches(data)), false);
    // Groups by damage type are numbered 7 above the type, which keeps them apart from the groups
    // by sign.
    EXPECT_EQ((M{"ap", std::to_string(data.damageType + 7), 1, 1}.matches(data)), true);
    // The last field picks the arithmetic. With 1 the figure is a factor, and 1 itself already
    // counts as a raise; with 0 it is added, and only a figure above 0 raises.
    EXPECT_THAT((std::vector{M{"hp", "all", 0.9, 1}.isRaise(), M{"hp", "all", 1, 1}.isRaise(),
                             M{"crit", "all", 0, 0}.isRaise(), M{"crit", "all", 5, 0}.isRaise()}),
                ElementsAre(false, true, false, true));

    // Taken before any modifier, as applyTo changes the hero in place and the later checks build
    // on one another.
    const int ap = hero.ap, most = hero.hpMax;
    M{"ap", "all", 1.5, 1}.applyTo(hero);
    EXPECT_EQ(hero.ap, static_cast<int>(ap * 1.5));
    M{"hp", "all", 2, 1}.applyTo(hero);
    EXPECT_THAT((std::vector{hero.hp, hero.hpMax}), ElementsAre(2 * most, 2 * most));
    // Halving brings the maximum from 2 * most back to most, but the wounded hero keeps its 10
    // points and does not drop to 5.
    hero.hp = 10;
    M{"hp", "all", 0.5, 1}.applyTo(hero);
    EXPECT_THAT((std::vector{hero.hp, hero.hpMax}), ElementsAre(10, most));
}

// A reply's stage and effect are the run's, but an effect without its figure, as a spoilt reply may give, would read
// as no number on the banner: the one before stays. An absent stage is let go, as the run's fields always are.
TEST(ExplorationRules, AStageEffectWithoutItsFigureLeavesTheOneBefore) {
    Journey game{Player::veteran};
    // A listed key that the reply lacks is dropped from the run, as the last step shows.
    const std::initializer_list<std::string_view> keys{PlayerRecord::stage, PlayerRecord::stage_mode};
    ExplorationRun::storeRunFields(Json::parse(R"({"stage": 3, "stage_mode": ["ap", "all", 1.2, 1]})"), keys);
    const Value effect = Json::parse(R"(["ap", "all", 1.2, 1])");
    // In turn: a figure that is text, a list cut short, an object and a bare number.
    for (const char* spoilt : {R"(["ap", "all", "x", 1])", R"(["ap"])", R"({"a": 1})", "7"}) {
        ExplorationRun::storeRunFields(Json::parse(concat(R"({"stage": 4, "stage_mode": )", spoilt, "}")), keys);
        EXPECT_EQ(ExplorationRun::run()[PlayerRecord::stage_mode], effect) << spoilt;
        EXPECT_EQ(ExplorationRun::run()[PlayerRecord::stage], Value(4)) << spoilt;
    }
    // A null is a value and is stored over the old effect, unlike the spoilt ones above.
    ExplorationRun::storeRunFields(Json::parse(R"({"stage_mode": null})"), keys);
    EXPECT_TRUE(ExplorationRun::run()[PlayerRecord::stage_mode].isNull());
    EXPECT_TRUE(ExplorationRun::run()[PlayerRecord::stage].isAbsent());
}

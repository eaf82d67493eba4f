/*
 * Casts single skill steps in a small arena and checks the hit points, buffs, places and random
 * draws that they leave. The Casting fixture calls useSkill directly, so a turn passes only where
 * a test calls arena.act; the last test sends its skill through a whole action instead, where the
 * usage conditions decide whether it fires. Places fall as team 1 advances: the caster starts at
 * 1700, with its enemies ahead at 1200 and 800 and its ally behind at 2000.
 */
#include "sim/arena.h"

using enum BuffKind;
using testing::ElementsAre;

namespace {

// Members are initialised in the order they are declared, so arena must stand before the
// references into it, and start() must come last, once the four fighters are on the field.
struct Casting : testing::Test {
    // The third number of the usage is the reach: 1000 covers both enemies, which stand 500 and
    // 900 away from the caster.
    bool cast(std::string_view rows, std::string_view usage = "[0, 0, 1000, 0, 0, 1]") {
        return combat.useSkill(caster, Arena::skill(rows, usage));
    }

    Arena arena{2};
    Fighter& caster = arena.add(1);
    Fighter& ally = arena.add(1, {.pos = 2000, .ap = 60});
    Fighter& enemy = arena.add(2, {.pos = 1200});
    Fighter& farEnemy = arena.add(2, {.pos = 800});
    Combat& combat = arena.start();
};

}  // namespace

TEST_F(Casting, HarmfulStepsDealDamageAndLayTheirBuff) {
    struct Case {
        const char* row;
        int damage;
        Buff buff;
        int draws;
    };
    // Shares are taken of the caster's ap of 100: poison strikes for 0.3 x 100 = 30 and leaves a
    // buff of 0.6 x 100 = 60, while burn leaves 113 without a strike or a draw. The 2.9 of evil is
    // cut to 2 rounds.
    const Case cases[] = {
        {R"(["stun", 0.5, 1, 2, ""])", 50, {stun, 2}, 2},
        {R"(["silence", 2, 3, 3, ""])", 60, {silence, 3}, 2},
        {R"(["weak", 1, 2, 0.4, 2, ""])", 100, {weak, 2, 0.4}, 2},
        {R"(["sunder", 1, 1, 9, 4, ""])", 100, {sunder, 4, 9}, 2},
        {R"(["poison", 0.3, 1, 0.6, 5, ""])", 30, {poison, 5, 60}, 2},
        {R"(["burn", 1.13, 2, ""])", 0, {burn, 2, 113}, 0},
        {R"(["evil", 2.9, ""])", 0, {evil, 2}, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.row);
        // Hit points and the count of draws begin anew for every row. The buffs need no such
        // reset, since no two rows lay the same kind.
        enemy.setHp(1000);
        arena.start();
        cast(each.row);
        EXPECT_EQ(1000 - enemy.hp(), each.damage);
        ASSERT_TRUE(enemy.buffs.has(each.buff.type));
        EXPECT_EQ(enemy.buffs.find(each.buff.type)->round, each.buff.round);
        EXPECT_EQ(enemy.buffs.valueOf(each.buff.type), each.buff.value);
        EXPECT_EQ(arena.draws(), each.draws);
    }
}

TEST_F(Casting, HelpfulStepsReachAlliesWithoutADraw) {
    const std::pair<const char*, Buff> cases[] = {
        {R"(["shield", 1.5, 3, ""])", {shield, 3, 150}},
        {R"(["strong", 0.2, 2, ""])", {strong, 2, 0.2}},
        {R"(["steel", 0.7, 1, ""])", {steel, 1, 0.7}},
        {R"(["purify", 2, ""])", {purify, 2}},
        {R"(["bless", 4, ""])", {bless, 4}},
        {R"(["attrup", 0.5, "hit", 10, 2, ""])", {hitup, 2, 30}},
    };
    caster.hit = 50;
    for (const auto& [row, buff] : cases) {
        SCOPED_TRACE(row);
        arena.start();
        caster.buffs.set({hitup, 1, 20});
        // A negative reach looks for no enemy, and the 1 in fifth place carries the step on to a
        // second fighter, here the ally 300 behind.
        cast(row, "[0, 0, -1000, 0, 1, 1]");
        ASSERT_TRUE(ally.buffs.has(buff.type) && caster.buffs.has(buff.type));
        EXPECT_EQ(ally.buffs.find(buff.type)->round, buff.round);
        EXPECT_EQ(ally.buffs.valueOf(buff.type), buff.value);
        EXPECT_EQ(ally.hp(), 1000);
        EXPECT_EQ(arena.draws(), 0);
    }
    cast(R"(["taunt", 2, ""])", "[0, 0, -1000, 0, 1, 1]");
    EXPECT_TRUE(caster.buffs.has(taunt));
    EXPECT_FALSE(ally.buffs.has(taunt));
}

TEST_F(Casting, HealingAndDrainingGrowWithHit) {
    caster.hit = 100;  // 1 + 100 x 0.5 / 200
    caster.setHp(100);
    // The factor is 1.25, so the cure gives 2 x 100 x 1.25 = 250.
    cast(R"(["cure", 2, ""])", "[0, 0, 0, 0, 0, 1]");
    EXPECT_EQ(caster.hp(), 350);
    enemy.setHp(1);
    // Both enemies are struck for 100, and 200 x 0.4 x 1.25 = 100 comes back, although the first
    // had a single hit point to lose.
    cast(R"(["suck", 1, 1, 0.4, ""])", "[0, 0, 1000, 0, 1, 1]");
    EXPECT_EQ(caster.hp(), 450) << "the overkill heals too";
}

TEST_F(Casting, AComboMovesOnAndTheEndOfTheLaneStopsTheSkill) {
    enemy.setHp(150);
    // Two of the five strikes bring the first enemy from 150 to -50, and the other three take 300
    // from the next one.
    cast(R"(["combo", 1, 1, 5, ""])", "[0, 0, 1000, 0, 9, 1]");
    EXPECT_THAT(hitPoints({&enemy, &farEnemy}), ElementsAre(-50, 700));
    // The 900 damage fells the last enemy of the lane, so the taunt that follows is not reached.
    cast(R"(["damage", 9, 1, ""], ["taunt", 1, ""])");
    EXPECT_FALSE(caster.buffs.has(taunt));
}

TEST_F(Casting, ForcedMovesStopAtTheEnemyAndTheEnds) {
    cast(R"(["push", 0, 1, 1500, ""])");
    EXPECT_EQ(enemy.pos(), 0);
    // The pushed enemy now stands at 0, which makes the far one the nearest. It is pulled from 800
    // and stops at 1500, 200 short of the caster.
    cast(R"(["pull", 0, 1, 1500, ""])");
    EXPECT_EQ(farEnemy.pos(), 1500);
    EXPECT_TRUE(cast(R"(["dash", -500, ""])"));
    EXPECT_EQ(caster.pos(), 2200);
    EXPECT_FALSE(cast(R"(["dash", 0, ""])"));
    EXPECT_EQ(caster.pos(), 1900);
}

TEST_F(Casting, ALaneChangeNeedsSomeoneToStayBehind) {
    cast(R"(["reline", 700, ""])");
    EXPECT_EQ(caster.line(), 1);
    EXPECT_EQ(caster.pos(), 1000);
    // The caster is alone in lane 1 and may not leave it, yet it still goes back the 300.
    EXPECT_FALSE(cast(R"(["reline", -300, ""])"));
    EXPECT_EQ(caster.line(), 1);
    EXPECT_EQ(caster.pos(), 1300);
}

TEST_F(Casting, WhoeverComesIntoALaneDuringTheFightIsFoundThere) {
    // Searches and moves go through the fighters of one lane: each way into a lane must show the newcomer to them.
    cast(R"(["summon", 0.5, "A_2001_1", 2, ""])");
    const Fighter& wolf = *arena.battle.field().getTeamList(1).back();
    arena.act(enemy);
    EXPECT_LT(wolf.hp(), wolf.hpMax);

    Fighter& lurker = arena.add(2, {.line = 1, .pos = 1200});
    cast(R"(["reline", 700, ""])");
    arena.act(lurker);
    EXPECT_EQ(caster.hp(), 900);
}

TEST_F(Casting, AGankBringsInAlliesInReachThatAreNotStunned) {
    cast(R"(["gank", 0.5, 600, 499, ""])");
    EXPECT_EQ(enemy.hp(), 950);
    // A last number one higher lets the ally join: 0.5 x 100 from the caster and 0.5 x 60 from the
    // ally make 80.
    cast(R"(["gank", 0.5, 600, 500, ""])");
    EXPECT_EQ(enemy.hp(), 870);
    ally.buffs.set({stun, 1});
    cast(R"(["gank", 0.5, 600, 500, ""])");
    EXPECT_EQ(enemy.hp(), 820);
}

TEST_F(Casting, ASummonTakesAfterItsCasterAndLeavesInTime) {
    caster.lv = 37;
    caster.tough = 12;
    cast(R"(["summon", 0.5, "A_2001_1", 2, ""])");
    Fighter& wolf = *arena.battle.field().getTeamList(1).back();
    // Half of level 37 is cut to 18, tough is the caster's own, and the wolf appears 300 ahead of
    // the caster.
    EXPECT_THAT((std::vector{wolf.lv, wolf.hpMax, wolf.tough, wolf.pos()}), ElementsAre(18, 270, 12, 1400));
    // Even a blessing of nine rounds must not keep the wolf on the field once its two rounds are
    // over.
    wolf.buffs.set({bless, 9});
    for (int action = 0; action < 3; ++action) arena.act(wolf);
    EXPECT_EQ(enemy.hp(), 900);
    EXPECT_EQ(wolf.hp(), 0);
}

TEST(Skills, ConditionsDecideWhetherASkillFires) {
    struct Case {
        const char* usage;
        int hp;
        bool fires;
    };
    // A positive fourth number asks for at least that share of hit points, a negative one for at
    // most that share. A positive reach needs an enemy within it, a negative one does not.
    const Case cases[] = {
        {"[0, 0, 0, 0.5, 0, 1]", 500, true},  {"[0, 0, 0, 0.5, 0, 1]", 499, false},
        {"[0, 0, 0, -0.5, 0, 1]", 500, true}, {"[0, 0, 0, -0.5, 0, 1]", 501, false},
        {"[0, 0, 199, 0, 0, 1]", 1, false},   {"[0, 0, -199, 0, 0, 1]", 1, true},
        {"[0, 0, 200, 0, 0, 1]", 1, true},    {"[0, 0, 200, 0, 0, 0]", 1, false},
        {"[1, 0, 0, 0, 0, 1]", 1, false},     {"", 1, false},
    };
    for (const Case& each : cases) {
        Arena arena;
        Fighter& fighter = arena.add(1);
        // Both slots hold the same skill, yet one action may use it no more than once.
        fighter.skill0 = fighter.skill1 = Arena::skill(R"(["taunt", 1, ""])", each.usage);
        arena.add(2, {.action = AvatarData::ACTION_STAND});
        arena.start();
        fighter.setHp(each.hp);
        arena.act(fighter);
        EXPECT_EQ(arena.skillsUsed, each.fires ? 1 : 0) << each.usage << " at " << each.hp;
    }
}

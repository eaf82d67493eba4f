/*
 * Follows buffs through the rounds: how a second one joins the first, what wards and resistance
 * stop, how statistics change, and what stun, poison and burn do when their holder acts. Most
 * buffs go in through addBuff, which applies these rules, and act lets the holder take its turn.
 * The last test sets buffs directly, because it is about the condition that sets off a skill.
 */
#include "sim/arena.h"

using enum BuffKind;
using testing::ElementsAre;

namespace {

struct Buffed : testing::Test {
    Arena arena;
    Fighter& holder = arena.add(1, {.dePh = 100});
    Fighter& enemy = arena.add(2, {.hp = 100000});
    // Members are initialised in this order, so both fighters stand in the arena before start
    // runs.
    Combat& combat = arena.start();
};

}  // namespace

TEST_F(Buffed, ASecondBuffReplacesMergesOrIsRefused) {
    struct Case {
        Buff held, arriving;
        int round;
        double value;
    };
    // The longer stun wins. An equally strong buff replaces the held one even with fewer rounds,
    // and a weaker one is refused. Poison is spread anew over the arriving rounds: (2 x 100 + 3 x
    // 60) / 3 = 126.7, cut to 126. An arriving burn of no rounds leaves 0.
    const Case cases[] = {
        {{stun, 3}, {stun, 2}, 3, 0},
        {{stun, 3}, {stun, 4}, 4, 0},
        {{strong, 5, 0.5}, {strong, 1, 0.5}, 1, 0.5},
        {{strong, 1, 0.5}, {strong, 5, 0.4}, 1, 0.5},
        {{poison, 2, 100}, {poison, 3, 60}, 3, 126},
        {{burn, 2, 100}, {burn, 0, 60}, 0, 0},
    };
    for (const Case& each : cases) {
        holder.buffs.clear();
        combat.addBuff(holder, each.held);
        combat.addBuff(holder, each.arriving);
        EXPECT_EQ(holder.buffs.find(each.held.type)->round, each.round);
        EXPECT_EQ(holder.buffs.valueOf(each.held.type), each.value);
    }
    arena.act(holder);
    EXPECT_EQ(holder.hp(), 1000) << "a burn of no rounds must not tick";
}

TEST_F(Buffed, PurifyAndEvilStripAndThenCancelOnce) {
    for (const auto& [ward, victim] : {std::pair{purify, poison}, {evil, shield}}) {
        holder.buffs.clear();
        combat.addBuff(holder, {victim, 2, 50});
        combat.addBuff(holder, {ward, 2});
        EXPECT_FALSE(holder.buffs.has(victim));
        // The ward is spent on this one arrival, so the next of the same kind stays.
        combat.addBuff(holder, {victim, 2, 50});
        EXPECT_FALSE(holder.buffs.has(victim) || holder.buffs.has(ward));
        combat.addBuff(holder, {victim, 2, 50});
        EXPECT_TRUE(holder.buffs.has(victim));
    }
}

TEST_F(Buffed, ResistingTakesADrawAndSparesThePurification) {
    Arena::giveTalent(holder, Halo::resistStun, 92, 0);
    combat.addBuff(holder, {silence, 1});
    EXPECT_EQ(arena.draws(), 0);
    combat.addBuff(holder, {stun, 1});
    EXPECT_TRUE(holder.buffs.has(stun)) << "97 is not below 92";
    combat.addBuff(holder, {purify, 1});
    // Resistance is asked before the ward, so a resisted stun does not use the purification up.
    combat.addBuff(holder, {stun, 1});
    EXPECT_TRUE(holder.buffs.has(purify)) << "91 is";
}

TEST_F(Buffed, BuffsScaleTheStatistics) {
    for (const Buff& buff : {Buff{weak, 1, 0.5}, {strong, 1, 0.5}, {sunder, 1, 0.25}, {critup, 1, 7.9}}) {
        combat.addBuff(holder, buff);
    }
    // Half off and half on cancel out here; 0.5 x 1.5 would leave 75. Sunder divides: 100 / 1.25 =
    // 80. The 7.9 is cut to 7.
    EXPECT_EQ(holder.buffed(Stat::ap), 100);
    EXPECT_EQ(holder.buffed(Stat::dePh), 80);
    EXPECT_EQ(holder.buffed(Stat::crit), 7);
    holder.buffs.erase(strong);
    EXPECT_EQ(holder.buffedSpeed(), 200);
}

TEST_F(Buffed, AStunCostsItsRoundsWhileSkillsKeepCharging) {
    holder.skill0 = Arena::skill(R"(["damage", 5, 1, ""])", "[2, 3, 1000, 0, 0, 1]");
    combat.addBuff(holder, {stun, 2});
    std::vector<int> dealt;
    for (int action = 0; action < 7; ++action) {
        const int before = enemy.hp();
        arena.act(holder);
        dealt.push_back(before - enemy.hp());
    }
    // The first wait of 2 runs out during the stun, so the skill lands on the third action; three
    // plain attacks precede the next.
    EXPECT_THAT(dealt, ElementsAre(0, 0, 600, 100, 100, 100, 600));
}

TEST_F(Buffed, PoisonAndBurnTickAndABurnHalvesHealing) {
    combat.addBuff(holder, {poison, 2, 100});
    combat.addBuff(holder, {burn, 1, 200});
    holder.setHp(500);
    EXPECT_EQ(combat.injured(holder, {81, AvatarData::DAMAGE_CURE}), 40);
    std::vector<int> left;
    for (int action = 0; action < 3; ++action) {
        arena.act(holder);
        left.push_back(holder.hp());
    }
    // Poison: 100 x 0.3 + 5% of 1000. Burn: 200 x 0.3.
    EXPECT_THAT(left, ElementsAre(400, 320, 320));
    // The burn is over, so healing is whole again and stops at full hit points: 1000 - 320 = 680.
    EXPECT_EQ(combat.injured(holder, {5000, AvatarData::DAMAGE_CURE}), 680);

    combat.addBuff(holder, {burn, 1, 9000});
    arena.act(holder);
    EXPECT_EQ(holder.hp(), 0);
    EXPECT_EQ(arena.battle.winner(), 2);
}

TEST(TriggeredSkill, FiresOnItsOwnConditionOnly) {
    struct Case {
        int trigger;
        std::optional<BuffKind> held;
        int enemyHp, enemyFlee, crit;
        bool fires;
    };
    // Trigger 1 answers a dodged attack, 2 a critical hit and 3 a kill; the rows from 5 up depend
    // on the buff that the fighter holds.
    const Case cases[] = {
        {1, {}, 999, 9900, 0, true},    {1, {}, 999, 0, 0, false},      {2, {}, 999, 0, 9900, true},
        {2, {}, 50, 0, 0, false},       {3, {}, 50, 0, 0, true},        {6, stun, 999, 0, 0, true},
        {5, silence, 999, 0, 0, true},  {5, stun, 999, 0, 0, false},    {13, strong, 999, 0, 0, true},
        {14, toughup, 999, 0, 0, true}, {15, bless, 999, 0, 0, true},   {17, taunt, 999, 0, 0, true},
        {18, back, 999, 0, 0, true},    {18, shield, 999, 0, 0, false}, {19, evil, 999, 0, 0, true},
        {19, purify, 999, 0, 0, false}, {0, stun, 999, 0, 0, false},
    };
    for (const Case& each : cases) {
        Arena arena;
        Fighter& fighter = arena.add(1, {.trigger = each.trigger});
        fighter.skillB = Arena::skill(R"(["dash", -1, ""])", "[0, 0, 0, 0, 0, 1]");
        fighter.crit = each.crit;
        arena.add(2, {.hp = each.enemyHp}).flee = each.enemyFlee;
        // Keeps team 2 in the fight when the near enemy falls; 1700 away, it is out of reach
        // itself.
        arena.add(2, {.pos = 0});
        arena.start();
        if (each.held) fighter.buffs.set({*each.held, 3, 1});
        arena.act(fighter);
        EXPECT_EQ(arena.skillsUsed, each.fires ? 1 : 0) << each.trigger;
    }
}

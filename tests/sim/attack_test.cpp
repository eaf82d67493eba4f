/*
 * Checks how an attack is worked out and whom it reaches. The attack tests call attackAimList on a
 * chosen list and compare hit points, the number of draws and the deaths reported; the halo tests
 * put talents on fighters before start and look at sums and damage; the target tests compare
 * findAimList with a known order or with a second way of searching. Because the random sequence
 * follows from the seed, the order in which an attack draws is part of what is tested.
 */
#include <bit>
#include <cstdint>
#include <limits>

#include "sim/arena.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using enum AvatarData::DamageType;
using enum AvatarData::ActionType;

// The sequence must stay fixed for a seed, since other tests count on each draw in turn. Draws can
// be negative, like the -50 and -91 here, and two seeds may share a sequence: -1 and 2147483647
// both begin 89, 27, 8.
TEST(BattleRandom, DrawsWhatTheServerDraws) {
    const std::pair<int, std::vector<int>> cases[] = {
        {100, {97, 91, 20, 52, 49, 43}}, {0, {97, 91, 20}},      {-1, {89, 27, 8}}, {2147483647, {89, 27, 8}},
        {-1000000, {-50, 38}},           {268435456, {-91, 97}}, {267990009, {83}},
    };
    for (const auto& [seed, draws] : cases) {
        BattleRandom random(seed);
        for (const int draw : draws) EXPECT_EQ(random.getRandom(), draw) << seed;
    }
}

TEST(Attack, DamageFollowsRoleDefenceAndKind) {
    struct Case {
        int targetSign, type, dePh, deMa;
        double rate, finalRate;
        int damage;
    };
    // Attack is 100. Against sign 2 it is raised by half before defence: 150 - 30 = 120, and
    // against 500 defence a tenth of it, 15, still lands. Real damage is 30 in spite of 500
    // defence. DAMAGE_OWN meets dePh here, not deMa: 100 - 30 = 70. The rate applies before
    // defence and the final rate after it: (200 - 30) x 0.5 = 85. The last row must reach 113
    // although 1.13 has no exact binary form.
    const Case cases[] = {
        {1, DAMAGE_OWN, 30, 99, 1, 1, 70},       {1, DAMAGE_MAGIC, 99, 45, 1, 1, 55},
        {2, DAMAGE_PHYSICAL, 30, 0, 1, 1, 120},  {3, DAMAGE_PHYSICAL, 30, 0, 1, 1, 70},
        {2, DAMAGE_PHYSICAL, 500, 0, 1, 1, 15},  {1, DAMAGE_REAL, 500, 500, 1, 1, 30},
        {1, DAMAGE_PHYSICAL, 30, 0, 2, 0.5, 85}, {1, DAMAGE_PHYSICAL, 0, 0, 1.13, 1, 113},
    };
    for (const Case& each : cases) {
        Arena arena;
        Fighter& attacker = arena.add(1);
        Fighter& target = arena.add(2, {.sign = each.targetSign, .dePh = each.dePh, .deMa = each.deMa});
        arena.start().attackAimList(attacker, {&target}, {each.type, each.rate, 0, {}, false, {}, -1, each.finalRate});
        EXPECT_EQ(1000 - target.hp(), each.damage);
    }
}

TEST(Attack, DrawsForAMissAndThenForACriticalHit) {
    Arena arena;
    Fighter& attacker = arena.add(1);
    Fighter& first = arena.add(2);
    Fighter& nimble = arena.add(2);
    Fighter& tough = arena.add(2);
    attacker.crit = 300;
    nimble.flee = 27;
    tough.tough = 25;
    // 97 and 91: a plain hit. 20 is below 100 x 27 / 127: dodged. 52, then 49 below 100 x 275 / 425: a critical hit
    // of 1.5 + 300 / 400, of which toughness leaves 1 / 1.1.
    arena.start().attackAimList(attacker, {&first, &nimble, &tough}, {.aoe = 2, .buff = Buff{BuffKind::stun, 1}});
    EXPECT_THAT(hitPoints({&first, &nimble, &tough}), ElementsAre(900, 1000, 796));
    // The plain hit and the critical one take two draws each; the dodge takes one, because no
    // critical hit is drawn after it. So the order of the victims decides who gets which draw.
    EXPECT_EQ(arena.draws(), 5);
    EXPECT_FALSE(nimble.buffs.has(BuffKind::stun));
}

TEST(Attack, WithoutTheirPlacesInTheTableMissesAndCriticalHitsKeepTheBuiltInChances) {
    const BattleConstants none(Value::object());
    const BattleConstants shortRow(Json::parse(R"({"attack": [0.2, 0.4, 2]})"));
    // The short row ends before the places of the chances, so both tables must give the same
    // built-in figures.
    for (const BattleConstants* constants : {&none, &shortRow}) {
        EXPECT_EQ(constants->criticalBase, 2);
        EXPECT_EQ(constants->miss.chance(0, 0), 20);
        EXPECT_EQ(constants->critical.chance(0, 0), 20);
        EXPECT_EQ(constants->miss.chance(1000, 0), 60);
        EXPECT_EQ(constants->critical.chance(1000, 0), 80);
    }
    EXPECT_EQ(shortRow.SIGN_DAMAGE_RATE, 2);
}

TEST(Attack, ANegativeFirstDrawDodgesButBuildingsDrawNoMiss) {
    Arena arena;
    Fighter& attacker = arena.add(1);
    Fighter& target = arena.add(2);
    Fighter& tower = arena.add(2, {.action = ACTION_STAND});
    // The draws are -50 and 38. The first is below even a chance of 0, so the target dodges; the
    // tower skips the draw for a miss and spends 38 on the critical hit, which fails. That makes
    // two draws, not three.
    arena.start(-1000000).attackAimList(attacker, {&target, &tower}, {.aoe = 1});
    EXPECT_THAT(hitPoints({&target, &tower}), ElementsAre(1000, 900));
    EXPECT_EQ(arena.draws(), 2);
}

TEST(Attack, AreaCodesChooseTheVictims) {
    // The list given holds the fighters at 1500 and 1100; expected values follow the order of
    // adding. 0 hits the first alone, 1 and 199 go on through the list as far as it reaches. 300
    // is a distance from the first victim: 1200 is just inside, 1100 is not. 3000 takes the whole
    // lane and 3001 the other lane too. A negative code adds the nearest to the first victim: 1200
    // for -1, 1200 and 1100 for -2.
    const std::pair<int, std::vector<int>> cases[] = {
        {0, {900, 1000, 1000, 1000, 1000}},  {1, {900, 900, 1000, 1000, 1000}},  {199, {900, 900, 1000, 1000, 1000}},
        {300, {900, 1000, 900, 1000, 1000}}, {3000, {900, 900, 900, 900, 1000}}, {3001, {900, 900, 900, 900, 900}},
        {-2, {900, 900, 900, 1000, 1000}},   {-1, {900, 1000, 900, 1000, 1000}},
    };
    for (const auto& [aoe, expected] : cases) {
        Arena arena(2);
        Fighter& attacker = arena.add(1);
        for (const int pos : {1500, 1100, 1200, 100}) arena.add(2, {.pos = pos});
        arena.add(2, {.line = 1});
        const Fighters& enemies = arena.battle.field().getTeamList(2);
        arena.start().attackAimList(attacker, {enemies[0], enemies[1]}, {.aoe = aoe});
        EXPECT_THAT(hitPoints(enemies), ElementsAreArray(expected)) << aoe;
    }
}

TEST(Attack, AShieldAbsorbsAndOverkillCounts) {
    Arena arena;
    Fighter& attacker = arena.add(1);
    Fighter& target = arena.add(2, {.hp = 50});
    Fighter& other = arena.add(2, {.hp = 84});
    Combat& combat = arena.start();
    // The shield of 140 takes the first 100 whole, then 40 of the second hit, so 60 come through
    // and the shield is gone. The 60 are returned in full although the target had only 50.
    combat.addBuff(target, {BuffKind::shield, 3, 140});
    EXPECT_EQ(combat.attackAimList(attacker, {&target}, {}), 0);
    EXPECT_EQ(combat.attackAimList(attacker, {&target}, {}), 60);
    EXPECT_FALSE(target.buffs.has(BuffKind::shield));
    // The target has already fallen and adds nothing; the 100 come from the other fighter alone,
    // who had 84.
    EXPECT_EQ(combat.attackAimList(attacker, {&target, &other}, {.aoe = 1}), 100);
    // -10 of 50 is knocked away, -16 of 84 is not.
    EXPECT_THAT(arena.knockBacks, ElementsAre(true, false));
}

TEST(Attack, ThornsAndVengeanceBurnTheHitterAndABlessingRevives) {
    Arena arena;
    Fighter& attacker = arena.add(1);
    Fighter& thorny = arena.add(2, {.ap = 80});
    Fighter& avenger = arena.add(2, {.hp = 100});
    thorny.skill2 = Arena::skill(R"(["back", 0.5])", "");
    avenger.skill2 = Arena::skill(R"(["avenge", 2])", "");
    Combat& combat = arena.start();
    combat.addBuff(avenger, {BuffKind::bless, 3});

    // Thorns burn for half of their holder's attack, not of the hit: 80 x 0.5 = 40.
    combat.attackAimList(attacker, {&thorny}, {});
    EXPECT_EQ(attacker.buffs.valueOf(BuffKind::burn), 40);
    // The blow fells the avenger, whose vengeance adds 100 x 2 to the burn of 40. The blessing
    // brings it back with 30 of its 100 hit points, without the blow's stun and with blessing and
    // vengeance spent.
    combat.attackAimList(attacker, {&avenger}, {.buff = Buff{BuffKind::stun, 2}});
    EXPECT_EQ(attacker.buffs.valueOf(BuffKind::burn), 240);
    EXPECT_EQ(avenger.hp(), 30);
    for (const BuffKind gone : {BuffKind::stun, BuffKind::bless, BuffKind::avenge})
        EXPECT_FALSE(avenger.buffs.has(gone));
}

TEST(Halos, TheBestOfEachSideCountsAndTheFallenUntilTheNextSnapshot) {
    Arena arena;
    Fighter& attacker = arena.add(1);
    Fighter& mate = arena.add(1);
    Fighter& warden = arena.add(2, {.hp = 10});
    Fighter& menace = arena.add(2);
    Arena::giveTalent(attacker, Halo::attack, 30, 0);
    Arena::giveTalent(mate, Halo::attack, 20, 1);
    Arena::giveTalent(menace, Halo::attack, 50, 2);
    Arena::giveTalent(warden, Halo::physicalTaken, 25, 1);
    Combat& combat = arena.start();
    // The mate's own side gives it 20, since the attacker's 30 has use 0 and serves the attacker
    // only; the enemy's 50 is taken off: 0.2 - 0.5 = -0.3.
    EXPECT_DOUBLE_EQ(mate.checkTalent(Halo::attack), -0.3);

    // The attacker hits for 100 x (1 + 0.3 - 0.5) = 80. The warden falls first, yet its halo still
    // lightens the blow on the menace to 60, because the attack works from the halos gathered
    // before it. The next attack deals the whole 80.
    combat.attackAimList(attacker, {&warden, &menace}, {.aoe = 1});
    EXPECT_EQ(menace.hp(), 940);
    combat.attackAimList(attacker, {&menace}, {});
    EXPECT_EQ(menace.hp(), 860);
}

TEST(Halos, EachKindOfDamageTakenIsLightenedOnlyByItsOwnHalo) {
    struct Case {
        Halo halo;
        int type, damage;
    };
    const Case cases[] = {
        {Halo::physicalTaken, DAMAGE_PHYSICAL, 50}, {Halo::physicalTaken, DAMAGE_MAGIC, 100},
        {Halo::physicalTaken, DAMAGE_REAL, 30},     {Halo::magicTaken, DAMAGE_PHYSICAL, 100},
        {Halo::magicTaken, DAMAGE_MAGIC, 50},       {Halo::magicTaken, DAMAGE_REAL, 30},
        {Halo::realTaken, DAMAGE_PHYSICAL, 100},    {Halo::realTaken, DAMAGE_MAGIC, 100},
        {Halo::realTaken, DAMAGE_REAL, 15},
    };
    for (const Case& each : cases) {
        Arena arena;
        Fighter& attacker = arena.add(1);
        Fighter& target = arena.add(2);
        Arena::giveTalent(target, each.halo, 50, kHolder);
        arena.start().attackAimList(attacker, {&target}, {.damageType = each.type});
        EXPECT_EQ(1000 - target.hp(), each.damage) << static_cast<int>(each.halo) << " " << each.type;
    }
}

TEST(Halos, LargerOfIsStdMaxToTheBit) {
    // The order of the operands decides which of two zeros, or of a NaN and a number, comes out.
    const double cases[][2] = {{1, 2}, {2, 1}, {0.0, -0.0}, {-0.0, 0.0}, {kNaN, 1}, {1, kNaN}, {-1, -1}};
    // Bits are compared because == calls 0.0 and -0.0 equal and a NaN unequal to itself. std::max
    // keeps the first operand unless it is less: (0.0, -0.0) gives 0.0, (kNaN, 1) gives NaN and
    // (1, kNaN) gives 1.
    for (const auto& [a, b] : cases) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(largerOf(a, b)), std::bit_cast<std::uint64_t>(std::max(a, b)))
            << a << " " << b;
    }
}

TEST(Halos, AFallenHolderTakesItsHaloOnlyWhenNobodyLivingGivesAsMuch) {
    // A fall gathers again only the fallen's kind, and the table stands when the best of that kind did not change.
    Arena arena;
    Fighter& attacker = arena.add(1);
    Fighter& watcher = arena.add(2);
    const auto holder = [&](Halo halo, double percent, int use) -> Fighter& {
        Fighter& made = arena.add(2, {.hp = 10});
        Arena::giveTalent(made, halo, percent, use);
        return made;
    };
    Fighter& critA = holder(Halo::crit, 30, 1);
    Fighter& critB = holder(Halo::crit, 30, 1);
    Fighter& critC = holder(Halo::crit, 20, 1);
    Fighter& hitA = holder(Halo::hit, 40, 2);
    Fighter& hitB = holder(Halo::hit, 25, 2);
    Fighter& blessed = holder(Halo::flee, 50, 1);
    Combat& combat = arena.start();
    combat.addBuff(blessed, {BuffKind::bless, 3});

    struct Step {
        Fighters fallen;
        double crit, hit, flee;
    };
    // Two equal crit halos of 30 cover for each other, so the fall of critA changes nothing; after
    // critB the 20 of critC is left. The blessed one is struck down in the third step but revived
    // with its blessing spent, so flee stays at 0.5 until it falls again in the fourth.
    const Step steps[] = {
        {{&critA}, 0.3, -0.4, 0.5},    {{&critB, &hitA}, 0.2, -0.25, 0.5},
        {{&blessed}, 0.2, -0.25, 0.5}, {{&hitB, &blessed}, 0.2, 0, 0},
        {{&critC}, 0, 0, 0},
    };
    for (const Step& step : steps) {
        combat.attackAimList(attacker, step.fallen, {.aoe = static_cast<int>(step.fallen.size()) - 1});
        // The next attack shows everyone the halos of the living.
        combat.attackAimList(attacker, {&watcher}, {.rate = 0});
        EXPECT_DOUBLE_EQ(watcher.checkTalent(Halo::crit), step.crit) << step.fallen.size();
        EXPECT_DOUBLE_EQ(attacker.checkTalent(Halo::hit), step.hit) << step.fallen.size();
        EXPECT_DOUBLE_EQ(watcher.checkTalent(Halo::flee), step.flee) << step.fallen.size();
    }
}

TEST(Targets, EachOrderHasItsOwnFirstAndATauntBeatsAll) {
    Arena arena(2);
    Fighter& me = arena.add(1);
    Fighter& otherLane = arena.add(2, {.line = 1, .pos = 1700, .ap = 1});
    Fighter& strong = arena.add(2, {.pos = 100, .ap = 300});
    Fighter& hurt = arena.add(2, {.pos = 900});
    Fighter& near = arena.add(2, {.action = ACTION_STAND, .hp = 500});
    Combat& combat = arena.start();
    hurt.setHp(900);
    const auto find = [&](TargetSearch search) { return findAimList(me, arena.battle.field().getTeamList(2), search); };

    // otherLane stands at the seeker's own position, yet comes last, because the seeker's lane
    // goes first.
    EXPECT_THAT(find({3001, false, TargetOrder::nearest}), ElementsAre(&near, &hurt, &strong, &otherLane));
    // near has fewer hit points, 500, but is unhurt, so wounds decide and not the points left.
    EXPECT_THAT(find({3000, false, TargetOrder::mostWounded}), ElementsAre(&hurt, &near, &strong));
    EXPECT_THAT(find({3000, false, TargetOrder::strongest}), ElementsAre(&strong, &hurt, &near));
    // hurt is exactly 1700 - 900 = 800 away, and the limit counts as reached; near is closer but,
    // as a building, left out.
    EXPECT_THAT(find({800, true}), ElementsAre(&hurt));
    EXPECT_THAT(find({}), ElementsAre(&near));
    // 0 is a range that reaches nobody here, unlike the default, which takes the seeker's own 300.
    EXPECT_THAT(find({0}), ElementsAre());
    combat.addBuff(otherLane, {BuffKind::taunt, 1});
    for (const auto order : {TargetOrder::nearest, TargetOrder::mostWounded, TargetOrder::strongest}) {
        EXPECT_EQ(find({3001, false, order}).front(), &otherLane);
    }
}

TEST(Targets, ACrowdIsSearchedAsASmallTeamIs) {
    // A team of up to 16 is searched without a jump for each candidate, a larger one candidate by candidate: the same
    // candidates must be reached either way, in their order, the fallen, the buildings and the other lane left out.
    Arena arena(2);
    Fighter& me = arena.add(1);
    for (int i = 0; i < 20; ++i) {
        arena.add(2, {.action = i % 5 == 0 ? ACTION_STAND : ACTION_FORWARD,
                      .line = i % 3 == 0 ? 1 : 0,
                      .pos = 1000 + 150 * i % 1400});
    }
    arena.start();
    const Fighters& crowd = arena.battle.field().getTeamList(2);
    for (int i = 0; i < 20; i += 4) crowd[i]->setHp(0);
    // These ten still belong to the crowd. They are searched again as a small team, and what the
    // crowd's search finds is cut down to them before comparing.
    const Fighters few(crowd.begin(), crowd.begin() + 10);

    for (const TargetSearch& search :
         {TargetSearch{}, TargetSearch{300, true}, TargetSearch{3001}, TargetSearch{3001, true}, TargetSearch{0}}) {
        Fighters fromCrowd = findAimList(me, crowd, search);
        std::erase_if(fromCrowd, [&](Fighter* reached) { return std::ranges::find(few, reached) == few.end(); });
        EXPECT_EQ(findAimList(me, few, search), fromCrowd)
            << search.range << (search.banStand ? " without buildings" : "");
    }
    // Keeps the comparisons from holding over empty lists alone: within 300 the ten have one
    // candidate, the building at 1750.
    const Fighters inReach = findAimList(me, few, {});
    EXPECT_FALSE(inReach.empty());
    EXPECT_LT(inReach.size(), findAimList(me, few, {3001}).size());
}

TEST(Targets, ANegativeRangeReachesNobodyInATeamOfAnySize) {
    // A team of three or more is compared four at a time over its rows; a range as a record may carry it, the least
    // of all included, reaches nobody there as it does one by one, and a fight with such a seeker still ends.
    for (const int range : {-1, std::numeric_limits<int>::min()}) {
        Arena arena;
        Fighter& me = arena.add(1, {.range = range});
        for (int i = 0; i < 3; ++i) arena.add(2, {.pos = 1650});
        arena.start();
        const Battlefield& field = arena.battle.field();
        const Candidates enemies(field.getTeamList(2), field.rowsOf(2));
        EXPECT_TRUE(findAimList(me, enemies, {}).empty()) << range;
        EXPECT_FALSE(reachesAny(me, enemies, {})) << range;
        EXPECT_EQ(findAimList(me, enemies, {}), findAimList(me, field.getTeamList(2), {})) << range;
        EXPECT_NE(arena.battle.run(), 0) << range;
    }
}

TEST(Targets, EachLaneOfAWideFieldIsSearchedOnItsOwn) {
    // However many lanes a field has, an attack goes through its own lane's fighters alone, and one who joins the lane
    // later is found there.
    for (const int lanes : {3, 4, 5, 8}) {
        Arena arena(lanes);
        std::vector<Fighter*> attackers, enemies;
        for (int lane = 0; lane < lanes; ++lane) {
            attackers.push_back(&arena.add(1, {.line = lane}));
            enemies.push_back(&arena.add(2, {.line = lane}));
        }
        arena.start();
        for (Fighter* attacker : attackers) arena.act(*attacker);
        // Exactly one hit each: 1000 would mean a lane passed over, 800 a second attack that
        // strayed into it.
        for (const Fighter* enemy : enemies) EXPECT_EQ(enemy->hp(), 900) << lanes << " lanes, lane " << enemy->line();
        const Fighter& nearer = arena.add(2, {.line = lanes - 1, .pos = 1600});
        arena.act(*attackers.back());
        EXPECT_EQ(nearer.hp(), 900) << lanes << " lanes";
    }
}

TEST(Targets, TheFirstFewWantedComeAsInTheWholeOrder) {
    // A search that wants only the first few ranks the others no further: those few must be the whole order's first.
    Arena arena(2);
    Fighter& me = arena.add(1, {.range = 3001});
    for (int i = 0; i < 12; ++i) {
        arena.add(
            2, {.line = i % 4 == 0 ? 1 : 0, .pos = 300 + 700 * i % 2600, .hp = 900 + 50 * (i % 3), .ap = 40 * i % 170});
    }
    Combat& combat = arena.start();
    const Fighters& team = arena.battle.field().getTeamList(2);
    for (int i = 0; i < 12; i += 5) team[i]->setHp(team[i]->hp() - (100 + 10 * i));
    combat.addBuff(*team[7], {BuffKind::taunt, 1});
    combat.addBuff(*team[9], {BuffKind::taunt, 1});

    for (const auto order :
         {TargetOrder::none, TargetOrder::nearest, TargetOrder::mostWounded, TargetOrder::strongest}) {
        const Fighters whole = findAimList(me, team, {3001, false, order});
        ASSERT_EQ(whole.size(), team.size());
        // 0 asks for nobody, not for a search without limit, and 20 is more than the 12 there are,
        // so all come.
        for (const std::size_t first : {0u, 1u, 2u, 3u, 7u, 12u, 20u}) {
            const Fighters wanted(whole.begin(), whole.begin() + std::min(first, whole.size()));
            EXPECT_EQ(findAimList(me, team, {3001, false, order, first}), wanted)
                << static_cast<int>(order) << " first " << first;
        }
    }
}

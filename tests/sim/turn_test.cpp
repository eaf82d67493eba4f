/*
 * Plays turns and whole fights to check the order of acting, the rules that decide a winner, the
 * drops and the comparison of a fight with the server's data. An action is a pair of calls,
 * nextAction and then endAction, which play() repeats and Battle::run() carries through to the
 * end. Most tests arrange an Arena, start it and then read places, hit points or the winner. The
 * last one plays ten thousand random fights and folds their ends into one number, so that a change
 * to the outcome of any of them shows.
 */
#include <cstdint>
#include <random>

#include "battle/sim/fight_check.h"
#include "battle/sim/teams.h"
#include "sim/arena.h"

using enum AvatarData::ActionType;
using testing::ElementsAre;

namespace {

// A list of lane numbers names the lanes that count. A single negative number stands for one of
// the rules without a list, as the random fights use it.
WinRule listed(std::initializer_list<Value> lanes) {
    return WinRule(Value::array(lanes));
}

// The count is tested before nextAction is called, so no turn beyond the last one is begun. A turn
// that is not an action, such as the start of sudden death, ends the loop early and gets no
// endAction.
void play(Battle& battle, int actions) {
    while (actions-- > 0 && battle.nextAction() == Battle::Turn::acted) battle.endAction();
}

}  // namespace

TEST(Turns, EachWayOfActingMovesAndStrikesInItsOwnOrder) {
    struct Case {
        int action, from, hp;
        const char* skill;
        int to, damage;
    };
    const char* none = R"(["taunt", 1, ""])";
    // A standing fighter does no damage from 2000, so that place is out of reach. The cunning one
    // that strikes and ends at 2100 must therefore strike before it retreats, and the one that
    // starts at 2000 must move up to 1700 first. The sly one retreats below half its hit points,
    // at 499 but not at 500. A dash takes the place of both the move and the strike.
    const Case cases[] = {
        {ACTION_FORWARD, 2500, 1000, none, 2200, 0},   {ACTION_FORWARD, 1900, 1000, none, 1700, 100},
        {ACTION_SLY, 1800, 500, none, 1800, 100},      {ACTION_SLY, 1800, 499, none, 2100, 100},
        {ACTION_CUNNING, 1800, 1000, none, 2100, 100}, {ACTION_CUNNING, 2000, 1000, none, 1700, 100},
        {ACTION_STAND, 2000, 1000, none, 2000, 0},     {ACTION_SLY, 1800, 1000, R"(["dash", -100, ""])", 1900, 0},
    };
    for (const Case& each : cases) {
        Arena arena;
        Fighter& fighter = arena.add(1, {.action = each.action, .pos = each.from});
        Fighter& enemy = arena.add(2);
        fighter.skill0 = Arena::skill(each.skill, "[0, 5, 0, 0, 0, 1]");
        arena.start();
        fighter.setHp(each.hp);
        arena.act(fighter);
        EXPECT_EQ(fighter.pos(), each.to) << each.action << " from " << each.from;
        EXPECT_EQ(1000 - enemy.hp(), each.damage) << each.action << " from " << each.from;
    }
}

// The move ends at 1700, where the advance from 1900 in the table above stops too. From 1550 that
// means going back 150, and checkMove still reports a move.
TEST(Turns, AForwardMoveFromTooCloseEndsBehindItsStart) {
    Arena arena;
    Fighter& fighter = arena.add(1, {.pos = 1550});
    arena.add(2);
    EXPECT_TRUE(arena.start().checkMove(fighter, {.forward = true}));
    EXPECT_EQ(fighter.pos(), 1700);
}

TEST(Turns, TeamsAlternateAndASummonActsInItsFirstRound) {
    Arena arena;
    Fighter &a = arena.add(1), &b = arena.add(1), &x = arena.add(2);
    b.skill0 = Arena::skill(R"(["summon", 1, "A_2001_1", 5, ""])", "[0, 9, 0, 0, 0, 1]");
    // Team 2 begins. Once x has acted it has nobody left in the round, so a, b and the new summon
    // follow one another before x opens the next round. Rounds count from 0, which makes the sixth
    // action part of round 1.
    arena.start(100, 2);
    play(arena.battle, 6);
    EXPECT_THAT(arena.actors, ElementsAre(&x, &a, &b, arena.battle.field().getTeamList(1).back(), &x, &a));
    EXPECT_EQ(arena.battle.roundNum(), 1);
}

TEST(WinRules, LanesDecideAsTheRuleSays) {
    struct Case {
        WinRule rule;
        /// Who takes each lane, in order; 0 for nobody.
        std::vector<int> lanes;
        int winner;
    };
    // A winner of 0 means that the fight is still open. Team 2 needs less than team 1: one lane of
    // two gives it the majority, and one of the listed lanes is enough, while team 1 must take
    // both listed lanes. Lane 1 is not on the list {0, 2}, so losing it costs team 1 nothing.
    const Case cases[] = {
        {WinRule::majority, {1}, 1},           {WinRule::majority, {1, 0}, 0},     {WinRule::majority, {0, 2}, 2},
        {WinRule::majority, {1, 2, 0}, 0},     {WinRule::majority, {1, 2, 1}, 1},  {WinRule::majority, {2, 0, 2}, 2},
        {listed({0, 2}), {1, 2, 0}, 0},        {listed({0, 2}), {1, 2, 1}, 1},     {listed({0, 2}), {1, 1, 2}, 2},
        {WinRule::annihilation, {1, 1, 0}, 0}, {WinRule::annihilation, {1, 1}, 1}, {WinRule::suddenDeath, {2, 2}, 2},
    };
    for (const Case& each : cases) {
        Arena arena(static_cast<int>(each.lanes.size()), each.rule);
        Fighters losers;
        for (int lane = 0; lane < std::ssize(each.lanes); ++lane) {
            for (const int team : {1, 2}) {
                Fighter& fighter = arena.add(team, {.line = lane});
                // The loser of a lane is the fighter whose opponents take it; with 0 neither side
                // matches and both stay alive.
                if (each.lanes[lane] == 3 - team) losers.push_back(&fighter);
            }
        }
        Combat& combat = arena.start();
        for (Fighter* loser : losers) combat.injured(*loser, {1000});
        EXPECT_EQ(arena.battle.winner(), each.winner) << testing::PrintToString(each.lanes);
    }
}

TEST(WinRules, SurvivorsGoToTheLowerNeighbourAndBuildingsStay) {
    Arena arena(3, WinRule::majority);
    Fighter& victor = arena.add(1, {.line = 1});
    Fighter& tower = arena.add(1, {.action = ACTION_STAND, .line = 1});
    arena.add(2, {.line = 1, .hp = 1});
    arena.start().addBuff(tower, {BuffKind::shield, 9, 9});
    play(arena.battle, 1);
    // Lanes 0 and 2 are equally near, and the lower one is chosen. The victor enters it at 3000,
    // team 1's own end, while the tower keeps its lane but loses its shield.
    EXPECT_THAT((std::vector{victor.line(), victor.pos(), tower.line()}), ElementsAre(0, 3000, 1));
    EXPECT_FALSE(tower.buffs.has(BuffKind::shield));
    EXPECT_EQ(arena.battle.field().getShowLine(2), 1);
}

TEST(WinRules, TheRoundLimitAndAFieldOfBuildingsFavourTeamTwo) {
    Arena stalemate;
    stalemate.add(1, {.ap = 0});
    stalemate.add(2, {.ap = 0});
    stalemate.start();
    EXPECT_EQ(stalemate.battle.run(), 2);
    // Two fighters that cannot hurt each other act 60 times, which is 30 rounds.
    EXPECT_EQ(stalemate.actors.size(), 60u);

    Arena buildings;
    buildings.add(1, {.action = ACTION_STAND});
    // The single hit point shows that the verdict does not weigh the strength of the buildings.
    buildings.add(2, {.action = ACTION_STAND, .hp = 1});
    buildings.start();
    EXPECT_EQ(buildings.battle.nextAction(), Battle::Turn::over);
    EXPECT_EQ(buildings.battle.winner(), 2);
}

TEST(WinRules, SuddenDeathPausesOnceAndThenGrowsEachRound) {
    Arena arena(1, WinRule::suddenDeath);
    Fighter& fighter = arena.add(1, {.ap = 0});
    arena.add(2, {.ap = 0});
    arena.start();
    // Eighteen actions of two fighters are nine full rounds. The pause is the very next turn, so
    // one action more here would swallow it.
    play(arena.battle, 18);
    EXPECT_EQ(fighter.hp(), 1000);
    EXPECT_EQ(arena.battle.nextAction(), Battle::Turn::suddenDeathBegins);
    // With an ap of 0 on both sides, the 280 lost can come only from sudden death.
    play(arena.battle, 3);
    EXPECT_EQ(fighter.hp(), 720);
    EXPECT_EQ(arena.battle.run(), 2) << "team 1 moves first, and so falls first";
}

TEST(WinRules, SurvivorsSentToAnotherLaneAreFoundThere) {
    Arena arena(2);
    Fighter& victor = arena.add(1, {.line = 1});
    arena.add(2, {.line = 1, .hp = 1});
    // The victor arrives at 3000, exactly 1000 from this fighter, whose range just covers it. The
    // second action can hit only if the search already finds the newcomer in its new lane.
    arena.add(2, {.pos = 2000, .range = 1000});
    arena.start();
    play(arena.battle, 2);
    ASSERT_EQ(victor.line(), 0);
    EXPECT_EQ(victor.hp(), 900);
}

// Each team takes one lane, so no open lane is left for the survivor of lane 0. The fight must end
// there instead of waiting for someone who can no longer meet an enemy.
TEST(WinRules, SurvivorsWithoutALaneEndTheFight) {
    Arena arena(2, WinRule::suddenDeath);
    arena.add(2, {.action = ACTION_STAND, .line = 1});
    arena.add(1, {.line = 1, .hp = 1, .ap = 0});
    Fighter& stranded = arena.add(1);
    arena.add(2, {.hp = 1});
    arena.start();
    EXPECT_EQ(arena.battle.run(), 2);
    EXPECT_EQ(stranded.line(), Battlefield::kNoLane);
}

TEST(WinRules, FightersThatKeepRevivingLoseToTheDefenderAtTheActionLimit) {
    struct Reviving : Arena {
        explicit Reviving() : Arena(1, WinRule::suddenDeath) {}
        void revived(const Fighter&) override { ++revivals; }
        int revivals = 0;
    } arena;
    for (const int team : {1, 2}) {
        arena.add(team, {.ap = 0}).skill0 = Arena::skill(R"(["bless", 2, ""])", "[0, 0, -1000, 0, 1, 1]");
    }
    arena.start();
    // The bound leaves room for two turns that are not actions: the pause before sudden death and
    // the final over. A fight that ignored the limit would still leave the loop.
    for (int turns = 0; turns <= Battle::kActionLimit + 1; ++turns) {
        const Battle::Turn turn = arena.battle.nextAction();
        if (turn == Battle::Turn::over) break;
        if (turn == Battle::Turn::acted) arena.battle.endAction();
    }
    EXPECT_EQ(arena.battle.winner(), 2);
    EXPECT_EQ(arena.battle.actionCount(), Battle::kActionLimit);
    EXPECT_GT(arena.revivals, 100);
    // Both fighters are alive, so it was the limit and not a death that decided.
    for (const int team : {1, 2}) EXPECT_TRUE(arena.battle.field().getTeamList(team)[0]->isAlive());
}

TEST(Drops, ComeFromTheirOwnStream) {
    Arena arena;
    arena.add(1);
    // Every enemy has a roll of its own, so a rate of 0.6 can drop where 0.97 does not. NaN drops
    // nothing. The result holds places in team 2's list, counted from 0.
    for (const double rate : {0.97, 0.92, kNaN, 0.6}) arena.add(2).dropRate = rate;
    arena.start();
    EXPECT_THAT(arena.battle.rollDrops(), ElementsAre(1, 3));
    EXPECT_EQ(arena.draws(), 0);
}

TEST(FightCheck, ComparesLooselyAndFromTheClientsSide) {
    // The client's side leads: its zeros, empty texts and empty objects may be absent from the
    // reply, and the reply may hold more. A null of the client matches a talent, but not the
    // reverse. An object that holds just a zero is not empty and must be there.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {R"({"ap": 5, "hit": 0, "s": ""})", R"({"ap": "5", "more": 1})", true},
        {R"({"isme": true, "talent": null, "buffs": {}})", R"({"isme": false, "talent": "T_1_2"})", true},
        {R"({"talent": "T_1_2"})", R"({"talent": null})", false},
        {R"({"tpl": [1, 2]})", R"({"tpl": [1, 3]})", false},
        {R"({"new_4attrs": {"hit": 0}})", "{}", false},
        {R"([{"ap": 0}])", "[]", false},
    };
    for (const auto& [client, server, matches] : cases) {
        EXPECT_EQ(compareData(Json::parse(client), Json::parse(server)), matches) << client;
    }
}

TEST(FightCheck, TheFirstTeamComesFromTheReply) {
    // A def_th decides by itself, whatever the powers are. Without it the stronger side begins, a
    // tie goes to team 1, and so does a my_pr_power of 0.
    const std::pair<const char*, int> cases[] = {
        {R"({"def_th": 0, "my_pr_power": 9, "pr_power": 1})", 2},
        {R"({"def_th": 1, "my_pr_power": 1, "pr_power": 9})", 1},
        {R"({"my_pr_power": 0, "pr_power": 5000})", 1},
        {R"({"my_pr_power": 4000, "pr_power": 5000})", 2},
        {R"({"my_pr_power": 5000, "pr_power": 5000})", 1},
    };
    for (const auto& [data, team] : cases) EXPECT_EQ(firstTeamOf(Json::parse(data)), team) << data;
}

TEST(RandomFights, AllEndWithEveryoneOnTheField) {
    std::vector<SkillSet> skills;
    for (const char* usage : {"[0, 2, 900, 0, 0, 0]", "[1, 3, -3500, 0, 2, 1]", "[0, 2, 3500, 0, -2, 1]",
                              "[2, 4, 0, -0.7, 600, 1]", "[0, 3, 1500, 0.3, 199, 1]"}) {
        for (const char* rows :
             {R"(["combo", 1, 1, 3, ""])", R"(["suck", 2, 3, 0.5, ""], ["stun", 1, 2, 1, ""])",
              R"(["poison", 1, 1, 2, 0, ""], ["burn", 3, 2, ""])", R"(["pull", 9, 1, 900, ""], ["evil", 2, ""])",
              R"(["push", 1, 1, 0, ""], ["silence", 1, 1, 2, ""])", R"(["gank", 2, 3500, 900, ""])",
              R"(["summon", 9, "A_2001_1", 2, ""])", R"(["reline", 700, ""], ["weak", 1, 1, 2, 2, ""])",
              R"(["bless", 2, ""], ["shield", 2, 2, ""])",
              R"(["cure", 2, ""], ["purify", 1, ""], ["dash", -300, ""])"}) {
            skills.push_back(Arena::skill(rows, usage));
        }
    }
    skills.push_back(Arena::skill(R"(["back", 2])", ""));
    skills.push_back(Arena::skill(R"(["avenge", 2])", ""));

    std::mt19937 dice(7);
    // A plain remainder is used because the results of the standard distributions differ between
    // libraries, while those of mt19937 itself are fixed.
    const auto below = [&](std::size_t count) { return static_cast<int>(dice() % count); };
    std::array<int, 3> wins{};
    // Every end, to the last hit point, place and draw: a replay shows the fight that was played only while none moves.
    std::uint64_t ends = 14695981039346656037u;
    // The order of the numbers counts, not just their values. Hit points may be negative; the
    // conversion to unsigned and the overflow of the product both wrap in a defined way.
    const auto note = [&](std::int64_t number) { ends = (ends ^ static_cast<std::uint64_t>(number)) * 1099511628211u; };
    for (int fight = 0; fight < 10000; ++fight) {
        const int lanes = 1 + below(3);
        const int rule = below(4);
        // Rule 0 becomes a list of one random lane; 1 to 3 become -1 to -3, the rules without a
        // list.
        Arena arena(lanes, listed({rule == 0 ? below(lanes) : -rule}));
        // Two to seven fighters join the teams in turn. The last two passes, with i at 2 and 1,
        // give team 1 and team 2 one each, so neither side is ever empty.
        for (int i = 2 + below(6); i > 0; --i) {
            Fighter& fighter =
                arena.add(1 + i % 2, {1 + below(4), 1 + below(3), below(20), below(lanes), below(3001), 1 + below(600),
                                      below(300), below(80), below(80), below(900), below(1500)});
            fighter.flee = below(50);
            fighter.crit = below(50);
            for (auto* slot : {&fighter.skill0, &fighter.skill2, &fighter.skillB}) *slot = skills[below(skills.size())];
            Arena::giveTalent(fighter, static_cast<Halo>(1 + below(16)), below(60), below(3));
        }
        arena.start(static_cast<int>(dice()), 1 + below(2));
        ++wins[arena.battle.run()];
        note(arena.battle.winner());
        note(arena.draws());
        for (const int team : {1, 2}) {
            for (const Fighter* fighter : arena.battle.field().getTeamList(team)) {
                ASSERT_TRUE(fighter->pos() >= 0 && fighter->pos() <= 3000 && fighter->hp() <= fighter->hpMax) << fight;
                for (const int number : {fighter->hp(), fighter->line(), fighter->pos()}) note(number);
            }
        }
    }
    // Adding, removing or reordering skills above, or drawing once more from the dice, changes
    // this number as surely as a change to the battle rules.
    EXPECT_EQ(ends, 14400627328905152192u) << "an end moved";
    EXPECT_EQ(wins[0], 0);
    EXPECT_GT(std::min(wins[1], wins[2]), 1000);
}

/*
 * Records fights as a list of steps, replays the list in several ways of keeping fighters, and
 * counts the results that differ from what the fight did. While a battle runs, its mirror writes
 * the steps, and the Chooser adds to them the target of each attack that qualifies and the front
 * after each walk. The first test replays ordinary fights, the second alters two records to see
 * that they are counted, and the third takes chosen seeds and also makes their choices by the
 * functions that work on plain candidate lists.
 */
#include <gmock/gmock.h>

#include "battle_least_choices.h"
#include "battle_least_course.h"
#include "battle_least_pieces.h"
#include "battle_least_ranked.h"
#include "fight_training/arena_fights.h"

// The choices made from orders kept through a fight's changes have to come out as the fight made them: an order left
// unsorted by a change, or a change missed by the record, takes another fighter.

namespace {

using least::ranked::Step;

/// Records, among the mirror's changes, each single-target attack outside a gank and each walk's front.
class Chooser : public BattleObserver {
public:
    explicit Chooser(const BattleConstants& constants) : mConstants(constants) {}
    // The mirror takes the chooser in its constructor, so this pointer can be set only afterwards.
    // It has to be set before the fight starts, since the handlers use it unchecked.
    least::ranked::Mirror* mirror = nullptr;

    void gankCalled(const Fighter&) override { mInGank = true; }
    // Only the gank's end clears the flag here; another beat leaves it as it was. The two handlers
    // below clear it too, so a gank that never reaches its end beat does not hide the attacks of
    // later actions.
    void skillBeat(SkillBeat beat, const EffectRow&) override { mInGank &= beat != SkillBeat::gankEnd; }
    void skillFinished(const Fighter&) override { mInGank = false; }
    void actionFinished(const Fighter&) override { mInGank = false; }
    void attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) override {
        // The record holds a single target, the front of the list, so an attack that wants more
        // than one cannot be told by it and is left out.
        if (mInGank || attack.range == 0 || targets.empty() || least::wantedOf(attack, mConstants) > 1) return;
        mirror->choice(attacker, reachOf(attack.range, attacker), attack.banStand, targets.front()->team,
                       targets.front(), attacker.pos());
    }
    void moved(const Fighter& fighter, int, const Move& move) override {
        if (move.cause == Move::walk) mirror->front(fighter);
    }

private:
    const BattleConstants& mConstants;
    bool mInGank = false;
};

std::vector<Step> record(int size, int fights) {
    const ArenaFights arena;
    std::vector<Step> steps;
    for (int seed = 1; seed <= fights; ++seed) {
        // This first battle is made only for its constants. They are copied because the battle is
        // gone at the end of the line, while the chooser keeps a reference to them through the
        // whole fight.
        const auto constants = arena.make(seed, size)->field().constants();
        Chooser chooser(constants);
        least::ranked::Mirror mirror(steps, chooser);
        chooser.mirror = &mirror;
        const auto battle = arena.make(seed, size, &mirror);
        // The battle needs the mirror to be made and the mirror needs the battle's field, so the
        // field is handed over here, before the start.
        mirror.watch(battle->field());
        battle->start(seed, 1);
        battle->run();
        EXPECT_FALSE(mirror.dropIfOverfull());
    }
    return steps;
}

TEST(LeastRanked, EveryChoiceFromKeptOrdersIsTheFightsAndSoIsEveryOneFromTheFiles) {
    const BattleConstants constants = ArenaFights().make(1, 1)->field().constants();
    for (const int size : {1, 3, 6}) {
        const std::vector<Step> steps = record(size, 24);
        least::ranked::Outcome ranked;
        least::ranked::Outcome unplaced;
        least::ranked::Outcome filed;
        least::ranked::replay<least::ranked::Keep::orders, true>(steps, constants, ranked);
        least::ranked::replay<least::ranked::Keep::ordersButPlace, true>(steps, constants, unplaced);
        least::ranked::replay<least::ranked::Keep::files, true>(steps, constants, filed);
        // A replay that chose nothing would also have nothing unlike. At 6 a side the 24 fights
        // must give more than 144 choices.
        EXPECT_GT(ranked.choices, 24 * size) << size << " a side";
        EXPECT_GT(ranked.changes, ranked.choices) << size << " a side";
        EXPECT_EQ(ranked.unlike, 0) << size << " a side";
        EXPECT_EQ(unplaced.unlike, 0) << size << " a side";
        EXPECT_EQ(filed.unlike, 0) << size << " a side";
    }
}

TEST(LeastRanked, AChoiceThatTheFightMadeOtherwiseIsCounted) {
    const BattleConstants constants = ArenaFights().make(1, 6)->field().constants();
    std::vector<Step> steps = record(6, 4);
    auto chosen = std::ranges::find_if(steps, [](const Step& step) { return step.kind == least::ranked::kChoice; });
    auto front = std::ranges::find_if(steps, [](const Step& step) { return step.kind == least::ranked::kFront; });
    ASSERT_NE(chosen, steps.end());
    ASSERT_NE(front, steps.end());
    // One choice and one front are each moved off by one, and the count must be exactly 2: both
    // kinds are compared, and a wrong record does not make later steps differ.
    chosen->expected = static_cast<std::int16_t>(chosen->expected + 1);
    front->expected = static_cast<std::int16_t>(front->expected + 1);
    least::ranked::Outcome ranked;
    least::ranked::Outcome filed;
    least::ranked::replay<least::ranked::Keep::orders, true>(steps, constants, ranked);
    least::ranked::replay<least::ranked::Keep::files, true>(steps, constants, filed);
    EXPECT_EQ(ranked.unlike, 2);
    EXPECT_EQ(filed.unlike, 2);
}

// In these fights a holder of a halo of attack fell and an attack's search then ranked by the strongest first: each
// candidate compared the threat of the halos it was last shown, which the attack replaced only after the search.
TEST(LeastRanked, ASearchByTheStrongestComparesTheHalosThatItsCandidatesSawBeforeTheAttack) {
    const ArenaFights arena;
    for (const auto& [size, seeds] : {std::pair{5, std::vector{3515, 7977, 13590}}, {6, {1845, 9846, 10364}}}) {
        least::Course course;
        for (const int seed : seeds) least::recordChoices(arena, seed, size, course);
        // The extra candidates leave room after the last real ones for a way that works at a fixed
        // width. The pointer below is taken after this, as growing the vector may move its
        // elements.
        course.candidates.resize(course.candidates.size() + least::kFixedWidth);
        const BattleConstants constants = arena.make(1, size)->field().constants();
        const least::Candidate* all = course.candidates.data();
        EXPECT_EQ(least::makeChoices<least::Way::byJumps>(course.choices, all, constants), 0) << size << " a side";
        EXPECT_EQ(least::makeChoices<least::Way::bySelects>(course.choices, all, constants), 0) << size << " a side";
        EXPECT_EQ(least::makeChoices<least::Way::atFixedWidth>(course.choices, all, constants), 0) << size << " a side";
        EXPECT_EQ(least::makeChoices<least::Way::byJumps>(course.ganks, all, constants), 0) << size << " a side";
        least::ranked::Outcome ranked;
        least::ranked::Outcome filed;
        least::ranked::replay<least::ranked::Keep::orders, true>(course.steps, constants, ranked);
        least::ranked::replay<least::ranked::Keep::files, true>(course.steps, constants, filed);
        EXPECT_EQ(ranked.unlike, 0) << size << " a side";
        EXPECT_EQ(filed.unlike, 0) << size << " a side";
    }
}

}  // namespace

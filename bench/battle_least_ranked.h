#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/sim/battle.h"
#include "battle_least_pieces.h"

// The choices of `battle_team_size_least` made a fourth way: from each lane's candidates kept in the order that a
// search ranks them, so that a choice takes the first one it reaches instead of comparing them all. Keeping the
// orders is part of the work: every change of what an order compares (a move, a wound or a heal, a fall or a rise, a
// lane changed, a taunt, an attack's buffs or halos) is recorded from the fight as it happens and applied to the
// orders in the same timed loop, between the choices, as a fight would apply it.

namespace least::ranked {

/// What a step of the record does.
enum Kind : std::uint8_t {
    /// A new fight: no one in any lane.
    kReset,
    /// A fighter joins its team at the place `value` of the team's order, not yet standing.
    kJoin,
    kPos,
    kHp,
    kHpMax,
    kThreat,
    kTaunt,
    kLane,
    kFall,
    kRise,
    /// The fighter's place in its team's order, where a join could not tell it.
    kTie,
    /// A search that wants one target.
    kChoice,
    /// The enemy's front that holds a walk.
    kFront,
};

/// The flags of a step: for a choice, whether it leaves out buildings, searches every lane or aims at the seeker's
/// own team; for a join, whether the fighter is a building.
constexpr std::uint8_t kBansStand = 1;
constexpr std::uint8_t kEveryLane = 2;
constexpr std::uint8_t kAtAllies = 4;
constexpr std::uint8_t kIsStand = 8;

/// One step of a block's record: a change to one fighter, or a choice to make and check.
struct Step {
    Kind kind;
    /// The fighter changed, or the seeker.
    std::uint8_t who;
    /// The team changed or aimed at, 0 for team 1 and 1 for team 2.
    std::uint8_t team;
    std::uint8_t flags;
    std::int16_t pos;
    std::int16_t range;
    /// The lane's slot: the field's lanes, then one for those that no lane holds.
    std::uint8_t line;
    /// A `TargetOrder`; for a front, the mover's team.
    std::uint8_t order;
    /// The fighter taken, or -1 for nobody; for a front, the position that the fight gave.
    std::int16_t expected;
    /// Hit points, most hit points, a threat, whether it taunts, a lane's slot or a place in the team's order.
    std::int32_t value;
};

/// The fighters that a fight's record can name, and a team's most.
constexpr int kMembers = 48;
constexpr int kLaneCap = 24;
constexpr int kSlots = 4;

/// Watches a fight and records every change of what an order compares into `steps`, at each moment the fight tells,
/// before passing the moment on to `next`, so that the choices that `next` records through `choice` and `front`
/// follow the changes that came before them.
class Mirror : public BattleObserver, public ThreatsSeen {
public:
    Mirror(std::vector<Step>& steps, BattleObserver& next) : mSteps(steps), mNext(next) {}
    void watch(const Battlefield& field);
    /// Takes the fight's steps back out when it named more fighters than a record can hold; gives whether it did.
    bool dropIfOverfull();

    void choice(const Fighter& seeker, int range, bool banStand, int team, const Fighter* taken, int pos);
    void front(const Fighter& mover);
    /// The threat that the record last gave the fighter; the fighter's threat now if it names none.
    std::int32_t threatSeen(const Fighter& fighter) const override;

    void roundStarted(int round) override { pass(&BattleObserver::roundStarted, round); }
    void actionStarted(const Fighter& fighter) override { pass(&BattleObserver::actionStarted, fighter); }
    void actionLostToStun(const Fighter& fighter) override { pass(&BattleObserver::actionLostToStun, fighter); }
    void actionFinished(const Fighter& fighter) override { pass(&BattleObserver::actionFinished, fighter); }
    void skillStarted(const Fighter& caster, const SkillSet& skill) override {
        pass(&BattleObserver::skillStarted, caster, skill);
    }
    void skillBeat(SkillBeat beat, const EffectRow& row) override { pass(&BattleObserver::skillBeat, beat, row); }
    void skillFinished(const Fighter& caster) override { pass(&BattleObserver::skillFinished, caster); }
    void gankCalled(const Fighter& victim) override { pass(&BattleObserver::gankCalled, victim); }
    void summoned(const Fighter& summon, const EffectRow& row) override {
        pass(&BattleObserver::summoned, summon, row);
    }
    /// The attack's search ranked its candidates before the attack showed them the living halos: what `next` records
    /// of it comes before the changes that the showing made.
    void attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) override {
        mNext.attackStarted(attacker, attack, targets);
        sync();
    }
    void targetReached(const Fighter& target, Reach reach) override {
        pass(&BattleObserver::targetReached, target, reach);
    }
    void mainTargetsDone() override { pass(&BattleObserver::mainTargetsDone); }
    void attackFinished() override { pass(&BattleObserver::attackFinished); }
    void dodged(const Fighter& target) override { pass(&BattleObserver::dodged, target); }
    void injured(const Fighter& target, const Injury& injury, int amount) override {
        pass(&BattleObserver::injured, target, injury, amount);
    }
    void injuryFinished(const Fighter& target, const Injury& injury) override {
        pass(&BattleObserver::injuryFinished, target, injury);
    }
    void retaliated(const Fighter& holder, const Fighter& hitter, BuffKind kind) override {
        pass(&BattleObserver::retaliated, holder, hitter, kind);
    }
    void revived(const Fighter& fighter) override { pass(&BattleObserver::revived, fighter); }
    void died(const Fighter& fighter, const Fighter* knockedFrom) override {
        pass(&BattleObserver::died, fighter, knockedFrom);
    }
    void buffArrived(const Fighter& holder, const Buff& buff, BuffOutcome outcome, bool isRetaliation) override {
        pass(&BattleObserver::buffArrived, holder, buff, outcome, isRetaliation);
    }
    void buffRemoved(const Fighter& holder, BuffKind kind) override {
        pass(&BattleObserver::buffRemoved, holder, kind);
    }
    void moved(const Fighter& fighter, int fromPos, const Move& move) override {
        pass(&BattleObserver::moved, fighter, fromPos, move);
    }
    void changedLane(const Fighter& fighter, int fromLane) override {
        pass(&BattleObserver::changedLane, fighter, fromLane);
    }
    void survivorsMoved(const Fighters& fighters, int fromLane) override {
        pass(&BattleObserver::survivorsMoved, fighters, fromLane);
    }

private:
    /// Every moment records what changed before it is passed on.
    template <class... Params, class... Args>
    void pass(void (BattleObserver::*moment)(Params...), Args&&... args) {
        sync();
        (mNext.*moment)(std::forward<Args>(args)...);
    }

    /// What the record last said of a fighter.
    struct Seen {
        std::uint8_t team = 0;
        std::uint8_t tie = 0;
        std::uint8_t line = 0;
        bool alive = false;
        bool taunts = false;
        std::int16_t pos = 0;
        std::int32_t hp = 0;
        std::int32_t hpMax = 0;
        std::int32_t threat = 0;
    };
    /// Records what changed since the last moment.
    void sync();
    void join(const Fighter& fighter, int team, int place);
    void change(const Fighter& fighter, Seen& seen, int place);
    void push(Kind kind, std::uint8_t who, std::int32_t value = 0, std::int16_t pos = 0);
    /// Marks the fight overfull for a lane that a record cannot name.
    std::uint8_t slotOf(int line);

    std::vector<Step>& mSteps;
    BattleObserver& mNext;
    const Battlefield* mField = nullptr;
    std::size_t mFrom = 0;
    bool mOverfull = false;
    std::unordered_map<const Fighter*, std::uint8_t> mIds;
    std::vector<Seen> mSeen;
};

/// What a replay of the steps found.
struct Outcome {
    long choices = 0;
    long unlike = 0;
    long changes = 0;
    /// Choices made by comparing every candidate: those of every lane, and the nearest where a candidate stands on
    /// the seeker's near side (`sideFails`) or the seeker, first among its allies, is a building left out.
    long fallbacks = 0;
    long sideFails = 0;
    /// The first step whose choice came out otherwise, as it was recorded, and what was made of it.
    Step firstUnlike{};
    int firstMade = 0;
    /// Counts a choice made otherwise.
    [[gnu::cold]] void differs(const Step& step, int made) {
        if (unlike++ == 0) firstUnlike = step, firstMade = made;
    }
};

/// What each lane keeps of its living: the three orders; the orders by wounds and by threat, with the team's order in
/// place of the one by place, so that a move costs nothing to keep and the nearest and the front compare every
/// candidate; or the team's order alone, as the fight's files do, every choice comparing every candidate.
enum class Keep : std::uint8_t { orders, ordersButPlace, files };

/// Applies every change of `steps` to the lanes and, if `choose`, makes and checks every choice between them; where a
/// lane keeps an order, a choice by it takes the first it reaches.
template <Keep keep, bool choose>
void replay(const std::vector<Step>& steps, const BattleConstants& constants, Outcome& outcome);

}  // namespace least::ranked

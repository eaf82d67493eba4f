#pragma once

#include <functional>
#include <string_view>

#include "battle/scene/battle_view.h"
#include "battle/scene/roster.h"

/// Turns what happens in a battle, all at once within an action, into a schedule of things to see and hear.
class FightPresenter : public BattleObserver {
public:
    /// How long a change of lane takes to show: the fighter fades out in a sixth of it, and stands in its new lane
    /// halfway through. The map waits this long after lanes have joined.
    static constexpr double kLaneChangeTime = 2.8;

    explicit FightPresenter(Roster& roster) : mRoster(roster) {}

    /// Seconds from the start of the current action to the moment that is being scheduled.
    double actionDelay = 0;
    /// The fighter whose action is being shown.
    std::shared_ptr<MapFighter> currentAvatar;

    /// Brings a token onto the field with its effect: on top for a hero that the player places.
    void enter(const std::shared_ptr<MapFighter>& member, bool isPlacement);
    /// An effect of the table on a fighter, at a delay. False when the table lacks it.
    bool playEffect(std::string_view id, const std::shared_ptr<MapFighter>& member, double delay);
    static void playSound(std::string_view name, double delay, double gain = 1);

    void roundStarted(int round) override;
    void actionStarted(const Fighter& fighter) override;
    void actionLostToStun(const Fighter& fighter) override;
    void actionFinished(const Fighter& fighter) override;

    void skillStarted(const Fighter& caster, const SkillSet& skill) override;
    void skillBeat(SkillBeat beat, const EffectRow& row) override;
    void skillFinished(const Fighter& caster) override;
    void gankCalled(const Fighter& victim) override;
    void summoned(const Fighter& summon, const EffectRow& row) override;

    void attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) override;
    void targetReached(const Fighter& target, Reach reach) override;
    void mainTargetsDone() override;
    void dodged(const Fighter& target) override;
    void injured(const Fighter& target, const Injury& injury, int amount) override;
    void injuryFinished(const Fighter& target, const Injury& injury) override;
    void retaliated(const Fighter& holder, const Fighter& hitter, BuffKind kind) override;
    void revived(const Fighter& fighter) override;
    void died(const Fighter& fighter, const Fighter* knockedFrom) override;

    void buffArrived(const Fighter& holder, const Buff& buff, BuffOutcome outcome, bool isRetaliation) override;
    void buffRemoved(const Fighter& holder, BuffKind kind) override;

    void moved(const Fighter& fighter, int fromPos, const Move& move) override;
    void changedLane(const Fighter& fighter, int fromLane) override;
    void survivorsMoved(const Fighters& movers, int fromLane) override;

private:
    /// What follows a flight or a move begins this many seconds before it ends.
    static constexpr double kLandingLead = 0.08;

    /// The attack that is being shown.
    struct Shot {
        std::shared_ptr<MapFighter> attacker;
        Effect effect;
        Effect hit;
        int aoe = 0;
        int range = 0;
        bool isSupport = false;
        /// The main bullets all leave at `start`.
        double start = 0;
        double longestFlight = 0;
        int mainTargets = 0;
        bool anyHit = false;
        Reach reach = Reach::main;
        /// The last fighter that was reached, and for a piercing shot the last that was hit.
        Spot last;
        /// How long a piercing shot takes for one unit of the lane; below 0 when it flies toward 0.
        double secondsPerPos = 0;
    };

    /// Runs an action on a fighter's token at a delay.
    void onToken(const Fighter& fighter, double delay, std::function<void(FighterToken&)> action);
    void popText(const Fighter& fighter, double delay, FloatingText text);
    void playOn(Effect effect, const std::shared_ptr<MapFighter>& member, double delay,
                const std::shared_ptr<MapFighter>& turnedFrom = {});
    /// Sends a bullet off at a delay, and gives the time until its hit is to be shown.
    double shoot(const Effect& effect, Point from, Point to, double delay);
    void shootPiercing(const Fighter& first);
    void shootMain(const Fighter& target);
    void shootStrays();
    void showTaunt(const Fighter& target);
    void showLaneChange(const Fighter& fighter, double delay, double startDelay);
    const BattleConstants& constants() const { return mRoster.field().constants(); }

    Roster& mRoster;
    Shot mShot;
};

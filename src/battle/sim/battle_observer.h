#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "battle/sim/targeting.h"

/// A blow, a heal or a buff on its way to its targets.
struct Attack {
    int damageType = AvatarData::DAMAGE_OWN;
    /// On the attacker's attack.
    double rate = 1;
    /// An area code, as in `SkillSetData`.
    int aoe = 0;
    /// The id of the visual effect; empty for the attacker's own.
    std::string_view effect;
    bool banStand = false;
    /// For every target that does not dodge.
    std::optional<Buff> buff;
    int range = TargetSearch::kOwnRange;
    /// On the damage that is left after defence.
    double finalRate = 1;
};

/// How an attack comes to one fighter.
enum class Reach { main, pierce, splash, chain };

/// Damage or healing as it arrives at a fighter.
struct Injury {
    int amount = 0;
    int damageType = AvatarData::DAMAGE_PHYSICAL;
    /// Above 1 for a critical hit.
    double critRate = 1;
    /// The attacker's role counters the target's.
    bool isCounter = false;
    /// Where it comes from on screen: the attacker, the centre of a splash, or a chain's victim itself.
    /// Null for a tick and for the health that a fighter drains.
    const Fighter* source = nullptr;
    /// Who is credited with it; null for the acting fighter.
    Fighter* hitter = nullptr;
    std::optional<Buff> buff;
};

struct Move {
    enum Cause { walk, dash, pulledOrPushed };

    bool forward = true;
    /// 0 for the fighter's speed.
    int distance = 0;
    Cause cause = walk;
    /// The id of a dash's trail.
    std::string_view effect;
};

enum class BuffOutcome {
    /// Newly held, also in place of a weaker one.
    added,
    /// A poison or burn has grown.
    merged,
    resisted,
    /// By a purification or a curse, which is used up.
    cancelled,
    /// A stronger one is held.
    refused,
};

/// Moments within the steps of a skill.
enum class SkillBeat { comboStrike, comboEnd, supportGiven, drain, backStep, gankStrike, gankEnd };

/// Is told what happens in a `Battle`, at once and in order, after the fighters have changed. It returns nothing and
/// gets only const fighters, so nothing that it shows, skips or delays can change an outcome.
class BattleObserver {
public:
    virtual ~BattleObserver() = default;

    // Turns

    /// Counted from 0. The first round is not announced.
    virtual void roundStarted(int /*round*/) {}
    virtual void actionStarted(const Fighter&) {}
    virtual void actionLostToStun(const Fighter&) {}
    /// Not called when the action is cut short by the fighter's death or the end of its lane before it could act.
    virtual void actionFinished(const Fighter&) {}

    // Skills

    virtual void skillStarted(const Fighter& /*caster*/, const SkillSet&) {}
    virtual void skillBeat(SkillBeat, const EffectRow&) {}
    /// Not called when the end of the lane leaves steps undone.
    virtual void skillFinished(const Fighter& /*caster*/) {}
    virtual void gankCalled(const Fighter& /*victim*/) {}
    virtual void summoned(const Fighter& /*summon*/, const EffectRow&) {}

    // Attacks. Each fighter that is reached then has either dodged or is injured.

    virtual void attackStarted(const Fighter& /*attacker*/, const Attack&, const Fighters& /*targets*/) {}
    virtual void targetReached(const Fighter& /*target*/, Reach) {}
    /// Before any splash or chain; not for a piercing attack.
    virtual void mainTargetsDone() {}
    virtual void attackFinished() {}
    virtual void dodged(const Fighter& /*target*/) {}
    /// `amount` is what was lost after the shield, or healed.
    virtual void injured(const Fighter& /*target*/, const Injury&, int /*amount*/) {}
    /// After the injury's buff and a blessing, before a death.
    virtual void injuryFinished(const Fighter& /*target*/, const Injury&) {}
    /// The holder's "back" or "avenge" has set the hitter alight.
    virtual void retaliated(const Fighter& /*holder*/, const Fighter& /*hitter*/, BuffKind) {}
    virtual void revived(const Fighter&) {}
    /// A heavy blow names the fighter from which it knocks the victim away.
    virtual void died(const Fighter&, const Fighter* /*knockedFrom*/) {}

    // Buffs

    /// The buff is the one now held when it was added or merged.
    virtual void buffArrived(const Fighter& /*holder*/, const Buff&, BuffOutcome, bool /*isRetaliation*/) {}
    virtual void buffRemoved(const Fighter& /*holder*/, BuffKind) {}

    // Movement

    virtual void moved(const Fighter&, int /*fromPos*/, const Move&) {}
    /// By its own skill.
    virtual void changedLane(const Fighter&, int /*fromLane*/) {}
    /// They have won their lane, and go on to the next. Theirs may now be `Battlefield::kNoLane`.
    virtual void survivorsMoved(const Fighters&, int /*fromLane*/) {}
};

/// How a fight tells its observer, if it has one: the moments of `BattleObserver`, each passed over with one test when
/// nobody watches, as on the server. A fight tells some eleven moments an action, and calling an observer that does
/// nothing costs more: loading its table and comparing the entry.
class ObserverLink {
public:
    /// Null for a fight that nobody watches. The observer must outlive the link.
    explicit ObserverLink(BattleObserver* observer) : mObserver(observer) {}

    void roundStarted(int round) const { tell(&BattleObserver::roundStarted, round); }
    void actionStarted(const Fighter& fighter) const { tell(&BattleObserver::actionStarted, fighter); }
    void actionLostToStun(const Fighter& fighter) const { tell(&BattleObserver::actionLostToStun, fighter); }
    void actionFinished(const Fighter& fighter) const { tell(&BattleObserver::actionFinished, fighter); }
    void skillStarted(const Fighter& caster, const SkillSet& skill) const {
        tell(&BattleObserver::skillStarted, caster, skill);
    }
    void skillBeat(SkillBeat beat, const EffectRow& row) const { tell(&BattleObserver::skillBeat, beat, row); }
    void skillFinished(const Fighter& caster) const { tell(&BattleObserver::skillFinished, caster); }
    void gankCalled(const Fighter& victim) const { tell(&BattleObserver::gankCalled, victim); }
    void summoned(const Fighter& summon, const EffectRow& row) const { tell(&BattleObserver::summoned, summon, row); }
    void attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) const {
        tell(&BattleObserver::attackStarted, attacker, attack, targets);
    }
    void targetReached(const Fighter& target, Reach reach) const {
        tell(&BattleObserver::targetReached, target, reach);
    }
    void mainTargetsDone() const { tell(&BattleObserver::mainTargetsDone); }
    void attackFinished() const { tell(&BattleObserver::attackFinished); }
    void dodged(const Fighter& target) const { tell(&BattleObserver::dodged, target); }
    void injured(const Fighter& target, const Injury& injury, int amount) const {
        tell(&BattleObserver::injured, target, injury, amount);
    }
    void injuryFinished(const Fighter& target, const Injury& injury) const {
        tell(&BattleObserver::injuryFinished, target, injury);
    }
    void retaliated(const Fighter& holder, const Fighter& hitter, BuffKind kind) const {
        tell(&BattleObserver::retaliated, holder, hitter, kind);
    }
    void revived(const Fighter& fighter) const { tell(&BattleObserver::revived, fighter); }
    void died(const Fighter& fighter, const Fighter* knockedFrom) const {
        tell(&BattleObserver::died, fighter, knockedFrom);
    }
    void buffArrived(const Fighter& holder, const Buff& buff, BuffOutcome outcome, bool isRetaliation) const {
        tell(&BattleObserver::buffArrived, holder, buff, outcome, isRetaliation);
    }
    void buffRemoved(const Fighter& holder, BuffKind kind) const { tell(&BattleObserver::buffRemoved, holder, kind); }
    void moved(const Fighter& fighter, int fromPos, const Move& move) const {
        tell(&BattleObserver::moved, fighter, fromPos, move);
    }
    void changedLane(const Fighter& fighter, int fromLane) const {
        tell(&BattleObserver::changedLane, fighter, fromLane);
    }
    void survivorsMoved(const Fighters& fighters, int fromLane) const {
        tell(&BattleObserver::survivorsMoved, fighters, fromLane);
    }

private:
    template <class... Params, class... Args>
    void tell(void (BattleObserver::*moment)(Params...), Args&&... args) const {
        if (mObserver) (mObserver->*moment)(std::forward<Args>(args)...);
    }

    BattleObserver* mObserver;
};

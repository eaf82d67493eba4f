#pragma once

#include <array>
#include <cstdint>

#include "battle/sim/battle_observer.h"
#include "battle/sim/battle_random.h"
#include "battle/sim/battlefield.h"
#include "battle/sim/targeting.h"

/// What fighters do to each other: their actions, skills, attacks, buffs and moves. `Battle` decides whose turn it is.
///
/// A replay matches the server's fight only while every draw, cut and snapshot here keeps its place.
class Combat {
public:
    Combat(Battlefield& field, ObserverLink observer) : mField(field), mObserver(observer) {}

    /// Seeds the stream, and readies every fighter.
    void start(int seed);
    const BattleRandom& random() const { return mRandom; }

    /// Plays a fighter's whole action. False when it has none: it is dead, or its lane is decided.
    bool checkAction(Fighter& fighter, int round);
    /// Runs a skill's steps whatever its countdown. True when the caster stepped back.
    bool useSkill(Fighter& caster, const SkillSet& skill);
    /// Resolves an attack on an ordered list. Gives the sum of the damage, overkill included.
    int attackAimList(Fighter& attacker, const Fighters& targets, const Attack& asked);
    /// Every loss and gain of hit points passes through here. Gives the damage after the shield, or the amount healed.
    int injured(Fighter& target, const Injury& injury);
    void addBuff(Fighter& holder, const Buff& buff, bool isRetaliation = false);
    /// Whether the fighter's position changed.
    bool checkMove(Fighter& fighter, const Move& move);
    /// Sends a team's survivors of a decided lane to the nearest open one. Gives that lane, or -1 when none moved.
    int relineAvatar(int team, int lane);

private:
    const BattleConstants& constants() const { return mField.constants(); }
    bool isOver(const Fighter& fighter) const { return mField.isEnd(fighter.line()); }
    /// The fighters of a team that a search over `range` (as in `TargetSearch`) may reach: the team with its rows,
    /// whose lanes the search tests, unless it finds only the seeker.
    Candidates reachable(int team, int range) const {
        if (range == 0) return mField.getTeamList(team);
        return {mField.getTeamList(team), mField.rowsOf(team)};
    }

    // turn.cpp
    void act(Fighter& fighter);
    void chargeForward(Fighter& fighter);
    void skirmish(Fighter& fighter);
    bool attackThenTrigger(Fighter& fighter);
    bool skillsThenTrigger(Fighter& fighter);
    bool checkSkill(Fighter& fighter);
    void checkSkillB(Fighter& fighter);
    bool checkUse(Fighter& fighter, std::optional<SkillSet>& skill) {
        // Most skills are still warming up: that is asked first, without a call.
        return skill && skill->isCharged() && useCharged(fighter, *skill);
    }
    /// Uses a charged skill if the fight and its reach allow. True when the caster stepped back.
    bool useCharged(Fighter& fighter, SkillSet& skill);
    /// Whether a charged skill may be used now: the caster's hit points and the skill's reach allow it.
    bool canEvent(const Fighter& fighter, const SkillSet& skill) const;
    /// The halos of the living fighters with a talent. They are gathered again only after such a fighter fell or rose,
    /// or someone joined the field.
    const TalentHalos* livingHalos() {
        if (areHalosOutdated()) gatherHalos();
        return mHalos;
    }
    bool areHalosOutdated() const { return mStaleKinds != 0 || !mHalos || fieldSize() != mHalosFieldSize; }
    /// Only the kinds that a fall or a rise may have changed, into a new table if one of them did change.
    void gatherHalos();
    /// Every kind, from every living fighter.
    void gatherAllHalos();
    std::size_t fieldSize() const { return mField.joined(); }
    void snapshotHalos(Fighter& fighter) { fighter.seeTalents(livingHalos(), mHaloTables); }
    /// Every attack asks for it, and nearly always every fighter already sees the living halos: that is asked here.
    void snapshotHalosOfAll() {
        if (!mAllSeeHalos || areHalosOutdated()) snapshotHalosOfAllAgain();
    }
    void snapshotHalosOfAllAgain();
    /// To be called whenever a fighter may have died or come back. A talent that works on its holder alone is in no
    /// table, so its holder's fall changes none; any other changes at most its own kind.
    void aliveChanged(const Fighter& fighter) { mStaleKinds |= (1u << TalentHalos::raisedKind(fighter)) & ~1u; }
    /// A summon that joined while every other fighter saw the living halos: only it has to be shown them.
    void joinedUnseen(Fighter& summoned);
    void listHolder(const Fighter& fighter);

    // attacks.cpp
    /// A list for the targets of one search, lent from the combat's lists and handed back when it goes. Searches run
    /// inside other searches' attacks, so each holds its own; once a fight has as many as its attacks nest, it
    /// allocates no more of them.
    class TargetList {
    public:
        explicit TargetList(Combat& combat) : list(combat.lendList()), mCombat(combat) {}
        /// Emptied as it is handed back: here whether it holds anyone follows from what its search has just found,
        /// where at the next lending it would follow from some earlier search's.
        ~TargetList() {
            list.clear();
            --mCombat.mListsLent;
        }
        TargetList(const TargetList&) = delete;
        TargetList& operator=(const TargetList&) = delete;

        Fighters& list;

    private:
        Combat& mCombat;
    };
    /// An empty one of `mTargetLists`, the next after those lent. They are handed back in the reverse order, and empty.
    Fighters& lendList() {
        if (mListsLent == mTargetLists.size()) addTargetList();
        return *mTargetLists[mListsLent++];
    }
    void addTargetList();
    /// Attacks those of a team that it reaches, if any. Whether it did.
    bool checkAttack(Fighter& attacker, int team, TargetOrder order, const Attack& attack);
    /// The same among some candidates.
    bool attackAmong(Fighter& attacker, const Candidates& candidates, TargetOrder order, const Attack& attack);
    /// How many of an attack's targets, taken in order, it strikes: every one when it pierces.
    std::size_t struckInOrder(const Attack& attack) const;
    struct Volley;
    int strike(const Volley& volley, Fighter& target, Reach reach, const Fighter& source);
    int spread(const Volley& volley, Fighter& primary);
    bool checkMiss(const Fighter& attacker, const Fighter& target);
    double checkCrit(const Fighter& attacker, const Fighter& target);
    int heal(Fighter& target, int amount);
    int wound(Fighter& target, const Injury& injury);
    int absorb(Fighter& target, int damage);
    void retaliate(Fighter& target, Fighter& hitter);
    void revive(Fighter& target);
    void dead(Fighter& fighter, const Fighter* knockedFrom);
    enum SkillTrigger { kOnDodged = 1, kOnCritical, kOnKill };
    void trigger(const Fighter& fighter, SkillTrigger event);
    /// Whether the event is what sets off the fighter's triggered skill; asked of both without a jump.
    static bool triggers(const Fighter& fighter, SkillTrigger event) {
        return fighter.skillB.has_value() & (fighter.avatarData().skill_diff == event);
    }

    // buffs.cpp
    BuffOutcome land(Fighter& holder, const Buff& buff);
    BuffOutcome stack(Fighter& holder, const Buff& buff);
    bool resists(const Fighter& holder, BuffKind kind);
    void removeBuff(Fighter& holder, BuffKind kind);
    void removeBuffs(Fighter& holder, bool (*isOfGroup)(BuffKind));
    bool checkBuff(Fighter& holder, int round);
    /// A poison's or burn's tick, and its end. True when the tick is the holder's death.
    bool tickAway(Fighter& holder, BuffKind kind);
    bool tick(Fighter& holder, double damage, int damageType);
    bool checkBuffOfSkillB(const Fighter& fighter);

    // skill_effects.cpp
    struct Step;
    bool runStep(const Step& step);
    bool assault(const Step& step, const Attack& attack);
    void support(const Step& step, const Attack& attack);
    void combo(const Step& step);
    void drain(const Step& step);
    void gank(const Step& step);
    void summon(const Step& step);
    bool dash(const Step& step);
    void changeLane(const Step& step);

    Battlefield& mField;
    ObserverLink mObserver;
    BattleRandom mRandom;
    Fighter* mActor = nullptr;
    /// The pending trigger of a triggered skill. There is one for the whole fight, not one a fighter.
    bool mSkillTriggered = false;
    TalentHalos* mHalos = nullptr;
    /// A bit for each kind of halo that may have changed since they were gathered.
    std::uint32_t mStaleKinds = 0;
    static_assert(TalentHalos::kKinds <= 32);
    /// How many fighters the field had when they were gathered.
    std::size_t mHalosFieldSize = 0;
    /// Whether every fighter's last snapshot is `mHalos`.
    bool mAllSeeHalos = false;
    /// The fighters, living or fallen, whose talents are in a table, with the kind of each, so that gathering one kind
    /// again need not go through the whole field; unless there are more than it holds.
    struct Holder {
        const Fighter* fighter;
        std::size_t kind;
    };
    std::array<Holder, 16> mHolders{};
    std::size_t mHolderCount = 0;
    bool mHoldersListed = false;
    /// While every fighter but a few summons, the first of `mUnseen`, sees `mHalos`.
    std::array<Fighter*, 4> mUnseen{};
    std::size_t mUnseenCount = 0;
    bool mOnlyUnseenLeft = false;
    /// The fighters share them, so that the table of a fighter's last snapshot stays while the fighter does. A table
    /// is let go once every fighter has taken a later one.
    std::shared_ptr<HaloTables> mHaloTables = std::make_shared<HaloTables>();
    /// What `TargetList` lends, and how many of them are lent.
    std::vector<std::unique_ptr<Fighters>> mTargetLists;
    std::size_t mListsLent = 0;
};

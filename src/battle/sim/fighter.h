#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "battle/sim/buff.h"
#include "core/numbers.h"
#include "rules/heroes/hero.h"

class Fighter;
using Fighters = std::vector<Fighter*>;
/// Some of a list of fighters, in its order.
using FighterSpan = std::span<Fighter* const>;

/// What a talent changes, by a percentage: its `plType`.
// clang-format off
enum class Halo {
    attack = 1, physicalDefence, magicDefence, hit, flee, crit, tough,
    resistSilence, resistWeak, resistPoison, resistBurn, resistSunder, resistStun,
    physicalTaken, magicTaken, realTaken,
};
// clang-format on

/// Whom a talent works on: its `plUse`.
enum TalentUse { kHolder, kOwnTeam, kEnemies };

/// The fraction, at least -1, that a help and a harm of a kind of halo give: what `Fighter::checkTalent` reads.
constexpr double talentRate(std::size_t kind, double help, double harm) {
    return std::max(-1.0, (kind >= static_cast<std::size_t>(Halo::physicalTaken) ? -help : help - harm) / 100);
}

/// The best halo of each kind that the talents of a set of fighters give each team, each at least 0: what
/// `checkTalent` reads, so that it need not go through the holders.
class TalentHalos {
public:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Halo::realTaken) + 1;
    /// Only the halos of attack to toughness harm.
    static constexpr std::size_t kHarmingKinds = static_cast<std::size_t>(Halo::tough) + 1;
    /// The rate of each kind where nobody gives a halo.
    static constexpr std::array<double, kKinds> kNoRates = [] {
        std::array<double, kKinds> rates{};
        for (std::size_t kind = 0; kind < kKinds; ++kind) rates[kind] = talentRate(kind, 0, 0);
        return rates;
    }();
    struct ForTeam {
        /// From its own holders.
        std::array<double, kKinds> help{};
        /// From the holders of other teams.
        std::array<double, kHarmingKinds> harm{};
        /// Both worked into the fraction of each kind as the table is gathered, not at each of a strike's reads.
        std::array<double, kKinds> rates = kNoRates;

        double harmOf(std::size_t kind) const { return kind < kHarmingKinds ? harm[kind] : 0; }
        void rateKind(std::size_t kind) { rates[kind] = talentRate(kind, help[kind], harmOf(kind)); }
    };
    /// What a fighter reads before its first snapshot: no help and no harm.
    static const ForTeam kNoHalos;

    /// The halos of one kind, for each team of the field and for any other.
    struct OfKind {
        std::array<double, 3> help{};
        std::array<double, 3> harm{};
        double outsiderHarm = 0;

        bool operator==(const OfKind&) const = default;
        /// Counts one more holder of a talent of this kind.
        void add(const Fighter& holder);
    };

    /// As if it had no holders, so that a table can be gathered again where it lies.
    void clear() { *this = TalentHalos(); }
    /// Counts one more holder. One without a talent counts for nothing.
    void add(const Fighter& holder);
    /// Whether counting the holder may change a table: not when its talent is its own alone, or none.
    static bool mayRaise(const Fighter& holder) { return raisedKind(holder) != 0; }
    /// The kind of halo that counting the holder may change, or 0 for none.
    static inline std::size_t raisedKind(const Fighter& holder);
    OfKind ofKind(std::size_t kind) const;
    void setKind(std::size_t kind, const OfKind& halos);

    /// A team that has no holders gets no help, and the harm of every holder.
    const ForTeam& of(int team) const {
        return team >= 0 && team < static_cast<int>(mTeams.size()) ? mTeams[team] : mOutsider;
    }

private:
    /// Works the fraction of a kind out again for every team, after its halos changed.
    void rateKind(std::size_t kind);

    /// For the teams of the field, and 0 for a fighter not yet placed.
    std::array<ForTeam, 3> mTeams;
    /// For any other team.
    ForTeam mOutsider;
};

inline constexpr TalentHalos::ForTeam TalentHalos::kNoHalos{};

/// Every table of halos that one fight has made, where they lie, kept for the whole fight so that gathering the halos
/// again allocates nothing.
class HaloTables {
public:
    /// An empty table that no fighter sees: one let go, or else a new one.
    TalentHalos& spare();
    /// The same, holding what `copied` holds.
    TalentHalos& spare(const TalentHalos& copied);
    /// Every table but this one is seen by nobody any longer.
    void letGoAllBut(const TalentHalos* kept);

private:
    TalentHalos& added(std::unique_ptr<TalentHalos> table);

    /// Those let go first.
    std::vector<std::unique_ptr<TalentHalos>> mTables;
    std::size_t mLetGo = 0;
};

/// `std::max(a, b)` that never compiles to a jump. Where which of the two is larger turns on data that changes from one
/// call to the next, a jump mispredicts; the compiler, taught by a profile that one side is the usual, would make one.
inline double largerOf(double a, double b) {
#ifdef __SSE2__
    // maxsd gives its first operand when it is greater and its second otherwise, NaN and zeros alike: a < b ? b : a.
    return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(b), _mm_set_sd(a)));
#else
    return std::max(a, b);
#endif
}

/// A hero in a fight: its place, its buffs and the statistics that follow from them.
class Fighter : public Hero {
public:
    static constexpr int kNotPlaced = -1;

    explicit Fighter(const Hero& hero) : Hero(hero) {}
    explicit Fighter(Hero&& hero) : Hero(std::move(hero)) {}
    /// Makes the hero where the fighter lies, as `Hero` makes one, rather than moving a hero made apart.
    Fighter(std::shared_ptr<const HeroTables> tables, std::string_view heroId, const Value& record = {})
        : Hero(std::move(tables), heroId, record) {}
    /// A copy stands in no field: it holds what the other's fields hold, in its own storage.
    Fighter(const Fighter& other);
    /// Takes the other's hero and state, its fields written where this fighter keeps its own.
    Fighter& operator=(const Fighter& other);

    /// Hit points now. In a field they are kept in its rows, and every read and write goes there: the hero's own `hp`
    /// then holds what it held as the fighter joined, so whatever works on the fighter as a hero (a stage's modifier,
    /// a record of the hero) does so before it joins a field or after the field is gone.
    int hp() const { return *mHp; }
    void setHp(int value) { *mHp = value; }
    int line() const { return *mLine; }
    void setLine(int lane) { *mLine = lane; }
    int pos() const { return *mPos; }
    void setPos(int position) { *mPos = position; }

    /// Takes a place and freezes the statistics. `depth` is the share of the lane from the team's own end.
    void goFight(int side, int lane, double depth, bool asLeader = true);
    /// The state in which every fight starts: alive, skills warming up, and only a skill book's passive buff.
    void ready();

    /// Counts one of the fighter's actions on each skill that it carries, used or not.
    void cooldownSkills() {
        if (skill0) skill0->cooldown();
        if (skill1) skill1->cooldown();
        if (skill2) skill2->cooldown();
        if (skillB) skillB->cooldown();
    }

    int otherTeam() const { return 3 - team; }
    bool isAlive() const { return hp() > 0; }
    bool isStand() const { return avatarData().isStand(); }
    double hpRate() const { return static_cast<double>(hp()) / hpMax; }
    /// Wounded enough for a sly fighter to back off.
    bool checkDangerous() const { return hpRate() < tables().constants().DANGEROUS_RATE; }
    static int posAtDepth(double depth, int side, int laneLength);
    /// The depth of a position, to a hundredth.
    static double getPosPer(int position, int side, int laneLength);
    double posPer() const { return getPosPer(pos(), team, tables().constants().LINE_POS); }

    /// A statistic with the buffs that act on it.
    int buffed(Stat stat) const {
        switch (stat) {
            case Stat::hp: return hpMax;
            case Stat::ap: return std::max(scaledByBuffs(ap, BuffKind::weak, BuffKind::strong), 0);
            case Stat::dePh: return std::max(scaledByBuffs(dePh, BuffKind::sunder, BuffKind::steel), 0);
            case Stat::deMa: return std::max(scaledByBuffs(deMa, BuffKind::sunder, BuffKind::steel), 0);
            case Stat::hit: return raisedByBuff(hit, BuffKind::hitup);
            case Stat::flee: return raisedByBuff(flee, BuffKind::fleeup);
            case Stat::crit: return raisedByBuff(crit, BuffKind::critup);
            case Stat::tough: return raisedByBuff(tough, BuffKind::toughup);
        }
        return 0;
    }
    int buffedSpeed() const { return scaledByBuffs(speed, BuffKind::weak, BuffKind::strong); }
    /// A statistic with its buffs and halos.
    int boosted(Stat stat) const {
        const double value = buffed(stat);
        // The halos of attack to toughness are numbered like those statistics.
        return Tools::toInt(value + value * checkTalent(static_cast<Halo>(stat)));
    }
    /// The fraction, at least -1, that talents of both sides give this fighter.
    double checkTalent(Halo halo) const {
        const auto kind = static_cast<std::size_t>(halo);
        // A strike asks this of both fighters half a dozen times: the team's rate is worked out as its table is
        // gathered, and only a talent of the fighter's own of the kind asked is worked into it here.
        return isOwnTalent(halo) ? ownRate(kind) : mTeamHalos->rates[kind];
    }
    /// The same for a kind of damage taken, `physicalTaken` or later, when the kind is known only as the fight goes.
    double checkTakenTalent(Halo halo) const { return checkTalent(halo); }
    /// Halos are judged by who was alive at the fighter's last snapshot: the fighters with a talent, of both teams.
    /// Until the first one, only the fighter's own talent counts. `halos` is one of the fight's `tables`, which the
    /// fighter keeps while it may read it.
    void seeTalents(const TalentHalos* halos, const std::shared_ptr<HaloTables>& tables) {
        if (mHaloTables != tables) mHaloTables = tables;
        mTeamHalos = halos ? &halos->of(team) : &TalentHalos::kNoHalos;
    }

    Value toDataObj() const;

    /// 1 is the player's side, which starts at the high end of a lane; 2 starts at 0.
    int team = 0;
    bool isLeader = false;
    Buffs buffs;

    /// The chance that an enemy leaves something behind (no number: not even a negative draw passes), and what.
    double dropRate = kNaN;
    std::string dropId;

private:
    friend class Battlefield;
    /// Reads and writes its hit points, lane and position at these places of a field's rows.
    void seatAt(int* hp, int* lane, int* position, int* stand) {
        mHp = hp;
        mLine = lane;
        mPos = position;
        mStand = stand;
        *mStand = isStand() ? -1 : 0;
    }
    /// Back to its own storage, holding what the rows held.
    void unseat() {
        Hero::hp = *mHp;
        mOwnLine = *mLine;
        mOwnPos = *mPos;
        seatAt(&this->Hero::hp, &mOwnLine, &mOwnPos, &mOwnStand);
    }
    bool isSeatedAt(const int* hp) const { return mHp == hp; }
    /// Whether it reads and writes its fields in some field's rows rather than its own storage.
    bool isSeated() const { return mHp != &this->Hero::hp; }

    /// Whether the fighter's own talent is of the kind and works on itself alone.
    bool isOwnTalent(Halo halo) const {
        return talent && talent->plType == static_cast<int>(halo) && talent->plUse == kHolder;
    }
    /// The rate of the kind of the fighter's own talent: the better of it and the team's halo, against the harm.
    double ownRate(std::size_t kind) const {
        const double help = largerOf(std::max(0.0, talent->plNum), mTeamHalos->help[kind]);
        return talentRate(kind, help, mTeamHalos->harmOf(kind));
    }
    void resetBuff();
    /// A statistic plus the buff that raises it. A strike reads four such statistics, and most fighters hold none of
    /// those buffs: a whole number plus nothing is itself, so it is not cut again.
    int raisedByBuff(int value, BuffKind raising) const {
        return buffs.has(raising) ? cutToInt(value + buffs.valueOf(raising)) : value;
    }
    int scaledByBuffs(int value, BuffKind lowering, BuffKind raising) const {
        if (!buffs.has(lowering) && !buffs.has(raising)) return value;
        return Tools::toInt(value * (1 / (1 + buffs.valueOf(lowering)) * (1 + buffs.valueOf(raising))));
    }

    std::shared_ptr<HaloTables> mHaloTables;
    /// What the table of the last snapshot holds for the fighter's team.
    const TalentHalos::ForTeam* mTeamHalos = &TalentHalos::kNoHalos;

    /// Out of a field, the fighter's own: the hero's hit points and these.
    int mOwnLine = kNotPlaced;
    int mOwnPos = 0;
    /// Whether it is a building, for the rows: all ones or 0.
    int mOwnStand = 0;
    int* mHp = &this->Hero::hp;
    int* mLine = &mOwnLine;
    int* mPos = &mOwnPos;
    int* mStand = &mOwnStand;
};

std::size_t TalentHalos::raisedKind(const Fighter& holder) {
    const TalentData* talent = holder.talent.get();
    if (!talent || talent->plType < 1 || talent->plType >= static_cast<int>(kKinds)) return 0;
    const bool raises =
        talent->plUse == kOwnTeam || (talent->plUse == kEnemies && talent->plType < static_cast<int>(kHarmingKinds));
    return raises ? static_cast<std::size_t>(talent->plType) : 0;
}

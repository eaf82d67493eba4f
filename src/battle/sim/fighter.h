#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "battle/sim/buff.h"
#include "core/numbers.h"
#include "rules/heroes/hero.h"

class Fighter;
using Fighters = std::vector<Fighter*>;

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

/// The best halo of each kind that the talents of a set of fighters give each team, each at least 0: what
/// `checkTalent` reads, so that it need not go through the holders.
class TalentHalos {
public:
    static constexpr std::size_t kKinds = static_cast<std::size_t>(Halo::realTaken) + 1;
    struct ForTeam {
        /// From its own holders.
        std::array<double, kKinds> help{};
        /// From the holders of other teams; only the halos of attack to toughness harm.
        std::array<double, kKinds> harm{};
    };

    /// Fighters without a talent count for nothing.
    explicit TalentHalos(const Fighters& holders);

    const ForTeam& of(int team) const {
        for (const auto& [holdersTeam, halos] : mTeams) {
            if (holdersTeam == team) return halos;
        }
        return mOutsider;
    }

private:
    /// For each team that has holders.
    std::vector<std::pair<int, ForTeam>> mTeams;
    /// For a team that has none.
    ForTeam mOutsider;
};

/// A hero in a fight: its place, its buffs and the statistics that follow from them.
class Fighter : public Hero {
public:
    static constexpr int kNotPlaced = -1;

    explicit Fighter(const Hero& hero) : Hero(hero) {}
    explicit Fighter(Hero&& hero) : Hero(std::move(hero)) {}

    /// Takes a place and freezes the statistics. `depth` is the share of the lane from the team's own end.
    void goFight(int side, int lane, double depth, bool asLeader = true);
    /// The state in which every fight starts: alive, skills warming up, and only a skill book's passive buff.
    void ready();

    int otherTeam() const { return 3 - team; }
    bool isAlive() const { return hp > 0; }
    bool isStand() const { return avatarData().isStand(); }
    double hpRate() const { return static_cast<double>(hp) / hpMax; }
    /// Wounded enough for a sly fighter to back off.
    bool checkDangerous() const { return hpRate() < tables().constants().DANGEROUS_RATE; }
    static int posAtDepth(double depth, int side, int laneLength);
    /// The depth of a position, to a hundredth.
    static double getPosPer(int position, int side, int laneLength);
    double posPer() const { return getPosPer(pos, team, tables().constants().LINE_POS); }

    /// A statistic with the buffs that act on it.
    int buffed(Stat stat) const;
    int buffedSpeed() const;
    /// A statistic with its buffs and halos.
    int boosted(Stat stat) const;
    /// The fraction, at least -1, that talents of both sides give this fighter.
    double checkTalent(Halo halo) const {
        const auto kind = static_cast<std::size_t>(halo);
        const bool isOwn = talent && talent->plType == static_cast<int>(halo) && talent->plUse == kHolder;
        double help = std::max(0.0, isOwn ? talent->plNum : 0);
        double harm = 0;
        if (mHalos) {
            const TalentHalos::ForTeam& halos = mHalos->of(team);
            help = std::max(help, halos.help[kind]);
            harm = halos.harm[kind];
        }
        return std::max(-1.0, (halo >= Halo::physicalTaken ? -help : help - harm) / 100);
    }
    /// Halos are judged by who was alive at the fighter's last snapshot: the fighters with a talent, of both teams.
    /// Until the first one, only the fighter's own talent counts.
    void seeTalents(std::shared_ptr<const TalentHalos> halos) {
        if (mHalos != halos) mHalos = std::move(halos);
    }

    Value toDataObj() const { return Hero::toDataObj({team, line, pos, isLeader}); }

    /// 1 is the player's side, which starts at the high end of a lane; 2 starts at 0.
    int team = 0;
    int line = kNotPlaced;
    int pos = 0;
    bool isLeader = false;
    Buffs buffs;

    /// The chance that an enemy leaves something behind (no number: not even a negative draw passes), and what.
    double dropRate = kNaN;
    std::string dropId;

private:
    void resetBuff();
    int scaledByBuffs(int value, BuffKind lowering, BuffKind raising) const;

    std::shared_ptr<const TalentHalos> mHalos;
};

// A hero's statistics and power. The server repeats this arithmetic, so every cut is the one that it makes.

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numbers.h"
#include "rules/heroes/hero.h"

namespace {

/// Set marks count from this many pieces on.
constexpr int kSmallestSet = 2;

bool grows(Stat stat) {
    return stat <= Stat::deMa;
}

int pieceStat(const Rules::EquipPiece& piece, Stat stat) {
    constexpr int level = Rules::EquipPiece::kOwnLevel;
    switch (stat) {
        case Stat::hp: return piece.getHpMax(level, true);
        case Stat::ap: return piece.getDamage(level, true);
        case Stat::dePh: return piece.getDePh();
        case Stat::deMa: return piece.getDeMa();
        case Stat::hit: return piece.getHit(level, true);
        case Stat::flee: return piece.getFlee(level, true);
        case Stat::crit: return piece.getCrit(level, true);
        case Stat::tough: return piece.getTough(level, true);
    }
    return 0;
}

/// A statistic that grows: its value at level 1, its growth for each level past that, and the trained points' worth.
int grownValue(double base, double growth, double levels, double points, double pointWorth) {
    return cutToInt(base + growth * levels + points * pointWorth);
}

/// Rounds to five decimals, then down. Power outgrows 32 bits, so this is not `Tools::toInt`.
double floorAtFiveDecimals(double value) {
    const double whole = std::floor(value);
    return value - whole > 0.999995 ? whole + 1 : whole;
}

}  // namespace

std::array<int, 4> Hero::grownAt(const HeroTables& tables, const AvatarData& made, int level,
                                 const std::array<int, 4>& trained, int phaseLevels) {
    const double levels = static_cast<double>(level) + phaseLevels - 1;
    const double worth = tables.constants().PITH_POINT;
    return {grownValue(made.hp0, made.hp1, levels, trained[0], worth),
            grownValue(made.ap0, made.ap1, levels, trained[1], worth),
            grownValue(made.d10, made.d11, levels, trained[2], worth),
            grownValue(made.d20, made.d21, levels, trained[3], worth)};
}

int Hero::getStat(Stat stat, int level, int trained, bool withEquips) const {
    if (isFrozen()) return frozenStat(stat);
    if (!grows(stat)) return withDestiny(stat, equipStat(stat));
    return computedStat(stat, level, trained, withEquips, {getPhaseLv(), withEquips ? getSymp() : SetMarks{}});
}

int Hero::computedStat(Stat stat, int level, int trained, bool withEquips, const StatBasis& basis) const {
    if (!grows(stat)) return withDestiny(stat, equipStat(stat));
    int value = grownStat(stat, level, trained, basis.phaseLevels);
    if (withEquips) {
        value = cutToInt(static_cast<double>(value) + equipStat(stat));
        const int pieces = basis.setMarks[static_cast<std::size_t>(stat)];
        if (pieces >= kSmallestSet) value = withSetMarks(stat, value, pieces);
    }
    value = withDestiny(stat, value);
    if (mDNdata) value = cutToInt(value + (*mDNdata)[stat]);
    return std::max(value, 0);
}

int Hero::frozenStat(Stat stat) const {
    switch (stat) {
        case Stat::hp: return hpMax;
        case Stat::ap: return std::max(ap, 0);
        case Stat::dePh: return std::max(dePh, 0);
        case Stat::deMa: return std::max(deMa, 0);
        case Stat::hit: return hit;
        case Stat::flee: return flee;
        case Stat::crit: return crit;
        case Stat::tough: return tough;
    }
    return 0;
}

int Hero::grownStat(Stat stat, int level, int trained, int phaseLevels) const {
    const auto grown = [&](double base, double growth, int ownTrained) {
        const double levels = static_cast<double>(levelOr(level)) + phaseLevels - 1;
        return grownValue(base, growth, levels, trained < 0 ? ownTrained : trained, mTables->constants().PITH_POINT);
    };
    switch (stat) {
        case Stat::hp: return grown(mTemplate->hp0, mTemplate->hp1, hpP);
        case Stat::ap: return grown(mTemplate->ap0, mTemplate->ap1, apP);
        case Stat::dePh: return grown(mTemplate->d10, mTemplate->d11, dePhP);
        default: return grown(mTemplate->d20, mTemplate->d21, deMaP);
    }
}

int Hero::equipStat(Stat stat) const {
    // Nothing worn adds nothing, whatever a skill book multiplies it by.
    if (equips.empty()) return 0;
    double sum = 0;
    for (const Rules::EquipPiece& piece : equips) sum += pieceStat(piece, stat);
    return skill2 ? Tools::toInt(cutToInt(sum) * skill2->getEquipRate(stat)) : cutToInt(sum);
}

int Hero::withSetMarks(Stat stat, int value, int pieces) const {
    const auto mark = static_cast<std::size_t>(stat);
    const Value bonus = mTables->simple("dust")["symp"];
    return cutToInt(value + pieces * bonus[1][pieces - kSmallestSet].numberOr(0) * bonus[0][mark].numberOr(0));
}

int Hero::withDestiny(Stat stat, int value) const {
    if (!mDestiny) return value;
    const double raised = (value + mDestiny->flat[stat]) * (1 + mDestiny->fraction[stat]);
    return stat == Stat::ap ? Tools::toInt(raised) : cutToInt(raised);
}

Hero::SetMarks Hero::getSymp() const {
    SetMarks counts{};
    for (const Rules::EquipPiece& piece : equips) {
        if (piece.symp >= 0 && piece.symp < std::ssize(counts)) ++counts[piece.symp];
    }
    return counts;
}

std::vector<Stat> Hero::getSympType() const {
    std::vector<Stat> stats;
    const auto counts = getSymp();
    for (std::size_t mark = 0; mark < counts.size(); ++mark) {
        if (counts[mark] >= kSmallestSet) stats.push_back(kGrowthStats[mark]);
    }
    return stats;
}

int Hero::getSpeed(bool withEquips) const {
    if (isFrozen()) return speed;
    double value = mTemplate->speed;
    for (const Rules::EquipPiece& piece : equips) value += withEquips ? piece.getSpeed() : 0;
    return cutToInt(value);
}

int Hero::getRange(bool withEquips) const {
    if (isFrozen()) return range;
    double value = mTemplate->range;
    for (const Rules::EquipPiece& piece : equips) value += withEquips ? piece.getRange() : 0;
    return cutToInt(value);
}

void Hero::initFightAttr() {
    // A complete fighter record keeps the statistics that the server gave it. Only a hero that came frozen can have
    // one, so no other hero's record is searched.
    if (isFrozen() && !mData["tpl"]) hpMax = 0;
    // What the statistics share is worked out once for all of them.
    const bool isKept = isFrozen();
    const StatBasis basis = isKept ? StatBasis{} : StatBasis{getPhaseLv(), getSymp()};
    // Most heroes of a fight wear nothing and have no bonds or board: only their grown statistics are anything, and
    // nothing is added to those.
    const bool isBare = !isKept && equips.empty() && !mDestiny && !mDNdata;
    const std::array<int, 4> bare =
        isBare ? grownAt(*mTables, *mTemplate, lv, {hpP, apP, dePhP, deMaP}, basis.phaseLevels) : std::array<int, 4>{};
    const auto fightStat = [&](Stat stat) {
        if (isKept) return frozenStat(stat);
        if (isBare) return grows(stat) ? std::max(bare[static_cast<std::size_t>(stat)], 0) : 0;
        return computedStat(stat, kOwn, kOwn, true, basis);
    };
    ap = fightStat(Stat::ap);
    deMa = fightStat(Stat::deMa);
    dePh = fightStat(Stat::dePh);
    speed = getSpeed(true);
    range = getRange(true);
    hit = fightStat(Stat::hit);
    flee = fightStat(Stat::flee);
    crit = fightStat(Stat::crit);
    tough = fightStat(Stat::tough);
    // Last, because setting it is what freezes the others.
    hpMax = fightStat(Stat::hp);
    if (hp <= 0) hp = hpMax;
}

double Hero::getPower(bool asLeader, int level, bool withEquips) const {
    const BattleConstants& rates = mTables->constants();
    const auto skillPower = [&](const std::optional<SkillSet>& skill) { return skill ? skill->getPower(rates) : 0; };
    const auto stat = [&](Stat kind) { return getStat(kind, level, kOwn, withEquips); };
    return powerOf(*mTables, {
                                 .grown = {stat(Stat::hp), stat(Stat::ap), stat(Stat::dePh), stat(Stat::deMa)},
                                 .accuracy = {stat(Stat::hit), stat(Stat::flee), stat(Stat::crit), stat(Stat::tough)},
                                 .speed = getSpeed(),
                                 .range = getRange(),
                                 .skills = {skillPower(skill0), asLeader ? skillPower(skill1) : 0, skillPower(skill2),
                                            skillPower(skillB)},
                                 .talent = talent.get(),
                             });
}

double Hero::powerOf(const HeroTables& tables, const PowerTerms& terms) {
    const BattleConstants& rates = tables.constants();
    // Each statistic as a double before any sum, as the server works it.
    const auto grown = [&](Stat stat) -> double { return terms.grown[static_cast<std::size_t>(stat)]; };
    const auto aim = [&](std::size_t place) -> double { return terms.accuracy[place]; };

    const double weighted = grown(Stat::hp) * rates.POWER_HP + grown(Stat::ap) * rates.POWER_DAMAGE +
                            grown(Stat::dePh) * rates.POWER_DE_PH + grown(Stat::deMa) * rates.POWER_DE_MA;
    const double skills = 1 + terms.skills[0] + terms.skills[1] + terms.skills[2] + terms.skills[3];
    const double reach = static_cast<double>(rates.POWER_SPEED_RANGE) + terms.speed + terms.range;
    const double accuracy = aim(0) + aim(1) + aim(2) + aim(3);
    // Most heroes add no accuracy, and 0 to any positive power is 0, as `std::pow` would give it at some cost.
    const double exponent = 1 / rates.powerAccuracyRoot;
    const double aimed = accuracy == 0 && exponent > 0 ? 0 : std::pow(accuracy, exponent);
    const double raw =
        weighted * weighted * skills * reach * (1 + aimed * rates.powerAccuracyWeight) * rates.POWER_RATE;

    const double talentShare =
        terms.talent ? tables.simple("talent_power")[terms.talent->getStar() - 2].numberOr(0) : 0;
    return floorAtFiveDecimals(floorAtFiveDecimals(raw) + raw * talentShare);
}

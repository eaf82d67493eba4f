// A hero's experience, love, phases and leadership.

#include <algorithm>

#include "core/numbers.h"
#include "rules/heroes/hero.h"

namespace {

Rules::Curve experienceCurve(const HeroTables& tables) {
    const Value row = tables.simple("avatar_exp");
    // Coefficients are read as integers; `expRate` comes in only at the callers, which scale first
    // and cut afterwards.
    const auto coefficient = [&](int position) -> double { return row[position].integer(); };
    return {coefficient(0), coefficient(1), coefficient(2)};
}

/// What a transformation does to a hero.
struct MorphBonus {
    explicit MorphBonus(const HeroTables& tables) : attr(tables.table("ploy_system_simple")["morph"]["attr"]) {}
    double levelsEach() const { return attr[0].numberOr(0); }
    double leadershipOnce() const { return attr[1].numberOr(0); }
    Value attr;
};

}  // namespace

Hero::Love Hero::getLoveList() const {
    const LoveConfig config = mTables->love();
    if (!config.list) return {0, 0, kNever};
    // With 25 points and levels that need 10 and then 20, the first takes 10 and the remaining 15
    // give level 1, 15 of 20. Meeting a need exactly moves on with 0 left.
    Love love{0, loveExp, kNever};
    for (; love.level < config.topLevel(); ++love.level) {
        const int needed = config.expToLeave(love.level);
        if (love.exp < needed) return {love.level, love.exp, needed};
        love.exp -= needed;
    }
    // At the top level the surplus stays in `exp`.
    return love;
}

int Hero::lvMaxOf(const HeroTables& tables, const AvatarData& made, int morph) {
    // The bonus counts once per transformation: a cap of 100 with 2 transformations at 5 levels
    // each becomes 110.
    return morph == 0 ? made.lvMax : cutToInt(made.lvMax + morph * MorphBonus(tables).levelsEach());
}

int Hero::getAllExp(int level, bool capped) const {
    const auto total = [&](int upTo) {
        return cutToInt(experienceCurve(*mTables).sumBelow(upTo) * mTemplate->expRate);
    };
    // At or past the cap the hero's own `exp` is dropped too, so the result stays put however much
    // it holds.
    if (capped && levelOr(level) >= getLvMax()) return total(getLvMax());
    // The sum is made as a double, so that two large ints cannot overflow before the cut.
    return cutToInt(static_cast<double>(total(levelOr(level))) + exp);
}

int Hero::getNextExp(int level) const {
    if (levelOr(level) >= getLvMax()) return kNever;
    return cutToInt(mTemplate->expRate * experienceCurve(*mTables).at(levelOr(level)));
}

int Hero::getOfferExp(int level) const {
    const double share = mTables->simple("provide_exp")[getStar() - 1].numberOr(0);
    return cutToInt(getAllExp(level) * share + mTemplate->offerExp);
}

int Hero::getLeadership(bool raw) const {
    int cost = mTemplate->leadership;
    if (const auto row = getPhaseList()) cost = cutToInt(row->leadership * phase + cost);
    // Unlike the level cap, this is added once, however high `morph` is.
    if (morph != 0) cost = cutToInt(cost + MorphBonus(*mTables).leadershipOnce());
    const int loveLevel = raw ? 0 : getLoveList().level;
    // Love comes off last: 20 less 3 levels at 2 each is 14, and a larger saving stops at 1.
    return loveLevel == 0 ? cost : cutToInt(std::max(1.0, cost - loveLevel * mTables->love().leadershipPerLevel()));
}

int Hero::getPhaseLv() const {
    return phaseLevelsOf(*mTables, *mTemplate, phase);
}

int Hero::phaseLevelsOf(const HeroTables& tables, const AvatarData& made, int phase) {
    const auto row = phase == 0 ? std::nullopt : tables.phaseRow(made.id);
    return row ? cutToInt(row->levels * phase) : 0;
}

int Hero::getPhasePith() const {
    const auto row = getPhaseList();
    // Not multiplied by the phase, unlike the levels in `phaseLevelsOf`.
    return row && phase != 0 ? row->pith : 0;
}

Hero::PhaseType Hero::phaseTypeOf(const HeroTables& tables, const AvatarData& made, int phase) {
    if (made.lvMax == 1) return kNoAdvance;
    // Phase-ups come first: with a highest phase of 5, phase 4 gives `kPhaseUp`, while phase 5 or
    // a missing row falls through to the star check.
    if (const auto row = tables.phaseRow(made.id); row && phase < row->highest) return kPhaseUp;
    return tables.canStarUp(made) ? kStarUp : kNoAdvance;
}

bool Hero::isStarUpStuff() const {
    return mTemplate->id.starts_with("A_60") || mTemplate->id.starts_with("A_61");
}

double Hero::getSkillPro() const {
    return (skill0 ? skill0->lv() : 0) * getStar() * mTemplate->skillUpP;
}

double Hero::getSkillProMother() const {
    // The added 1 keeps a missing normal skill from making this divisor 0.
    return ((skill0 ? skill0->lv() : 0) + 1) * getStar();
}

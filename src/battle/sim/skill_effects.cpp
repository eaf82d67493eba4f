// The steps of skills.

#include <algorithm>
#include <cstdlib>

#include "battle/sim/combat.h"
#include "core/numbers.h"

using Tools::toInt;

namespace {

// The buff that raises a statistic. A row that names no statistic is taken as one of hit points,
// so it ends in the default case and gets no buff.
std::optional<BuffKind> accuracyBuff(std::optional<Stat> stat) {
    switch (stat.value_or(Stat::hp)) {
        case Stat::hit: return BuffKind::hitup;
        case Stat::flee: return BuffKind::fleeup;
        case Stat::crit: return BuffKind::critup;
        case Stat::tough: return BuffKind::toughup;
        default: return std::nullopt;
    }
}

/// What a caster's hit adds to its healing.
double healFactor(const Fighter& caster) {
    // Buffs are worked in first and the halo then scales the result: a buffed hit of 100 with a
    // halo of 0.5 asks the table for 150.
    const int hit = toInt(caster.buffed(Stat::hit) * (1 + caster.checkTalent(Halo::hit)));
    return 1 + caster.tables().constants().healBonus.at(hit);
}

// The sign of the row's value is the direction and its size the distance: -30 is 30 backward, and
// 0 counts as forward.
Move dashMove(const EffectRow& row) {
    return {row.value >= 0, cutToInt(std::abs(row.value)), Move::dash, row.effect};
}

}  // namespace

/// One row of a skill, as one fighter runs it.
struct Combat::Step {
    // These are references only, so a step serves the one `runStep` call it is made for and must
    // not be kept.
    Fighter& caster;
    const SkillSetData& skill;
    const EffectRow& row;

    // The sign of the skill's range is dropped. A reach of 0 makes a target search find the seeker
    // alone.
    int reach() const { return std::abs(skill.range); }
    TargetSearch search() const { return {reach(), skill.banStand, getSortOnFun(caster)}; }

    Attack attack(int damageType, double rate, std::optional<Buff> carried = std::nullopt) const {
        return {damageType, rate, skill.aoe, row.effect, skill.banStand, carried, reach()};
    }
    Attack blow(std::optional<Buff> carried = std::nullopt) const { return attack(row.damageType, row.rate, carried); }
    Attack curse(const Buff& carried) const { return attack(AvatarData::DAMAGE_DEBUFF, 0, carried); }
    Attack boon(const Buff& carried) const { return attack(AvatarData::DAMAGE_BUFF, 0, carried); }

    Buff buff(BuffKind kind) const { return {kind, row.rounds, row.value}; }
    /// A buff as strong as a share of the caster's attack.
    Buff scaledBuff(BuffKind kind) const {
        // The share is taken of the attack with buffs and halo, made whole before and after: 200
        // with a halo of 0.5 is 300, and a row value of 0.25 gives a buff of 75.
        const int power = toInt(caster.buffed(Stat::ap) * (1 + caster.checkTalent(Halo::attack)));
        return {kind, row.rounds, static_cast<double>(toInt(row.value * power))};
    }
};

// Runs the rows in order and tells whether one of them was a backward dash.
bool Combat::useSkill(Fighter& caster, const SkillSet& skill) {
    mObserver.skillStarted(caster, skill);
    bool steppedBack = false;
    for (const EffectRow& row : skill.skills()) {
        // Asked before each row, since the row before may have ended the fight. A skill cut short
        // here reports no `skillFinished`.
        if (isOver(caster)) return steppedBack;
        snapshotHalos(caster);
        // `|=` still runs the step once `steppedBack` is true; `||` would skip the rows after a
        // back step.
        steppedBack |= runStep({caster, skill.skillSetData(), row});
    }
    mObserver.skillFinished(caster);
    return steppedBack;
}

// Only a dash can give true. A kind that no case names does nothing.
bool Combat::runStep(const Step& step) {
    const EffectRow& row = step.row;
    switch (row.kind) {
        case EffectKind::damage: assault(step, step.blow()); break;
        case EffectKind::stun: assault(step, step.blow(step.buff(BuffKind::stun))); break;
        case EffectKind::silence: assault(step, step.blow(step.buff(BuffKind::silence))); break;
        case EffectKind::weak: assault(step, step.blow(step.buff(BuffKind::weak))); break;
        case EffectKind::sunder: assault(step, step.blow(step.buff(BuffKind::sunder))); break;
        case EffectKind::pull: assault(step, step.blow(step.buff(BuffKind::pull))); break;
        case EffectKind::push: assault(step, step.blow(step.buff(BuffKind::push))); break;
        case EffectKind::poison: assault(step, step.blow(step.scaledBuff(BuffKind::poison))); break;
        // Unlike poison, which rides on a blow at the row's own rate, burn and evil are sent at a
        // rate of 0 and bring only their buff.
        case EffectKind::burn: assault(step, step.curse(step.scaledBuff(BuffKind::burn))); break;
        case EffectKind::evil: assault(step, step.curse(step.buff(BuffKind::evil))); break;
        case EffectKind::combo: combo(step); break;
        case EffectKind::suck: drain(step); break;
        case EffectKind::gank: gank(step); break;

        case EffectKind::cure:
            support(step, step.attack(AvatarData::DAMAGE_CURE, row.rate * healFactor(step.caster)));
            break;
        case EffectKind::shield: support(step, step.boon(step.scaledBuff(BuffKind::shield))); break;
        case EffectKind::strong: support(step, step.boon(step.buff(BuffKind::strong))); break;
        case EffectKind::steel: support(step, step.boon(step.buff(BuffKind::steel))); break;
        case EffectKind::purify: support(step, step.boon(step.buff(BuffKind::purify))); break;
        case EffectKind::bless: support(step, step.boon(step.buff(BuffKind::bless))); break;
        case EffectKind::taunt: {
            // Starts as an ordinary boon; the zero range then narrows it to the caster.
            Attack onSelf = step.boon(step.buff(BuffKind::taunt));
            onSelf.aoe = onSelf.range = 0;
            support(step, onSelf);
            break;
        }
        case EffectKind::attrup:
            if (const auto kind = accuracyBuff(row.stat)) {
                // The buff holds an amount to add, not a share: a statistic of 100 with an addend
                // of 20 and a value of 0.5 gives 60. `row.stat` can be read here because
                // `accuracyBuff` gives no kind without it.
                const double bonus = toInt((step.caster.getStat(*row.stat) + row.addend) * row.value);
                support(step, step.boon({*kind, row.rounds, bonus}));
            }
            break;

        case EffectKind::summon: summon(step); break;
        case EffectKind::dash: return dash(step);
        case EffectKind::reline: changeLane(step); break;
        default: break;
    }
    return false;
}

bool Combat::assault(const Step& step, const Attack& attack) {
    return checkAttack(step.caster, step.caster.otherTeam(), getSortOnFun(step.caster), attack);
}

void Combat::support(const Step& step, const Attack& attack) {
    if (checkAttack(step.caster, step.caster.team, getSortOnFun(step.caster), attack)) {
        mObserver.skillBeat(SkillBeat::supportGiven, step.row);
    }
}

void Combat::combo(const Step& step) {
    Attack single = step.blow();
    single.aoe = 0;
    int strikes = 0;
    // The first assault that gives false ends the combo uncounted. With three strikes allowed and
    // the second failing, one `comboStrike` is reported, then `comboEnd`.
    for (; strikes < step.row.strikes && assault(step, single); ++strikes) {
        mObserver.skillBeat(SkillBeat::comboStrike, step.row);
    }
    if (strikes > 0) mObserver.skillBeat(SkillBeat::comboEnd, step.row);
}

void Combat::drain(const Step& step) {
    TargetList found(*this);
    const Fighters& targets = found.list;
    TargetSearch search = step.search();
    search.first = struckInOrder(step.blow());
    findAimList(step.caster, reachable(step.caster.otherTeam(), search.range), search, found.list);
    if (targets.empty()) return;
    const int dealt = attackAimList(step.caster, targets, step.blow());
    mObserver.skillBeat(SkillBeat::drain, step.row);
    // Healing goes through `injured` like harm, marked as a cure. Damage of 200 with a heal factor
    // of 1.25 and a row value of 0.5 restores 125.
    injured(step.caster, {toInt(dealt * healFactor(step.caster) * step.row.value), AvatarData::DAMAGE_CURE});
}

void Combat::gank(const Step& step) {
    TargetSearch search = step.search();
    // The row's own reach replaces the skill's for finding the victim.
    search.range = step.row.reach;
    search.first = 1;
    TargetList found(*this);
    Fighters& victim = found.list;
    findAimList(step.caster, reachable(step.caster.otherTeam(), search.range), search, victim);
    if (victim.empty()) return;

    mObserver.gankCalled(*victim.front());
    TargetList allies(*this);
    // The helpers are sought in the victim's lane, which need not be the caster's.
    mField.getLineAliveList(step.caster.team, victim.front()->line(), allies.list);
    for (Fighter* ally : allies.list) {
        if (ally->buffs.has(BuffKind::stun)) continue;
        // Each ally strikes from its own place, with its own range plus the row's addend: 5 and 10
        // make 15. The victim is the only candidate, and the beat below is reported whatever the
        // strike did.
        attackAmong(*ally, victim, TargetOrder::none,
                    {.range = cutToInt(step.row.addend + ally->range), .finalRate = step.row.rate});
        mObserver.skillBeat(SkillBeat::gankStrike, step.row);
    }
    mObserver.skillBeat(SkillBeat::gankEnd, step.row);
}

void Combat::summon(const Step& step) {
    const Fighter& caster = step.caster;
    // The summon's level is a share of the caster's: a rate of 0.5 at level 40 gives 20.
    const Value record = Value::object({{"lv", toInt(step.row.rate * caster.lv)}, {"slv", 1}});
    auto made = std::make_shared<Fighter>(mField.tables(), step.row.summonId, record);
    made->goFight(caster.team, caster.line(), 0, false);
    // Copied after `goFight`, which freezes the statistics, so that the caster's unbuffed figures
    // replace the summon's own.
    made->hit = caster.hit;
    made->flee = caster.flee;
    made->crit = caster.crit;
    made->tough = caster.tough;
    made->buffs.set(step.buff(BuffKind::summon));

    // Team 1 advances towards 0 and team 2 away from it, so the same offset changes sign.
    const int ahead = caster.team == 1 ? -constants().SUMMON_POS : constants().SUMMON_POS;
    made->setPos(mField.getFinalPos(caster.team, caster.line(), caster.pos() + ahead));
    // Until its first snapshot, a fighter counts the halos of the fallen too.
    TalentHalos& halos = mHaloTables->spare();
    for (const int team : {1, 2}) {
        for (const Fighter* fighter : mField.getTeamList(team)) halos.add(*fighter);
    }
    // `seeTalents` picks the halos by the fighter's `team`, so it has to follow `goFight`.
    made->seeTalents(&halos, mHaloTables);
    // The living halos stand for the others: the summon only rises among them.
    const bool wereCurrent = mHalos && fieldSize() == mHalosFieldSize;
    // The sizes are compared before this call because adding a fighter changes the field's size.
    // `made` is empty afterwards; only `joined` may be used.
    Fighter& joined = mField.add(caster.team, std::move(made));
    if (wereCurrent) {
        mHalosFieldSize = fieldSize();
        listHolder(joined);
        aliveChanged(joined);
    }
    joinedUnseen(joined);
    mObserver.summoned(joined, step.row);
}

// Gives true for a backward dash, whatever came of the move itself.
bool Combat::dash(const Step& step) {
    const Move move = dashMove(step.row);
    if (!move.forward) mObserver.skillBeat(SkillBeat::backStep, step.row);
    checkMove(step.caster, move);
    return !move.forward;
}

void Combat::changeLane(const Step& step) {
    Fighter& caster = step.caster;
    const int lane = mField.getNaerestFightLine(caster.line());
    // With no lane to go to, or fewer than two counted in the caster's own lane, the row is run as
    // a dash instead.
    if (lane == Battlefield::kNoLane || mField.countLineAlive(caster.team, caster.line()) < 2) {
        checkMove(caster, dashMove(step.row));
        return;
    }
    // Kept before `setLine` overwrites it, as the observer is told the lane left behind.
    const int from = caster.line();
    caster.setLine(lane);
    const double ahead = caster.team == 1 ? -step.row.value : step.row.value;
    // The new lane is already set and is the one the position is fitted to. A value of 40 from
    // position 300 asks for 260 for team 1 and 340 for team 2.
    caster.setPos(mField.getFinalPos(caster.team, lane, cutToInt(caster.pos() + ahead)));
    mObserver.changedLane(caster, from);
}

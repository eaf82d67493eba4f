// The schedule of an attack: bullets, dodges, hits and deaths.

#include <algorithm>

#include "battle/scene/fight_presenter.h"
#include "battle/scene/fight_texts.h"
#include "battle/scene/grid_tools.h"
#include "game/ui/effects/effect_player.h"

namespace {

// Seconds.
constexpr double kWindUp = 0.3;
constexpr double kPreEffectLead = 0.15;
constexpr double kPreEffectPause = 0.05;
constexpr double kLungeTime = 0.25;
constexpr double kSplashGap = 0.15;
constexpr double kDodgeLead = 0.2;
constexpr double kDodgeSoundLead = 0.1;
constexpr double kTauntLead = 1;
constexpr double kBeforeTick = 0.5;
constexpr double kAfterTick = 1;
constexpr double kBlessTime = 1;
constexpr double kBlessPause = 0.5;

/// A piercing shot may fly this far beyond the lane's ends.
constexpr int kOvershoot = 400;
constexpr int kMostStrays = 6;

/// What hurts or heals without an attack has an effect of its own.
const char* sourcelessEffect(int damageType) {
    // Used only for an injury that has no source. Whatever isn't poison, burn or `DAMAGE_DEAD`, a
    // cure included, falls to the default.
    switch (damageType) {
        case AvatarData::DAMAGE_POISON: return "POISON_EFF";
        case AvatarData::DAMAGE_BURN: return "BURN_EFF";
        case AvatarData::DAMAGE_DEAD: return "DEAD_MODE_EFF";
        default: return "SUCK_EFF";
    }
}

}  // namespace

// Hands the bullet over twice: a copy marked "check" yields the flight time now, and the real one
// goes into the effect layer once the delay is up. The time is given back even when nothing will
// be drawn, so the schedule doesn't depend on the layer. With the landing lead of 0.08, a flight
// of 0.5 gives 0.42 and one of 0.05 gives 0.
double FightPresenter::shoot(const Effect& effect, Point from, Point to, double delay) {
    Effect bullet = effect;
    bullet.from(from).to(to);
    const double flight = DisplayTools::addBullet(Effect(bullet).with("check", true));
    if (bullet && battleView().effectLayer()) {
        battleView().delayCall(delay,
                               [bullet]() mutable { DisplayTools::addBullet(bullet.in(battleView().effectLayer())); });
    }
    return std::max(0.0, flight - kLandingLead);
}

void FightPresenter::attackStarted(const Fighter& attacker, const Attack& attack, const Fighters& targets) {
    // Replacing the whole struct also returns the target count, the longest flight and the hit
    // flag of the previous attack to their defaults.
    mShot = {.attacker = mRoster.of(attacker), .effect = DisplayTools::getAttrs(attack.effect), .aoe = attack.aoe};
    mShot.hit = Effect(mShot.effect["h"]);
    mShot.effect.a1 = mShot.attacker->token().anchor();
    // A negative range stands for the attacker's own. The result can be 0, which the later
    // divisions by it have to rule out.
    mShot.range = std::clamp(attack.range < 0 ? attacker.range : attack.range, 0, constants().LINE_POS + 1);
    mShot.last = mShot.attacker->spot();
    mShot.isSupport = !AvatarData::isAttack(attack.damageType);

    // With a pre-effect the bullets leave 0.35 seconds after the delay at entry, 0.3 of wind-up
    // and 0.05 of pause, while that effect begins at 0.15.
    actionDelay += kWindUp;
    onToken(attacker, actionDelay, &FighterToken::bringToFront);
    if (const Effect pre(mShot.effect["pre"]); pre) {
        playOn(pre, mShot.attacker, actionDelay - kPreEffectLead);
        actionDelay += kPreEffectPause;
    }
    mShot.start = actionDelay;
    // This one value of `aoe` marks a piercing shot: a single bullet for the whole lane, sent off
    // before any target is reached. `targets` must not be empty then.
    if (attack.aoe == constants().MIN_SPACE_POS - 1) shootPiercing(*targets.front());
}

void FightPresenter::shootPiercing(const Fighter& first) {
    const Fighter& attacker = *mShot.attacker->fighter;
    const int laneLength = constants().LINE_POS;
    const int reach = mShot.range + (mShot.range == laneLength ? kOvershoot : 0);
    const double end =
        std::clamp(attacker.pos() + (attacker.team == 1 ? -reach : reach), -kOvershoot, laneLength + kOvershoot);

    onToken(attacker, actionDelay, [](FighterToken& token) { token.attackTween(nullptr); });
    const double flight = shoot(mShot.effect, battleView().pointOf({attacker.line(), 0, mShot.last.pos}),
                                battleView().pointOf({attacker.line(), 0, end}), actionDelay + kLungeTime);
    // The sign comes from the side on which the first target stands, so that multiplying by a
    // signed distance gives a positive time. A flight of 0.5 over a range of 200 toward 0 gives
    // -0.0025, and a target 80 further down is reached 0.2 seconds later.
    mShot.secondsPerPos = mShot.range == 0 ? 0 : flight / (first.pos() < attacker.pos() ? -mShot.range : mShot.range);
}

void FightPresenter::targetReached(const Fighter& target, Reach reach) {
    mShot.reach = reach;
    const Spot spot = mRoster.of(target)->spot();
    switch (reach) {
        case Reach::pierce: actionDelay += mShot.secondsPerPos * (spot.pos - mShot.last.pos); return;
        case Reach::main: shootMain(target); break;
        case Reach::splash: actionDelay += kSplashGap; break;
        case Reach::chain:
            // The bullet leaves the previous target, so `last` may move on only after this switch.
            actionDelay +=
                shoot(mShot.effect, battleView().pointOf(mShot.last), battleView().pointOf(spot), actionDelay);
            break;
    }
    mShot.last = spot;
}

void FightPresenter::shootMain(const Fighter& target) {
    const auto member = mRoster.of(target);
    // However many main targets there are, the attacker lunges once, at the first.
    if (mShot.mainTargets++ == 0) {
        onToken(*mShot.attacker->fighter, mShot.start,
                [member](FighterToken& token) { token.attackTween(member.get()); });
    }
    Spot aim = member->spot();
    // A wide attack aims at half the target's sideways offset: 20 becomes 10.
    if (mShot.aoe >= constants().MIN_SPACE_POS) aim.offset /= 2;
    const double flight =
        shoot(mShot.effect, battleView().pointOf(mShot.attacker->spot()), battleView().pointOf(aim), mShot.start);
    mShot.longestFlight = std::max(mShot.longestFlight, flight);
    // Counted from the common start and not added up, as the bullets fly side by side. With a
    // start of 1 and flights of 0.5 and 0.3, the hits show at 1.5 and 1.3, and `mainTargetsDone`
    // then goes on from 1.5.
    actionDelay = mShot.start + flight;
}

void FightPresenter::mainTargetsDone() {
    actionDelay = mShot.start + mShot.longestFlight;
    if (mShot.aoe < constants().MIN_SPACE_POS) return shootStrays();
    // The hit effect is played by `injured` or `dodged`; a wide attack that hurt nobody still gets
    // its sound here. The sound is copied, since `mShot` may belong to another attack when the
    // call runs.
    if (!mShot.anyHit) battleView().delayCall(actionDelay, [sound = mShot.hit["s"]] { DisplayTools::addSound(sound); });
}

/// An attack on several targets that finds too few sends the rest of its bullets out in a fan.
void FightPresenter::shootStrays() {
    // `aoe` counts the targets beyond the first: with 3 and one target found, 3 bullets are left
    // over.
    const int strays = std::min(kMostStrays, mShot.aoe + 1 - mShot.mainTargets);
    if (strays <= 0 || mShot.range == 0 || mShot.isSupport) return;
    const Point from = battleView().pointOf(mShot.attacker->spot());
    const double middle = DisplayTools::directionOf(from, battleView().pointOf(mShot.last));
    const double step = (1.0 / (strays + 5) + 0.12) * GameMapConfig::LINE_OFFSET / mShot.range;
    for (int i = 0; i < strays; ++i) {
        // Gives 1, -1, 2, -2, 3, -3, so the strays open to both sides and none takes the middle,
        // where the last target stands.
        const int steps = (i / 2 + 1) * (i % 2 == 0 ? 1 : -1);
        const Point way =
            GameMapTools::vectorToGrid(middle + steps * step, mShot.range * GameMapConfig::LANDFORM_POS());
        // The flight time is dropped: nothing waits for a stray.
        shoot(mShot.effect, from, {from.x + way.x, from.y + way.y}, mShot.start);
    }
}

void FightPresenter::showTaunt(const Fighter& target) {
    if (target.buffs.has(BuffKind::taunt)) playEffect("TAUNT_HIT_EFF", mRoster.of(target), actionDelay - kTauntLead);
}

void FightPresenter::dodged(const Fighter& target) {
    popText(target, actionDelay, FightTexts::dodgeText());
    // The sidestep starts 0.2 seconds and the sound 0.1 seconds ahead, so that the fighter is
    // already moving when the bullet arrives.
    onToken(target, actionDelay - kDodgeLead, &FighterToken::missTween);
    playSound("miss", actionDelay - kDodgeSoundLead);
    if (mShot.reach == Reach::main || mShot.reach == Reach::chain) {
        playOn(mShot.hit, mRoster.of(target), actionDelay, mShot.attacker);
    }
    showTaunt(target);
}

void FightPresenter::injured(const Fighter& target, const Injury& injury, int amount) {
    const int type = injury.damageType;
    const auto member = mRoster.of(target);
    const auto source = injury.source ? mRoster.of(*injury.source) : nullptr;
    // Together with `injuryFinished`, a tick of poison or burn takes up 1.5 seconds of the
    // schedule: 0.5 before the number and 1 after it.
    if (type == AvatarData::DAMAGE_POISON || type == AvatarData::DAMAGE_BURN) actionDelay += kBeforeTick;

    // The hit points are taken now, because the target may have been hurt again by the time the
    // token shows them.
    onToken(target, actionDelay, [hp = target.hp()](FighterToken& token) {
        token.bringToFront();
        token.refreshHp(hp);
    });
    playOn(source ? mShot.hit : DisplayTools::getAttrs(sourcelessEffect(type)), member, actionDelay, source);
    if (type >= AvatarData::DAMAGE_PHYSICAL && type <= AvatarData::DAMAGE_REAL) showTaunt(target);
    if (const auto number = FightTexts::injuryText(injury, amount)) {
        battleView().delayCall(actionDelay, [number, member, source] {
            battleView().popInjuredForAvatar(*number, *member, source.get());
        });
    }

    // Poison and the like have no source and don't count as a hit of the attack.
    if (!source) return;
    mShot.anyHit = true;
    if (mShot.reach == Reach::pierce) mShot.last = member->spot();
}

void FightPresenter::injuryFinished(const Fighter&, const Injury& injury) {
    // Compares by order, so every damage type numbered from poison upward gets the pause.
    if (injury.damageType >= AvatarData::DAMAGE_POISON) actionDelay += kAfterTick;
}

void FightPresenter::retaliated(const Fighter& holder, const Fighter& hitter, BuffKind kind) {
    // The flight time is not added, so the schedule doesn't wait for this bullet.
    shoot(DisplayTools::getAttrs("BACK_BUL"), battleView().pointOf(mRoster.of(holder)->spot()),
          battleView().pointOf(mRoster.of(hitter)->spot()), actionDelay);
    popText(holder, actionDelay, FightTexts::retaliationText(kind));
}

void FightPresenter::revived(const Fighter& fighter) {
    const auto member = mRoster.of(fighter);
    onToken(fighter, actionDelay, &FighterToken::blessFade);
    battleView().delayCall(actionDelay + kBlessTime, [member, hp = fighter.hp()] {
        member->token().blessCure(hp);
        battleView().popInjuredForAvatar(FightTexts::blessingText(hp), *member, nullptr);
    });
    playEffect("BLESS_EFF", member, actionDelay + kBlessTime);
    // Shorter than the second until the fighter is back, so what follows starts while it is still
    // returning.
    actionDelay += kBlessPause;
}

void FightPresenter::died(const Fighter& fighter, const Fighter* knockedFrom) {
    mRoster.of(fighter)->token().hideRange();
    // A stand never flies off: without a source, `deadFade` only fades it.
    const auto source = knockedFrom && !fighter.isStand() ? mRoster.of(*knockedFrom) : nullptr;
    onToken(fighter, actionDelay, [source](FighterToken& token) {
        // Asked when the death is shown, so a change of speed after scheduling still counts.
        if (battleView().isFastest()) return token.deadFast();
        token.deadFade(source.get());
    });
}

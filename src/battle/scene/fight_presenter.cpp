// The schedule of turns, skills, buffs and moves. That of attacks is in fight_presenter_attacks.cpp.

#include "battle/scene/fight_presenter.h"

#include <algorithm>

#include "battle/scene/fight_texts.h"
#include "core/strings.h"
#include "game/global/sound_manager.h"
#include "game/ui/effects/effect_player.h"

namespace {

// Seconds.
constexpr double kShortestAction = 0.3;
constexpr double kStunPause = 0.2;
constexpr double kSkillPause = 0.25;
constexpr double kSkillNamePause = 0.05;
constexpr double kLeaderBannerTime = 2;
constexpr double kStepPause = 0.5;
constexpr double kGankCallPause = 0.8;
constexpr double kGankMarkTime = 1.2;
/// The strikes of a gank and of a combo overlap by this much.
constexpr double kGankOverlap = 0.24;
constexpr double kComboOverlap = 0.25;
constexpr double kEntryEffectTime = 0.25;
constexpr double kEntryGrowTime = 0.5;
constexpr double kRetaliationPause = 0.5;
constexpr double kBuffTextPause = 0.4;

/// A move takes this long for this distance or more.
constexpr double kMoveTime = 0.4;
constexpr double kMoveDistance = 400;
/// Survivors wait until their lane has closed, and leave one after another.
constexpr double kSurvivorsWait = 2;
constexpr double kSurvivorsGap = 0.1;

}  // namespace

// The member is captured through its shared pointer and so outlives the wait; its token is looked
// up when the call runs.
void FightPresenter::onToken(const Fighter& fighter, double delay, std::function<void(FighterToken&)> action) {
    battleView().delayCall(delay,
                           [member = mRoster.of(fighter), action = std::move(action)] { action(member->token()); });
}

void FightPresenter::popText(const Fighter& fighter, double delay, FloatingText text) {
    battleView().delayCall(
        delay, [member = mRoster.of(fighter), text = std::move(text)] { battleView().popText(text, *member); });
}

void FightPresenter::playSound(std::string_view name, double delay, double gain) {
    battleView().delayCall(delay,
                           [name = std::string(name), gain] { SoundManager::getOnlyExample().playSound(name, gain); });
}

// Tells whether the id names an effect, not whether it was played: without an effect layer nothing
// is shown and the result is still true. `summoned` uses it to choose a fallback.
bool FightPresenter::playEffect(std::string_view id, const std::shared_ptr<MapFighter>& member, double delay) {
    const Effect effect = DisplayTools::getAttrs(id);
    playOn(effect, member, delay);
    return static_cast<bool>(effect);
}

// The anchors are read when the call is due, so that the effect starts where the token stands by
// then and not where it stood at scheduling.
void FightPresenter::playOn(Effect effect, const std::shared_ptr<MapFighter>& member, double delay,
                            const std::shared_ptr<MapFighter>& turnedFrom) {
    if (!effect || !battleView().effectLayer()) return;
    battleView().delayCall(delay, [effect = std::move(effect), member, turnedFrom]() mutable {
        effect.a1 = member->token().anchor();
        if (turnedFrom) effect.with("re", true).a2 = turnedFrom->token().anchor();
        DisplayTools::addEffects(effect.in(battleView().effectLayer()));
    });
}

// Shrinks the token at its spot, gives the entry effect 0.25 seconds, then puts the token into the
// lane and grows it for 0.5, so a newcomer adds 0.75 to the schedule. The lane is captured by
// value, so the delayed call does not depend on where the fighter has gone by then.
void FightPresenter::enter(const std::shared_ptr<MapFighter>& member, bool isPlacement) {
    const int lane = member->fighter->line();
    member->token().refreshPos(member->spot());
    member->token().shrink();
    mRoster.autoPos(lane);
    playEffect("ADD_AVATAR_EFF", member, actionDelay);
    actionDelay += kEntryEffectTime;
    battleView().delayCall(actionDelay, [member, lane, isPlacement] {
        if (!isPlacement) member->offset = 0;
        member->token().addToLane(lane, isPlacement ? -1 : -2);
        member->token().grow(kEntryGrowTime, true);
    });
    actionDelay += kEntryGrowTime;
}

void FightPresenter::roundStarted(int round) {
    battleView().refreashRound(round + 1);
}

// Starts the schedule of one action. `actionDelay` counts seconds from this moment: the methods
// below place their calls by its present value and advance it by as much as the next step has to
// wait, or draw it back for an overlap.
void FightPresenter::actionStarted(const Fighter& fighter) {
    actionDelay = 0;
    currentAvatar = mRoster.of(fighter);
    currentAvatar->token().beginAction();
}

void FightPresenter::actionLostToStun(const Fighter&) {
    playSound("stun", actionDelay);
    actionDelay += kStunPause;
}

void FightPresenter::actionFinished(const Fighter& fighter) {
    // Even an action that scheduled nothing lasts 0.3 seconds.
    actionDelay = std::max(actionDelay, kShortestAction);
    battleView().delayCall(actionDelay,
                           [member = mRoster.of(fighter)] { member->token().finishAction(member->spot()); });
}

// An ordinary skill adds 0.55 seconds to the schedule here; a super one adds 2 more for its
// banner.
void FightPresenter::skillStarted(const Fighter& caster, const SkillSet& skill) {
    const auto member = mRoster.of(caster);
    actionDelay += kSkillPause;
    onToken(caster, actionDelay, &FighterToken::bringToFront);
    if (!caster.isStand()) onToken(caster, actionDelay, &FighterToken::resSwing);
    playEffect(skill.isSuper() ? "SKILL1_PRE_EFF" : "SKILL0_PRE_EFF", member, actionDelay);
    actionDelay += kSkillNamePause;

    const FloatingText name = FightTexts::skillName(skill, caster.team);
    if (skill.isSuper()) {
        battleView().delayCall(actionDelay,
                               [member, name] { battleView().showSkill(name.text, *member, name.background); });
        actionDelay += kLeaderBannerTime;
    } else {
        popText(caster, actionDelay, name);
    }
    actionDelay += kSkillPause;
}

void FightPresenter::skillBeat(SkillBeat beat, const EffectRow&) {
    switch (beat) {
        // Draws the next strike back by the flight time, but by 0.25 at most: a flight of 0.1
        // gives 0.1, one of 0.6 gives 0.25. `comboEnd` then waits out the longest flight in full.
        case SkillBeat::comboStrike: actionDelay -= std::min(mShot.longestFlight, kComboOverlap); break;
        case SkillBeat::comboEnd: actionDelay += mShot.longestFlight; break;
        case SkillBeat::gankStrike: actionDelay -= kGankOverlap; break;
        case SkillBeat::gankEnd: actionDelay += kGankOverlap; break;
        case SkillBeat::supportGiven:
        case SkillBeat::drain:
        case SkillBeat::backStep: actionDelay += kStepPause; break;
    }
}

void FightPresenter::skillFinished(const Fighter&) {
    actionDelay += kSkillPause;
}

void FightPresenter::gankCalled(const Fighter& victim) {
    onToken(victim, actionDelay, &FighterToken::bringToFront);
    actionDelay += kGankCallPause;
    playEffect("GANK", mRoster.of(victim), actionDelay);
    actionDelay += kGankMarkTime;
}

void FightPresenter::summoned(const Fighter& summon, const EffectRow& row) {
    const auto member = mRoster.of(summon);
    member->token().showBuff(BuffKind::summon);
    // The row's own effect comes first, and the general one is tried only if that does not exist.
    // When neither does, the summon enters without the extra wait.
    if (playEffect(row.effect, member, actionDelay) || playEffect("SUMMON_EFF", member, actionDelay)) {
        actionDelay += kEntryEffectTime;
    }
    enter(member, false);
}

void FightPresenter::buffArrived(const Fighter& holder, const Buff& buff, BuffOutcome outcome, bool isRetaliation) {
    const double moment = actionDelay + (isRetaliation ? kRetaliationPause : 0);
    if (outcome == BuffOutcome::added)
        onToken(holder, moment, [kind = buff.type](FighterToken& token) { token.showBuff(kind); });

    const bool isApplied = outcome == BuffOutcome::added || outcome == BuffOutcome::merged;
    const bool showsAtOnce = outcome == BuffOutcome::cancelled || (isApplied && isRetaliation);
    FloatingText text = FightTexts::buffText(buff, outcome, isRetaliation);
    if (!showsAtOnce) text.motion = FloatingText::riseHigh;
    if (!text.text.empty()) popText(holder, moment + (showsAtOnce ? 0 : kBuffTextPause), text);
}

void FightPresenter::buffRemoved(const Fighter& holder, BuffKind kind) {
    onToken(holder, actionDelay, [kind](FighterToken& token) { token.hideBuff(kind); });
}

// Called when the fighter already has its new position, hence `fromPos`. The time grows with the
// distance up to a limit: 100 takes 0.1 seconds, and 400 or more takes 0.4.
void FightPresenter::moved(const Fighter& fighter, int fromPos, const Move& move) {
    const auto member = mRoster.of(fighter);
    const double distance = fighter.pos() - fromPos;
    const double time = kMoveTime * std::min(1.0, std::abs(distance) / kMoveDistance);
    const Spot from{fighter.line(), member->offset, static_cast<double>(fromPos)};

    // A fighter that is pulled or pushed stays in line with whoever moves it, unless the two stand level.
    if (move.cause == Move::pulledOrPushed && currentAvatar && currentAvatar->fighter->pos() != fromPos) {
        // The sideways gap closes in proportion to the distance covered. With the mover at 100 and
        // offset 40, and the fighter pulled from 500 to 400 at offset 0, the slide is 40 * (-100 /
        // -400) = 10. The condition above keeps the divisor from being 0.
        const double slide =
            (currentAvatar->offset - member->offset) * (distance / (currentAvatar->fighter->pos() - fromPos));
        member->offset =
            std::clamp<double>(member->offset + slide, -GameMapConfig::sideOffset, GameMapConfig::sideOffset);
    }
    const Spot to = member->spot();

    if (move.distance == 0) {
        playSound("move", actionDelay);
        onToken(fighter, actionDelay, &FighterToken::bringToFront);
        onToken(fighter, actionDelay, [to, time](FighterToken& token) { token.walkTo(to, time); });
    } else {
        playSound(move.cause == Move::pulledOrPushed ? "beMoved" : "dash", actionDelay);
        onToken(fighter, actionDelay, [to, time](FighterToken& token) { token.slideTo(to, time); });
        Effect trail = DisplayTools::getAttrs(move.effect);
        trail.a1 = member->token().anchor();
        shoot(trail, battleView().pointOf(from), battleView().pointOf(to), actionDelay);
    }
    if (member != currentAvatar) onToken(fighter, actionDelay, &FighterToken::pulse);
    // A fighter that is pulled or pushed moves while the action goes on. Otherwise the next step
    // waits for the move, less `kLandingLead`; a short move must not turn the schedule back.
    if (move.cause != Move::pulledOrPushed) actionDelay += std::max(0.0, time - kLandingLead);
}

void FightPresenter::changedLane(const Fighter& fighter, int) {
    // Reset first, because `showLaneChange` takes the arrival spot from it. The schedule then
    // advances to the moment at which the token joins its new lane.
    mRoster.of(fighter)->offset = 0;
    showLaneChange(fighter, 0, 0);
    actionDelay += kLaneChangeTime / 2;
}

void FightPresenter::survivorsMoved(const Fighters& movers, int) {
    actionDelay += kStepPause;
    const double count = static_cast<double>(movers.size());
    int place = 0;
    for (const Fighter* mover : movers) {
        // Spreads the survivors evenly about the lane's middle: three get -1/4, 0 and 1/4 of
        // `lineOffset`, and a single one gets 0.
        mRoster.of(*mover)->offset = cutToInt((place - (count - 1) / 2) / (count + 1) * GameMapConfig::lineOffset);
        showLaneChange(*mover, kSurvivorsWait, place++ * kSurvivorsGap);
    }
}

// Shows a change of lane as a departure and an arrival. `delay` holds back the arrival alone,
// while `startDelay` staggers the effects, the shrinking and the growing. The token itself joins
// the lane without `startDelay`, still shrunk.
void FightPresenter::showLaneChange(const Fighter& fighter, double delay, double startDelay) {
    constexpr double kFadeTime = kLaneChangeTime / 6;
    const auto member = mRoster.of(fighter);
    // Resolved now, because the fighter already counts as being in its new lane.
    const Point leftFrom = member->token().anchor().position;
    playOn(DisplayTools::getAttrs(concat("RE_LINE_OUT_EFF_", fighter.team)).from(leftFrom), member,
           actionDelay + startDelay);
    onToken(fighter, actionDelay + startDelay, [](FighterToken& token) { token.shrink(kFadeTime); });
    // With no such lane on the field the fighter only leaves: its token stays shrunk and is not
    // brought in.
    if (!mRoster.field().hasLane(fighter.line())) return;

    const double arrival = actionDelay + kLaneChangeTime / 2 + delay;
    onToken(fighter, arrival, [spot = member->spot()](FighterToken& token) {
        token.addToLane(spot.line, -1);
        token.refreshPos(spot);
    });
    playEffect(concat("RE_LINE_IN_EFF_", fighter.team), member, arrival + startDelay);
    onToken(fighter, arrival + kSurvivorsGap + startDelay, [](FighterToken& token) { token.grow(kFadeTime); });
}

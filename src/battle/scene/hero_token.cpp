/*
 * Puts a fighter's card on the battle stage and turns the events of a fight into tweens on it. The
 * outer container stands in a lane and takes walks, fades and falls, while the body inside it
 * takes lunges, flinches and swings, so both kinds can run at once. ready() sets the starting
 * state, beginAction() and hideRange() bracket an action, and deadFast() or deadFade() take the
 * token off the stage. mIsActing chooses how a change of health is shown, and mHasFallen makes
 * several later calls leave a fallen token alone.
 */
#include "battle/scene/hero_token.h"

#include "battle/scene/game_map.h"
#include "battle/scene/game_map_layer.h"
#include "battle/scene/grid_tools.h"
#include "battle/scene/lane_layers.h"
#include "battle/scene/loot_drop.h"
#include "core/numbers.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/global_config.h"
#include "game/ports/guide.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/hero_card.h"
#include "game/ui/widgets/progress_bars.h"

using namespace GameMapConfig;

namespace {

constexpr double kCardHalf = HeroCard::RES_SIDE / 2;
// The card is centred on the token's origin and y grows downwards, so the bar lies 5 above the
// card's top edge and the crown 25 above the bar.
constexpr double kBarY = -kCardHalf - 5;
constexpr double kCrownY = kBarY - 25;

// Scales are factors on the token's own, and times are seconds.
constexpr double kActingScale = 1.2;
constexpr double kPoseTime = 0.15;
constexpr double kPulseTime = 0.2;
constexpr double kSpreadTime = 0.8;
constexpr double BOUNCE_SCALE = 1.15;
constexpr double MOVE_ROTATION = 0.1;
// A march at least this long, in units of Spot::pos, takes the whole of MG_MOVE_TIME, and a
// shorter one takes its share.
constexpr double MOVE_POS = 400;
constexpr double kWalkStep = 0.2;
constexpr double kMarchStep = 0.32;
constexpr double SWING_ROTATION = 0.5;
constexpr double ATTACK_Y = 25;
constexpr double ATTACK_TIME = 0.25;
constexpr double kAttackScale = 0.9;
constexpr double MISS_X = 40;
constexpr double MISS_TIME = 0.2;
constexpr double MISS_SCALE = 0.9;
constexpr double kFlinchY = 20;
constexpr double DEAD_TIME = 0.5;
constexpr double kFadedScale = 0.2;

constexpr double DEAD_FLY_DELAY = 0.4;
constexpr double DEAD_FLY_RANDOM_X = 100;
constexpr double DEAD_FLY_SPEED = 1000;
constexpr double DEAD_FLY_SCALE = 1.1;
constexpr int DEAD_FLY_NUM = 3;
constexpr double DEAD_FLY_FADE_TIME = 0.1;
/// Radians a second.
constexpr double kDeadFlySpin = 10;

Point placeOf(const Spot& spot) {
    return {static_cast<double>(offsetToPixel(spot.offset)), static_cast<double>(posToPixel(spot.pos))};
}

Point towards(Point from, Point to, double length) {
    return GameMapTools::vectorToGrid(DisplayTools::directionOf(from, to), length);
}

Point between(Point from, Point to, double share) {
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

}  // namespace

// mBody is created inside mFightRes, so the class must go on declaring mFightRes first. A negative
// actionNum means no place in the line-up, hence no number and no touch handler.
HeroToken::HeroToken(MapFighter& member)
    : mMember(member), mFightRes(make<Container>()), mBody(mFightRes->add<Container>()) {
    const Fighter& fighter = *member.fighter;
    const bool isOwn = fighter.team != 2;
    if (fighter.isLeader) mBody->addChild(DisplayTools::newImg("aLeader", 0, kCrownY));
    mBody->add(make<HeroCard>(fighter, isOwn ? HeroCard::Form::firstSide : HeroCard::Form::secondSide),
               {-kCardHalf, -kCardHalf});
    mHpBar = mBody->add(make<element::ProgressBar>(isOwn ? 1 : 2, fighter.hpRate(), fighter.hpMax), {0, kBarY});
    mBuffLayer = mBody->add<BaseLayer>();
    mFightRes->setName("fighter");
    if (member.actionNum >= 0) addActionNum();
}

HeroToken::~HeroToken() {
    mFightRes->dispose();
}

// actionNum counts from 0 and is shown from 1, so fighter 0 reads "1" and is named "token1". An
// NPC's number is grey and has a lock.
void HeroToken::addActionNum() {
    const bool isFixed = mMember.fighter->isNPC;
    mActionNum = mBody->add<BaseLayer>();
    TextField* number =
        mActionNum->add(DisplayTools::newTextField(concat(mMember.actionNum + 1), GlobalConfig::FONT_LIMIT_1, 40,
                                                   isFixed ? 0xCCCCCC : 0xFFFF00),
                        {});
    number->setScale(1.2);
    number->setAlpha(0.7);
    if (isFixed) mActionNum->add(DisplayTools::newImg("UI_icon_lock_1_0000"), {30, 28})->setScale(0.5);
    mFightRes->setName(concat("token", mMember.actionNum + 1));
    mFightRes->on(Events::kTouch, mFightRes, [this](const TouchEvent& touch) { onTouch(touch); });
}

// The name and the touch handler stay, which is why onTouch() asks by itself whether the fight is
// on.
void HeroToken::hideActionNum() {
    discard(mActionNum);
}

void HeroToken::onTouch(const TouchEvent& touch) {
    if (!touch.began() || !guide().letsMove(mMember.actionNum)) return;
    if (GameMap::currentMap && !GameMap::currentMap->isFight()) {
        // The event carries the address of this handler's argument, so listeners must read it
        // during the dispatch.
        GlobalData::$mEventDispatcher->dispatch(kTokenGrabbed, {&mMember, &touch});
    }
}

// Place

EffectAnchor HeroToken::anchor() const {
    // The token's x counts from its lane, so the lane's x is added: 10 in a lane at 200 gives 210.
    // A token that has left the stage has no parent, and its fighter's line supplies the lane
    // instead, so that effects still find a place.
    const Container* tokens = mFightRes->parent();
    const Container* lane = tokens ? tokens->parent() : GameMapLayer::gl().getLineSpr(mMember.fighter->line());
    return {mFightRes->position() + Point{lane ? lane->x() : 0, 0}, mFightRes.get()};
}

// The marks are renewed from a copy of the map, because showBuff() takes each entry out and puts a
// new one in while the loop runs.
void HeroToken::addToLane(int lane, int index) {
    GameMapLayer::gl().addAvatar(mFightRes, lane, index);
    // Animated marks end when they leave the stage, as they do on the way to another lane.
    for (const auto& [kind, mark] : std::map(mBuffMarks)) showBuff(kind);
}

void HeroToken::refreshPos(const Spot& spot) {
    mFightRes->setPosition(placeOf(spot));
}

void HeroToken::spreadTo(double offset, bool tween) {
    if (tween) {
        smooth(kSpreadTime).xTo(offsetToPixel(offset));
    } else {
        mFightRes->setX(offsetToPixel(offset));
    }
}

void HeroToken::bringToFront() {
    if (Container* lane = mFightRes->parent()) lane->addChild(mFightRes);
}

void HeroToken::setVisible(bool visible) {
    mFightRes->setVisible(visible);
}

void HeroToken::shrink(double seconds) {
    if (seconds > 0) {
        smooth(seconds).scaleTo(0);
    } else {
        mFightRes->setScale(0);
    }
}

void HeroToken::grow(double seconds, bool overshoot) {
    // This ease replaces the one that smooth() has set.
    smooth(seconds).scaleTo(restScale()).ease(overshoot ? Ease::outBack : Ease::inOut);
}

double HeroToken::restScale() const {
    return mMember.getScale();
}

int HeroToken::heading() const {
    return mMember.fighter->team == 2 ? 1 : -1;
}

Tween& HeroToken::smooth(double seconds) {
    return battleTween(mFightRes, seconds).ease(Ease::inOut);
}

// Tweens of the body go on. Place, scale and alpha stay wherever the cut left them, so the callers
// set those they need. The turn is reset here, or a token stopped in mid-hop would keep its lean.
void HeroToken::stopMoving() {
    GameMapLayer::gl().juggler().removeAllOf(mFightRes);
    mFightRes->setRotation(0);
}

// A fight's start

void HeroToken::ready() {
    // This must come before hideRange(), which leaves the scale of a fallen token as it is.
    mHasFallen = false;
    stopMoving();
    hideRange();
    refreshPos(mMember.spot());
    mFightRes->setVisible(true);
    mFightRes->setAlpha(1);
    mHpBar->refresh(mMember.fighter->hpRate(), false, true);
    mBuffLayer->disposeChildren();
    // The map holds weak references to the marks just disposed of, so it is emptied along with the
    // layer.
    mBuffMarks.clear();
}

// The token starts behind its place, against its heading, and hops up to it after the delay. A
// fighter without speed stays where it is.
void HeroToken::showMove(double delay) {
    if (mMember.fighter->getSpeed() == 0) return;
    const double distance = pixelToPos(0, FIGHT_HEIGHT() * FIGHT_EXTRA_Y).y;
    Spot start = mMember.spot();
    start.pos -= heading() * distance;
    refreshPos(start);
    GameMapLayer::gl().delayCall(mFightRes, delay, [this, distance] {
        // The goal is read when the delay has passed, not when the march was ordered. With a
        // distance of 200 the march takes half of MG_MOVE_TIME.
        resBounce(placeOf(mMember.spot()), kMarchStep, MG_MOVE_TIME * std::min(1.0, distance / MOVE_POS));
    });
}

// Each hop has two halves: the token swells and leans while speeding up, then shrinks and
// straightens while slowing down. The lean changes sides from hop to hop. All tweens are queued at
// once with growing delays, from the place and scale at the time of the call.
void HeroToken::resBounce(Point to, double stepSeconds, double allSeconds) {
    // The added 1 gives at least one hop and keeps hops no longer than stepSeconds. For 0.5 s in
    // steps of 0.2 s, 3.5 is cut to 3 hops, whose halves last 0.083 s.
    const int hops = cutToInt(allSeconds / stepSeconds + 1);
    const double half = allSeconds / hops / 2;
    const Point from = mFightRes->position();
    const double scale = mFightRes->scaleX();
    for (int i = 0; i < hops; ++i) {
        battleTween(mFightRes, half)
            .moveTo(between(from, to, (i + 0.5) / hops))
            .scaleTo(scale * BOUNCE_SCALE)
            .rotateTo(i % 2 == 0 ? MOVE_ROTATION : -MOVE_ROTATION)
            .ease(Ease::in)
            .delay(2 * i * half);
        battleTween(mFightRes, half)
            .moveTo(between(from, to, (i + 1.0) / hops))
            .scaleTo(scale)
            .rotateTo(0)
            .ease(Ease::out)
            .delay((2 * i + 1) * half);
    }
}

// Its own action

void HeroToken::beginAction() {
    mIsActing = true;
    // Old tweens go before the new one is made, since stopMoving() would remove that too.
    stopMoving();
    bringToFront();
    // Whatever move was cut short ends now, so that its bullets leave from where it is seen.
    smooth(kPoseTime).scaleTo(restScale() * kActingScale).fadeTo(1).moveTo(placeOf(mMember.spot()));
}

void HeroToken::finishAction(const Spot& spot) {
    // A fallen token is left out, or this tween would undo its fade. mIsActing stays set until
    // hideRange().
    if (!mHasFallen) smooth(kPoseTime).scaleTo(restScale()).fadeTo(1).moveTo(placeOf(spot));
}

void HeroToken::hideRange() {
    // The flag is cleared for a fallen token too, before the early return.
    mIsActing = false;
    if (mHasFallen) return;
    mFightRes->setRotation(0);
    mFightRes->setScale(restScale());
}

void HeroToken::snapTo(const Spot& spot) {
    if (mHasFallen) return;
    stopMoving();
    mFightRes->setAlpha(1);
    refreshPos(spot);
}

void HeroToken::walkTo(const Spot& spot, double seconds) {
    resBounce(placeOf(spot), kWalkStep, seconds);
}

void HeroToken::slideTo(const Spot& spot, double seconds) {
    smooth(seconds).moveTo(placeOf(spot));
}

// Four swings to alternate sides die down within 0.36 s. Their amplitudes are 0.5, 0.375, 0.25 and
// 0.125 radians, and each half swing takes 0.045 s.
void HeroToken::resSwing() {
    constexpr int kSwings = 4;
    constexpr double kHalf = 0.36 / kSwings / 2;
    for (int i = 0; i < kSwings; ++i) {
        const double amplitude = SWING_ROTATION * (kSwings - i) / kSwings;
        battleTween(mBody, kHalf).rotateTo(i % 2 == 0 ? amplitude : -amplitude).ease(Ease::in).delay(2 * i * kHalf);
        battleTween(mBody, kHalf).rotateTo(0).ease(Ease::out).delay((2 * i + 1) * kHalf);
    }
}

// The body lunges and returns in half a second. It goes straight ahead by default, and also when
// the target is the fighter itself or stands in another lane. A target in the same lane is lunged
// at directly.
void HeroToken::attackTween(MapFighter* target) {
    Point lunge{0, heading() * ATTACK_Y};
    if (!target) {
        // Without a target the body goes to the lane's middle. It moves in the token's scaled
        // space, hence the division: at x 60 and scale 1.2 it moves by -50, which is seen as -60.
        lunge = {-mFightRes->x() / restScale(), 0};
    } else if (target != &mMember && target->fighter->line() == mMember.fighter->line()) {
        lunge = towards(anchor().position, target->token().anchor().position, ATTACK_Y);
    }
    battleTween(mBody, ATTACK_TIME).moveTo(lunge).ease(Ease::out);
    battleTween(mBody, ATTACK_TIME).moveTo({}).ease(Ease::in).delay(ATTACK_TIME);
    smooth(ATTACK_TIME).scaleTo(restScale() * kAttackScale).ease(Ease::out);
    // The token ends at its resting scale, so the attack also takes back the enlargement from
    // beginAction().
    smooth(ATTACK_TIME).scaleTo(restScale()).ease(Ease::in).delay(ATTACK_TIME);
}

// What happens to it

void HeroToken::pulse() {
    if (mHasFallen) return;
    smooth(kPulseTime).scaleTo(restScale() * kActingScale);
    smooth(kPulseTime).scaleTo(restScale()).delay(kPulseTime);
}

void HeroToken::missTween() {
    // The body dodges outwards, away from the lane's middle; an offset of 0 counts as right.
    battleTween(mBody, MISS_TIME).xTo(mMember.offset < 0 ? -MISS_X : MISS_X).scaleTo(MISS_SCALE).ease(Ease::out);
    battleTween(mBody, MISS_TIME).xTo(0).scaleTo(1).ease(Ease::in).delay(MISS_TIME);
}

void HeroToken::flinch() {
    battleTween(mBody, 0.1).yTo(-heading() * kFlinchY).ease(Ease::outBack);
    battleTween(mBody, 0.2).yTo(0).ease(Ease::in).delay(0.1);
}

void HeroToken::refreshHp(int hp) {
    // The cast keeps the fraction, as whole numbers would turn 30 of 120 into 0. The rate is
    // compared with the bar's before the bar is refreshed, which tells a loss from a gain.
    const double rate = static_cast<double>(hp) / mMember.fighter->hpMax;
    if (mIsActing) {
        // An acting token is enlarged by kActingScale, so the body shrinks by the inverse, 1 / 1.2
        // = 0.83, to be seen at resting size for a moment. The token's own scale is not touched.
        battleTween(mBody, kPulseTime).scaleTo(1 / kActingScale);
        battleTween(mBody, kPulseTime).scaleTo(1).delay(kPulseTime);
    } else if (rate < mHpBar->perRate()) {
        flinch();
    } else {
        pulse();
    }
    mHpBar->refresh(rate, false, GameMapLayer::isFastest());
}

void HeroToken::showBuff(BuffKind kind) {
    // The old mark goes first, so a kind never has two, and a kind without a picture ends with
    // none.
    hideBuff(kind);
    const Ref<DisplayObject> mark = DisplayTools::newDisplayObject(DisplayTools::getAttrs(buffName(kind)));
    if (!mark) return;
    mark->setName(std::string(buffName(kind)));
    mBuffLayer->addChild(mark);
    mBuffMarks[kind] = mark.get();
}

void HeroToken::hideBuff(BuffKind kind) {
    if (const auto held = mBuffMarks.extract(kind)) DisplayTools::clearObject(held.mapped().get());
}

// The token stays in its lane, invisible and small, and does not count as fallen, so blessCure()
// can bring it back.
void HeroToken::blessFade() {
    smooth(DEAD_TIME).fadeTo(0).scaleTo(kFadedScale);
}

void HeroToken::blessCure(int hp) {
    if (mHasFallen) return;
    smooth(DEAD_TIME).fadeTo(1).scaleTo(restScale());
    // A later blow of the same action may have been shown already.
    const int shown = mHpBar->perRate() > 0 ? mMember.fighter->hp() : hp;
    // While the bar is still at 0 it shows the given hp, such as 50 of 200 as 0.25; otherwise the
    // fighter's present hp counts.
    mHpBar->refresh(static_cast<double>(shown) / mMember.fighter->hpMax, false, GameMapLayer::isFastest());
}

void HeroToken::deadFast() {
    mHasFallen = true;
    stopMoving();
    leave();
}

void HeroToken::deadFade(MapFighter* knockedFrom) {
    mHasFallen = true;
    // This has to precede the fade or the flight, which are tweens of the same container.
    stopMoving();
    flinch();
    if (mMember.isDrop) dropLoot(anchor().position);
    if (knockedFrom) return flyOff(knockedFrom->token().anchor().position);
    smooth(DEAD_TIME).fadeTo(0).scaleTo(kFadedScale).yTo(mFightRes->y() - 30).onComplete(mFightRes, [this] {
        leave();
    });
}

/// It bounces between the lane's walls, spinning, and fades on its last leg.
void HeroToken::flyOff(Point from) {
    const double width = offsetToPixel(lineOffset);
    const Rect lane{-width / 2, 0, width, FIGHT_HEIGHT()};
    // The aim is shifted by up to 50 pixels to either side, so that falls from the same blow
    // differ.
    const Point aside{(Random::unit() - 0.5) * DEAD_FLY_RANDOM_X, 0};
    // Both places are anchors, which include the lane's x, because the two fighters may stand in
    // different lanes. Only the direction is kept, at 1000 pixels a second.
    Point speed = towards(from, anchor().position + aside, DEAD_FLY_SPEED);
    Point place = mFightRes->position();
    double time = DEAD_FLY_DELAY;

    bringToFront();
    mFightRes->setScale(DEAD_FLY_SCALE);
    // Each leg runs from the last wall to the next, and the speed is turned round on the axis that
    // was hit. In a lane 200 wide, a token at x 0 with speed (1000, 0) reaches x 100 after 0.1 s,
    // then takes 0.2 s back to -100.
    for (int leg = 0; leg < DEAD_FLY_NUM; ++leg) {
        const GameMapTools::WallHit wall = GameMapTools::getHitTime(place, speed, lane);
        battleTween(mFightRes, wall.time).moveTo(wall.pos).rotateTo(kDeadFlySpin * (time + wall.time)).delay(time);
        (wall.isSide ? speed.x : speed.y) *= -1;
        place = wall.pos;
        time += wall.time;
    }
    // The fade begins 0.1 s before the last leg ends, so both finish together.
    smooth(DEAD_FLY_FADE_TIME).fadeTo(0).delay(time - DEAD_FLY_FADE_TIME).onComplete(mFightRes, [this] { leave(); });
}

// The container is not disposed of, so addToLane() and ready() can use the token again.
void HeroToken::leave() {
    mFightRes->setVisible(false);
    mFightRes->removeFromParent();
}

void HeroToken::resSpeak() {
    if (!mFightRes->parent()) return;
    bringToFront();
    // The body is large by 0.4 s and holds that size until 0.8 s.
    battleTween(mBody, kPulseTime).scaleTo(1.3).ease(Ease::in).delay(0.2);
    battleTween(mBody, kPulseTime).scaleTo(1).ease(Ease::outBack).delay(0.8);
}

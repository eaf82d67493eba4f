/*
 * Plays the states of one hero card: the attack beam with its sparks and coins, the shake when
 * hit, the grey of waiting and the revive. setClip_fight clears the last attack and builds the
 * beam's parts on a new clock; onFrame waits for the door glow to end, has startBeam put the parts
 * on the display, and calls step for each new frame of the beam loop until clearClip_fight drops
 * them all. Coins run on a clock of their own, so they finish their flight after the beam is gone.
 * Parts may lie in the card or in layers shared by the row, and positions are shifted by the
 * card's place in the second case.
 */
#include "screens/bosses/item_boss_team.h"

#include <cmath>

#include "core/random.h"
#include "game/global/image_tools.h"
#include "game/global/sound_manager.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/hero_card.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/render/filter.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_events.h"

using namespace GlobalFunction;

namespace {

constexpr Point kCentre{45, 45};
constexpr double kClipFps = 15;
// The step that ends the attack. At 15 frames a second 30 steps take about two seconds, and the
// last one only clears.
constexpr int kLastStep = 30;
/// Where the coins fly to, in the target's space: the player's gold and mark.
constexpr Point kCoinGoal{134, 80};

}  // namespace

void ItemBossTeam::init(const Value& hero) {
    HeroCard* portrait = setAvatar(hero["id"].text(), Caption::none, hero);
    if (portrait) {
        portrait->setPivot(portrait->width() / 2, portrait->height() / 2);
        // Fits the portrait to the cell by its width: one 120 wide gets 90 / 120 = 0.75. The pivot
        // in the middle makes the pulse of step grow evenly to all sides.
        mBaseScale = kSide / portrait->width();
        portrait->setScale(mBaseScale);
        addChild(mAvatar);
        mAvatar->setPosition(kCentre);
    }
    // A guild card gets no coin clock; addCoin relies on step not calling it for such a card.
    if (!isGuild) mCoinClock = make<AnimationClock>();
    mCoins = make<Container>();
    mCoins->setName("coins");
    mCoins->setTouchable(false);
    on(Events::kEnterFrame, this, [this](const FrameEvent& frame) { onFrame(frame.passedSeconds); });
}

void ItemBossTeam::onREMOVED_FROM_STAGE() {
    clearClip_fight();
    clearAvatarFilter();
    // Drops the coins' tweens, whose callbacks hold this card.
    if (mCoinClock) mCoinClock->purge();
    // Coins in a shared layer leave with their card.
    if (mCoins && mCoins->parent() && mCoins->parent() != this) mCoins->dispose();
}

// Both layers are held weakly, so the card doesn't keep them alive. Parts already placed stay
// where they are; new layers count from the next placement.
void ItemBossTeam::setSharedLayers(Container* under, Container* over) {
    mUnder = under;
    mOver = over;
}

Point ItemBossTeam::sharedOffset() const {
    return mUnder ? position() : Point{};
}

// The shift adds to the part's present position, so a part may pass here only once while it stands
// in a shared layer. In the card each part goes to the very bottom, below those placed before it.
void ItemBossTeam::placePart(DisplayObject* part, int layer) {
    if (Container* under = mUnder.get(); under && layer < under->numChildren()) {
        part->moveBy(position().x, position().y);
        static_cast<Container*>(under->childAt(layer))->addChild(part);
    } else {
        addChildAt(part, 0);
    }
}

// Grey has no flag of its own: the filter set by setClip_del is the state, so another filter on
// the portrait would count as grey too.
bool ItemBossTeam::isGrey() const {
    return mAvatar && mAvatar->filter() != nullptr;
}

void ItemBossTeam::setClip_fight(double distance, DisplayObject* target, bool centring) {
    clearAvatarFilter();
    clearClip_fight();
    // No frame has this number, so the first comparison in onFrame counts as a change.
    mLastFrame = -1;
    mSteps = 0;
    mSparks.clear();
    // From here isAttacking is true, until clearClip_fight drops the clock.
    mClock = make<AnimationClock>();
    mTarget = target;

    mDoorGlow = DisplayTools::newMc("fightDoorGlow", kCentre.x, kCentre.y, kClipFps, false);
    if (mDoorGlow) {
        mDoorGlow->setLoops(false);
        mDoorGlow->setScale(1.5);
        mDoorGlow->setClock(mClock.get());
        mDoorGlow->play();
        addChild(mDoorGlow);
    }
    mBeamLoop = DisplayTools::newMc("UI_boss_clip_2_", 50, 50, kClipFps, false);
    mBeamLoop->setPivot(50, 50);
    mBeamLoop->setScale(2);
    mBeamLoop->setLoops(true);
    // The loop has no clock yet and is on no display; startBeam gives it both after the door glow.
    mBeamLoop->setVisible(false);

    const Rect bounds = target ? boundsIn(target) : Rect{};
    const double dx = bounds.x - (centring ? 25 : 100);
    mBeam = createImage("UI_boss_clip_3_0000");
    mBeam->setTouchable(false);
    mBeam->setPivot(mBeam->width() / 2, mBeam->height());
    mBeam->setPosition(mBeam->width() / 2, 10);
    // The foot stays at y = 10 and the beam grows upwards by half the distance: 200 adds 100
    // pixels.
    mBeam->setHeight(mBeam->height() + distance / 2);
    const double h = mBeam->height();
    // With the card at x = 200 in the target, no centring and a beam 400 high, dx is 100 and the
    // lean about 0.245 radians. Half of it goes into the skew, to the left for a card on the
    // right.
    const double lean = std::atan2(dx, h);
    mBeam->setSkew(-lean / 2, 0);

    mSpark = createImage("UI_boss_clip_4_0000");
    mSpark->setTouchable(false);
    mSpark->setPivot(mSpark->width() / 2, mSpark->width() / 2);
    // Puts the spark at the tip: a skew by half the lean moves the top by about h * lean / 2,
    // which is 49 pixels in the case above, and 15 pixels below the top edge.
    mSpark->setPosition(mBeam->x() - h * lean * 0.5, 10 - h + 15);
    mBossYV = mSpark->y();

    // onREMOVED_FROM_STAGE may have disposed the coin container, so a card shown again needs a new
    // one.
    if (!mCoins || mCoins->isDisposed()) {
        mCoins = make<Container>();
        mCoins->setName("coins");
        mCoins->setTouchable(false);
    }
    const bool coinsShared = mCoins->parent() && mCoins->parent() != this;
    mCoins->setPosition(mSpark->position() + (coinsShared ? sharedOffset() : Point{}));
    mCoinTarget = target ? mCoins->transformTo(target).apply(Point{0, 0}) : Point{};
    mBeamShown = false;
}

void ItemBossTeam::onFrame(double seconds) {
    // Advanced also when no attack runs, so that coins still in the air reach their goal.
    if (mCoinClock) mCoinClock->advance(seconds);
    if (!mClock) return;
    mClock->advance(seconds);
    if (!mBeamShown && (!mDoorGlow || !mDoorGlow->isPlaying())) startBeam();
    if (!mClock || !mBeamLoop) return;
    // Steps follow the loop's frames, not the display's, so the pulse has the same speed at any
    // frame rate. Calling step outside the clock's advance matters too, as its last step drops
    // that clock.
    if (mBeamLoop->currentFrame() != mLastFrame) {
        mLastFrame = mBeamLoop->currentFrame();
        step();
    }
}

void ItemBossTeam::startBeam() {
    mBeamShown = true;
    if (mDoorGlow) {
        mDoorGlow->dispose();
        mDoorGlow = nullptr;
    }
    mBeamLoop->setClock(mClock.get());
    // Coins already in a shared layer only get their position set anew, because placePart would
    // add the card's offset to it again.
    if (mCoins->parent() == nullptr || mCoins->parent() == this) {
        mCoins->removeFromParent();
        placePart(mCoins.get(), 0);
    } else {
        mCoins->setPosition(mSpark->position() + sharedOffset());
    }
    placePart(mBeamLoop.get(), 1);
    placePart(mBeam.get(), 2);
    placePart(mSpark.get(), 3);
    mBeamLoop->setVisible(true);
    mBeamLoop->play();
}

void ItemBossTeam::step() {
    ++mSteps;
    if (mSteps >= kLastStep) return clearClip_fight();
    const bool even = mSteps % 2 == 0;
    if (mAvatar) mAvatar->setScale(mBaseScale * (even ? 1.1 : 1));
    if (mBeam) mBeam->setScaleX(even ? 0.8 : 1);
    if (mSpark) mSpark->setScale(even ? 0.9 : 1);
    if (!even) return;
    const double side = Random::unit() < 0.5 ? 1 : -1;
    // First brings the spark back to the card's own coordinates, then moves it to those of the
    // effect layer. For a card at x = 180, a spark at 225 in its layer is 45 in the card and 225
    // again in the layer above.
    const Point base = mSpark->position() - (mSpark->parent() == this ? Point{} : sharedOffset());
    const Point offset = mOver ? sharedOffset() : Point{};
    const Point at{base.x + offset.x + Random::unit() * 30 * side, base.y + offset.y + Random::unit() * 20 * side};
    Container* layer = mOver ? mOver.get() : this;
    if (DisplayObject* spark = DisplayTools::addEffectOne(Effect::named("e005").at(at).in(layer))) {
        // Remembered weakly, as an effect may be gone before the attack ends.
        mSparks.push_back(spark);
    }
    // Reached on even steps only, 2 to 28, which makes 14 coins in a full attack.
    if (!isGuild) addCoin();
}

void ItemBossTeam::addCoin() {
    const bool gold = Random::unit() < 0.5;
    const double side = gold ? 1 : -1;
    Ref<Image> coin = createImage(gold ? "UI_money_gold_0_0000" : "UI_money_mark_0_0000");
    coin->setTouchable(false);
    coin->setPivot(coin->width() / 2, coin->width() / 2);
    coin->setPosition(Random::unit() * 60 * side, 0);
    mCoins->addChild(coin);
    Image* flying = coin.get();
    // The container stands at the spark, so taking the spark's height off leads back to the card.
    // With the spark at -375 a coin falls 335 to 365 pixels and lands 10 to 40 pixels above the
    // card's top.
    const double landing = -mBossYV + Random::unit() * 30 - 40;
    const double wait = 1 + Random::unit();
    // The goal is turned into the container's coordinates at launch. If the target is gone, the
    // same point is read as one on the stage.
    const Point goal = mCoins->globalToLocal(mTarget ? mTarget->localToGlobal(kCoinGoal) : kCoinGoal);
    // Two flights in a row: the drop, then after a rest of one to two seconds the way to the goal,
    // where the coin fades and is disposed.
    mCoinClock->tween(flying, 0.2).yTo(landing).ease(Ease::outBack).onComplete(flying, [this, flying, wait, goal] {
        mCoinClock->tween(flying, 0.2).delay(wait).moveTo(goal).fadeTo(0).thenDispose();
    });
}

// May be called with no attack running. Coins are left alone, since they belong to the other
// clock.
void ItemBossTeam::clearClip_fight() {
    mSteps = 0;
    if (mClock) mClock->purge();
    if (mDoorGlow) mDoorGlow->dispose();
    if (mBeamLoop) mBeamLoop->dispose();
    if (mBeam) mBeam->dispose();
    if (mSpark) mSpark->dispose();
    for (const Weak<DisplayObject>& spark : mSparks) {
        if (spark) spark->dispose();
    }
    mSparks.clear();
    mDoorGlow = nullptr;
    mBeamLoop = nullptr;
    mBeam = nullptr;
    mSpark = nullptr;
    mClock = nullptr;
    // The attack can end on an even step, with the portrait still at 1.1 of its size.
    if (mAvatar) mAvatar->setScale(mBaseScale);
}

// All timers hang on a layer made for this one hit, and the system clock runs them, not the clocks
// that onFrame advances.
void ItemBossTeam::setClip_hit(double delayMs) {
    Container* layer = add<Container>();
    layer->setTouchable(false);
    AnimationClock& wall = AnimationClock::system();
    const Blend key = Tools::getBlendMode("normal", 0, 1, 0);
    wall.after(layer, delayMs / 1000, [this, layer, key, &wall] {
        if (auto* e = DisplayTools::addEffectOne(Effect::named("e010").at({90, 80}).with("sc", 0.8).in(layer)))
            e->setBlend(key);
        // Ten moves 0.05 s apart, five out and five back by the same amount, so the portrait ends
        // where it began.
        for (int toggle = 0; toggle < 10; ++toggle) {
            wall.after(layer, toggle * 0.05, [this, toggle] {
                if (!mAvatar) return;
                const bool out = toggle % 2 == 0;
                mAvatar->setBlend(out ? Tools::getBlendMode("normal", 1.9, 1.9, 1.9)
                                      : Tools::getBlendMode("normal", 1.9, 1, 1));
                mAvatar->moveBy(out ? 10 : -10, out ? 6 : -6);
            });
        }
        wall.after(layer, 0.1, [layer, key, &wall] {
            if (auto* e = DisplayTools::addEffectOne(Effect::named("e010").at({40, 80}).with("sc", 0.7).in(layer)))
                e->setBlend(key);
            wall.after(layer, 0.1, [layer, key] {
                const Point at{std::trunc(Random::unit() * 60), std::trunc(Random::unit() * 30 + 70)};
                DisplayTools::addEffectOne(
                    Effect::named("e033").at(at).with("sc", Random::unit() * 0.8 + 0.4).in(layer));
                if (auto* e = DisplayTools::addEffectOne(Effect::named("e010").at({65, 50}).with("sc", 0.6).in(layer)))
                    e->setBlend(key);
            });
        });
        // Comes just after the last move at 0.45 s, so no move can set the flashing blend again
        // afterwards.
        wall.after(layer, 0.501, [this] {
            if (mAvatar) mAvatar->setBlend(Tools::getBlendMode("normal"));
        });
    });
}

void ItemBossTeam::setClip_del() {
    if (!mAvatar) return;
    // A saturation of -1 takes out all colour. clearAvatarFilter undoes it, and so does a new
    // attack or a revive.
    mAvatar->setFilter(Filter::color(ColorMatrix().saturation(-1)));
}

void ItemBossTeam::clearAvatarFilter() {
    if (mAvatar) mAvatar->setFilter(nullptr);
}

void ItemBossTeam::setClip_reLife(int kind) {
    clearClip_fight();
    const Effect effect =
        kind == 2 ? Effect::named("e024").at({47, 50}).with("sc", 2) : Effect::named("e026").at({50, 50}).with("sc", 2);
    DisplayTools::addEffectOne(Effect(effect).in(this));
    clearAvatarFilter();
    AnimationClock& clock = overlay().animationClock();
    // The sounds are bound to the overlay and not to the card, so they play even if the card is
    // taken away meanwhile.
    clock.after(&overlay(), 0.1, [] { SoundManager::getOnlyExample().playSound("E_9011"); });
    clock.after(&overlay(), 0.7, [] { SoundManager::getOnlyExample().playSound("cure"); });
}

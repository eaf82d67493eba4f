// What the zone boss fight shows of the hits: other players' from the reports, the player's own after an attack, and
// the boss's death, which leads to the result. The hit animation and the death count frames; numbers, bars and sounds
// are timed on the overlay's clock, bound to the screen so that none outlives it.

#include <cmath>
#include <numbers>

#include "core/random.h"
#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/image_tools.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "platform/scene/frame_clip.h"
#include "platform/scene/image.h"
#include "platform/scene/quad.h"
#include "screens/bosses/panel_boss_battle.h"

using namespace GlobalFunction;
using namespace GlobalData;

namespace {

// The word shown over the dying boss when the player made the last hit; stepDeath picks the
// moment.
constexpr MessageId kLastHitWord{50017};

constexpr double kWidth = 640;
constexpr double kEdgeNumberX = 70;
// Steps 16 to 76, both included, shake the boss: 61 of the 120 steps of phase 0. They count
// frames, not seconds, so at 60 frames a second the phase takes two seconds, about when showOwnHit
// pops its number.
constexpr int kShakeFrom = 16;
constexpr int kShakeTo = 76;
constexpr int kPhaseZeroSteps = 120;
constexpr double kGrowTo = 1.2;
constexpr double kBossScale = 0.8;
constexpr double kDegree = std::numbers::pi / 180;
// The screen's y at rest, the same value that initializeHandler sets. The shake of phase 2 moves
// around it and has to come back to it.
constexpr double kScreenY = -GlobalConfig::TOP_HEIGHT_NORMAL;

AnimationClock& delayed() {
    return overlay().animationClock();
}

void playSound(std::string_view name) {
    SoundManager::getOnlyExample().playSound(name);
}

// The player's own entries are left out because showOwnHit draws that hit; without the uid test it
// would be shown twice.
bool isOthersHit(const Value& entry) {
    const std::string type = entry["type"].text();
    return !entry["data"]["uid"].looseEquals($userData()["uid"]) && (type == "zb_attack" || type == "zb_kill");
}

}  // namespace

// mBossPlace is the centre of the picture, as build puts the pivot there, so half the height below
// it is the edge where the damage numbers pop up.
double PanelBossBattle::bossLowerEdge() const {
    return mBossPlace.y + mBoss->height() / 2;
}

// Works on mBatch, which takeReports fills with the latest reply only, so takeReports has to run
// first. The bars are refreshed even when the batch is empty, since the boss's health can change
// without a report.
void PanelBossBattle::showOthersHits() {
    if (!mBoss) return;
    delayed().after(this, 0.2, [this] { setBars(); });
    if (mBatch.empty()) return;
    mBeams->removeChildren();
    overlay().show();
    bool right = Random::unit() < 0.5;
    for (int i = 0; i < std::ssize(mBatch); ++i) {
        const Value entry = mBatch[i];
        if (!isOthersHit(entry)) continue;
        double damage = entry["data"]["attack_hp"].number();
        // Every entry has a slot of 0.4 s, also those skipped above. An entry with i = 2 on the
        // right side starts between 0.8 + 0.2 = 1.0 s and 1.2 s, on the left between 0.8 s and 1.0
        // s.
        double t = 0.4 * i + Random::unit() * 0.2 + (right ? 0.2 : 0);
        const Point place{right ? kWidth - kEdgeNumberX : kEdgeNumberX, bossLowerEdge()};
        const auto pop = [this, place](double at, double hp) {
            delayed().after(this, at, [place, hp] {
                overlay().popInjured(concat("-", Value(hp).text()), place, 0xFF2020, 15);
                playSound("E_8008");
            });
        };
        pop(t, damage);
        // Others' hits echo, as the crowd keeps hitting.
        for (int k = 0; k < 3; ++k) {
            // Each echo has a chance of two in five. The delays add up: if all three come, they
            // follow the first number by 4, 12 and 24 seconds.
            if (Random::unit() <= 0.6) continue;
            t += 4 * (k + 1);
            // An echo stays within a tenth of the number before it and is cut to a whole number:
            // 1000 gives 900 to 1100. The next echo starts from this result, not from the reported
            // damage.
            damage = std::trunc(damage * (0.9 + Random::unit() * 0.2));
            pop(t, damage);
        }
        Ref<Image> beam = createImage("UI_boss_clip_3_0000");
        beam->setTouchable(false);
        beam->setPivot(beam->width() / 2, beam->height());
        beam->setScale(0.4, 2);
        // The pivot is the middle of the beam's foot, so turning it by 80 degrees lays it almost
        // flat, pointing from the edge towards the boss.
        beam->setRotation((right ? -80 : 80) * kDegree);
        const double outside = 30 + Random::unit() * 10;
        beam->setPosition(right ? kWidth + outside : -outside, mBossPlace.y + 120 + Random::unit() * 30);
        beam->setAlpha(0);
        mBeams->addChild(beam);
        // Until t the beam is on the display but invisible. By now t includes the echoes, so the
        // beam lights up with the last number of its entry, and it is disposed as soon as it is
        // fully bright.
        mFightClock->tween(beam.get(), 0.5).delay(t).fadeTo(1).thenDispose();
        // Sides change only after a hit that was drawn, because skipped entries leave the loop
        // body before this line.
        right = !right;
    }
}

// Sets off three things together: the number and bars at 2 s, the sounds, and the hit animation
// that onFrame steps. The bars wait for the number so that the health doesn't drop before the blow
// is seen.
void PanelBossBattle::showOwnHit(double damage) {
    const Point middle{kWidth / 2, bossLowerEdge()};
    delayed().after(this, 2, [this, middle, damage] {
        overlay().popInjured(concat("-", Value(damage).text()), middle, 0xFFB040, 40, -1, "critBg");
        setBars();
    });
    delayed().after(this, 0.5, [] { playSound("E_8007"); });
    static constexpr std::string_view kBlows[] = {"E_9019", "E_9010", "E_9004"};
    // Seven blows 0.2 s apart, from 0.5 s to 1.7 s, each drawn at random from the three sounds, so
    // that one may repeat.
    for (int j = 0; j < 7; ++j) {
        const std::string_view blow = kBlows[Random::below(3)];
        delayed().after(this, 0.5 + 0.2 * j, [blow] { playSound(blow); });
    }
    delayed().after(this, 3.6, [] { playSound("worldBoss1"); });
    delayed().after(this, 5.5, [] { playSound("E_9021"); });
    // Clearing first removes veils and an explosion left from an earlier hit and puts the boss
    // back, so the new run starts from rest.
    clearHitAnimation();
    startHitAnimation();
}

void PanelBossBattle::startHitAnimation() {
    mHitRunning = true;
    mHitPhase = 0;
    mHitFrames = 0;
    mHitSteps = 0;
}

// Ends a hit at whatever phase it has reached and may be called at any time, also before build has
// made the pictures, hence the null checks.
void PanelBossBattle::clearHitAnimation() {
    mHitRunning = false;
    mHitPhase = 0;
    mHitFrames = 0;
    mHitSteps = 0;
    for (Ref<DisplayObject>* part : {&mVeil, &mBloodVeil}) {
        if (*part) (*part)->dispose();
        *part = nullptr;
    }
    if (mExplosion) mExplosion->dispose();
    mExplosion = nullptr;
    if (mBossRed) mBossRed->setVisible(false);
    if (mBossWhite) mBossWhite->setVisible(false);
    // A dying boss keeps its place, since stepDeath is sinking it. The red and white copies need
    // no check of their own, as build makes all three together.
    if (mBoss && !mDeathRunning) {
        for (Image* copy : {mBoss.get(), mBossRed.get(), mBossWhite.get()}) {
            copy->setScale(kBossScale);
            copy->setPosition(mBossPlace);
        }
    }
    if (mBg) mBg->setPosition(mBgPlace);
    setPosition(0, kScreenY);
}

// The clock goes first, so that tweens and the explosion clip are up to date when the step looks
// at them. Death takes precedence over a hit, so the two don't move the boss in the same frame.
void PanelBossBattle::onFrame(double seconds) {
    if (mFightClock) mFightClock->advance(seconds);
    if (mDeathRunning) return stepDeath();
    if (mHitRunning) stepHitAnimation();
}

// Runs once a frame through the phases 0 (shake, then growth), -1 (explosion plays), 1 (explosion
// fades), 2 (screen shakes under the blood veil) and 3 (back to rest). The plain, red and white
// copies are moved together so that the flashes cover the boss exactly.
void PanelBossBattle::stepHitAnimation() {
    const auto placeBoss = [this](Point at, double scale) {
        for (Image* copy : {mBoss.get(), mBossRed.get(), mBossWhite.get()}) {
            copy->setPosition(at);
            copy->setScale(scale);
        }
    };
    if (mHitPhase == 0) {
        // The count stops at 120 while the phase goes on, so the growth below runs on each later
        // frame.
        if (mHitSteps < kPhaseZeroSteps) ++mHitSteps;
        if (mHitSteps >= kShakeFrom && mHitSteps <= kShakeTo) {
            const double shake = Random::unit() < 0.5 ? 2 : -2;
            // Background and boss jump 2 pixels in opposite directions, while the red and white
            // copies take turns by odd and even step.
            mBg->setPosition(mBgPlace.x, mBgPlace.y + shake);
            placeBoss({mBossPlace.x, mBossPlace.y - shake}, mBoss->scaleX());
            mBossRed->setVisible(mHitSteps % 2 == 0);
            mBossWhite->setVisible(mHitSteps % 2 == 1);
        } else if (mHitSteps > kShakeTo) {
            mBossRed->setVisible(false);
            mBossWhite->setVisible(false);
        }
        if (mHitSteps < kPhaseZeroSteps) return;
        mBossRed->setVisible(false);
        mBossWhite->setVisible(false);
        // A killing hit leaves here for the death, without growth or explosion. startDeath clears
        // the rest of this animation itself.
        if (mBossIsOver) {
            mKillPending = false;
            return startDeath();
        }
        mBg->setPosition(mBgPlace);
        mBg->setAlpha(1);
        // Grows from 0.8 by 0.04 a frame up to 0.96, about four frames, and returns each time so
        // that the explosion waits for the full size.
        if (mBoss->scaleX() < kBossScale * kGrowTo) {
            placeBoss(mBossPlace, mBoss->scaleX() + 0.05 * kBossScale);
            return;
        }
        if (mExplosion) return;
        mVeil = add(make<Quad>(kWidth, $mStageHeight, 0x111111, 0.5), {0, 0});
        mVeil->setTouchable(false);
        mExplosion = DisplayTools::newMc("UI_boss_clip_5_", 0, 0, 12, false);
        mExplosion->setLoops(false);
        mExplosion->centerPivot();
        mExplosion->setScale(2);
        mExplosion->setRotation((Random::below(59) - 29) * kDegree);
        mExplosion->setPosition(mBossPlace.x, mBossPlace.y + 20);
        // The clip runs on the screen's own clock, so it moves only while onFrame advances that
        // clock.
        mExplosion->setClock(mFightClock.get());
        mExplosion->play();
        addChild(mExplosion);
        mHitPhase = -1;
        return;
    }
    if (mHitPhase == -1) {
        // The clip doesn't loop, so it stops by itself, and that is the signal for the next phase.
        if (mExplosion && !mExplosion->isPlaying()) mHitPhase = 1;
        return;
    }
    if (mHitPhase == 1) {
        // From full opacity this takes seven frames: 0.85, 0.7 and so on to 0.1, then nothing is
        // left.
        mExplosion->setAlpha(mExplosion->alpha() - 0.15);
        if (mExplosion->alpha() > 0) return;
        mExplosion->dispose();
        mExplosion = nullptr;
        Ref<SlicedImage> blood =
            createScale9Image("UI_boss_clip_6_0000", kWidth + 10, $mStageHeight + 10.0, {80, 80, 85, 85});
        blood->setTouchable(false);
        // The veil reaches 5 pixels past the stage on each side, more than the 3 pixels of the
        // shake below, so no bare edge shows.
        mBloodVeil = add(blood, {-5, -5});
        mHitPhase = 2;
        mHitFrames = 0;
        mHitSteps = 0;
        return;
    }
    if (mHitPhase == 2) {
        placeBoss(mBossPlace, kBossScale);
        // Only every second frame is a step, so the eight steps take 16 frames.
        if (++mHitFrames % 2 != 0) return;
        ++mHitSteps;
        const bool even = mHitSteps % 2 == 0;
        mBloodVeil->setVisible(even);
        setPosition(even ? -3 : 3, kScreenY + (even ? -3 : 3));
        if (mHitSteps >= 8) mHitPhase = 3;
        return;
    }
    // Phase 3
    setPosition(0, kScreenY);
    // From here the team is grey and the countdown shows. clearHitAnimation then ends the run, so
    // this phase is passed once.
    applyTeamClip(TeamClip::grey);
    clearHitAnimation();
    if (mCountdownText) mCountdownText->setVisible(true);
    mClockIcon->setVisible(true);
}

void PanelBossBattle::startDeath() {
    // A second call does nothing, so the sounds and the sinking can't start over.
    if (std::exchange(mDeathStarted, true)) return;
    // Has to come before mDeathRunning is set: with the flag up, the boss would not be put back to
    // its place and size before it sinks.
    clearHitAnimation();
    mDeathRunning = true;
    mDeathPhase = 0;
    mDeathFrames = 0;
    mSunk = 0;
    playSound("E_9020");
    playSound("worldBoss2");
    delayed().after(this, 0.5, [] { playSound("worldBoss2"); });
    SoundManager::getOnlyExample().setAllMusic(false);
    SoundManager::getOnlyExample().playMusic(SoundManager::SOUND_MAIN);
}

void PanelBossBattle::stepDeath() {
    if (mDeathPhase == 0) {
        ++mDeathFrames;
        if (mDeathFrames == 1 && mBoss_data["boss"]["kill_log"]["uid"].looseEquals($userData()["uid"]))
            overlay().popSuperWord(kLastHitWord, WordEntrance::converge, 0.22);
        const bool even = mDeathFrames % 2 == 0;
        // Sinks 10 pixels every second frame while jerking 5 pixels to each side. With a height of
        // 400 the end comes at 410, after 82 frames. The clip rectangle of mBossBox hides what
        // passes the lower edge.
        if (even) mSunk += 10;
        for (Image* copy : {mBoss.get(), mBossRed.get(), mBossWhite.get()})
            copy->setPosition(mBossPlace.x + (even ? -5 : 5), mBossPlace.y + mSunk);
        if (mSunk >= mBoss->height() + 10) {
            mDeathPhase = 1;
            mDeathFrames = 0;
        }
        return;
    }
    // Counts in twos up to 16, a pause of eight frames before the result opens.
    mDeathFrames += 2;
    if (mDeathFrames < 15) return;
    // Lowered before the panel is opened, so that a later frame can't open it a second time.
    mDeathRunning = false;
    overlay().clear();
    router()->showPanel(GlobalConstUIName::CENTER_BOSS_LASTACTION, false, true, mBoss_data);
}

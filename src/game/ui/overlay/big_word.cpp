/*
 * Spells a word in large letters over an animated band, with one of three entrances and a common
 * exit. An entrance creates all letters and tweens at once and uses mTime as a cursor in seconds
 * that moves on with each letter. The exit is counted from where that cursor ends, so leave() has
 * to follow the entrance. The BigWord object is gone when popSuperWord returns; the callbacks hold
 * the box, the band and the carriers, not the object.
 */
#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/store_review.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"
#include "game/ui/widgets/animation_sprite.h"

namespace {

/// Every time of the word is a multiple of this many seconds.
constexpr double kBeat = 0.25;
constexpr double kLetterSize = 96;
constexpr double kBandFps = 15;

/// Fills a container with a band and letters, and schedules their way in and out.
class BigWord {
public:
    BigWord(Container* box, AnimationClock& clock, std::string_view text, WordEntrance entrance, double delay)
        : mBox(box),
          mClock(clock),
          mCharacters(toCodePoints(text)),
          mCount(static_cast<int>(mCharacters.size())),
          mTime(delay) {
        // A carousel letter is 96 for up to seven letters and 76.8 from eight on. In the other
        // entrances the word must fit the screen: ten letters on a width of 640 get 64 each.
        mSize = entrance == WordEntrance::carousel ? kLetterSize * (mCount < 8 ? 1 : 0.8)
                                                   : std::min(kLetterSize, Staging::screen().width / mCount);
        mBand = DisplayTools::newMc("skillLeaderBg", 0, 0, kBandFps);
        if (mBand) mBand->setScaleX(3);
        clock.after(box, delay, [box, band = mBand, &clock] {
            // The band joins the box after the delay, when the letters are already in it, and
            // index 0 puts it beneath them.
            box->addChildAt(band, 0);
            if (band) band->setClock(&clock);
        });
    }

    void stamp() {
        // One beat in, when the first letter has come down. It is scheduled ahead of the loop
        // because the loop moves mTime.
        Staging::playSoundAt(mClock, mBox, mTime + kBeat, "skill0");
        beats(mBand, 1).scaleYTo(2).ease(Ease::out);
        for (int i = 0; i < mCount; ++i) {
            TextField* letter = mBox->add(makeLetter(i), {0, -30});
            letter->setAlpha(0);
            letter->setScale(0);
            // Runs alongside the two y tweens: the letter spreads from the centre to its place
            // while it hops up to -65 and down to 0. The next one follows 0.05 seconds later.
            beats(letter, 1).xTo(restingX(i));
            beats(letter, 0.5).yTo(-65).scaleTo(1).fadeTo(1).ease(Ease::out);
            beats(letter, 0.5, 0.5).yTo(0).ease(Ease::in);
            mTime += 0.2 * kBeat;
        }
    }

    // Letters fly in from four times their resting distance, by turns from above and below, black
    // and at double size. They settle at full size and then take their last scale: for five
    // letters about 0.9 at the ends, 1.05 beside them and 1.15 in the middle.
    void converge() {
        Staging::playSoundAt(mClock, mBox, mTime + 1.5 * kBeat, "skill1");
        beats(mBand, 1.5).scaleYTo(3).ease(Ease::outBack);
        for (int i = 0; i < mCount; ++i) {
            const Ref<TextField> letter = makeLetter(i);
            // The later half is slipped in low, so the middle letter ends on top. Five letters
            // lie, from the bottom, as 0, 4, 3, 1, 2.
            mBox->addChildAt(letter, 2 * i < mCount ? mBox->numChildren() : 1);
            letter->setPosition(4 * restingX(i), i % 2 == 0 ? -150 : 150);
            letter->setAlpha(0);
            letter->setScale(2);
            letter->setBlend({.tint = Tint::of(0x000000)});
            beats(letter, 1).fadeTo(1).ease(Ease::out);
            beats(letter, 2).scaleTo(1).moveTo({restingX(i), 0}).tintTo({}).ease(Ease::inOut);
            // The middle letters stay the largest.
            beats(letter, 1, 2).scaleTo(std::pow(middle() + 1 - std::abs(i - middle()), 0.2) - 0.1).ease(Ease::inBack);
            mTime += 0.5 * kBeat;
        }
    }

    void carousel() {
        Staging::playSoundAt(mClock, mBox, mTime, "skill1");
        beats(mBand, 1.5).scaleYTo(3).yTo(20).ease(Ease::outBack);
        for (int i = 0; i < mCount; ++i) {
            const auto carrier = make<AnimationSprite>(makeLetter(i));
            // Letters left of the middle are stacked upward and the rest go to the bottom, so here
            // too the stacking falls off to the right.
            mBox->addChildAt(carrier, i < middle() ? mBox->numChildren() : 0);
            const double start = i * 2 * kPi / mCount;
            carrier->scale = 0.8;
            carrier->setRadian(start);
            carrier->setAlpha(0);

            // It turns backward by more than one turn and at most two, to its place on the front arc.
            const double front = (i - middle()) / mCount * kPi * std::min(0.9, 0.1 * mCount + 0.2);
            // The first of four letters starts at 0 with its front place at -0.225 pi. The floor
            // gives 0, so it ends at -2.225 pi, one full turn beyond that place.
            const double end = front + 2 * kPi * (std::floor((start - front) / (2 * kPi)) - 1);
            beats(carrier, 1.5).fadeTo(1).ease(Ease::in);
            beats(carrier, 4).ease(Ease::out).animate(start, end, [carrier = carrier.get()](double angle) {
                carrier->setRadian(angle);
            });
            mTime += kBeat;
        }
    }

    void leave(double wait) {
        // Long enough for the slowest entrance: the last carousel letter starts one beat before
        // mTime and turns for four, so it rests 1.5 beats before the exit begins.
        mTime += 4.5 * kBeat + wait;
        beats(mBand, 0.5).fadeTo(0).thenDispose();
        // The band fades first; the box swells half a beat later, then shrinks from beat 1.5 to 2
        // and is disposed of with the letters in it.
        beats(mBox, 0.5, 0.5).scaleTo(1.1).ease(Ease::outBack);
        beats(mBox, 0.5, 1.5).scaleTo(0.5).fadeTo(0).ease(Ease::in).thenDispose();
    }

private:
    /// A tween that begins `later` beats after the running time.
    Tween& beats(DisplayObject* target, double length, double later = 0) {
        return mClock.tween(target, length * kBeat).delay(mTime + later * kBeat);
    }

    Ref<TextField> makeLetter(int i) const {
        return DisplayTools::newTextField(fromCodePoints(mCharacters.substr(i, 1)), GlobalConfig::FONT_LIMIT_3,
                                          cutToInt(mSize), 0xFFFFFF);
    }

    double middle() const { return (mCount - 1) / 2.0; }
    // Places lie evenly about 0. Four letters of 96 rest at -136.8, -45.6, 45.6 and 136.8; English
    // text is set closer.
    double restingX(int i) const { return (i - middle()) * mSize * (MainConfig::$isEnglish ? 0.5 : 0.95); }

    Container* mBox;
    AnimationClock& mClock;
    std::u32string mCharacters;
    int mCount;
    double mTime;
    double mSize;
    Ref<FrameClip> mBand;
};

}  // namespace

Container* LayoutUIAnimation::popSuperWord(MessageId word, WordEntrance type, double yPer, double delay, double wait) {
    if (word == GlobalConstUIName::UI_LV_UP_WORDS) {
        clear();
        GlobalFunction::levelup();
    }
    // Null tells the caller that nothing was scheduled.
    if (!show()) return nullptr;

    Container* box = addCentred(Staging::yOnScreen(yPer));
    box->setName("bigWord");
    BigWord letters(box, *mAnimationClock, GlobalLanguageStr::getStr(word), type, delay);
    switch (type) {
        case WordEntrance::stamp: letters.stamp(); break;
        case WordEntrance::converge: letters.converge(); break;
        case WordEntrance::carousel: letters.carousel(); break;
    }
    letters.leave(wait);
    return box;
}

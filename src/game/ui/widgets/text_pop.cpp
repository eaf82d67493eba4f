/*
 * Builds a bubble from a stretched body, a pointer and a text, and shows it at once or as a timed
 * chain. In that chain show starts unrollTo, whose completion starts a wait, then a roll-up, then
 * another wait. setUnrolled drives both directions by tying the clip rectangle to the opacity, and
 * the chain's tweens share mShowing, so a new show can end them.
 */
#include "game/ui/widgets/text_pop.h"

#include "core/numbers.h"
#include "game/global/textures.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "platform/animation/animation_clock.h"

namespace {

constexpr std::string_view TEXTPOP_BG = "UI_bg_bottom_1_0000";
constexpr std::string_view TEXTPOP_TOP_BG = "UI_bg_bottom_1_top_0000";
constexpr Rect kBodyGrid{50, 30, 20, 5};
constexpr Point kTextPosition{30, 15};
constexpr Size kTextMargin{50, 30};
/// How far a pointer on top reaches into the body.
constexpr double kOverlap = 8;

}  // namespace

QOZ_TextPop::QOZ_TextPop(double width, double height, Direction direction) {
    mBg = add(GlobalFunction::createScale9Image(TEXTPOP_BG, width, height, kBodyGrid), {});
    mIcon = add(GlobalFunction::createImage(TEXTPOP_TOP_BG), {});
    mTextField = add(make<QOZ_TextField>("", width - kTextMargin.width, height - kTextMargin.height), kTextPosition);
    // Body, pointer and overlap are added up in both directions: a body 200 wide with a pointer 30
    // wide gives 238.
    mFullSize = {width + mIcon->width() + kOverlap, height + mIcon->height() + kOverlap};
    placePointer(direction, {width, height});
    setTouchable(false);
    setAlpha(0);
}

void QOZ_TextPop::placePointer(Direction direction, Size body) {
    const Size pointer{mIcon->width(), mIcon->height()};
    switch (direction) {
        // A pointer 20 high gets y = -12, which leaves its last 8 units over the body.
        case TEXTPOP_TOP: return mIcon->setPosition(25, kOverlap - pointer.height);
        case TEXTPOP_GUIDE: return mIcon->setPosition(0.8 * mFullSize.width, kOverlap - pointer.height);
        case TEXTPOP_LEFT:
            mIcon->setScaleX(-1);
            mIcon->setRotation(-kPi / 2);
            return mIcon->setPosition(10 - pointer.height, pointer.width + 10);
        case TEXTPOP_RIGHT:
            mIcon->setRotation(kPi / 2);
            return mIcon->setPosition(body.width + pointer.height - 10, body.height - 50);
        case TEXTPOP_BOTTOM:
            mIcon->setRotation(kPi);
            return mIcon->setPosition(25 + pointer.width, body.height + pointer.height - 9);
    }
}

void QOZ_TextPop::show(std::string text, int effectTime, int closeTime, int topPositionX) {
    // Without this the roll-up of an earlier showing could hide the new text.
    stopAnimationsOf(&mShowing);
    mPlaying = true;
    mBg->setX(-topPositionX);
    mTextField->setX(kTextPosition.x - topPositionX);
    mTextField->setText(std::move(text));
    mEffectOrigin = {mBg->x(), kOverlap - mIcon->height()};
    if (effectTime == 0 && closeTime == 0) {
        // A timed showing that was cut short may have left a clip.
        setClipRect(std::nullopt);
        return setAlpha(1);
    }

    setUnrolled(alpha());
    // With effectTime 2 and closeTime 3 the steps take 2, 3, 1 and 3 seconds, so mPlaying falls
    // after 9.
    const auto rest = [this, closeTime] { after(&mShowing, closeTime, [this] { mPlaying = false; }); };
    const auto rollUp = [this, effectTime, rest] { unrollTo(0, effectTime * 0.5, rest); };
    unrollTo(1, effectTime, [this, closeTime, rollUp] { after(&mShowing, closeTime, rollUp); });
}

void QOZ_TextPop::unrollTo(double share, double seconds, std::function<void()> then) {
    tween(&mShowing, seconds)
        .animate(alpha(), share, [this](double unrolled) { setUnrolled(unrolled); })
        .ease(Ease::outBack)
        .onComplete(this, std::move(then));
}

void QOZ_TextPop::setUnrolled(double share) {
    setAlpha(share);
    // At an alpha of 0.5 a full width of 237 clips to 118.
    setClipRect(Rect{mEffectOrigin.x, mEffectOrigin.y, std::trunc(mFullSize.width * alpha()),
                     std::trunc(mFullSize.height * alpha())});
}

void QOZ_TextPop::setFontColor(Color color) {
    mTextField->setFontColor(color);
}

void QOZ_TextPop::setFontSize(double size) {
    mTextField->setFontSize(size);
}

void QOZ_TextPop::onDispose() {
    mShowing.dispose();
    Container::onDispose();
}

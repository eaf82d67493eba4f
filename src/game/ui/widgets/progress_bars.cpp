/*
 * Three bars show a share of a whole. The two classes named ProgressBar cut the fill with a clip
 * rectangle on the container around it, and lay a flash over the span that changed.
 * QOZ_ProgressBar changes the width of the fill itself, by a tween or at once, and moves its icon
 * along. A flash needs the old ratio as well as the new one, so it has to be worked out before the
 * new ratio is stored.
 */
#include "game/ui/widgets/progress_bars.h"

#include "core/strings.h"
#include "game/global/textures.h"
#include "game/ui/effects/display_tools.h"
#include "platform/animation/animation_clock.h"

namespace {

/// A clip rectangle between two places, in either order.
Rect span(double from, double to, double top, double height) {
    return {std::min(from, to), top, std::abs(to - from), height};
}

}  // namespace

namespace display {

namespace {

constexpr double kBackgroundOverhang = 4;
constexpr double kInsetShortfall = 12;
constexpr double kMarkerY = 5;
constexpr double kFlashFadePerFrame = 0.1;

}  // namespace

// Members are initialized in the order of their declaration, so `mBar` must stay declared before
// `mFill`, which is added to it.
ProgressBar::ProgressBar(const Texture& background, const Texture& fill, const Config& config)
    : mConfig(config),
      mFrameSize{background.width(), background.height()},
      mBg(add<Image>(background)),
      mBar(add(make<Container>(), {config.x, config.y})),
      mFill(mBar->add(SlicedImage::horizontal(fill, config.f, config.s), {})),
      mMax(background.width()) {
    mBg->setWidth(mMax + kBackgroundOverhang);
    mFill->setWidth(mMax);
}

void ProgressBar::setRatio(double ratio) {
    mBar->setVisible(ratio > 0);
    if (mTop) mTop->setVisible(ratio > 0 && ratio < 1);
    // Written as a negation so that NaN is turned away too and never reaches `mRatio`.
    if (!(ratio > 0)) return;
    mRatio = std::min(ratio, 1.0);
    // At least one unit stays visible for a ratio above 0: with a maximum of 200, 0.25 gives 50,
    // and 0.001 gives 1 instead of 0.
    const double width = std::trunc(std::max(1.0, mMax * mRatio));
    mBar->setClipRect(Rect{0, 0, width, mFill->height()});
    if (mTop) mTop->setX(width);
}

void ProgressBar::setInsetRatio(double ratio) {
    mBar->setVisible(ratio > 0);
    if (!(ratio > 0)) return;
    mRatio = std::min(ratio, 1.0);
    mFill->setWidth(mMax);
    // The uncapped ratio is used here, and the width is capped instead: with a maximum of 200, a
    // ratio of 1 gives 188, and 1.1 gives 206.8, which is cut to 200.
    mBar->setClipRect(Rect{mBar->x(), mBar->y(), std::min(ratio * (mMax - kInsetShortfall), mMax), mFill->height()});
}

// Call this before `setRatio`, since it compares the new ratio with the stored one; afterwards the
// two are equal and nothing flashes.
void ProgressBar::setClip(double ratio, Color color) {
    if (ratio == mRatio) return;
    // The flash and its frame listener are made once and used again, so repeated calls do not add
    // listeners that would speed up the fade.
    if (!mFlash) {
        mFlash = add(make<Container>(), mBar->position());
        mFlash->add(SlicedImage::horizontal(mFill->texture(), mConfig.f, mConfig.s), {})->setColor(color);
        on(Events::kEnterFrame, this, [this] {
            // Rounding to whole tenths keeps floating point error from piling up: 1 becomes 0.9,
            // then 0.8, and reaches exactly 0 after ten frames.
            if (mFlash->alpha() > 0)
                mFlash->setAlpha(std::round(mFlash->alpha() / kFlashFadePerFrame - 1) * kFlashFadePerFrame);
        });
    }
    mFlash->setAlpha(1);
    // With a maximum of 200, going from 0.75 to 0.5 lights the span from 100 to 150.
    mFlash->setClipRect(span(mMax * ratio, mMax * mRatio, 0, mFill->height()));
}

void ProgressBar::addTop(const Texture& texture, double pivotX, double pivotY) {
    discard(mTop);
    addChild(mBar);
    mTop = add(make<Image>(texture), {0, kMarkerY});
    mTop->setPivot(std::trunc(texture.width() / 2) + pivotX, std::trunc(texture.height() / 2) + pivotY);
}

}  // namespace display

namespace element {

namespace {

constexpr double HP_LINE = 1000;
/// No tick falls in the rest of the bar.
constexpr double kTickedShare = 0.95;
constexpr Color kLossColor = 0xFFFF00;
constexpr Color kGainColor = 0x62CD62;
constexpr double kFlashSeconds = 1;

// How the ticks at multiples of one interval look. The shortfall is how much shorter than the fill
// they are.
struct TickLook {
    /// In thousands of hit points.
    int every;
    /// From this many hit points on, these ticks would stand too close to be drawn.
    double hiddenFrom;
    double width;
    double shortfall;
    Color color;
    double alpha;
};

// Keep these from coarse to fine, with falling limits and with each interval dividing the one
// before. `addTicks` takes the drawn looks as an unbroken run from the start, and gives a tick the
// first look that fits.
constexpr TickLook kTickLooks[] = {
    {125, kInfinity, 1, 3, 0xFFFF99, 1},
    {25, 250000, 3, 3, 0x111111, 1},
    {5, 50000, 2, 7, 0x111111, 0.8},
    {1, 10000, 1, 11, 0x111111, 0.5},
};

}  // namespace

ProgressBar::ProgressBar(int kind, double per, double maxHp) : mPer(per) {
    setTouchable(false);
    addChild(DisplayTools::newImg(concat("aFrame", kind)));
    mFillLayer = add<Container>();
    mFill = mFillLayer->add(DisplayTools::newImg(concat("aHp", kind)), {0, -1});
    mFlashLayer = add<Container>();
    mFlash = mFlashLayer->add(DisplayTools::newImg("aHp3"), {2, 1});
    mFlashLayer->setVisible(false);
    addTicks(maxHp);
    // `mPer` already equals `per`, so the refresh must be forced to cut the fill. A ratio of 1
    // needs no cut.
    if (per != 1) refresh(per, true);
}

// Draws the ticks into the fill's layer, so that the clip which cuts the fill cuts them too. For
// 60000 hit points the looks for 125 and 25 are drawn, `count` is 57, and ticks fall at 25 and 50
// thousand.
void ProgressBar::addTicks(double maxHp) {
    const double width = std::trunc(mFill->width());
    const double height = std::trunc(mFill->height());
    const double count = std::trunc(maxHp / HP_LINE * kTickedShare);
    const auto isDrawn = [maxHp](const TickLook& look) { return maxHp < look.hiddenFrom; };
    const auto undrawn = std::ranges::find_if_not(kTickLooks, isDrawn);
    // With no look to draw there is no element before `undrawn`, and the step below reads that
    // element.
    if (undrawn == kTickLooks) return;
    // A piece of the flash, unlike a plain quad, is drawn in one call with the rest of the bar.
    const Texture white = mFlash->texture().region({mFlash->width() / 2, mFlash->height() / 2, 1, 1});
    // Ticks less than a unit apart would only paint over one another, and a huge boss would have thousands.
    const double finest = (undrawn - 1)->every;
    // The step is a whole multiple of the finest interval, which limits the ticks to about one per
    // unit of width. For 20 million hit points on a fill 100 wide, `count` is 19000 and the step
    // grows from 125 to 250.
    const double step = finest * std::max(1.0, std::ceil(count / finest / std::max(1.0, width)));
    for (double thousands = step; thousands <= count; thousands += step) {
        // The search always finds a look, because each position is a multiple of the finest one
        // drawn. At 50, the look for 125 fails and the one for 25 fits.
        const TickLook& look = *std::find_if(kTickLooks, undrawn, [thousands](const TickLook& candidate) {
            return std::fmod(thousands, candidate.every) == 0;
        });
        Image* tick =
            mFillLayer->add(make<Image>(white), {thousands / (maxHp / HP_LINE) * width - width / 2, -height / 2});
        tick->setSize(look.width, std::max(1.0, height - look.shortfall));
        tick->setColor(look.color);
        tick->setAlpha(look.alpha);
    }
}

void ProgressBar::refresh(double per, bool isForce, bool isFastest) {
    if (per == mPer && !isForce) return;
    const double shown = per > 0 ? per : 0;
    // A fade still running would go on lowering the alpha that the new flash sets to 1.
    stopAnimationsOf(mFlashLayer);
    mFlashLayer->setVisible(!isFastest);
    // `mPer` still holds the previous ratio here, so this has to come before the assignment.
    if (!isFastest) flash(mPer, shown);
    mPer = per;

    const double width = roundHalfUp(shown * mFill->width());
    const Point corner = barCorner();
    // A sliver of 1 is widened to 2, but 0 stays 0, so an empty bar shows neither fill nor ticks.
    mFillLayer->setClipRect(Rect{corner.x, corner.y, width == 1 ? 2 : width, mFill->height()});
}

Point ProgressBar::barCorner() const {
    return {roundHalfUp(-std::trunc(mFill->width()) / 2), roundHalfUp(-mFlash->height() / 2)};
}

void ProgressBar::flash(double from, double to) {
    const double width = std::trunc(mFill->width());
    const double lost = roundHalfUp((from - to) * width);
    const double left = barCorner().x + roundHalfUp(to * width);
    mFlash->setColor(lost >= 0 ? kLossColor : kGainColor);
    mFlashLayer->setClipRect(span(left, left + lost, barCorner().y, mFlash->height()));
    mFlashLayer->setAlpha(1);
    tween(mFlashLayer, kFlashSeconds).fadeTo(0).ease(Ease::inOut).onComplete(this, [this] {
        mFlashLayer->setVisible(false);
    });
}

}  // namespace element

namespace {
constexpr Point kFillOffset{4, 2};
}

QOZ_ProgressBar::QOZ_ProgressBar(std::string_view fill, std::string_view background, std::string_view icon,
                                 double seconds)
    : mBg(add(GlobalFunction::createImage(background), {})),
      mFill(add(GlobalFunction::createScale3Image(fill, 4, 6, 1), kFillOffset)),
      mSeconds(seconds) {
    if (icon.empty()) return;
    mIcon = add(GlobalFunction::createImage(icon), {});
    mIcon->centerPivot();
}

// The total given here serves this call alone; `UpdateBar` keeps its own.
void QOZ_ProgressBar::iniSetBar(double current, double total) {
    stopAnimationsOf(mFill);
    if (mIcon) mIcon->setVisible(current != total);
    setFillWidth(fillWidthFor(current, total));
}

void QOZ_ProgressBar::UpdateBar(double current, double total) {
    if (mTotal == 0) mTotal = total;
    if (mIcon) mIcon->setVisible(current != mTotal);
    // The new tween starts from the width now shown, so a change in the middle of a move goes on
    // without a jump.
    stopAnimationsOf(mFill);
    tween(mFill, mSeconds).animate(mFill->width(), fillWidthFor(current, mTotal), [this](double width) {
        setFillWidth(width);
    });
}

// The fill keeps a margin of 4 on both sides: a background 208 wide leaves 200, so 3 of 4 gives
// 150. More than the total stays at 200, and a total of 0 gives 0 without dividing.
double QOZ_ProgressBar::fillWidthFor(double current, double total) const {
    const double full = std::max(0.0, barWidth() - 2 * kFillOffset.x);
    return total > 0 && current > 0 ? std::min(full * current / total, full) : 0;
}

// Widths are set through here so that the icon stays on the fill's end: a width of 150 puts it at
// 154.
void QOZ_ProgressBar::setFillWidth(double width) {
    mFill->setWidth(width);
    if (mIcon) mIcon->setX(kFillOffset.x + width);
}

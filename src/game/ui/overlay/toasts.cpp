// The overlay's short messages and effects.

#include <algorithm>

#include "core/numbers.h"
#include "game/global/global_config.h"
#include "game/global/main_config.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect_player.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/overlay/staging.h"
#include "game/ui/widgets/html_text.h"

namespace {

constexpr double kToastMoveSeconds = 0.3;
constexpr double kToastRise = 30;
/// In display units.
constexpr int kShortestToast = 15;

constexpr double kCometSpeed = 2000;
constexpr double kCometSoundDelay = 0.3;

Ref<HtmlTextField> makeToastText(const std::string& text, int size, int lineMax) {
    const std::string html = Tools::formatLineX(text, GlobalTextStyle::COLOR_B_G_G_R, lineMax, size);
    const auto field =
        make<HtmlTextField>(Staging::screen().width * 0.9 + 150, size + 10, html, true, GlobalConfig::FONT_0, size);
    field->setWordWrap(false);
    // A line too long for the screen is drawn smaller, and not cut off at both ends.
    const double room = Staging::screen().width - 2 * size;
    // On a screen 640 wide with size 20 there is room for 600, so a text 750 wide is scaled to
    // 0.8.
    if (field->textWidth() > room) field->setScale(room / field->textWidth());
    return DisplayTools::centred(field);
}

}  // namespace

Container* LayoutUIAnimation::popWords(std::string text, double time, double yPer, double delay) {
    if (!show()) return nullptr;
    if (const std::size_t lineBreak = text.find('\n'); lineBreak != text.npos) text.erase(lineBreak, 1);
    const int size = MainConfig::$isEA ? 17 : 20;
    // Half the final width of the bar. A short text counts as 15 long, so at size 20 this is at
    // least 22 * 15 = 330.
    const int unit = (size + 2) * std::max(kShortestToast, Tools::getCharLength(text, Tools::BAN_LIST2));

    Container* toast = addCentred(Staging::yOnScreen(yPer));
    toast->setName("toast");
    Image* bar = toast->add(DisplayTools::newImg(GlobalConstUIName::UI_ROULETTE_T_BG_), {});
    toast->addChild(makeToastText(text, size, 5 * unit));

    // The tween needs its goal as a scale, so the bar first takes its final size, the scales are
    // read off, and only then does it get its starting size, wider and flatter. With a unit of 330
    // it goes from 1650 by 20 to 660 by 40. Setting the starting size before the tween is made
    // would leave nothing to animate.
    bar->setSize(2 * unit, size + 20);
    mAnimationClock->tween(bar, kToastMoveSeconds)
        .scaleXTo(bar->scaleX())
        .scaleYTo(bar->scaleY())
        .ease(Ease::out)
        .delay(delay);
    bar->setSize(5 * unit, 20);
    toast->setAlpha(0);
    toast->setScale(0.5);
    mAnimationClock->tween(toast, kToastMoveSeconds).fadeTo(1).scaleTo(1).ease(Ease::out).delay(delay);
    // `time` is counted from the end of the delay and includes the arrival: by default the toast
    // starts to leave at 2 s and is gone at 2.3 s.
    mAnimationClock->tween(toast, kToastMoveSeconds)
        .fadeTo(0)
        .yTo(toast->y() - kToastRise)
        .ease(Ease::in)
        .delay(time + delay)
        .thenDispose();
    return toast;
}

void LayoutUIAnimation::popEZ(Point from, Point to, double rotation, double scale, double delay) {
    if (!show()) return;
    Effect effect = DisplayTools::getAttrs("OPENING_ANIMATION");
    effect.isg = true;
    const Ref<DisplayObject> comet = DisplayTools::newDisplayObject(effect.with("sc", scale + 0.3));
    if (!comet) return;

    // Direction and distance are measured below, which needs both points in pixels, since the same
    // share is a different length across and down.
    from = Staging::onScreen(from);
    to = Staging::onScreen(to);
    comet->setPosition(from);
    comet->setRotation(rotation < 0 ? DisplayTools::directionOf(from, to) : rotation);
    // The closure's reference keeps the comet alive until it joins the layer.
    mAnimationClock->after(this, delay, [this, comet] { mAnimationLayer->addChild(comet); });
    Staging::playSoundAt(*mAnimationClock, this, delay + kCometSoundDelay, "E_8007", scale / 2);

    // Seconds for each of three legs. The first and last cover a quarter of the way and the middle
    // one half, so the comet gathers speed and slows down again. A way of 1000 pixels at scale 1
    // takes 0.5 s a leg; a scale of 2 halves that, and 0 must not be passed.
    const double leg = cutToInt(DisplayTools::distanceOf(from, to)) / kCometSpeed / scale;
    const Point quarter{(to.x - from.x) / 4, (to.y - from.y) / 4};
    mAnimationClock->tween(comet, leg).moveTo(from + quarter).ease(Ease::in).delay(delay);
    mAnimationClock->tween(comet, leg).moveTo(to - quarter).delay(delay + leg);
    mAnimationClock->tween(comet, leg).moveTo(to).fadeTo(0).ease(Ease::out).delay(delay + 2 * leg).thenDispose();
}

void LayoutUIAnimation::popInjured(const std::string& text, Point position, Color color, int size, double time,
                                   std::string_view background) {
    if (!show()) return;
    time = (time < 0 ? 0.4 : time) + 0.9;
    Container* number = mAnimationLayer->add<Container>();
    if (!background.empty()) {
        Image* burst = number->add(DisplayTools::newImg(background), {});
        burst->setScale(size / 50.0);
        mAnimationClock->tween(burst, 0.45).scaleTo(2 * burst->scaleX()).ease(Ease::outBack);
    }
    TextField* label = number->add(DisplayTools::newTextField(text, GlobalConfig::FONT_LIMIT_1, size, color), {});
    label->setWordWrap(false);

    // A text 100 wide gives 70, which keeps the position at least 70 pixels from either side.
    const double halfWidth = cutToInt(label->textWidth() * 1.2 + 20) / 2.0;
    const Size screen = Staging::screen();
    number->setPosition(std::max(halfWidth, std::min(position.x, screen.width - halfWidth)),
                        std::clamp(position.y, 0.0, screen.height));
    // With the default total of 1.3 s the number grows for 0.325 s, stands until 0.65 s, and has
    // faded and is disposed of at 0.975 s.
    mAnimationClock->tween(number, time / 4).scaleTo(1.7).ease(Ease::outBack);
    mAnimationClock->tween(number, time / 4).fadeTo(0).ease(Ease::in).delay(time / 2).thenDispose();
}

void LayoutUIAnimation::popEffect(Effect effect) {
    if (show()) DisplayTools::addEffectOne(effect.in(mAnimationLayer));
}

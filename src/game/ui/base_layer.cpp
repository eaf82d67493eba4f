/*
 * Keeps a layer's children in order of depth and floats short texts over them. `popText` places a
 * box, and then two sets of tweens run at once on the same clock: the box drifts and fades, while
 * the label inside it jumps and swells. The box disposes itself after its last fade, so callers
 * keep nothing.
 */
#include "game/ui/base_layer.h"

#include <algorithm>

#include "core/strings.h"
#include "game/global/global_config.h"
#include "game/global/stage_metrics.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/effects/effect.h"

namespace {

constexpr std::string_view kCriticalBackground = "critBg";
constexpr double kDefaultStaySeconds = 0.4;
constexpr double kDistanceFromPoint = 45;
constexpr double kLeftOverhang = 20;
constexpr double kDriftSeconds = 0.9;
constexpr double kFadeSeconds = 0.4;

/// The text jumps into place, swells and settles, while it turns from white to its colour.
void popIn(AnimationClock& clock, TextField* text, Color color, double rise) {
    constexpr double kDelay = 0.05;
    // Longer texts pop faster: 4 characters take 0.9 / 9 + 0.1 = 0.2 s. With the delay that is
    // 0.25 s, so the two scalings of 0.125 s end together with the jump.
    const double seconds = kDriftSeconds / (static_cast<double>(textLength(text->text())) + 5) + 0.1;
    const double half = (seconds + kDelay) / 2;
    // The label starts on the side opposite to the drift and catches up with the moving box.
    text->setY(-rise);
    text->setScale(0.2);
    text->setVisible(false);
    clock.tween(text, seconds).yTo(0).tintTo(Tint::of(color)).ease(Ease::outBack).delay(kDelay).onStart(text, [text] {
        text->setVisible(true);
    });
    clock.tween(text, half).scaleTo(1.6).ease(Ease::out);
    clock.tween(text, half).scaleTo(1).ease(Ease::in).delay(half);
}

Ref<Image> makeBackground(AnimationClock& clock, const PopTextStyle& style, double width) {
    const Ref<Image> image = DisplayTools::newImg(style.background);
    image->setSize(width, style.size * 1.4 + 20);
    if (style.background == kCriticalBackground) {
        clock.tween(image, kDriftSeconds / 2)
            .scaleXTo(image->scaleX() * 1.6)
            .scaleYTo(image->scaleY() * 2.4)
            .ease(Ease::outBack);
    } else {
        image->setY(8);
    }
    return image;
}

/// When there is no room between the two, the lower limit holds.
double keptBetween(double value, double lowest, double highest) {
    // `std::clamp` is undefined when the limits cross; here a value of 50 between 80 and 60 gives
    // 80.
    return std::max(lowest, std::min(value, highest));
}

}  // namespace

BaseLayer::BaseLayer() {
    setTouchable(false);
}

void BaseLayer::setFirst(DisplayObject* child) {
    // Null or another parent's child is ignored, so nothing is taken out of its own parent.
    if (child && child->parent() == this) addChild(child);
}

void BaseLayer::sort() {
    // Children lower on the screen come later in the list.
    sortChildren([](const DisplayObject* a, const DisplayObject* b) { return a->y() < b->y(); });
}

void BaseLayer::popText(const std::string& text, Point position, const PopTextStyle& style) {
    AnimationClock& clock = DisplayTools::getJuggler(false);
    const double direction = style.downward ? 1 : -1;
    const double rise = direction * style.rise;
    // Any background but the critical one marks a skill's name, which gets no font name.
    const bool isSkillName = !style.background.empty() && style.background != kCriticalBackground;
    const auto label =
        DisplayTools::newTextField(text, isSkillName ? "" : GlobalConfig::FONT_LIMIT_1, style.size, 0xFFFFFF);
    label->setWordWrap(false);
    const double width = label->textWidth() * 1.5 + 20;

    // Texts that pop together at one point are drawn over each other.
    Container* box = add<Container>();
    box->setName("floatingText");
    // A text 100 wide gives a width of 170, so x is at least 65 and the box may overhang the left
    // edge by 20. `rise` is negative for upward texts, which may therefore start below the stage's
    // edge, since they climb back.
    box->setPosition(keptBetween(position.x, width / 2 - kLeftOverhang, GlobalData::$mStageWidth - width / 2),
                     keptBetween(position.y + direction * kDistanceFromPoint, 0, GlobalData::$mStageHeight - rise));
    const double restY = box->y() + rise;

    if (!style.background.empty()) box->addChild(makeBackground(clock, style, width));
    box->addChild(label);
    popIn(clock, label, style.color, rise);
    box->setAlpha(0.5);
    // Longer texts stay longer: 8 characters at the default give 0.4 + 0.8 = 1.2 s. This counts
    // from the start of the pop, not from the end of the drift, so the box is gone after 1.6 s.
    const double stay =
        (style.time < 0 ? kDefaultStaySeconds : style.time) + static_cast<double>(textLength(text)) / 10;
    clock.tween(box, kDriftSeconds / 4).fadeTo(1).ease(Ease::inOut);
    clock.tween(box, kDriftSeconds).yTo(restY).ease(Ease::inOut);
    clock.tween(box, kFadeSeconds).fadeTo(0).ease(Ease::inOut).delay(stay).thenDispose();
}

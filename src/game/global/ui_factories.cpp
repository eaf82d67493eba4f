/*
 * Makes ready-styled texts, buttons and badges for screens, with helpers for fading, shadows and
 * positions. The normal and small red buttons go through createButtonScene, while createButton_5
 * styles its button itself. The tap prompt is the one maker with state: it remembers the last
 * prompt and ties its glow to entering and leaving the stage.
 */
#include "game/global/ui_factories.h"

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/global_config.h"
#include "game/global/language.h"
#include "game/global/screen_ids.h"
#include "game/global/ui_names.h"
#include "game/ui/effects/display_tools.h"
#include "game/ui/router.h"
#include "platform/render/filter.h"

namespace {

constexpr MessageId kTapToGoOn{20212};
constexpr Size kPromptBox{420, 55};
constexpr int kPromptSize = 25;
constexpr double kPromptFadeSeconds = 1.5;

constexpr double kShadowDistance = 2;
constexpr double kShadowAngle = 0.785;

constexpr int kLargestBadgeCount = 9;
constexpr int kBadgeTextSize = 15;

constexpr Point kScreenOnBackground{703, 455};

}  // namespace

namespace GlobalFunction {

Ref<TextField> createTextField(double width, double height, std::string text, std::string font, double size,
                               Color color, bool bold) {
    return make<TextField>(width, height, std::move(text), font.empty() ? GlobalConfig::FONT_0 : font, size, color,
                           bold);
}

Ref<TextField> getNextTextField(std::string text) {
    static Weak<TextField> current;
    // At most one prompt exists at a time: asking for a new one disposes the last. The weak
    // reference does not keep a prompt alive that its screen has let go.
    if (current) current->dispose();

    if (text.empty()) text = GlobalLanguageStr::getLanguageStr(kTapToGoOn);
    const auto prompt =
        DisplayTools::newTextField(text, {}, kPromptSize, 0xFFFFFF, 0, 0, kPromptBox.width, kPromptBox.height);
    prompt->once(Events::kAddedToStage, prompt, [prompt = prompt.get()] {
        // Starting at the lowest alpha makes the first fade go up, since glow picks its direction
        // from the current alpha.
        prompt->setAlpha(GLOW_MIN_ALPHA);
        glow(prompt, kPromptFadeSeconds);
    });
    prompt->once(Events::kRemovedFromStage, prompt, [prompt = prompt.get()] { stopAnimationsOf(prompt); });
    current = prompt.get();
    return prompt;
}

void glow(DisplayObject* object, double secondsPerFade) {
    if (!object) return;
    // Ends an earlier glow first, so that two fades do not pull at the same alpha. Each finished
    // fade calls glow again, which turns round: from the minimum it goes to the maximum, from any
    // other alpha to the minimum. It goes on until the animations are stopped.
    stopAnimationsOf(object);
    tween(object, secondsPerFade)
        .fadeTo(object->alpha() <= GLOW_MIN_ALPHA ? GLOW_MAX_ALPHA : GLOW_MIN_ALPHA)
        .ease(Ease::inOut)
        .onComplete(object, [=] { glow(object, secondsPerFade); });
}

std::shared_ptr<const Filter> getShadowFilters() {
    // Splits the distance into x and y. The angle is in radians, about 45 degrees, so both come to
    // roughly 1.41.
    return Filter::dropShadow({kShadowDistance * std::cos(kShadowAngle), kShadowDistance * std::sin(kShadowAngle)}, 0,
                              1, 0);
}

Ref<QOZ_Button> createButtonScene(std::string_view textureName, std::optional<ButtonLabel> label) {
    if (!label) return make<QOZ_Button>("", textureName);
    const auto button = make<QOZ_Button>(label->t, textureName, true);
    button->style({}, label->fs, label->fc);
    return button;
}

Ref<QOZ_Button> createButton_normal(std::string label, Color color, double size) {
    return createButtonScene(QOZ_Scale9Button::BUTTON_NORMAL, ButtonLabel{std::move(label), size, color});
}

Ref<QOZ_Button> createButton_smallRed(std::string label, Color color, double size) {
    return createButtonScene(QOZ_Scale9Button::BUTTON_RED, ButtonLabel{std::move(label), size, color});
}

Ref<QOZ_Button> createButton_5(std::string label, std::string_view textureName, double size) {
    const auto button =
        make<QOZ_Button>(std::move(label), textureName.empty() ? QOZ_Scale9Button::BUTTON_SMALL : textureName);
    button->style(GlobalConfig::FONT_0, size, GlobalConfig::FONT_COLOR_000000);
    return button;
}

Ref<Container> getTagPopTip(int count, bool showNumber) {
    const auto tip = make<Container>();
    tip->setTouchable(false);
    Image* badge = tip->add(createImage(GlobalConstUIName::UI_TAG_6_), {});
    // 9 is shown as "9", 10 and above as "N".
    const std::string text = count > kLargestBadgeCount ? "N" : concat(count);
    TextField* label =
        tip->add(createTextField(badge->width(), badge->height(), text, {}, kBadgeTextSize, 0xFFFFFF), {});
    // Badge and label are made even for a count of 0 and then hidden, so the container has the
    // same children in all cases.
    badge->setVisible(count > 0);
    label->setVisible(count > 0 && showNumber);
    return tip;
}

void setPivot(DisplayObject* object, double x, double y) {
    // Takes fractions of the size before scaling: 0.5 and 0.5 on a 200 by 100 object give the
    // pivot 100, 50. The pivot does not follow later changes of size, so set the content first.
    const Rect unscaled = object->localBounds();
    object->setPivot(unscaled.width * x, unscaled.height * y);
}

Point getBgImgXY(double x, double y) {
    // Shifts a screen position to one on the larger background, so 0, 0 becomes 703, 455.
    return Point{x, y} + kScreenOnBackground;
}

}  // namespace GlobalFunction

/*
 * Draws each text twice, in a dark field and in a coloured one 3 pixels higher, and keeps the two
 * in step.
 */
#include "battle/scene/hud_text.h"

#include "game/ui/effects/display_tools.h"

namespace {

constexpr Color SHADOW_COLOR = 0x000000;
constexpr double SHADOW_ALPHA = 0.6;
constexpr double SHADOW_Y = 3;

}  // namespace

HudText::HudText(Size box, int size, HAlign align) {
    const auto addField = [&](double y) {
        TextField* field =
            add(DisplayTools::newTextField("", {}, size, SHADOW_COLOR, 0, 0, box.width, box.height), {0, y});
        field->setHAlign(align);
        field->setWordWrap(false);
        field->setAutoScale(true);
        return field;
    };
    // The shadow is added first, so it lies under the text.
    mShadow = addField(SHADOW_Y);
    mShadow->setAlpha(SHADOW_ALPHA);
    mText = addField(0);
    setTouchable(false);
}

void HudText::setText(const std::string& text, Color color) {
    mShadow->setText(text);
    mText->setText(text);
    mText->setColor(color);
}

// Both fields stay in HTML mode afterwards, since setText() does not switch it off.
void HudText::setHtml(std::string html, std::string shadowHtml) {
    mShadow->setHtml(true);
    mShadow->setText(std::move(shadowHtml));
    mText->setHtml(true);
    mText->setText(std::move(html));
}

/*
 * Draws a labelled on/off button as a picture beneath a text field, and a check box that reuses it
 * with another layout. State changes and a new style go through `showState`, which picks the look,
 * replaces the picture and reformats the label. Layout runs separately: `layOut` passes both
 * children to the virtual `arrange`, which the check box overrides to set them side by side.
 */
#include "platform/controls/toggle_button.h"

#include "platform/scene/image.h"
#include "platform/text/text_field.h"

namespace {

/// Keeps a label that must shrink off the rim of its button.
constexpr double kLabelMargin = 6;
constexpr double kCheckBoxGap = 8;

// The disabled looks repeat the enabled ones, so a disabled check box looks no different.
ToggleStyle checkBoxStyle(const Texture& clear, const Texture& ticked, const TextFormat& format) {
    return {{clear, format}, {ticked, format}, {clear, format}, {ticked, format}};
}

}  // namespace

ToggleButton::ToggleButton(ToggleStyle style, std::string label)
    : mLabel(add<TextField>(TextFormat{}, std::move(label))) {
    mLabel->setTouchable(false);
    mLabel->setVAlign(VAlign::center);
    // Comes after the label is made, because `showState` formats it.
    setStyle(std::move(style));
    on(Events::kTouch, this, &ToggleButton::onTouch);
}

void ToggleButton::setStyle(ToggleStyle style) {
    mStyle = std::move(style);
    showState();
}

void ToggleButton::setLabel(std::string label) {
    mLabel->setText(std::move(label));
    invalidate();
}

std::string ToggleButton::shownText() const {
    return mLabel->shownText();
}

void ToggleButton::setSelected(bool selected) {
    // Setting the same state again ends here, so listeners hear only real changes, and hear them
    // once the new look is in place.
    if (std::exchange(mSelected, selected) == selected) return;
    showState();
    dispatch(Events::kChange);
}

void ToggleButton::setEnabled(bool enabled) {
    if (std::exchange(mEnabled, enabled) != enabled) showState();
}

void ToggleButton::showState() {
    const ToggleStyle::Look& whenEnabled = mSelected ? mStyle.selected : mStyle.normal;
    const ToggleStyle::Look& look = mEnabled ? whenEnabled : mSelected ? mStyle.selectedDisabled : mStyle.disabled;
    // Only the picture falls back, never the label format: selected and disabled tries its own
    // texture, then the selected one, then the normal one.
    const Texture& texture = look.texture          ? look.texture
                             : whenEnabled.texture ? whenEnabled.texture
                                                   : mStyle.normal.texture;
    discard(mSkin);
    if (mStyle.sliceLength > 0) {
        mSkin = SlicedImage::horizontal(texture, mStyle.sliceStart, mStyle.sliceLength);
    } else {
        mSkin = make<Image>(texture);
    }
    mSkin->setTouchable(false);
    // Index 0 keeps the new picture behind the label.
    addChildAt(mSkin, 0);
    mLabel->setTextFormat(look.label);
    invalidate();
}

Size ToggleButton::naturalSize() const {
    const Texture& texture = mStyle.normal.texture;
    return {mStyle.size.width > 0 ? mStyle.size.width : texture.width(),
            std::max(mStyle.size.height, texture.height())};
}

void ToggleButton::layOut() {
    arrange(*mSkin, *mLabel);
}

void ToggleButton::arrange(Image& skin, TextField& label) {
    const auto [width, height] = size();
    skin.setSize(width, height);
    label.setSize(width, height);
    label.setFitMargin(kLabelMargin);
    label.setHAlign(HAlign::center);
    label.setAutoScale(true);
}

void ToggleButton::onTouch(const TouchEvent& touch) {
    // The press is followed even while disabled, so the tracker misses no touch.
    if (!mPress.follow(touch, *this) || !mEnabled) return;
    // Read before the dispatch, so a listener that changes the rule affects only later taps.
    // `mSelected` is read afterwards: if a listener selects a clear button, a toggling tap clears
    // it again.
    const TapRule rule = mTapRule;
    dispatch(Events::kTriggered);
    if (rule != TapRule::nothing && !isDisposed()) setSelected(rule == TapRule::selects || !mSelected);
}

CheckBox::CheckBox(Texture clear, Texture ticked, std::string label, const TextFormat& format)
    : ToggleButton(checkBoxStyle(clear, ticked, format), std::move(label)) {}

Size CheckBox::naturalSize() const {
    const Size box = ToggleButton::naturalSize();
    if (labelField().text().empty()) return box;
    // A box 30 wide with a label 50 wide takes 30 + 8 + 50 = 88.
    return {box.width + kCheckBoxGap + labelField().width(), std::max(box.height, labelField().height())};
}

void CheckBox::arrange(Image& skin, TextField& label) {
    const double height = size().height;
    // The picture keeps its own size and is centred on a whole unit.
    skin.setY(std::round((height - skin.height()) / 2));
    label.setPosition(style().normal.texture.width() + kCheckBoxGap, (height - label.height()) / 2);
}

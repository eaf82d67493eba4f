#pragma once

#include <string>

#include "platform/controls/control.h"
#include "platform/scene/texture.h"
#include "platform/text/text_format.h"

class Image;
class TextField;

/// The pictures and label formats of a toggle button in its four states.
struct ToggleStyle {
    struct Look {
        /// A state without a texture shows that of the same state when enabled.
        Texture texture;
        TextFormat label;
    };

    Look normal;
    Look selected;
    Look disabled;
    Look selectedDisabled;
    /// The part of the textures' width that stretches. With a length of 0 the whole picture does.
    double sliceStart = 0;
    double sliceLength = 0;
    /// The button is exactly this wide (0: as its texture) and at least this high.
    Size size;
};

/// A labelled button that is on or off. A tap dispatches `Events::kTriggered` and then switches it; every switch, by
/// tap or by code, dispatches `Events::kChange`. Neither bubbles.
class ToggleButton : public Control {
public:
    /// What a tap does to the state.
    enum class TapRule { toggles, selects, nothing };

    explicit ToggleButton(ToggleStyle style, std::string label = {});

    bool isSelected() const { return mSelected; }
    void setSelected(bool selected);
    /// A disabled button ignores taps.
    bool isEnabled() const { return mEnabled; }
    void setEnabled(bool enabled);
    TapRule tapRule() const { return mTapRule; }
    void setTapRule(TapRule rule) { mTapRule = rule; }

    const ToggleStyle& style() const { return mStyle; }
    void setStyle(ToggleStyle style);
    void setLabel(std::string label);
    std::string shownText() const override;

protected:
    Size naturalSize() const override;
    void layOut() override;
    /// Places the picture and the label; by default both fill the button.
    virtual void arrange(Image& skin, TextField& label);
    const TextField& labelField() const { return *mLabel; }

private:
    void onTouch(const TouchEvent& touch);
    void showState();

    ToggleStyle mStyle;
    Ref<Image> mSkin;
    Ref<TextField> mLabel;
    PressTracker mPress;
    TapRule mTapRule = TapRule::toggles;
    bool mSelected = false;
    bool mEnabled = true;
};

/// A box that is ticked or clear, with its label to the right.
class CheckBox : public ToggleButton {
public:
    CheckBox(Texture clear, Texture ticked, std::string label = {}, const TextFormat& format = {});

protected:
    Size naturalSize() const override;
    void arrange(Image& skin, TextField& label) override;
};

#pragma once

#include <string>

#include "platform/controls/control.h"
#include "platform/controls/list_layout.h"

class Quad;
class TextField;
struct KeyEvent;

namespace Events {
inline constexpr std::string_view kFocusIn = "focusIn";
inline constexpr std::string_view kFocusOut = "focusOut";
/// The enter key, in an input of one line.
inline constexpr std::string_view kEnter = "enter";
/// The tab key: the form gives the next field the focus.
inline constexpr std::string_view kNextField = "nextField";
}  // namespace Events

/// A box to type in, with caret, paste and input-method support. A tap gives it the keyboard; a touch elsewhere, or
/// hiding it, takes that away. Every change of the text, typed or set, dispatches `Events::kChange`.
///
///     mName = add(make<TextInput>(Size{300, 44}, format), {170, 400});
///     mName->setMaxChars(16);
class TextInput : public Control {
public:
    TextInput(Size size, TextFormat format);

    std::string text() const;
    /// The length limit and the character filter apply only to typing and pasting.
    void setText(std::string_view text);
    void setTextFormat(TextFormat format);

    /// Shown while the input is empty and has no focus.
    void setPrompt(std::string prompt);
    void setPromptFormat(TextFormat format);
    /// In UTF-16 units; 0 for no limit.
    void setMaxChars(int maxChars) { mMaxChars = maxChars; }
    int maxChars() const { return mMaxChars; }
    /// The characters that may be typed: ranges with "-", everything else literal ("a-zA-Z0-9_"). "" allows all.
    void setRestrict(std::string_view allowed);
    void setDisplayAsPassword(bool masked);
    bool displaysAsPassword() const { return mMasked; }
    /// Wraps the text from the top, and lets the enter key start a line.
    void setMultiline(bool multiline);
    void setEnabled(bool enabled);

    /// Stretched to the input's size, behind the text.
    void setBackground(DisplayObject* background);
    Padding padding() const { return mPadding; }
    void setPadding(Padding padding);

    bool hasFocus() const { return mFocused; }
    /// An input that is not on the stage yet takes the focus when it gets there.
    void setFocus();
    void clearFocus();

    /// The text as it is shown, or the prompt.
    std::string shownText() const override;

protected:
    void layOut() override;
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    void onTouch(const TouchEvent& touch);
    void onKey(KeyEvent& event);
    void insert(std::string_view typed);
    void erase(std::size_t position);
    void moveCaret(std::size_t position);
    void textChanged();
    bool accepts(char32_t character) const;
    std::string displayedText() const;
    void placeCaret(Size view);

    std::u32string mText;
    /// What the input method is still composing; it shows at the caret.
    std::u32string mComposition;
    std::u32string mAllowed;
    std::size_t mCaretPosition = 0;
    Ref<DisplayObject> mBackground;
    Ref<Container> mView;
    Ref<TextField> mField;
    Ref<TextField> mPrompt;
    Ref<Quad> mCaret;
    TextFormat mFormat;
    Padding mPadding;
    PressTracker mPress;
    Scope mWhileFocused;
    int mMaxChars = 0;
    bool mMasked = false;
    bool mMultiline = false;
    bool mEnabled = true;
    bool mFocused = false;
    bool mFocusWanted = false;
};

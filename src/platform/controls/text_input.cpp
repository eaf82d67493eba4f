/*
 * Edits a string of code points around a caret index, and shows it through a text field that
 * layout refreshes. Gaining focus subscribes to keys, typed text, composition and touches on the
 * stage under one scope; losing focus drops them together. Typing and pasting share one path
 * through the filter and the length limit. Edits end in `textChanged`, which limits the caret,
 * requests a layout and dispatches the change. Layout merges in the unfinished composition and
 * slides the field until the caret is in view.
 */
#include "platform/controls/text_input.h"

#include "core/strings.h"
#include "platform/animation/animation_clock.h"
#include "platform/host/host.h"
#include "platform/scene/quad.h"
#include "platform/text/text_field.h"
#include "platform/text/text_layout.h"

namespace {

constexpr double kCaretWidth = 2;
constexpr double kBlinkSeconds = 0.53;
constexpr Color kPromptColor = 0x696969;
constexpr char32_t kMask = U'*';
/// Sent to the stage by an input that takes the keyboard, so that the one that has it lets go.
constexpr std::string_view kFocusTaken = "focusTaken";

// UTF-16 stores characters above 0xFFFF as a surrogate pair, so an emoji can use up two units of
// the limit.
std::size_t unitsOf(char32_t character) {
    return character > 0xFFFF ? 2 : 1;
}

bool isShown(const DisplayObject* object) {
    return !object || (object->visible() && isShown(object->parent()));
}

}  // namespace

TextInput::TextInput(Size size, TextFormat format)
    : mView(add<Container>()),
      mField(mView->add<TextField>()),
      mPrompt(mView->add<TextField>(format)),
      mCaret(mView->add<Quad>(kCaretWidth, 1)) {
    setSize(size.width, size.height);
    // Touches land on the input itself and not on its text or caret.
    mView->setTouchable(false);
    mPrompt->setColor(kPromptColor);
    mPrompt->setAutoScale(true);
    mCaret->setVisible(false);
    setTextFormat(std::move(format));
    on(Events::kTouch, this, &TextInput::onTouch);
}

std::string TextInput::text() const {
    return fromCodePoints(mText);
}

void TextInput::setText(std::string_view text) {
    std::u32string characters = toCodePoints(text);
    // Setting the same text dispatches nothing and leaves the caret where it is.
    if (characters == mText) return;
    mText = std::move(characters);
    mCaretPosition = mText.size();
    textChanged();
}

void TextInput::setTextFormat(TextFormat format) {
    mCaret->setColor(format.color);
    mFormat = std::move(format);
    invalidate();
}

void TextInput::setPrompt(std::string prompt) {
    mPrompt->setText(std::move(prompt));
}

void TextInput::setPromptFormat(TextFormat format) {
    mPrompt->setTextFormat(std::move(format));
}

void TextInput::setRestrict(std::string_view allowed) {
    mAllowed = toCodePoints(allowed);
}

void TextInput::setDisplayAsPassword(bool masked) {
    mMasked = masked;
    invalidate();
}

void TextInput::setMultiline(bool multiline) {
    mMultiline = multiline;
    invalidate();
}

void TextInput::setEnabled(bool enabled) {
    mEnabled = enabled;
    // This also withdraws a focus that was waiting for the stage.
    if (!enabled) clearFocus();
}

void TextInput::setBackground(DisplayObject* background) {
    discard(mBackground);
    mBackground = background;
    addChildAt(background, 0);
    invalidate();
}

void TextInput::setPadding(Padding padding) {
    mPadding = padding;
    invalidate();
}

void TextInput::setFocus() {
    mFocusWanted = !isOnStage();
    if (mFocused || !mEnabled || !isOnStage()) return;
    Stage* stage = Stage::current();
    // Sent before this input subscribes to the same event; the other way round it would take its
    // own focus away.
    stage->dispatch(kFocusTaken);
    mFocused = true;
    stage->on(kFocusTaken, &mWhileFocused, [this] { clearFocus(); });
    stage->on(HostEvents::kKeyDown, &mWhileFocused, [this](KeyEvent& key) { onKey(key); });
    stage->on(HostEvents::kTextInput, &mWhileFocused, [this](const TextEvent& typed) { insert(typed.text); });
    stage->on(HostEvents::kTextComposing, &mWhileFocused, [this](const TextEvent& composing) {
        mComposition = toCodePoints(composing.text);
        invalidate();
    });
    stage->on(Events::kAnyTouchBegan, &mWhileFocused, [this](const TouchEvent& touch) {
        if (!localBounds().contains(globalToLocal(touch.position))) clearFocus();
    });
    // Hiding an ancestor doesn't take the input off the stage, so visibility is checked each
    // frame.
    on(Events::kEnterFrame, &mWhileFocused, [this] {
        if (!isShown(this)) clearFocus();
    });
    Host::current()->startTextInput(boundsIn(nullptr));
    // The position stays the same; the call shows the caret and starts its blinking, which needs
    // `mFocused` to be set.
    moveCaret(mCaretPosition);
    dispatch(Events::kFocusIn);
}

void TextInput::clearFocus() {
    mFocusWanted = false;
    // Clearing the flag first makes a nested call, for instance from a focus listener, return
    // here. Text still being composed is dropped, not inserted.
    if (!std::exchange(mFocused, false)) return;
    mWhileFocused.reset();
    mComposition.clear();
    stopAnimationsOf(mCaret);
    mCaret->setVisible(false);
    if (Host* host = Host::current()) host->stopTextInput();
    invalidate();
    dispatch(Events::kFocusOut);
}

void TextInput::onTouch(const TouchEvent& touch) {
    if (!mPress.follow(touch, *this)) return;
    validate();
    // The index is taken from the layout that was tapped, before gaining focus changes what is
    // shown.
    const std::size_t tapped = mField->layout().positionAt(touch.positionIn(mField) - mField->layoutOrigin());
    setFocus();
    // During composition the shown text holds characters that `mText` lacks, so the tapped index
    // wouldn't fit.
    if (mComposition.empty()) moveCaret(tapped);
}

void TextInput::onKey(KeyEvent& event) {
    // These keys stay unhandled and go on to other listeners. The rest are consumed, even when
    // they have no effect.
    if (event.key == Key::other || event.key == Key::home) return;
    event.handled = true;
    event.stopImmediatePropagation();
    // While the input method composes, the keys are its own.
    if (!mComposition.empty()) return;
    // One to the left, staying at 0 at the start.
    const std::size_t before = mCaretPosition - (mCaretPosition > 0);
    switch (event.key) {
        case Key::back: return clearFocus();
        case Key::enter: return mMultiline ? insert("\n") : dispatch(Events::kEnter);
        case Key::next: return dispatch(Events::kNextField);
        // At the start it passes the text size, which `erase` ignores.
        case Key::backspace: return erase(mCaretPosition > 0 ? before : mText.size());
        case Key::erase: return erase(mCaretPosition);
        case Key::left: return moveCaret(before);
        case Key::right: return moveCaret(mCaretPosition + 1);
        // In "ab\ncd" with the caret at 4, the search from 3 finds the break at 2 and gives 3.
        // Without a break `npos + 1` wraps to 0, the start of the text.
        case Key::lineStart: return moveCaret(mCaretPosition > 0 ? mText.rfind(U'\n', before) + 1 : 0);
        // On the last line this is `npos`, which `moveCaret` cuts to the end of the text.
        case Key::lineEnd: return moveCaret(mText.find(U'\n', mCaretPosition));
        case Key::paste: return insert(Host::current()->clipboardText());
        default: return;
    }
}

bool TextInput::accepts(char32_t character) const {
    // Control characters are refused whatever the filter says, and a line break depends only on
    // the multiline setting.
    if (character < U' ' || character == U'\x7F') return mMultiline && character == U'\n';
    for (std::size_t at = 0; at < mAllowed.size(); ++at) {
        const char32_t first = mAllowed[at];
        // In "a-z_" the first pass covers a to z and skips to "_", which then matches only itself.
        // A "-" at the end, as in "0-9-", has nothing after it and is literal.
        if (at + 2 < mAllowed.size() && mAllowed[at + 1] == U'-') at += 2;
        if (character >= first && character <= mAllowed[at]) return true;
    }
    return mAllowed.empty();
}

void TextInput::insert(std::string_view typed) {
    // Typed text replaces the composition, which has to vanish from view even if no character is
    // accepted.
    mComposition.clear();
    invalidate();
    std::u32string accepted;
    std::size_t length = textLength(text());
    for (const char32_t character : toCodePoints(typed)) {
        if (!accepts(character)) continue;
        length += unitsOf(character);
        // Stops at the first character that doesn't fit, so a paste keeps its beginning: with a
        // limit of 5 and "abc" present, "xyz" adds "xy". Filtered characters don't count.
        if (mMaxChars > 0 && std::cmp_greater(length, mMaxChars)) break;
        accepted += character;
    }
    if (accepted.empty()) return;
    mText.insert(mCaretPosition, accepted);
    mCaretPosition += accepted.size();
    textChanged();
}

void TextInput::erase(std::size_t position) {
    if (position >= mText.size()) return;
    mText.erase(position, 1);
    mCaretPosition = position;
    textChanged();
}

void TextInput::textChanged() {
    moveCaret(mCaretPosition);
    dispatch(Events::kChange);
}

void TextInput::moveCaret(std::size_t position) {
    mCaretPosition = std::min(position, mText.size());
    invalidate();
    if (!mFocused) return;
    mCaret->setVisible(true);
    // Restarting the blink keeps the caret visible for a full interval after each move or edit.
    stopAnimationsOf(mCaret);
    every(mCaret, kBlinkSeconds, [this] { mCaret->setVisible(!mCaret->visible()); });
}

std::string TextInput::displayedText() const {
    std::u32string shown = mText;
    shown.insert(mCaretPosition, mComposition);
    // One mask for each character keeps caret indexes valid in the masked text.
    if (mMasked) shown.assign(shown.size(), kMask);
    return fromCodePoints(shown);
}

std::string TextInput::shownText() const {
    return mText.empty() && !mFocused ? mPrompt->shownText() : displayedText();
}

void TextInput::layOut() {
    const auto [width, height] = size();
    if (mBackground) mBackground->setSize(width, height);
    const Size view{width - mPadding.left - mPadding.right, height - mPadding.top - mPadding.bottom};
    mView->setPosition(mPadding.left, mPadding.top);
    // One line may be taller than the margins leave room for; only its ends are cut off.
    mView->setClipRect(mMultiline ? Rect{0, 0, view.width, view.height} : Rect{0, -mPadding.top, view.width, height});

    mField->setTextFormat(mFormat);
    mField->setText(displayedText());
    const double promptHeight = mMultiline ? view.height : height;
    mPrompt->setSize(view.width, promptHeight);
    // On one line the prompt uses the full height, ignoring vertical padding: a height of 44 with
    // 10 above and below leaves 24, and y is -10.
    mPrompt->setY((view.height - promptHeight) / 2);
    mPrompt->setVAlign(mMultiline ? VAlign::top : VAlign::center);
    mPrompt->setVisible(mText.empty() && !mFocused);
    mPrompt->setWordWrap(mMultiline);
    mField->setWordWrap(mMultiline);
    // On one line the width isn't set here, so the text can be wider than the view and slide.
    if (mMultiline) mField->setWidth(view.width);
    // Last, because it measures the field with its new text, format and wrapping.
    placeCaret(view);
}

/// Slides a text that is larger than the view just far enough to show the caret.
void TextInput::placeCaret(Size view) {
    const Point origin = mField->layoutOrigin();
    // The caret stands after the composition. Without focus, index 0 brings the start of the text
    // back into view.
    const Rect caret = mField->layout().caretBox(mFocused ? mCaretPosition + mComposition.size() : 0);
    const auto slide = [](double offset, double caretStart, double caretEnd, double textEnd, double viewLength) {
        // Pulls the text back after a deletion, so no gap opens behind its end. Then the caret
        // decides: in a view of 100 with text of 180, a caret at 150 to 152 moves offset 0 to -52;
        // going back to 20 makes it -20.
        offset = std::max(offset, viewLength - std::max(textEnd, caretEnd));
        return std::min({std::max(offset, -caretStart), viewLength - caretEnd, 0.0});
    };
    const double caretRight = origin.x + caret.x + kCaretWidth;
    if (mMultiline) {
        mField->setPosition(0, slide(mField->y(), caret.y, origin.y + caret.bottom(), mField->height(), view.height));
    } else {
        // Counts a caret that stands past the last character. Text that fits is aligned, and only
        // longer text slides.
        const double spare = view.width - std::max(mField->width(), caretRight);
        mField->setPosition(spare >= 0 ? alignedOffset(mFormat.align, spare)
                                       : slide(mField->x(), caret.x, caretRight, mField->width(), view.width),
                            (view.height - caret.height) / 2 - origin.y);
    }
    mCaret->setHeight(caret.height);
    mCaret->setPosition(std::round(mField->x() + origin.x + caret.x), std::round(mField->y() + origin.y + caret.y));
}

void TextInput::onAddedToStage() {
    Control::onAddedToStage();
    // Carries out a `setFocus` that came before the input was on the stage.
    if (mFocusWanted) setFocus();
}

void TextInput::onRemovedFromStage() {
    // Otherwise the stage would go on sending keys to an input that has left it.
    clearFocus();
    Control::onRemovedFromStage();
}

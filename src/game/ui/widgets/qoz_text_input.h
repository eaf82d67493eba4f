#pragma once

#include <functional>

#include "platform/controls/text_input.h"

/// A text input of one line in the game's skin, 370 wide at first.
class QOZ_TextInput : public TextInput {
public:
    /// Told `Events::kFocusIn`, `Events::kFocusOut` or `Events::kChange`.
    using FocusHandler = std::function<void(std::string_view eventType)>;

    /// The guild skin has white text; the notice editor has a smaller prompt.
    explicit QOZ_TextInput(bool guild = false, bool amendNotice = false);

    void setFocusHandler(FocusHandler handler) { mFocusHandler = std::move(handler); }
    /// Widens the left margin to 20.
    void autoSize();

private:
    FocusHandler mFocusHandler;
};

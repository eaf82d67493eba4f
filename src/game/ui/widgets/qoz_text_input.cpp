/*
 * Dresses the platform's input in one of two skins, takes its size from that skin, and passes its
 * focus and change events to a single handler. The handler is looked up when an event comes, so it
 * can be set or replaced after construction.
 */
#include "game/ui/widgets/qoz_text_input.h"

#include "game/global/text_style.h"
#include "game/global/textures.h"

namespace {

constexpr double kWidth = 370;
constexpr Padding kPadding{.top = 12, .right = 14, .bottom = 10, .left = 14};
constexpr double kWideLeftPadding = 20;
constexpr double kGuildSkinDrop = 3;
constexpr double kFontSize = 25;
constexpr double kNoticePromptSize = 22;
constexpr Color kPromptColor = 0x696969;

}  // namespace

QOZ_TextInput::QOZ_TextInput(bool guild, bool amendNotice)
    : TextInput({}, GlobalTextStyle::style_format(kFontSize, guild ? 0xFFFFFF : 0x000000)) {
    const auto skin =
        GlobalFunction::createScale3Image(guild ? "UI_guild_bg_5_0000" : "UI_bg_9slice_6_0000", 20, 30, kWidth);
    skin->setY(guild ? kGuildSkinDrop : 0);
    setSize(skin->width(), skin->height());
    setBackground(skin);
    setPadding(kPadding);
    setPromptFormat(
        GlobalTextStyle::style_format(amendNotice ? kNoticePromptSize : kFontSize, kPromptColor, HAlign::center));
    for (const std::string_view type : {Events::kFocusIn, Events::kFocusOut, Events::kChange}) {
        on(type, this, [this, type] {
            // Calls a copy, so a handler may replace itself while it runs; with none set, the
            // event is ignored.
            if (const FocusHandler handler = mFocusHandler) handler(type);
        });
    }
}

void QOZ_TextInput::autoSize() {
    // Starts from the present padding, so the other three sides stay as they are.
    Padding wider = padding();
    wider.left = kWideLeftPadding;
    setPadding(wider);
}

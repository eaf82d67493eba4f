#pragma once

#include <string>
#include <string_view>

#include "game/global/language.h"
#include "game/global/text_markup.h"
#include "support/journey.h"

/// Steps that the chat room's journeys share.
namespace ChatRoomSteps {

inline std::string message(int id, const auto&... arguments) {
    return Tools::clearString(GlobalLanguageStr::getLanguageStr(id, arguments...));
}

inline void openRoom(Journey& game) {
    game.tap("chatroom_btn");
    game.waitFor("chat_lines");
    game.wait(1);
}

inline void say(Journey& game, std::string_view text) {
    game.tap("chat_input");
    game.type(text);
    game.tap("btn_send");
    game.wait(0.5);
}

}  // namespace ChatRoomSteps

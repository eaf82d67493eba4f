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

/// A player who has used every free line to all zones today, so that each such line is paid for.
inline Journey::Options withNoFreeLinesLeft() {
    Journey::Options options;
    options.record = Value::object({{"records", Value::object({{"chat_free_count", Value::array({5, 0})}})}});
    return options;
}

/// Opens the room on its line to all zones.
inline void openAllZones(Journey& game) {
    openRoom(game);
    game.tap(message(90714));
    game.wait(0.5);
}

inline void say(Journey& game, std::string_view text) {
    game.tap("chat_input");
    game.type(text);
    game.tap("btn_send");
    game.wait(0.5);
}

}  // namespace ChatRoomSteps

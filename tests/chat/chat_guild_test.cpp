#include "chat/chat_room_steps.h"
#include "support/journey.h"

using namespace ChatRoomSteps;

namespace {

// Guild 3 of the zone admits anyone from level 25 at once.
constexpr char kOpenGuildAction[] = "guild_3/guild_action";

}  // namespace

// The chat connection outlives a change of guild: a player who joins one with the room connected writes in its
// channel and reads his line there, without logging in again.
TEST(ChatRoom, AGuildJoinedWhileConnectedCarriesItsLines) {
    Journey game{Player::veteran};
    openRoom(game);
    game.tap(game.popUp() + "/close");
    game.tap("center_guild");
    game.scrollTo(kOpenGuildAction);
    game.tap(kOpenGuildAction);
    game.tapAt({5, 5});
    ASSERT_TRUE(game.player()["attrs"]["association_id"].truthy());

    game.tap("bottom_btn_home");
    openRoom(game);
    game.tap(message(97665));
    game.wait(0.5);
    say(game, "hello, my guild");
    game.waitFor("hello, my guild");
}

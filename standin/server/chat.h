#pragma once

#include <set>
#include <string>

#include "core/value.h"

namespace standin {
struct Character;
}

namespace standin::Chat {

/// The guild whose channel a character hears: its own, or one of its own when it has none, so that its lines come back.
std::string guildOf(const Character& character);

/// Keeps a line in its channel's history and pushes it to every connected receiver, the sender included. Its own
/// `method` names the channel. A guild line goes to `guild`'s history (the sender's `guildOf`) and to the uids of
/// `members` in the sender's zone, as the guild stands now: people join and leave while they stay connected.
void push(const Value& line, const std::string& guild = {}, const std::set<std::string>& members = {});

/// The four lists of "user.chat_record" for this player, oldest first.
Value history(const std::string& uid, const std::string& zone, const std::string& guild);

/// Whether this player is logged in to the chat server now, and so hears his lines as they come.
bool listening(const std::string& uid, const std::string& zone);

/// Hangs up on every client of the chat server.
void cutAll();
/// Waits until the chat server has answered what its clients sent and written out what was pushed.
void settle();

}  // namespace standin::Chat

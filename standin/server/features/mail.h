#pragma once

#include "server/request.h"

/// Mail boxes, which players and the server write into. mail.cpp also answers the box's operations: the list,
/// letters, their reading and deleting, and the claim of a gift mail.
namespace standin {

/// A character's box: {"pvp": arena messages, "server_pvp": peak matches, "mail": letters, "gifts": gift mails by
/// key, "unread": count}. Change it in place.
Value mailboxOf(Context& context, std::string_view uid);

/// Adds a message to a box, newest last, and forgets the oldest beyond the box's size. News counts as unread.
void deliver(Context& context, std::string_view uid, std::string_view kind, const Value& message, bool isNews = true);

/// Leaves a gift in a box under the next key, unclaimed: the message `headline` with `headlineData` in its
/// placeholders heads it, and "user.get_gift_msg" grants `award`. The people whom the server plays get none, as
/// nobody would ever claim it.
void giveGift(Context& context, std::string_view uid, int headline, const Value& headlineData, const Value& award);

/// Tells a defender of an arena fight who attacked and how it went, with the fight's replay.
void tellOfAttack(Request& request, const Character& defender, const Value& reply, bool attackerWon);

/// Tells the attacker of an arena fight how it went, with the rank that the caller holds after it.
void noteOwnAttack(Request& request, const std::string& rivalName, const Value& reply, bool won);

}  // namespace standin

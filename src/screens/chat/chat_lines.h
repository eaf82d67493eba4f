#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

/// What the chat's screens ask of one chat line record.
namespace ChatLines {

/// The record's `uid` and `zone` are the player's.
bool isOwn(const Value& record);
bool isPrivate(const Value& record);
/// The other side: the receiver of an own private line, the sender of any other.
Value partnerUid(const Value& record);
Value partnerZone(const Value& record);
std::string partnerName(const Value& record);
/// The first element of the zone's entry in the zone table; empty for an unknown zone.
std::string zoneName(const Value& zone);

/// Whether the black list is switched on.
bool blackListOn();
/// The room's and the reader's test: the partner's uid is on the black list, whatever its zone.
bool partnerBlocked(const Value& record);
/// The sender pop-up's test: an entry has both the uid and the zone.
bool blocked(const Value& uid, const Value& zone);

/// Nothing but characters that a line may hold.
bool holdsOnlyAccepted(std::string_view text);
/// Free lines to all zones left today; may be negative, which the room shows as 0.
int freeLinesLeft(int vipLevel);

}  // namespace ChatLines

#pragma once

#include <string>

#include "battle/sim/battlefield.h"
#include "server/request.h"

/// Heroes that other players and robots lend to a campaign fight, and the list of those online who may lend one.
namespace standin {

/// The hero that a character lends: the leader of its first team, with "aid" and "equips". Absent without one.
Value lentHero(const Character& character);

/// A helper as the lists of helpers and friends show it, lending `hero`: uid, name, level, VIP level and arena rank.
Value helperOffer(const std::string& uid, const Value& player, const Value& hero);
/// A robot of the world's tables as a helper; absent for a uid that is none. A robot is as far along as whoever it
/// helps, so that it is always of some use.
Value robotOffer(Request& request, const std::string& uid);

/// Whoever helps in a request's fight.
struct Assist {
    std::string uid;
    bool isFriend = false;
    /// The reply's "friend_avatar"; absent when nobody helps.
    Value hero;
};

/// Adds the helper of the request's last slot, if there is one, to team 1, and starts that helper's cool-down.
/// A friend is someone whose uid is a key of the caller's hidden "friends".
Assist fieldAssist(Request& request, Battlefield& field);

}  // namespace standin

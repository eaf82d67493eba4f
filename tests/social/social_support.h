#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "support/journey.h"

/// What the friend and mail journeys share.
namespace SocialSupport {

/// Has simulated people of the player's zone ask for friendship until `count` requests wait, and gives their uids.
inline std::vector<std::string> requestsFrom(ServerProcess& server, const std::string& zone, int count) {
    std::vector<std::string> askers;
    const std::string act = R"({"act": "ask_friendship", "zone": ")" + zone + R"("})";
    for (int tries = 0; std::ssize(askers) < count && tries < 50; ++tries) {
        const std::string uid = Json::parse(server.post("/control/act", act).body)["uid"].text();
        if (std::ranges::find(askers, uid) == askers.end()) askers.push_back(uid);
    }
    return askers;
}

/// Someone of the zone who has not asked for anything.
inline std::string someoneElse(ServerProcess& server, const std::string& zone, const std::vector<std::string>& not_) {
    const std::string act = R"({"act": "rise_in_level", "zone": ")" + zone + R"("})";
    for (int tries = 0; tries < 50; ++tries) {
        const std::string uid = Json::parse(server.post("/control/act", act).body)["uid"].text();
        if (std::ranges::find(not_, uid) == not_.end()) return uid;
    }
    return {};
}

/// The uids that the server lists, under "friends_list" or "apply_list".
inline std::vector<std::string> listedByServer(ServerProcess& server, const char* list) {
    std::vector<std::string> uids;
    for (const Value& entry : server.call("user.get_friends")["data"][list].elements())
        uids.push_back(entry["uid"].text());
    return uids;
}

/// Any tap closes a message; the pop-up below does not see it.
inline void closeMessage(Journey& game) {
    game.wait(1);
    game.tapAt({5, 5});
}

}  // namespace SocialSupport

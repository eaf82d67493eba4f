// What simulated people do with their level, friendships and letters. A feature that brings an operation adds the acts
// that use it in its own file.

#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/population.h"

namespace standin {
namespace {

constexpr double kRisesADay = 60;
constexpr double kFriendRequestsADay = 4;
constexpr double kAcceptancesADay = 20;
constexpr double kLettersADay = 4;

Value riseInLevel(Request& request) {
    const Value& record = request.player();
    constexpr int kSteps = 200;
    constexpr double kStep = 100;
    // Just enough for the next level; one at the top of the table rises no more.
    for (int step = 0; step < kSteps; ++step) {
        if (addPlayerExp(request, request.caller(), kStep) > 0)
            return Value::object({{"lv", record[PlayerRecord::lv]}});
    }
    refuse(Code::kLimitReached);
}

/// Asks the latest real player of the zone for friendship.
Value askForFriendship(Request& request) {
    for (const Person& other : request.people(request.caller().zone, Ranking::lastLogin, 50)) {
        if (other.simulated || other.uid == request.caller().uid) continue;
        perform(request, "user.apply_friend", Value::object({{"fid", other.uid}}));
        return Value::object({{"fid", other.uid}});
    }
    refuse(Code::kNoSuchPlayer);
}

/// Accepts the oldest request from a real player.
Value acceptFriendship(Request& request) {
    for (const std::string& uid : request.caller().hidden["applications"].keys()) {
        const Character* asker = request.character(uid);
        if (!asker || isSimulated(*asker)) continue;
        perform(request, "user.add_friend", Value::object({{"fid", uid}}));
        return Value::object({{"fid", uid}});
    }
    refuse(Code::kNoSuchPlayer);
}

/// Writes one of the usual letters to a real friend.
Value writeToFriend(Request& request) {
    for (const std::string& uid : request.caller().hidden["friends"].keys()) {
        const Character* other = request.character(uid);
        if (!other || isSimulated(*other)) continue;
        const Value content = request.dice().pick(request.table("_letters"));
        perform(request, "user.send_msg", Value::object({{"ruid", uid}, {"content", content}}));
        return Value::object({{"ruid", uid}});
    }
    refuse(Code::kNoSuchPlayer);
}

// Talking and answering a private line are the chat's acts (features/chat.cpp).
// Buying in a group buy is the group buy's act (features/group_buy.cpp).
const Feature kOthersActs = Feature("others_acts")
                                .act("rise_in_level", kRisesADay, riseInLevel)
                                .act("ask_friendship", kFriendRequestsADay, askForFriendship)
                                .act("accept_friendship", kAcceptancesADay, acceptFriendship)
                                .act("write_to_friend", kLettersADay, writeToFriend);

}  // namespace
}  // namespace standin

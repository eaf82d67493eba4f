// What simulated people do with the operations that exist so far. A feature that brings an operation adds the acts
// that use it in its own file.

#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/population.h"

namespace standin {
namespace {

constexpr double kRisesADay = 60;
constexpr double kFriendRequestsADay = 4;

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

// TODO(social): accept friendship ("user.add_friend") and send mail ("user.send_msg"). Talking is in chat.cpp.
// TODO(guild): apply to a guild ("user.apply_member") and admit applicants ("user.join_association").
// TODO(bosses): attack the zone boss ("user.attack_zoneboss").
// TODO(events): buy in a group buy ("user.groupon_buy").
const Feature kOthersActs = Feature("others_acts")
                                .act("rise_in_level", kRisesADay, riseInLevel)
                                .act("ask_friendship", kFriendRequestsADay, askForFriendship);

}  // namespace
}  // namespace standin

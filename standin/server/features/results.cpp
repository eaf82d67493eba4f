// What the results screen asks for after a fight.

#include "core/clock.h"
#include "rules/player_record.h"
#include "server/feature.h"

namespace standin {
namespace {

constexpr double kPeakCoolDownMs = 5 * Clock::kMinuteMs;

/// The request waits in the other player's hidden "applications", by the asker's uid.
Value askFriendship(Request& request) {
    const Character& asker = request.caller();
    Character* other = request.character(request.textParam("fid"));
    require(other && other->uid != asker.uid && other->zone == asker.zone, Code::kNoSuchPlayer);
    require(!asker.hidden["friends"].has(other->uid), Code::kAlreadyDone);

    const Value applications = other->hidden.ensureObject("applications");
    applications.set(asker.uid, request.now());
    other->record.set("apply_num", applications.size());
    return Value::object();
}

Value startPeakCoolDown(Request& request) {
    const Value until = Value::date(request.nowMs() + kPeakCoolDownMs);
    request.player()[PlayerRecord::attrs].set("server_pvp_cd", until);
    return until;
}

const Feature kResults = Feature("results")
                             .operation("user.apply_friend", askFriendship)
                             .operation("user.set_server_pvp_cd", startPeakCoolDown);

}  // namespace
}  // namespace standin

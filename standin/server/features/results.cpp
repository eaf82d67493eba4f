// What the results screen asks for after a fight.

#include "core/clock.h"
#include "rules/player_record.h"
#include "server/feature.h"

namespace standin {
namespace {

constexpr double kPeakCoolDownMs = 5 * Clock::kMinuteMs;

Value startPeakCoolDown(Request& request) {
    const Value until = Value::date(request.nowMs() + kPeakCoolDownMs);
    request.player()[PlayerRecord::attrs].set(PlayerRecord::server_pvp_cd, until);
    return until;
}

const Feature kResults = Feature("results").operation("user.set_server_pvp_cd", startPeakCoolDown);

}  // namespace
}  // namespace standin

/*
 * Answers shared questions about the tournament from global state: `$useExtreme` for the record,
 * `$userData()` for the player. Both window tests go through `recordWindow`, which rests on
 * `recordRound`, so outside the "battle" phase neither can be true. `reloadMatchPlayers` alone
 * writes: it replaces `$tempExtremeBetTeam` when the reply comes, then dispatches the event.
 */
#include "screens/tournament/tournament_view.h"

#include "game/global/config_tables.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/selections.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/tournament.h"

using namespace GlobalData;

namespace TournamentView {

namespace {

std::optional<Rules::TournamentPhase> recordWindow() {
    const int round = recordRound();
    if (round < 0) return std::nullopt;
    return GlobalFunction::getExtremeStartEndTime("battle", round);
}

}  // namespace

std::string zoneName(const Value& zone) {
    const Value entry = $mConfig_zones[zone.text()];
    return entry.isArray() ? entry[0].text() : zone.text();
}

bool isOwn(const Value& uid, const Value& zone) {
    return Rules::samePlayer(uid, zone, $userData()["uid"], $userData()["zone"]);
}

int rowOf(const Value& uid, const Value& zone) {
    const Value users = $useExtreme["battle_info"]["users"];
    // The index is the position in "users" itself, and the first match wins.
    for (int row = 0; row < users.size(); ++row) {
        if (Rules::samePlayer(uid, zone, users[row][0], users[row][1])) return row;
    }
    return -1;
}

int recordRound() {
    if ($useExtreme["phase"].text() != "battle" || !$useExtreme["phase_data"].isArray()) return -1;
    return $useExtreme["phase_data"][0].integer();
}

bool isBetWindowOpen() {
    const auto window = recordWindow();
    const double now = SendAndSelect::serverNowMs();
    // The start counts as inside and the deadline as outside: with start 1000 and fans 5000, 1000
    // is open and 5000 is closed. An absent window is tested first, before it is read.
    return window && window->start <= now && now < window->fans;
}

bool isTeamWindowOpen() {
    const auto window = recordWindow();
    const double now = SendAndSelect::serverNowMs();
    return window && window->start <= now && now < window->team;
}

void reloadMatchPlayers() {
    const Value users = Value::array();
    for (const int side : {0, 1}) {
        const Value user = $tempExtremeBetUser[side];
        users.push(Value::array({user[0], user[1]}));
    }
    SendServiceAMFFun::send_user_get_battle_users(Value::object({{"users", users}}), [](const Value& reply) {
        // Stored before the dispatch, so listeners find the new players.
        $tempExtremeBetTeam = reply["data"];
        $mEventDispatcher->dispatch(MainEvent::UPDATE_PANELPVPFLOWER);
    });
}

}  // namespace TournamentView

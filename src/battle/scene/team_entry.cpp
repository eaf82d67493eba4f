/*
 * Enters or changes a line-up once the player has agreed in a dialog. `confirmTeamEntry` puts the
 * question, `sendEntry` picks one of three requests by flags in `GlobalData`, and each request has
 * its own reply handler. On success the handlers bring the shared data up to date and the pop-up
 * closes. Nothing comes back to the caller: the results show up in `GlobalData`, in the top bar
 * and as events.
 */
#include "battle/scene/team_entry.h"

#include "game/global/app_state.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/ports/top_bar.h"
#include "game/ui/game.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "net/operations.h"
#include "rules/player_record.h"

using namespace SendServiceAMFFun;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kReallyEnter{90271};
constexpr MessageId kReallyChange{90287};
constexpr MessageId kEntered{90529};
constexpr MessageId kEnteredAgain{90530};
constexpr MessageId kWarEntriesClosed{97835};
constexpr char kHerald[] = "A_2009_5";

/// The line-up lies over the pop-up of the bets, which stays.
constexpr int kLineUpOverBets = 2;
// The steps of a guild war entry, and the reply's code for a refusal.
constexpr int kFirstWarEntry = 2;
constexpr int kWarEntryChange = 3;
constexpr int kWarRefused = -2;
constexpr int kWarMemberList = 10;

void reloadBetTeams() {
    const Value users = Value::array();
    for (const int side : {0, 1}) {
        const Value user = GlobalData::$tempExtremeBetUser[side];
        users.push(Value::array({user[0], user[1]}));
    }
    send_user_get_battle_users(Value::object({{"users", users}}), [](const Value& reply) {
        // Stored before the event goes out, so that listeners already find the new teams.
        GlobalData::$tempExtremeBetTeam = reply["data"];
        game().closePopForPanel(kLineUpOverBets);
        GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_PANELPVPELITEBET);
    });
}

void onTeamChanged(const Value& reply) {
    for (const std::string_view key : {PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_exp}) {
        PlayerRecord::storeIfFits(GlobalData::$userData(), key, reply["data"][key]);
    }
    topBar().updateVip();
    topBar().updateCoin();
    // The pop-up stays open until this second request is answered, as its handler is the one that
    // closes it.
    reloadBetTeams();
}

void onSignedUp(const Value&) {
    if (!GlobalData::$useExtreme.isObject()) GlobalData::$useExtreme = Value::object();
    // The flag is read before it is set below: the first entry gets `kEntered`, a later one
    // `kEnteredAgain`.
    overlay().popWords(getLanguageStr(GlobalData::$useExtreme["is_signup"] ? kEnteredAgain : kEntered));
    GlobalData::$useExtreme.set("is_signup", true);
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_EXTREME_UPDATESIGNUP);
    game().closePopForPanel();
}

void onWarEntered(const Value& reply) {
    const Value data = reply["data"];
    // A refusal returns before the pop-up is closed, and announces an update of the member list
    // instead.
    if (data["res_code"].looseEquals(kWarRefused)) {
        GlobalFunction::popError(getLanguageStr(kWarEntriesClosed));
        return GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_GUILD_MEMBER_LIST,
                                                       Value::object({{"flag", kWarMemberList}}));
    }
    if (data[PlayerRecord::coin].exists()) {
        PlayerRecord::storeIfFits(GlobalData::$userData(), PlayerRecord::coin, data[PlayerRecord::coin]);
        topBar().updateCoin();
    }
    game().closePopForPanel();
}

void sendEntry(const Value& team) {
    GlobalData::$setExtreme();
    const Value& player = GlobalData::$userData();
    const Value params = Value::object({{"team", team}});
    // The change flag is tested first, so it wins over a guild war.
    if (GlobalData::$tempIsApplyorChangeTeam) {
        send_user_get_extreme_change_team(params, onTeamChanged);
    } else if (!player["isGuildWarSaiCheng"]) {
        send_user_get_extreme_signup(params, onSignedUp);
    } else {
        // Read before `BMtype` is overwritten: a value of 2 is sent as 2, and whatever else it
        // holds as 3.
        params.set("type", player["BMtype"].looseEquals(kFirstWarEntry) ? kFirstWarEntry : kWarEntryChange);
        player.set("BMtype", kWarEntryChange);
        send_user_operator_association_war(params, onWarEntered);
    }
}

}  // namespace

void confirmTeamEntry(const Value& team) {
    // The answer comes after this function has returned, so the lambda keeps its own `team`.
    // `sendEntry` reads `$tempIsApplyorChangeTeam` anew, so the flag must not change while the
    // question is open.
    DialogOptions options = GlobalFunction::askTo([team] { sendEntry(team); });
    options.aid = kHerald;
    GlobalFunction::popQuestion("", getLanguageStr(GlobalData::$tempIsApplyorChangeTeam ? kReallyChange : kReallyEnter),
                                options);
}

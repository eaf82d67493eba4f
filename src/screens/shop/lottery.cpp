/*
 * Works out the lottery's state anew at each call from the configuration, the server's clock and
 * the player's record, and keeps none of its own.
 */
#include "screens/shop/lottery.h"

#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "net/server_clock.h"
#include "rules/lottery.h"
#include "rules/player_record.h"

namespace Lottery {

Value config() {
    return GlobalData::$mConfig_ploy_system_simple["extract_avatar"];
}

bool isOpen() {
    return Rules::isLotteryOpen(config(), SendAndSelect::serverNowMs());
}

double msLeft() {
    return Rules::lotteryMsLeft(config(), SendAndSelect::serverNowMs());
}

Value record() {
    const Value attrs = GlobalData::$userData()[PlayerRecord::attrs];
    Value held = attrs[PlayerRecord::lottery_activity];
    if (!held.isObject() || !held.has("start_time")) {
        held = Value::object({{"score", 0}});
        attrs.set(PlayerRecord::lottery_activity, held);
    } else if (held["start_time"].number() != config()["start_time"].number()) {
        // The old start_time stays in the record, so the points are cleared at each call until a
        // draw's reply stores the start of the current window.
        held.set("score", 0);
    }
    if (!isOpen()) held.set("score", 0);
    return held;
}

double points() {
    return record()["score"].number();
}

}  // namespace Lottery

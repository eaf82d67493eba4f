#include "editions/pay/confirmation.h"

#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/ports/top_bar.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "platform/animation/animation_clock.h"
#include "rules/player_record.h"

namespace GlobalPay {
namespace {

/// A refused question, or one dropped because another was on its way, says nothing of the purchase: the coins may be
/// there already. So it is asked again, a few times, or else they would not show before the next login.
constexpr int kMostAsks = 4;
constexpr double kSecondsBetweenAsks = 0.5;

Scope askingAgain;
const Logout::Reset kStopAsking{Logout::Step::selections, [] { askingAgain.reset(); }};

void ask(int asksLeft, bool confirmed = false);

void takeOverAndTell(const Value& reply) {
    takeOverPurchase(reply);
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_GROUPON_BUY_COIN);
}

/// A reply that others overtook holds the record as the server read it before their requests: the gifts are shown,
/// and the record is asked for again and taken over once no other reply has come between.
void onCoins(const Value& reply, std::uint64_t sentAt, int asksLeft, bool confirmed) {
    const bool overtaken = SendAndSelect::repliesHandled() > sentAt + 1;
    if (!confirmed) {
        if (!reply["data"]["gifts"].empty()) GlobalFunction::delLoading();
        if (!showsMoreCoins(reply) || reply["params"]["error_code"].integer() != 0) return;
        if (!overtaken) return reGetCoin(reply);
        if (reply["data"]["gifts"]) GlobalFunction::showReward(reply["data"]["gifts"]);
    } else if (!overtaken || asksLeft <= 1) {
        // The purchase was proven by the first answer; this one holds its coins, or newer ones.
        if (reply["params"]["error_code"].integer() == 0) takeOverAndTell(reply);
        return;
    }
    // While this request's handler runs, another of its operation would be dropped.
    AnimationClock::system().after(&askingAgain, kSecondsBetweenAsks, [asksLeft] { ask(asksLeft - 1, true); });
}

void ask(int asksLeft, bool confirmed) {
    SendServiceAMFFun::send_user_get_coin(
        Value::object({{"error_code", 0}}),
        RecordHalf::keeping(&onCoins, SendAndSelect::repliesHandled(), asksLeft, confirmed),
        Detached<>::keeping(
            [](int left, bool confirmed) {
                if (left <= 1) return;
                AnimationClock::system().after(&askingAgain, kSecondsBetweenAsks,
                                               [left, confirmed] { ask(left - 1, confirmed); });
            },
            asksLeft, confirmed));
}

}  // namespace

void confirm() {
    ask(kMostAsks);
}

void reGetCoin(const Value& reply) {
    if (!reply["data"]["gifts"].empty()) GlobalFunction::delLoading();
    if (!showsMoreCoins(reply) || reply["params"]["error_code"].integer() != 0) return;
    takeOverAndTell(reply);
}

bool showsMoreCoins(const Value& reply) {
    return reply["data"]["user"]["coin"].number() > GlobalData::$userData()[PlayerRecord::coin].number();
}

void takeOverPurchase(const Value& reply) {
    const Value data = reply["data"];
    if (data["gifts"]) GlobalFunction::showReward(data["gifts"]);
    using namespace PlayerRecord;
    for (const std::string_view name : {attrs, avatars, my_equips, gold, score, medal, mark, vip_lv, vip_time, coin}) {
        PlayerRecord::storeIfFits(GlobalData::$userData(), name, data["user"][name]);
    }
    topBar().updateVip();
    topBar().updateCoin();
    topBar().updateGold();
    for (const char* event : {MainEvent::UPDATE_SHOP_COIN, MainEvent::UPDATE_PAY, MainEvent::UPDATE_CASION_COIN}) {
        GlobalData::$mEventDispatcher->dispatch(event);
    }
}

}  // namespace GlobalPay

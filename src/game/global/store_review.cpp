/*
 * Offers the player a gift for a store review. `levelup` decides whether a question is due,
 * `popAppleComment` asks it, and `review` reports to the server and opens the store page. The gift
 * is shown and recorded only when the server's reply reaches `receiveGift`. Two marks end the
 * asking: the gift flag in the player's record, and the refusal kept in the local store.
 */
#include "game/global/store_review.h"

#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/ports/top_bar.h"
#include "net/operations.h"
#include "platform/device/device.h"
#include "rules/player_record.h"

namespace GlobalFunction {
namespace {

using GlobalData::$userData;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kTitle{90010};
constexpr MessageId kQuestion{90159};
constexpr MessageId kNever{90173};
constexpr MessageId kReview{90175};
constexpr MessageId kLater{90176};
constexpr char kDeclined[] = "closeComment";

int levelStep() {
    return GlobalData::$mConfig_simple["pf_comment_lv"][0].integer();
}

Value gift() {
    return GlobalData::$mConfig_simple["pf_comment_lv"][1];
}

Value storePage() {
    return GlobalData::$mConfig_client["pf_comment_url"][GlobalLocalStore::$pf_type_curr];
}

void storeTotal(const std::string& currency, int total) {
    // The reply carries the new total, not the amount won, so it replaces the old value. Other
    // currencies are left alone.
    if (currency == "coin" || currency == "gold" || currency == "medal") $userData().set(currency, total);
    if (currency == "coin") topBar().updateCoin();
    if (currency == "gold") topBar().updateGold();
}

void receiveGift(const Value& reply) {
    // With this mark set, `levelup` does not ask again.
    $userData()[PlayerRecord::attrs].set(PlayerRecord::comment_gift, true);
    const auto awards = gift().members();
    for (const auto& [type, value] : awards) popAward({type, describeAward(type, value).msg, value});
    // The reply has room for one total, so the gift is meant to be of one currency.
    if (!awards.empty()) storeTotal(awards.back().first, reply["data"].integer());
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_AWARD);
    GlobalData::$mEventDispatcher->dispatch(MainEvent::UPDATE_HELE_COMMENT_GIFT_FUN);
}

void review() {
    SendServiceAMFFun::send_user_comment_gift({}, receiveGift);
    Device::openUrl(storePage().text());
}

}  // namespace

void levelup() {
    const int level = $userData()[PlayerRecord::lv].integer();
    // With a step of 10, levels 10 and 20 are due. Level 0 would divide evenly by any step, so it
    // is ruled out, and the step is tested before the `%` to avoid a division by zero.
    const bool isDue = level != 0 && levelStep() > 0 && level % levelStep() == 0;
    if (isDue && !$userData()[PlayerRecord::attrs][PlayerRecord::comment_gift] &&
        GlobalLocalStore::getIOSComment().empty())
        popAppleComment();
}

void popAppleComment(bool withDialog) {
    if (!storePage()) return;
    if (!withDialog) return review();
    // The `ok` button carries the refusal and `no` the review. The later button stores nothing, so
    // the question returns at the next level that is due.
    popQuestion(getLanguageStr(kTitle), getLanguageStr(kQuestion),
                DialogOptions{
                    .ok = DialogButton{[] { GlobalLocalStore::setIOSComment(kDeclined); }, getLanguageStr(kNever)},
                    .no = DialogButton{review, getLanguageStr(kReview)},
                    .append = DialogButton{{}, getLanguageStr(kLater)},
                });
}

}  // namespace GlobalFunction

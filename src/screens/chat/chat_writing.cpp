// What the player writes in the chat room: the count of characters left, the checks before a line goes, the paid
// line to all zones and the private line to the partner.

#include "screens/chat/panel_chat_room.h"

#include <limits>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/words.h"
#include "game/ui/game.h"
#include "game/ui/layout_ui.h"
#include "game/ui/layout_ui_pop.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/qoz_text_input.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/scroll_container.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"
#include "screens/chat/chat_lines.h"
#include "screens/chat/chat_pay_request.h"
#include "screens/chat/qoz_chat_item.h"
#include "screens/chat/socket_manager.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kLeft{90720};
constexpr MessageId kTooMany{90721};
constexpr MessageId kBlank{90123};
constexpr MessageId kTooLong{90722};
constexpr MessageId kTooSoon{90728};
constexpr MessageId kBadCharacters{90737};
constexpr MessageId kNoPartner{90736};
constexpr MessageId kPartnerBlocked{90739};
constexpr MessageId kNotice{90010};
constexpr MessageId kPaidQuestion{90732};
constexpr MessageId kVipUp{20203};

constexpr Color kGrey = 0x111111;
constexpr Color kRed = 0x990000;

Value chatConfig() {
    return $mConfig_simple["chat"];
}

// The array follows the tab numbers: zone, all zones, private, guild. The tab is used as an index
// without a check, so it must lie between 0 and 3, and a new tab needs an entry here.
double* lastSendOf(int tab) {
    double* instants[] = {&$pro_send_time_world, &$pro_send_time_server, &$pro_send_time_private,
                          &$pro_send_time_guild};
    return instants[tab];
}

// Stores the result of a line to all zones, free or paid. The level from before the request comes
// in as an argument for comparison with the one in the reply. Without data nothing is stored, not
// even the send time, so a failed line does not start the waiting interval.
void storeAllZones(const Value& reply, int vipLevelBefore) {
    const Value data = reply["data"];
    if (!data.exists()) return;
    $pro_send_time_server = reply["server_now"].number();
    const Value level = data[PlayerRecord::vip_lv];
    // The level is checked before use, and the award is shown only when it differs from the
    // earlier one.
    if (PlayerRecord::fitsField(PlayerRecord::vip_lv, level) && level.integer() != vipLevelBefore) {
        popAward({"_$vip$_", getLanguageStr(kVipUp, level), level});
    }
    storeFields(data, {PlayerRecord::chat_free_count, PlayerRecord::coin, PlayerRecord::vip_lv, PlayerRecord::vip_exp});
}

}  // namespace

// Losing focus brings back the usual info line. A change while the input has no focus is ignored,
// so clearing the text from code does not overwrite that line with a count. With a limit of 30 and
// 32 characters typed, left is -2 and the message shows 2 in red.
void PanelChatRoom::onTyping(std::string_view eventType) {
    if (eventType == Events::kFocusOut) return showInfoLine();
    if (eventType == Events::kChange && !mInput->hasFocus()) return;
    const int left = chatConfig()["max_word"].integer() - static_cast<int>(textLength(mInput->text()));
    mInfo->setColor(left < 0 ? kRed : kGrey);
    mInfo->setText(left < 0 ? getLanguageStr(kTooMany, -left) : getLanguageStr(kLeft, left));
}

void PanelChatRoom::clearInput() {
    // The input may not exist at this point, so it is tested first.
    if (mInput) mInput->setText("");
}

// Checks run in the order blank, length, waiting time, characters, and the first that fails ends
// the attempt. A blank text is cleared; the other refusals leave the text for the player to
// correct or send later.
void PanelChatRoom::send() {
    const std::string text = mInput->text();
    if (checkNullString(text)) {
        popError(getLanguageStr(kBlank));
        clearInput();
        return showInfoLine();
    }
    if (static_cast<int>(textLength(text)) > chatConfig()["max_word"].integer())
        return popError(getLanguageStr(kTooLong));
    const int tab = $tempChatRoomIndex;
    // The interval is in seconds and the clock in milliseconds. With an interval of 5 and a last
    // line at 100000, a try at 105000 is still too soon and one at 105001 goes through. Each tab
    // waits on its own instant.
    if (SendAndSelect::serverNowMs() - *lastSendOf(tab) <= chatConfig()["interval"].number() * 1000) {
        overlay().popWords(getLanguageStr(kTooSoon), 1);
        return;
    }
    // The characters are tested as typed, before filterString() changes the text.
    if (!ChatLines::holdsOnlyAccepted(text)) return popError(getLanguageStr(kBadCharacters));
    // Filtered once for all tabs; sendAllZones() and sendPrivate() receive the filtered text.
    const Value line = Value::object({{"s", filterString(text)}});
    const auto storeAndClear = [](PanelChatRoom& shown, const Value&) { shown.clearInput(); };
    switch (tab) {
        case kZone:
            SendServiceAMFFun::send_user_chat_zone(line, RecordHalf::keeping([](const Value& reply) {
                                                       // The instant comes from the reply's server_now,
                                                       // because the waiting check above compares it with
                                                       // server time.
                                                       $pro_send_time_world = reply["server_now"].number();
                                                   }),
                                                   drawOn(this, storeAndClear));
            break;
        case kAllZones: sendAllZones(line["s"].text()); break;
        case kPrivate: sendPrivate(line["s"].text()); break;
        // Whatever is not one of the three tabs above goes to the guild.
        default:
            SendServiceAMFFun::send_user_chat_guild(line, RecordHalf::keeping([](const Value& reply) {
                                                        $pro_send_time_guild = reply["server_now"].number();
                                                    }),
                                                    drawOn(this, storeAndClear));
            break;
    }
}

// Takes one of three ways: a free line goes at once, a paid line goes at once if the player has
// turned the question off, and otherwise the question is shown first. Free lines are tested first,
// so the coins do not matter while some are left.
void PanelChatRoom::sendAllZones(const std::string& text) {
    const int price = chatConfig()["waste_coin"].integer();
    const Value used = $userData()[PlayerRecord::records][PlayerRecord::chat_free_count];
    if (ChatLines::freeLinesLeft($userData()[PlayerRecord::vip_lv].integer()) > 0) return confirmPaid(text, 0);
    // The second element records that the question is no longer wanted; the first is the count of
    // used lines that freeLinesLeft() reads. The price is still checked, since no question will do
    // it.
    if (used[1].integer() != 0) {
        if ($userData()[PlayerRecord::coin].number() < price) return popErrorCoin(price);
        return confirmPaid(text, 0);
    }
    ChatPayRequest request;
    request.title = getLanguageStr(kNotice);
    request.info = getLanguageStr(kPaidQuestion, price);
    // This way has not compared the coins yet, so it happens on OK. When they fall short the
    // function returns before closing, and the question stays open.
    request.ok = [this, price](int flag) {
        if ($userData()[PlayerRecord::coin].number() < price) return popErrorCoin(price);
        game().closePopForPanel(1);
        // The text is read from the input again and filtered again, because the raw input is not
        // what was passed in. An empty input sends nothing.
        if (mInput && !mInput->text().empty()) confirmPaid(filterString(mInput->text()), flag);
    };
    request.no = [] { game().closePopForPanel(1); };
    showPopUp(GlobalConstUIName::PANEL_CHATROOM_SERVERPAY, request);
}

// Sends free lines too, despite the name; the flag goes out as hint. The VIP level is read before
// the request because storeAllZones() may replace it, and both callbacks receive this earlier
// value.
void PanelChatRoom::confirmPaid(const std::string& text, int flag) {
    const int vipBefore = $userData()[PlayerRecord::vip_lv].integer();
    SendServiceAMFFun::send_user_chat_all_zone(Value::object({{"s", text}, {"hint", flag}}),
                                               RecordHalf::keeping(&storeAllZones, vipBefore),
                                               drawOn(
                                                   this,
                                                   [](PanelChatRoom& shown, const Value& reply, int vipLevel) {
                                                       // Without data the text stays in the input, so the
                                                       // player can try again.
                                                       if (!reply["data"].exists()) return;
                                                       shown.clearInput();
                                                       shown.showFreeLines(vipLevel);
                                                   },
                                                   vipBefore));
}

// Needs a partner chosen beforehand, who must not be on the black list by uid. The casts to void
// let popWords() end a function that returns nothing.
void PanelChatRoom::sendPrivate(const std::string& text) {
    if (!$mPrivateChatUserData.isObject()) return void(overlay().popWords(getLanguageStr(kNoPartner)));
    if (ChatLines::partnerBlocked($mPrivateChatUserData))
        return void(overlay().popWords(getLanguageStr(kPartnerBlocked)));
    const Value& partner = $mPrivateChatUserData;
    SendServiceAMFFun::send_user_chat_private(
        Value::object(
            {{"tuid", ChatLines::partnerUid(partner)}, {"tzone", ChatLines::partnerZone(partner)}, {"s", text}}),
        RecordHalf::keeping([](const Value& reply) { $pro_send_time_private = reply["server_now"].number(); }),
        drawOn(this, [](PanelChatRoom& shown, const Value&) { shown.clearInput(); }));
}

// PacketBuffer::capOf() picks between the same two settings, so the room and the stored records
// keep to the same limits.
int PanelChatRoom::capOfTab() const {
    return chatConfig()[$tempChatRoomIndex == kPrivate ? "private_save_len" : "max_msg"].integer();
}

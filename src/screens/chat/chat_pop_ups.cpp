/*
 * Builds three chat pop-ups: the actions on a line's sender, the black list, and the question
 * before a paid line. The table at the end ties each panel to its screen id and to the type of the
 * argument it opens with. Blocking and unblocking both write the list from the reply into the user
 * data through storeBlackList(). After a removal an event makes the open black list rebuild itself
 * from that data. The paid-line panel decides nothing itself and hands the answer to the functions
 * in its request.
 */
#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fight_state.h"
#include "game/global/fixed_texts.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/controls/scroll_container.h"
#include "platform/controls/toggle_button.h"
#include "platform/scene/image.h"
#include "platform/text/text_field.h"
#include "rules/player_record.h"
#include "screens/chat/chat_lines.h"
#include "screens/chat/chat_pay_request.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::escaped;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSenderTitle{90723};
constexpr MessageId kLookAtTeam{90724};
constexpr MessageId kPrivateChat{90716};
constexpr MessageId kBlock{90725};
constexpr MessageId kAlreadyBlocked{90730};
constexpr MessageId kReallyBlock{90734};
constexpr MessageId kBlocked{90735};
constexpr MessageId kBlackListTitle{90717};
constexpr MessageId kEmptyBlackList{90731};
constexpr MessageId kLevel{20004};
constexpr MessageId kRemove{20143};
constexpr MessageId kCancel{20104};
constexpr MessageId kOk{20021};
constexpr MessageId kAskNoMore{90733};
// Held as literal text rather than by id; fixedOrEnglish() receives it together with the id of the
// English message.
constexpr std::string_view kNoLinesToBlocked = "不能给黑名单中的人发消息";
constexpr MessageId kNoLinesToBlockedInEnglish{98171};
// An index into the show_id table, whose entry becomes the portrait id of the alert after
// blocking.
constexpr int kBlockedPortrait = 19;
/// The paid-line question wraps at this many full-width characters.
constexpr int kInfoLineMax = 17;
constexpr std::string_view UPDATE_SHOW_BLACKLIST = "update_show_blacklist";

// Shared by adding and removing. A reply without the list leaves the stored one as it was, so a
// failed request does not empty it.
void storeBlackList(const Value& reply) {
    if (reply["data"][PlayerRecord::chat_black].exists()) {
        PlayerRecord::storeIfFits($userData(), PlayerRecord::chat_black, reply["data"][PlayerRecord::chat_black]);
    }
}

/// Who looked at, chatted with or blocked from a chat line.
class PanelChatRoomUserSetting : public PanelBase {
public:
    explicit PanelChatRoomUserSetting(Value record) : mRecord(std::move(record)) {
        setName(GlobalConstUIName::PANEL_CHATROOM_USERSETTING);
    }

private:
    // The frame has to be set up first, because the buttons are placed from its position.
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kSenderTitle), {.height = 360, .width = 510});
        const double middle = $mStageWidth / 2;
        // The first button stands clear of the title's band, the last clear of the frame's foot.
        double y = mImg9_baseBg->y() + 110;
        // Captures y by reference, so each call moves the next button down by 85. The centres lie
        // 110, 195 and 280 below the frame's top; the last button, 70 high, ends at 315 within the
        // height of 360.
        const auto addButton = [&](const char* name, MessageId label, void (PanelChatRoomUserSetting::*action)()) {
            auto* button = add<QOZ_Scale9Button>(getLanguageStr(label), 240, 70);
            button->setName(name);
            button->centerAt({middle, y});
            button->onTap(this, action);
            y += 85;
        };
        addButton("btn_look", kLookAtTeam, &PanelChatRoomUserSetting::lookAtTeam);
        addButton("btn_private", kPrivateChat, &PanelChatRoomUserSetting::chatPrivately);
        // Being last, this button can be left out without a gap between the other two.
        if (ChatLines::blackListOn()) addButton("btn_block", kBlock, &PanelChatRoomUserSetting::block);
    }

    // Takes back the flag that lookAtTeam() sets, so that a team looked at later from elsewhere is
    // not treated as opened from the chat.
    void onREMOVED_FROM_STAGE() override { $InfoLookFromChat = false; }

    // Asks for the partner's team, which for an own private line is the receiver's and not the
    // player's. There is nothing to store from the reply, so the storing callback is empty and the
    // work is done in the drawing one.
    void lookAtTeam() {
        SendServiceAMFFun::send_user_get_chat_info(
            Value::object({{"tuid", ChatLines::partnerUid(mRecord)}, {"tzone", ChatLines::partnerZone(mRecord)}}), {},
            drawOn(this, [](PanelChatRoomUserSetting&, const Value& reply) {
                const Value data = reply["data"];
                // Without data neither the flag nor the rival changes, and no pop-up opens.
                if (!data.exists()) return;
                // The flag and the rival are globals that must be in place before the pop-up
                // opens, since showPopUp() is given the screen id alone.
                $InfoLookFromChat = true;
                $pvp_rival = Value::object({{"data_base", data["data"]}, {"name", data["name"]}, {"lv", data["lv"]}});
                showPopUp(GlobalConstUIName::EQUIP_FUN_CHANGE_PVP);
            }));
    }

    // Refuses when both uid and zone are listed. Otherwise the whole record is sent on, not just
    // the partner's ids, because the room works out the partner from the record when it sends.
    void chatPrivately() {
        if (ChatLines::blocked(ChatLines::partnerUid(mRecord), ChatLines::partnerZone(mRecord))) {
            overlay().popWords(GlobalLanguageStr::fixedOrEnglish(kNoLinesToBlocked, kNoLinesToBlockedInEnglish));
            return;
        }
        $mEventDispatcher->dispatch(MainEvent::SEND_PRIVATECHAT_USERDATA, mRecord);
    }

    // Checks for an existing entry before asking, so the player is not made to confirm a block
    // that is already there. The uid and zone are worked out once and captured by value, so the
    // entry tested is the one sent.
    void block() {
        const Value uid = ChatLines::partnerUid(mRecord);
        const Value zone = ChatLines::partnerZone(mRecord);
        if (ChatLines::blocked(uid, zone)) {
            overlay().popWords(getLanguageStr(kAlreadyBlocked));
            return;
        }
        // The answer comes later and uses this panel, hence whileAlive().
        popQuestion("", getLanguageStr(kReallyBlock), askTo(whileAlive(this, [this, uid, zone] {
                        // storeBlackList() touches only the user data and is not tied to the
                        // panel; the alert after it is, through drawOn().
                        SendServiceAMFFun::send_user_chat_black_add(
                            Value::object({{"buid", uid}, {"bzone", zone}}), storeBlackList,
                            drawOn(this, [](PanelChatRoomUserSetting&, const Value& reply) {
                                if (!reply["data"].exists()) return;
                                DialogOptions options;
                                options.aid = $mConfig_simple["show_id"][kBlockedPortrait].text();
                                popAlert("",
                                         Tools::formatLineX(getLanguageStr(kBlocked), GlobalTextStyle::COLOR_W_Y_Y_R),
                                         options);
                            }));
                    })));
    }

    Value mRecord;
};

}  // namespace

namespace {

/// The players whose lines the player does not see, each with a button that takes them off.
class PanelChatRoomBlackList : public PanelBase {
public:
    explicit PanelChatRoomBlackList(Value reply) : mReply(std::move(reply)) {
        setName(GlobalConstUIName::PANEL_CHATROOM_BLACKLIST);
    }

    // Runs at opening and again after each removal. The old rows and the empty-list tip are taken
    // away first, since either may be showing and the new state may need the other.
    void update() override {
        discard(mRows);
        delTips();
        // The stored list wins once it is an array, even an empty one. The reply the panel was
        // opened with serves until then, and its data field is itself read as the list.
        const Value entries =
            $userData()[PlayerRecord::chat_black].isArray() ? $userData()[PlayerRecord::chat_black] : mReply["data"];
        if (entries.empty()) return setTips(getLanguageStr(kEmptyBlackList));
        // The list starts 80 below the frame's top and is 120 shorter than the frame, which leaves
        // 40 at the foot: a frame of 500 gives rows from 80 to 460.
        mRows = make<ScrollContainer>(Size{600, mImg9_baseBg->height() - 120}, ListLayout::vertical(0));
        mRows->setName("black_list");
        add(mRows, {20, mImg9_baseBg->y() + 80});
        // A spoilt reply may list what is no record, or a leader whom the tables lack, who shows as the default one.
        for (const Value& entry : entries.clone().elements()) {
            // Entries that are not objects are passed over, so one bad entry does not stop the
            // rest from showing.
            if (entry.isObject()) mRows->content()->addChild(row(entry));
        }
        mRows->invalidate();
    }

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kBlackListTitle), {.height = $center_height + 90.0});
        // The event is dispatched by a row's removal reply, after the new list has been stored.
        $mEventDispatcher->on(UPDATE_SHOW_BLACKLIST, this, &PanelChatRoomBlackList::update);
        update();
    }

    // Lays out one blocked player: the portrait in the first 100 units, then a plate 480 wide with
    // the name, level and button. Positions on the plate are taken from its x, so they move along
    // with it.
    Ref<Container> row(const Value& entry) {
        auto row = make<Container>();
        row->setName(concat("black_", entry["uid"].text()));
        auto* plate = row->add(createScale9Image("UI_bg_9slice_7_0000", 480, 100, {30, 20, 50, 30}), {100, 0});
        auto portrait = getAvatarIcon(PlayerRecord::heroIdOf(entry["leader_id"], *heroTables()).value_or("A_1001_2"));
        portrait->setPivot(0, 0);
        row->add(portrait, {10, 5});
        const std::string name = concat(entry["name"].text(), "(", ChatLines::zoneName(entry["zone"]), ")");
        row->add(make<TextField>(GlobalTextStyle::style_format(20, 0xFFFFFF), name), {plate->x() + 20, 12});
        auto vip = getVipImg(entry["vip_lv"].integer(), entry["uid"].text());
        vip->setPivot(0, 0);
        vip->setScale(0.7);
        // The VIP picture is added above level 0 only; the level text keeps its place either way.
        if (entry["vip_lv"].integer() > 0) row->add(vip, {plate->x() + 20, 50});
        row->add(make<TextField>(GlobalTextStyle::style_format(20, 0xFFFFFF), getLanguageStr(kLevel, entry["lv"])),
                 {plate->x() + 110, 55});
        auto* remove = row->add<QOZ_Scale9Button>(getLanguageStr(kRemove), 84, 48);
        remove->setName("btn_remove");
        // A top of 26 centres the 48 high button on the plate: 26 + 48 + 26 = 100.
        remove->setPosition({plate->x() + plate->width() - 100, 26});
        // The entry belongs to the loop in update(), so the tap handler takes its own copies of
        // both ids.
        const Value uid = entry["uid"];
        const Value zone = entry["zone"];
        remove->onTap(this, [uid, zone] {
            SendServiceAMFFun::send_user_chat_black_remove(Value::object({{"buid", uid}, {"bzone", zone}}),
                                                           [](const Value& reply) {
                                                               // Storing comes before the event, because update()
                                                               // reads the list from the user data. The reply
                                                               // handler captures nothing of the row, which
                                                               // update() discards.
                                                               storeBlackList(reply);
                                                               if (reply["data"].exists()) {
                                                                   $mEventDispatcher->dispatch(UPDATE_SHOW_BLACKLIST);
                                                               }
                                                           });
        });
        // The row is 580 wide, which fits the list's 600. The 10 added to the height is the gap
        // between rows, as the list's own spacing is 0.
        row->setSize(plate->width() + 100, plate->height() + 10);
        return row;
    }

    Value mReply;
    Ref<ScrollContainer> mRows;
};

/// The question before a paid line to all zones, with a box for not asking again.
class PanelChatRoomServerPay : public PanelBase {
public:
    explicit PanelChatRoomServerPay(ChatPayRequest request) : mRequest(std::move(request)) {
        setName(GlobalConstUIName::PANEL_CHATROOM_SERVERPAY);
    }

private:
    // The text, box and buttons are centred 130, 220 and 295 below the frame's top, which suits
    // the request's default height of 370; a much lower frame would not hold them.
    void initializeHandler() override {
        setPopPanelBg(mRequest.title, {.height = mRequest.height, .width = mRequest.width});
        const double middle = $mStageWidth / 2;
        const double top = mImg9_baseBg->y();
        auto* info =
            add<TextField>(360, 120, Tools::formatLineX(mRequest.info, GlobalTextStyle::COLOR_W_Y_R_Y, kInfoLineMax),
                           "", 20, 0xFFFFFF);
        info->setHtml(true);
        info->setName("pay_info");
        info->centerAt({middle, top + 130});
        mAskNoMore = add<CheckBox>(getTexture("UI_tag_sell_to_book_0000"), getTexture("UI_tag_sell_to_book_0001"),
                                   getLanguageStr(kAskNoMore), GlobalTextStyle::style_format(20, 0xFFFFFF));
        mAskNoMore->setName("pay_ask_no_more");
        mAskNoMore->centerAt({middle, top + 220});
        auto* cancel = add<QOZ_Scale9Button>(getLanguageStr(kCancel), 150, 67);
        cancel->setName("pay_no");
        cancel->centerAt({middle - 90, top + 295});
        // The panel does not close itself on either button. Closing is up to the request's
        // functions, and a button whose function is not set does nothing.
        cancel->onTap(this, [this] {
            if (mRequest.no) mRequest.no();
        });
        auto* ok = add<QOZ_Scale9Button>(getLanguageStr(kOk), 150, 67);
        ok->setName("pay_ok");
        ok->centerAt({middle + 90, top + 295});
        ok->onTap(this, [this] {
            // The box is read at the moment of the tap, so the last state the player left it in
            // counts.
            if (mRequest.ok) mRequest.ok(mAskNoMore->isSelected() ? 1 : 0);
        });
    }

    ChatPayRequest mRequest;
    // Set in initializeHandler() and null until then; it points to the child that add() returned.
    CheckBox* mAskNoMore = nullptr;
};

// The second type is what showPopUp() must be given for that id: the paid-line question, for
// instance, takes a ChatPayRequest. The id here must also match the name each panel sets.
const ScreenTable kScreens{
    Screen::popUp<PanelChatRoomUserSetting, Value>(GlobalConstUIName::PANEL_CHATROOM_USERSETTING),
    Screen::popUp<PanelChatRoomBlackList, Value>(GlobalConstUIName::PANEL_CHATROOM_BLACKLIST),
    Screen::popUp<PanelChatRoomServerPay, ChatPayRequest>(GlobalConstUIName::PANEL_CHATROOM_SERVERPAY),
};

}  // namespace

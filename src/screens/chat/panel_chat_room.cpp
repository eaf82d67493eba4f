#include "screens/chat/panel_chat_room.h"

#include <cmath>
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
#include "platform/scene/image.h"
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

const ScreenTable kScreens{Screen::popUp<PanelChatRoom, Value>(GlobalConstUIName::PANEL_CHATROOM_MAIN)};

constexpr MessageId kTitle{90713};
constexpr MessageId kTabLabels[] = {90715, 90714, 90716, 97665};
constexpr const char* kChannels[] = {GlobalConstUIName::CHAT_ZONE, GlobalConstUIName::CHAT_ALL_ZONE,
                                     GlobalConstUIName::CHAT_PRIVATE, GlobalConstUIName::CHAT_GUILD};
constexpr MessageId kZoneInfo{97641};
constexpr MessageId kFreeLines{90718};
constexpr MessageId kGuildInfo{97987};
constexpr MessageId kPartnerLine{90729};
constexpr MessageId kNoPartnerLine{90726};
constexpr MessageId kPrompt{90719};
constexpr MessageId kSend{20140};
constexpr MessageId kBlackList{90717};
constexpr MessageId kNoGuild{98002};
constexpr MessageId kOpensAt{90129};
/// Why a channel's list is empty, by tab, and when no connection brings lines at all.
constexpr MessageId kNoLinesYet[] = {98176, 98177, 98178, 98179};
constexpr MessageId kNotConnected{98180};
constexpr int kAllZonesUnlock = 21;
constexpr int kPortraitIndex = 8;

constexpr double kFrameExtra = 90;
/// How far the backdrop's undrawn part keeps within the frame's opaque middle.
constexpr double kCutInset = 2;
constexpr double kListWidth = 570;
constexpr double kListTaken = 350;
constexpr double kRowGap = 15;
constexpr double kRowIndent = 15;
constexpr Size kTab{100, 55};
constexpr Point kTabCorner{20, 75};
constexpr double kWritingFromBottom = 150;
/// The info line's strip ends above the input box, and the line stands in its middle, clear of its trim.
constexpr Size kInfoStrip{440, 40};
constexpr double kInfoLineHeight = 28, kInfoInset = 10;
constexpr Color kGrey = 0x111111;
constexpr Color kEmptyNoteInk = 0xC8B68A;
constexpr double kEmptyNoteDrop = 120;
/// Rows made in one frame; more than the list's view holds.
constexpr int kRowsAtOnce = 10;

std::string partnerLine() {
    if (!$mPrivateChatUserData.isObject()) return getLanguageStr(kNoPartnerLine);
    const Value& partner = $mPrivateChatUserData;
    // The info line is plain text, so the name stands as he wrote it.
    return getLanguageStr(kPartnerLine, ChatLines::partnerName(partner),
                          ChatLines::zoneName(ChatLines::partnerZone(partner)));
}

}  // namespace

PanelChatRoom::PanelChatRoom(Value opening) : mOpening(std::move(opening)) {
    setName(GlobalConstUIName::PANEL_CHATROOM_MAIN);
}

PanelChatRoom::~PanelChatRoom() = default;

void PanelChatRoom::addBackdrop() {
    auto backdrop = make<CutOutImage>(getTextureByBD(GlobalConstUIName::UI_IMG_BACKGROUND));
    backdrop->setName("backdrop");
    backdrop->setTouchable(false);
    backdrop->setPosition(std::trunc(($mStageWidth - backdrop->width()) / 2) - x(),
                          std::trunc(($mStageHeight - backdrop->height()) / 2) - y());
    // The game's own background picture, with no transparent pixel: standing whole, it hides everything beneath it.
    backdrop->setCoversBeneath(true);
    // The frame's middle is opaque too, and lies over the backdrop as the room grows and shrinks; kept a little within
    // it, the cut is never seen between them at any scale.
    const Rect middle = mImg9_baseBg->transform().apply(mImg9_baseBg->middle());
    backdrop->setCutOut({middle.x + kCutInset - backdrop->x(), middle.y + kCutInset - backdrop->y(),
                         middle.width - 2 * kCutInset, middle.height - 2 * kCutInset});
    addChildAt(backdrop, 0);
}

void PanelChatRoom::initializeHandler() {
    const double frameHeight = $center_height + kFrameExtra;
    setPopPanelBg(getLanguageStr(kTitle), {.height = frameHeight});
    for (LayoutUI* layer :
         {static_cast<LayoutUI*>(game().mLayoutUITop.get()), static_cast<LayoutUI*>(game().mLayoutUIBottom.get()),
          static_cast<LayoutUI*>(game().mLayoutUICenter.get())}) {
        if (layer) layer->setVisible(false);
    }
    // With the top bar and the menu hidden, the stage above and below the frame would show the bare root: the room
    // lays the centre screens' background under its frame once the pop-ups have placed it, which goes by the frame.
    once(MainEvent::POP_LAYOUT_Y_IS_OK, this, [this] { addBackdrop(); });

    $mEventDispatcher->on(MainEvent::UPDATE_SHOW_CHATWORDS, this, ListenerKey{"words"}, [this](const Event& event) {
        if (!ChatLines::partnerBlocked(event.data)) addLine(event.data);
    });
    $mEventDispatcher->on(MainEvent::SEND_PRIVATECHAT_USERDATA, this, ListenerKey{"partner"},
                          [this](const Event& event) { onNewPartner(event.data); });
    mGuildLevel = $mGuild_simple["the_guild_info"]["user_level_limit"].integer();
    mAllZonesLevel = $mConfig_simple["start_lv"][kAllZonesUnlock].integer();

    std::vector<TabItem> tabs;
    for (int index = 0; index < 4; ++index) tabs.push_back({getLanguageStr(kTabLabels[index]), index});
    setSmallTabBar(
        tabs, [this] { onTabChanged(); }, [this] { tabBar_CREATION_COMPLETE(); }, kTab)
        ->setPosition(kTabCorner);
    mTabBar->setSelectedIndex($tempChatRoomIndex);

    const double bottom = mImg9_baseBg->y() + mImg9_baseBg->height();
    if (ChatLines::blackListOn()) {
        auto* button = add<QOZ_Scale9Button>(getLanguageStr(kBlackList), 120, 50);
        button->setName("btn_blacklist");
        button->setPosition({$mStageWidth - 150, kTabCorner.y + 2});
        button->onTap(this, [this] {
            SendServiceAMFFun::send_user_chat_black_info(
                Value::object(), {}, drawOn(this, [](PanelChatRoom&, const Value& reply) {
                    if (reply["data"].exists()) showPopUp(GlobalConstUIName::PANEL_CHATROOM_BLACKLIST, reply);
                }));
        });
    }

    // The info line's dark colours stand on a light strip.
    const double stripY = bottom - kWritingFromBottom - (kInfoStrip.height - kInfoLineHeight) / 2;
    add(createScale9Image("UI_bg_9slice_6_0000", kInfoStrip.width, kInfoStrip.height, {20, 20, 30, 14}), {30, stripY})
        ->setName("chat_info_strip");
    mInfo = make<TextField>(GlobalTextStyle::style_format(18, kGrey), "");
    mInfo->setWidth(kInfoStrip.width - 2 * kInfoInset);
    mInfo->setHeight(kInfoLineHeight);
    mInfo->setName("chat_info");
    add(mInfo, {30 + kInfoInset, bottom - kWritingFromBottom});
    mInput = make<QOZ_TextInput>();
    mInput->setName("chat_input");
    mInput->setPrompt(getLanguageStr(kPrompt));
    mInput->setFocusHandler([this](std::string_view type) { onTyping(type); });
    // The enter key sends, as the button does.
    mInput->on(Events::kEnter, this, &PanelChatRoom::send);
    add(mInput, {40, bottom - kWritingFromBottom + 44});
    auto* sendButton = add<QOZ_Scale9Button>(getLanguageStr(kSend), 130, 60);
    sendButton->setName("btn_send");
    sendButton->setPosition({$mStageWidth - 175, bottom - kWritingFromBottom + 40});
    sendButton->onTap(this, &PanelChatRoom::send);

    // A recruit text goes out at once, on the all-zones tab, once the room is built.
    const bool sendsAtOnce = mOpening["status"].integer() == 1;
    if (sendsAtOnce) {
        mTabBar->setSelectedIndex(kAllZones);
        if ($userGuild["chatText"].truthy()) {
            mInput->setText($userGuild["chatText"].text());
            $userGuild.set("chatText", "");
        }
    } else if (mOpening["status"].integer() == 2 && $userGuild["ChatPrivate"].truthy()) {
        $userGuild.set("ChatPrivate", Value());
        $userGuild.set("isChatPrivate", false);
        mTabBar->setSelectedIndex(kPrivate);
        $mEventDispatcher->dispatch(MainEvent::SEND_PRIVATECHAT_USERDATA, mOpening["data"]);
    }

    mLines = make<ScrollContainer>(Size{kListWidth, frameHeight - kListTaken},
                                   ListLayout::vertical(kRowGap, {.left = kRowIndent}, HAlign::left));
    mLines->setName("chat_lines");
    mLines->setElasticEdges(false);
    add(mLines, {($mStageWidth - kListWidth) / 2, kTabCorner.y + kTab.height + 10});
    mEmptyNote = make<TextField>(GlobalTextStyle::style_format(20, kEmptyNoteInk, HAlign::center), "");
    mEmptyNote->setWidth(kListWidth - 2 * kRowIndent);
    mEmptyNote->setWordWrap(true);
    mEmptyNote->setName("chat_empty");
    add(mEmptyNote, {($mStageWidth - kListWidth) / 2 + kRowIndent, mLines->y() + kEmptyNoteDrop});

    $mEventDispatcher->on(MainEvent::UPDATE_CHAT, this, ListenerKey{"chat"}, [this](const Event& event) {
        if (!ChatLines::isOwn(event.data)) chatIcon(true);
    });
    chatIcon($hasChatWords);
    onTabChanged();
    if (sendsAtOnce) send();
}

void PanelChatRoom::tabBar_CREATION_COMPLETE() {
    const int level = $userData()[PlayerRecord::lv].integer();
    const auto lock = [this](int index) {
        mTabBar->setChildStatus(index, false, [this](int tapped) { tabBar_changeHandler_false(tapped); });
    };
    if (level < mGuildLevel) {
        lock(kGuild);
    } else {
        SendServiceAMFFun::send_user_associatione_is(
            Value::object(), {}, drawOn(this, [](PanelChatRoom& shown, const Value& reply) {
                // Only a flag of 0 says that the player is in no guild.
                if (!reply["data"]["flag"].looseEquals(0)) return;
                shown.mTabBar->setChildStatus(kGuild, false,
                                              [&shown](int tapped) { shown.tabBar_changeHandler_false(tapped); });
            }));
    }
    if (level < mAllZonesLevel) lock(kAllZones);
}

void PanelChatRoom::tabBar_changeHandler_false(int index) {
    DialogOptions options;
    options.aid = $mConfig_simple["show_id"][kPortraitIndex].text();
    if (index == kGuild) popAlert("", getLanguageStr(kNoGuild), options);
    if (index == kAllZones) popAlert("", getLanguageStr(kOpensAt, mAllZonesLevel), options);
}

void PanelChatRoom::onTabChanged() {
    if (!mLines) return;
    $tempChatRoomIndex = mTabBar->selectedIndex();
    clearPanel();
    if ($tempChatRoomIndex == kPrivate) {
        chatIcon(false);
        $mEventDispatcher->dispatch(MainEvent::UPDATE_CHAT_SERVER);
    }
    showInfoLine();
    // A room opened before the connection has no lines yet, and reading them must not start a connection's keeper.
    if (const SocketManager* manager = SocketManager::existing()) {
        for (const Value& record : manager->getMsg(kChannels[$tempChatRoomIndex])) {
            if (record.isObject() && !ChatLines::partnerBlocked(record)) mPending.push_back(record);
        }
    }
    buildPending();
}

void PanelChatRoom::showFreeLines(int vipLevel) {
    mInfo->setColor(kGrey);
    mInfo->setText(getLanguageStr(kFreeLines, std::max(0, ChatLines::freeLinesLeft(vipLevel))));
}

void PanelChatRoom::showInfoLine() {
    switch ($tempChatRoomIndex) {
        case kZone: mInfo->setText(getLanguageStr(kZoneInfo)); break;
        case kAllZones: showFreeLines($userData()[PlayerRecord::vip_lv].integer()); break;
        case kPrivate:
            mInfo->setColor(kGrey);
            mInfo->setText(partnerLine());
            break;
        default: mInfo->setText(getLanguageStr(kGuildInfo)); break;
    }
}

void PanelChatRoom::addLine(const Value& record) {
    if (!mLines || record["method"].text() != kChannels[$tempChatRoomIndex]) return;
    mPending.push_back(record);
    // A burst that fills the list alone makes the rows still owed to an earlier one useless: drop them now, before
    // their turn comes in this frame.
    if (mPending.size() >= static_cast<std::size_t>(std::max(1, capOfTab()))) mBacklog.clear();
    // Many lines in one frame become rows once, and only as many as the list shows.
    if (!std::exchange(mBuildScheduled, true)) after(this, 0, [this] { buildPending(); });
}

void PanelChatRoom::buildPending() {
    mBuildScheduled = false;
    if (!mLines) return;
    Container* rows = mLines->content();
    const std::size_t cap = std::max(1, capOfTab());
    if (mPending.size() >= cap) {
        // The new lines fill the list alone: rows still owed to an earlier burst would only be made to be dropped.
        mBacklog.clear();
    } else {
        // Rows still owed to an earlier burst go in first, so that the order holds.
        buildBacklog(std::numeric_limits<int>::max());
    }
    const auto trim = [rows, cap] {
        while (rows->numChildren() > 0 && static_cast<std::size_t>(rows->numChildren()) > cap) {
            DisplayObject* oldest = rows->childAt(rows->numChildren() - 1);
            rows->removeChild(oldest);
            oldest->dispose();
        }
    };
    // The newest lines are shown at once, as many as fill the view; older ones, which start below it, follow over the
    // next frames.
    const std::size_t first = mPending.size() > cap ? mPending.size() - cap : 0;
    const double viewHeight = mLines->maxSize().height;
    std::size_t later = mPending.size();
    std::vector<Ref<QOZ_ChatItem>> newest;
    for (double filled = 0;
         later > first && newest.size() < static_cast<std::size_t>(kRowsAtOnce) && filled < viewHeight;) {
        newest.push_back(make<QOZ_ChatItem>(mPending[--later]));
        filled += newest.back()->height() + kRowGap;
    }
    const std::size_t shownAtOnce = newest.size();
    std::vector<Value> older(mPending.begin() + static_cast<std::ptrdiff_t>(first),
                             mPending.begin() + static_cast<std::ptrdiff_t>(later));
    for (auto row = newest.rbegin(); row != newest.rend(); ++row) rows->addChildAt(*row, 0);
    // Their words are painted on another thread until the picture is drawn. That thread takes the last given first,
    // and the drawing meets them from the top: given from the top, each does its own end of them.
    for (const Ref<QOZ_ChatItem>& row : newest) paintTextsAhead(*row);
    mPending.clear();
    mBacklog.assign(older.rbegin(), older.rend());
    mBacklogAt = static_cast<int>(shownAtOnce);
    if (mBacklog.size() + static_cast<std::size_t>(mBacklogAt) > cap) {
        mBacklog.resize(cap > static_cast<std::size_t>(mBacklogAt) ? cap - mBacklogAt : 0);
    }
    trim();
    if (!mBacklog.empty()) after(this, 0, [this] { buildBacklog(kRowsAtOnce); });
    mLines->invalidate();
    mLines->scrollTo(0);
    showWhyEmpty();
}

void PanelChatRoom::showWhyEmpty() {
    const bool empty = mLines->content()->numChildren() == 0;
    mEmptyNote->setVisible(empty);
    if (!empty) return;
    const SocketManager* manager = SocketManager::existing();
    mEmptyNote->setText(
        getLanguageStr(manager && manager->connected() ? kNoLinesYet[$tempChatRoomIndex] : kNotConnected));
}

void PanelChatRoom::buildBacklog(int limit) {
    if (!mLines || mBacklog.empty()) return;
    Container* rows = mLines->content();
    const std::size_t cap = std::max(1, capOfTab());
    for (int built = 0; built < limit && !mBacklog.empty(); ++built) {
        rows->addChildAt(make<QOZ_ChatItem>(mBacklog.front()), std::min(mBacklogAt++, rows->numChildren()));
        mBacklog.erase(mBacklog.begin());
    }
    while (rows->numChildren() > 0 && static_cast<std::size_t>(rows->numChildren()) > cap) {
        DisplayObject* oldest = rows->childAt(rows->numChildren() - 1);
        rows->removeChild(oldest);
        oldest->dispose();
    }
    mLines->invalidate();
    if (!mBacklog.empty()) after(this, 0, [this] { buildBacklog(kRowsAtOnce); });
}

void PanelChatRoom::clearPanel() {
    mPending.clear();
    mBacklog.clear();
    mBacklogAt = 0;
    if (!mLines) return;
    mLines->scrollTo(0);
    Container* rows = mLines->content();
    while (rows->numChildren() > 0) {
        DisplayObject* row = rows->childAt(0);
        rows->removeChild(row);
        row->dispose();
    }
}

void PanelChatRoom::chatIcon(bool show) {
    if ($tempChatRoomIndex == kPrivate) show = false;
    $hasChatWords = show;
    if (!show) {
        discard(mBadge);
        return;
    }
    if (mBadge) return;
    mBadge = getTagPopTip(1, false);
    mBadge->setName("chat_badge");
    if (auto* tab = mTabBar->getActiveTabs(kPrivate)) {
        add(mBadge, {mTabBar->x() + tab->x() + tab->width() - 15, mTabBar->y() - 5});
    }
}

void PanelChatRoom::onNewPartner(const Value& record) {
    // The sender's pop-up over the room closes. The room that is being built is on the stack already, and neither it
    // nor the guild member's pop-up below it closes then.
    if (LayoutUIPop* popUps = game().mLayoutUIPop.get(); popUps && popUps->count() >= 2 && popUps->top() != this) {
        game().closePopForPanel(1);
    }
    $mPrivateChatUserData = record;
    if (mTabBar->selectedIndex() == kPrivate) {
        if (mInfo) mInfo->setText(partnerLine());
    } else {
        mTabBar->setSelectedIndex(kPrivate);
    }
}

void PanelChatRoom::onREMOVED_FROM_STAGE() {
    $tempChatRoomIndex = 0;
    $chatBtnTouchable = true;
    // The private tab was read, so the hub shows no dot for it any more.
    $userData()[PlayerRecord::attrs].set(PlayerRecord::chat_private, 0);
    for (LayoutUI* layer :
         {static_cast<LayoutUI*>(game().mLayoutUITop.get()), static_cast<LayoutUI*>(game().mLayoutUIBottom.get()),
          static_cast<LayoutUI*>(game().mLayoutUICenter.get())}) {
        if (layer) layer->setVisible(true);
    }
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

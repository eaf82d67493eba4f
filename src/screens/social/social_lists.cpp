// The friend list, the request list and the row that both, and the search, show another player in.

#include <algorithm>

#include "core/sort.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/ports/hub.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "rules/tables.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

// Both places are static because rows set them and the list reads them at its next rebuild, when
// those rows may have been replaced. -1 stands for no place to scroll to.
int PanelSocialFriend::$currFriendIndex = -1;
int PanelSocialRequest::$currRequestIndex = -1;

namespace {

constexpr MessageId kApply{20053};
constexpr MessageId kAccept{20054};
constexpr MessageId kRefuse{20055};
constexpr MessageId kRemove{20143};
constexpr MessageId kReallyRemove{20182};
constexpr MessageId kFriendCount{25059};
constexpr MessageId kNoRequests{90025};
constexpr MessageId kNoFriends{90026};
constexpr MessageId kRequestSent{90036};
constexpr MessageId kNowFriends{90056};
constexpr MessageId kRemoved{90057};
constexpr MessageId kSeenLately{90650};
constexpr MessageId kOnline{90651};
constexpr MessageId kLongAway{97013};

// These texts link a record to its buttons: `PanelSocialRequest::addList` writes the first, the
// search's `foundPlayer` sets the second, and the row compares against both.
constexpr char kRequestStatus[] = "center_social_request";
constexpr char kSearchStatus[] = "center_social_search";

/// In "friend_cd", minutes.
constexpr int kOnlineMinutes = 3;
// Like the one above, this is a position in the "friend_cd" list and not a length of time; the
// minutes are the values found there.
constexpr int kLatelyMinutes = 2;
// Ten days of 86400 seconds.
constexpr double kLongAwaySeconds = 864000;

constexpr double kButtonHeight = 45;
constexpr double kRowButtonWidth = 80;
constexpr double kApplyWidth = 125;
constexpr double kButtonsRightMargin = 18;
constexpr double kButtonGap = 8;
constexpr double kHintAboveCentre = 70;

/// A row's own place less one, not below -1: the rebuilt list then keeps the row's neighbour in view.
int placeBefore(int index) {
    // Row 5 gives 4, and row 0 gives -1. Row 1 gives 0, which `showRows` treats like -1, as the
    // top needs no scrolling.
    return std::max(-1, index - 1);
}

/// The count of requests that the next login would bring.
void storeRequestCount(const Value& reply) {
    // A reply without the count leaves the stored one as it was.
    if (reply["data"].has(PlayerRecord::apply_num)) {
        PlayerRecord::storeIfFits($userData(), PlayerRecord::apply_num, reply["data"][PlayerRecord::apply_num]);
    }
}

void storeBothLists(const Value& reply) {
    storeFriendLists(reply["data"]);
}

/// The request's record is one of the request list's, so it goes from there and joins the friends as it is.
void becomeFriends(const Value& record) {
    changeFriendRequestList(record["uid"]);
    // With the request mark gone, `ItemSocialFriend::setUI` gives the record the remove button
    // that friends have.
    record.set("status", "");
    changeFriendList(record["uid"], record);
    popError(getLanguageStr(kNowFriends));
    hub().friendIcon();
    // Sent after both lists have changed, because the panels that hear it rebuild from them.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_REQUEST);
}

void dropRequest(const Value& uid) {
    changeFriendRequestList(uid);
    hub().friendIcon();
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_REQUEST);
}

// The friend leaves the stored list before the event, as `update_del` lists what is stored without
// asking the server.
void forgetFriend(const Value& uid) {
    changeFriendList(uid);
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_FRIEND_DEL);
}

void requestSent(const Value&) {
    // Makes the search screen drop the found row and its input, so the same request isn't offered
    // again.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_SEARCH_OK);
    popError(getLanguageStr(kRequestSent));
    closePopAllPanel();
    // The request list is told to redraw only if it has been loaded and holds something.
    if ($tempFriendRequest.exists() && !$tempFriendRequest.empty()) {
        $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_FRIEND_RECEIVE);
    }
}

}  // namespace

// The row

void ItemSocialFriend::setUI() {
    // Buttons are laid from the right edge inwards. On a request row, refuse is outermost and
    // accept ends 88 further left, which is one button of 80 and a gap of 8.
    addIdentity();
    const std::string status = data()["status"].text();
    const double right = mRight_ruler - kButtonsRightMargin;
    if (status == kSearchStatus) {
        addButton(kApply, {}, kApplyWidth, right);
    } else if (status == kRequestStatus) {
        addButton(kRefuse, BTN_NAME_GIVEUP, kRowButtonWidth, right);
        addButton(kAccept, BTN_NAME_ADD, kRowButtonWidth, right - kRowButtonWidth - kButtonGap);
    } else {
        addButton(kRemove, BTN_NAME_DEL, kRowButtonWidth, right);
        if (const std::string activity = activityText(); !activity.empty()) {
            constexpr double kWidth = 160;
            mBox_info->add(GlobalTextStyle::getTextField(activity, 18, 0x003300, HAlign::right, kWidth, 30),
                           {right - kRowButtonWidth - kButtonGap - kWidth, mBottom_ruler / 2 - 15});
        }
    }
}

// The tests go from the longest absence to the shortest limits, and the first that holds wins.
// Were entry 3 of "friend_cd" 5 and entry 2 30, a login 120 seconds ago would read as online, one
// 1200 seconds ago as seen lately, and one two hours ago would give no text. Exactly ten days is
// not yet a long absence.
std::string ItemSocialFriend::activityText(bool longAway) const {
    const double away = SendAndSelect::$systemTimer_nowSecond - Rules::secondsOf(data()[PlayerRecord::login_time]);
    if (longAway && away > kLongAwaySeconds) return getLanguageStr(kLongAway);
    const Value minutes = $mConfig_simple["friend_cd"];
    if (away < minutes[kOnlineMinutes].number() * 60) return getLanguageStr(kOnline);
    if (away < minutes[kLatelyMinutes].number() * 60) return getLanguageStr(kSeenLately);
    return {};
}

// `right` is the button's right edge, so buttons of different widths line up on that side;
// vertically each is centred in the row.
void ItemSocialFriend::addButton(MessageId label, std::string_view name, double width, double right) {
    auto* button =
        add<QOZ_Scale9Button>(getLanguageStr(label), static_cast<int>(width), static_cast<int>(kButtonHeight));
    if (!name.empty()) button->setName(std::string(name));
    button->setPosition(right - width, (mBottom_ruler - kButtonHeight) / 2);
    // The tap comes long after this call, so the action keeps a string of its own and not the view
    // it was given.
    const std::string named(name);
    button->onTap(this, [this, named] { onTRIGGERED_btns(named); });
}

void ItemSocialFriend::onTRIGGERED_avatar() {
    const Value hero = data()["avatar"];
    // A stranger's letter has no hero to show.
    if (!hero.isObject()) return;
    // The hero's record carries its number as "aid"; it is copied to "id" before the record goes
    // to the detail view.
    hero.set("id", hero["aid"]);
    setDetaiAvatar(hero);
}

// The status decides first. The button's name matters only on a request row, where anything but
// the accept button refuses.
void ItemSocialFriend::onTRIGGERED_btns(std::string_view button) {
    const std::string status = data()["status"].text();
    if (status == kSearchStatus) return askFriendship();
    if (status == kRequestStatus) return button == BTN_NAME_ADD ? accept() : refuse();
    askToRemove();
}

void ItemSocialFriend::askFriendship() {
    if (!checkFirendsLen()) return;
    SendServiceAMFFun::send_user_apply_friend(Value::object({{"fid", data()["uid"]}}), requestSent);
}

void ItemSocialFriend::accept() {
    if (!checkFirendsLen()) return;
    // Noted before sending, while the row still knows its index; the rebuild that follows the
    // reply reads it.
    PanelSocialRequest::$currRequestIndex = placeBefore(index());
    SendServiceAMFFun::send_user_add_friend(Value::object({{"fid", data()["uid"]}}),
                                            RecordHalf::keeping(
                                                [](const Value& reply, const Value& record) {
                                                    storeRequestCount(reply);
                                                    becomeFriends(record);
                                                },
                                                data()));
    // Comes last, as the request panel rebuilds its rows on it. The request itself leaves the list
    // in `becomeFriends`.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_FRIEND_RECEIVE);
}

// Works like `accept`, but without the check of friend places, and it keeps only the uid, which is
// all that `dropRequest` needs.
void ItemSocialFriend::refuse() {
    PanelSocialRequest::$currRequestIndex = placeBefore(index());
    SendServiceAMFFun::send_user_unapply_friend(Value::object({{"fid", data()["uid"]}}),
                                                RecordHalf::keeping(
                                                    [](const Value& reply, const Value& uid) {
                                                        storeRequestCount(reply);
                                                        dropRequest(uid);
                                                    },
                                                    data()["uid"]));
    $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_REQUEST);
}

void ItemSocialFriend::askToRemove() {
    $tempSocial_friend = data();
    data().set("status", "");
    const int place = index();
    const std::string question = getLanguageStr(kReallyRemove, GlobalLanguageStr::escaped(data()["name"]));
    // The answer may come after the list has been rebuilt, so the action holds the place and the
    // uid by value and not the row.
    DialogOptions options = askTo([place, uid = data()["uid"]] {
        PanelSocialFriend::$currFriendIndex = placeBefore(place);
        // The friend leaves the list only once the server has agreed, so that a failure keeps him.
        SendServiceAMFFun::send_user_del_friend(Value::object({{"fid", uid}}),
                                                RecordHalf::keeping(
                                                    [](const Value&, const Value& uid) {
                                                        forgetFriend(uid);
                                                        popError(getLanguageStr(kRemoved));
                                                    },
                                                    uid));
    });
    // Closing the question forgets the friend it was about; after a removal, `update_del` does the
    // same.
    options.close = [] { $tempSocial_friend = Value(); };
    popQuestion("", question, std::move(options));
}

// The friend list

void PanelSocialFriend::initializeHandler() {
    // Reset before `update`, so that a new visit doesn't scroll to a place left by an earlier one.
    $currFriendIndex = -1;
    $mEventDispatcher->on(MainEvent::UPDATE_SOCIAL_FRIEND_DEL, this, &PanelSocialFriend::update_del);
    $mEventDispatcher->on(MainEvent::UPDATE_SOCIAL_REQUEST, this, &PanelSocialFriend::update);
    update();
}

void PanelSocialFriend::update() {
    setList();
    select();
}

void PanelSocialFriend::onREMOVED_FROM_STAGE() {
    $currFriendIndex = -1;
    PanelListBase::onREMOVED_FROM_STAGE();
}

// Skips `select`, since a friend can only have been removed from a list that is already loaded.
void PanelSocialFriend::update_del() {
    setList();
    addList();
    $tempSocial_friend = Value();
}

// One reply brings friends and requests together, so the presence of the friend list vouches for
// both, and the request panel relies on this test too. `addList` is virtual, so each panel then
// draws its own rows.
void PanelSocialFriend::select() {
    if ($tempFriend.exists()) return addList();
    SendServiceAMFFun::send_user_get_friends({}, storeBothLists,
                                             drawOn(this, [](PanelSocialFriend& shown) { shown.addList(); }));
}

void PanelSocialFriend::showRows(std::vector<Value> rows, std::optional<MessageId> emptyHint, int scrollTo) {
    // An empty list without a hint goes on below and is shown as a list of no rows.
    if (rows.empty() && emptyHint) {
        setTips(getLanguageStr(*emptyHint));
        mTips->setY(($center_height - mTips->height()) / 2 - kHintAboveCentre);
        return;
    }
    delTips();
    mList->setName("friends");
    setListTimer(std::move(rows), rowsOf<ItemSocialFriend>(), false, scrollTo > 0 ? scrollTo : -1);
}

void PanelSocialFriend::addList() {
    std::vector<Value> rows;
    for (const Value& record : $tempFriend.elements()) rows.push_back(record);
    // The old counter goes first, because an empty list returns before a new one is set.
    delPageNum();
    // Orders only the local rows; `$tempFriend` keeps its own order.
    sortOn(rows, {{"login_time", SortAs::number, SortOrder::descending}});
    // Asked now, as the rows are moved away in the next step.
    const bool empty = rows.empty();
    showRows(std::move(rows), kNoFriends, $currFriendIndex);
    if (empty) return;
    setPageNum();
    const int capacity = $userData()[PlayerRecord::attrs][PlayerRecord::friend_len].integer();
    setPageNumXY(getLanguageStr(kFriendCount), Counts{$tempFriend.size(), capacity});
}

// The request list

void PanelSocialRequest::initializeHandler() {
    // The base class's version is not called, so this panel registers for its own events and
    // doesn't listen for removed friends.
    $currRequestIndex = -1;
    $mEventDispatcher->on(MainEvent::UPDATE_SOCIAL_FRIEND_RECEIVE, this, &PanelSocialRequest::update);
    $mEventDispatcher->on(MainEvent::UPDATE_SOCIAL_REQUEST, this, &PanelSocialRequest::update);
    update();
}

void PanelSocialRequest::onREMOVED_FROM_STAGE() {
    $currRequestIndex = -1;
    PanelSocialFriend::onREMOVED_FROM_STAGE();
}

void PanelSocialRequest::update() {
    setList();
    select();
}

void PanelSocialRequest::addList() {
    std::vector<Value> rows;
    int position = 0;
    for (const Value& record : $tempFriendRequest.elements()) {
        // A request is a record of the one who asks; a damaged reply's other kinds are passed over.
        if (!record.isObject()) continue;
        // Numbers run over the kept records only: if the second of three is passed over, the
        // others get 0 and 1.
        record.set("num", position++);
        record.set("status", kRequestStatus);
        rows.push_back(record);
    }
    const int count = static_cast<int>(rows.size());
    // No counter: the list's usual one would count heroes.
    showRows(std::move(rows), kNoRequests, $currRequestIndex);
    // Sent for an empty list as well, so that listeners learn of a count of zero.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_FRIEND_TAG, Value::object({{"count", count}}));
}

namespace {

const ScreenTable kScreens{
    Screen::centre<PanelSocialFriend>(GlobalConstUIName::CENTER_SOCIAL_FRIEND),
    Screen::centre<PanelSocialRequest>(GlobalConstUIName::CENTER_SOCIAL_REQUEST)
        .updatedBy(MainEvent::UPDATE_SOCIAL_REQUEST),
};

}  // namespace

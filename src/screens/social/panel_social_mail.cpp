// The mail box: its tabs of letters, friends to write to and gift mails, and the hub's mail dot.

#include <algorithm>

#include "core/sort.h"
#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/arena.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/hub.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_function_open_info.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/html_text.h"
#include "net/operations.h"
#include "rules/heroes/avatar_data.h"
#include "rules/heroes/hero_tables.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "rules/tables.h"
#include "screens/social/mail_rows.h"
#include "screens/social/social_mail.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

// Shows letters, friends and gift mails in one list, and keeps the tab dots and the hub's mail
// icon in step with them. Opening the screen or changing tabs runs update, which asks the server;
// reServiceMsg stores the reply, and addList draws the selected tab from it. A claimed gift sends
// UPDATE_MAIL_TAG, which runs addList again on the stored data without a new request. This tab
// index is separate from the one of the social screen that the class extends.
int PanelSocialMail::$tabIndex = 0;
// Decides where the back button leads. Being static, it keeps its value between openings until an
// opener or the social menu row sets it.
bool PanelSocialMail::$canBackHome = false;

namespace {

// In the order of the Tab enum, whose values also index the dots.
constexpr MessageId kTabLabels[] = {20141, 20142, 20011};
enum Tab { kLetters, kFriends, kGifts };

constexpr MessageId kLetterCount{97006};
constexpr MessageId kNothingHere{90038};
constexpr MessageId kNoFriends{90026};

constexpr Point kDotFromTabCorner{-14, 4};

bool hasUnclaimed(const Value& gifts) {
    return std::ranges::any_of(gifts.elements(), [](const Value& gift) { return gift["status"].integer() == 0; });
}

void storeBothLists(const Value& reply) {
    // Only stores the lists and redraws nothing. The list is drawn when the reply with the
    // messages comes.
    storeFriendLists(reply["data"]);
}

}  // namespace

PanelSocialMail::PanelSocialMail(const Value& opened) {
    // An opener that does not mention the flag leaves it as it was, so the menu row can set it
    // just before showing the screen.
    if (opened["canBackHome"].exists()) $canBackHome = opened["canBackHome"].truthy();
}

void PanelSocialMail::initializeHandler() {
    addTabs(kTabLabels);
    // One slot for each tab has to exist before a reply arrives, because setTabDot indexes this
    // without a check.
    mTabDots.resize(std::size(kTabLabels));
    $mEventDispatcher->on(MainEvent::UPDATE_MAIL_TAG, this, &PanelSocialMail::addList);
}

void PanelSocialMail::onREMOVED_FROM_STAGE() {
    $tabIndex = 0;
    // With the letters emptied, addList returns at once if it is still called.
    mMailListArr = Value();
    mAwardListObj = Value();
    PanelCenterSocial::onREMOVED_FROM_STAGE();
}

void PanelSocialMail::tabBar_CREATION_COMPLETE() {
    if ($tabIndex > 0) return mTabBar->setSelectedIndex($tabIndex);
    tabBar_changeHandler();
}

void PanelSocialMail::tabBar_changeHandler() {
    if (!mTabBar) return;
    update();
}

void PanelSocialMail::onBTN_NAME_BACK() {
    showScreen($canBackHome ? GlobalConstUIName::CENTER_MAIN : GlobalConstUIName::CENTER_SOCIAL);
}

void PanelSocialMail::update() {
    setList();
    // The friend lists are asked for only while none are stored, but the messages are fetched
    // again on each update.
    if (!$tempFriend.exists()) SendServiceAMFFun::send_user_get_friends({}, storeBothLists);
    SendServiceAMFFun::send_user_get_msg(
        {}, {}, drawOn(this, [](PanelSocialMail& shown, const Value& reply) { shown.reServiceMsg(reply["data"]); }));
}

void PanelSocialMail::reServiceMsg(const Value& box) {
    // A reply without letters becomes an empty array and not a missing value, since addList takes
    // a missing one to mean that no reply has come yet.
    mMailListArr = box["data"].orElse(Value::array());
    mAwardListObj = box["gift_msg"];
    addList();
    setTabDot(kLetters, !mMailListArr.empty());
    const bool waiting = !mMailListArr.empty() || std::ranges::any_of(mAwardListObj.elements(), [](const Value& gift) {
        return gift["status"].integer() != 1;
    });
    // Has to follow addList, which sets the same icon from the gifts alone. Here waiting letters
    // light it too.
    hub().mailIcon(waiting);
}

void PanelSocialMail::addList() {
    if (!mMailListArr.exists()) return;
    setList();
    // Tips and the page number belong to the tab drawn before; only the letters set a page number,
    // so it would otherwise stay over the other lists.
    delTips();
    delPageNum();
    mList->setName("mail");
    // Worked out whichever tab is open, so the gift dot also goes out or lights up while letters
    // or friends are shown.
    const bool giftWaiting = hasUnclaimed(mAwardListObj);
    setTabDot(kGifts, giftWaiting);
    hub().mailIcon(giftWaiting);
    switch (std::max(0, mTabBar->selectedIndex())) {
        case kLetters: return listLetters();
        case kFriends: return listFriends();
        default: return listGifts();
    }
}

void PanelSocialMail::listLetters() {
    if (mMailListArr.empty()) return setTips(getLanguageStr(kNothingHere));
    std::vector<Value> rows;
    for (int place = 0; place < mMailListArr.size(); ++place) {
        const Value letter = mMailListArr[place];
        // A letter that is not a record is not one that the list can show or open.
        if (!letter.isObject()) continue;
        letter.set("index", MailRows::kLetterRow);
        letter.set("numberIndex", Rules::secondsOf(letter["time"]) * 1000);
        // The place in the server's list, taken before sorting and counting skipped entries. If
        // the letter at place 2 is the newest, it is shown first but still carries 2, the number
        // its deletion needs.
        letter.set("indexID_s", place);
        letter.set("avatar", searchFriendList(letter["uid"]));
        rows.push_back(letter);
    }
    // Newest first, by the time in milliseconds set above.
    sortOn(rows, {{"numberIndex", SortAs::number, SortOrder::descending}});
    setListTimer(std::move(rows), MailRows::rows(), false);
    setPageNum();
    setPageNumXY(getLanguageStr(kLetterCount), Counts{mMailListArr.size(), $mConfig_simple["msg_config"][0].integer()});
}

void PanelSocialMail::listFriends() {
    std::vector<Value> rows;
    // The game's own sender leads the list when the client config switches it on. The tip for
    // having no friends then does not appear, even if there are none.
    if ($mConfig_client["sys_help"].integer() > 0) rows.push_back(MailRows::systemSender());
    for (const Value& record : $tempFriend.elements()) rows.push_back(record);
    if (rows.empty()) return setTips(getLanguageStr(kNoFriends));
    setListTimer(std::move(rows), MailRows::rows(), false);
}

void PanelSocialMail::listGifts() {
    if (!mAwardListObj.exists()) return;
    std::vector<Value> waiting, others;
    for (const auto& [key, gift] : mAwardListObj.members()) {
        // A gift that is not a record is not one that the list can show or claim.
        if (!gift.isObject()) continue;
        // The key under which the server lists the gift becomes its id, which the row later sends
        // to claim it.
        gift.set("id", key);
        gift.set("index", MailRows::kGiftRow);
        (gift["status"].integer() == 0 ? waiting : others).push_back(gift);
    }
    if (waiting.empty() && others.empty()) return setTips(getLanguageStr(kNothingHere));
    // Ids are compared as numbers, so 10 comes before 9. With 3 and 7 waiting and 9 claimed, the
    // list reads 7, 3, 9.
    for (auto* group : {&waiting, &others}) sortOn(*group, {{"id", SortAs::number, SortOrder::descending}});
    waiting.insert(waiting.end(), others.begin(), others.end());
    setListTimer(std::move(waiting), MailRows::rows(), false);
}

void PanelSocialMail::setTabDot(int tab, bool lit) {
    // A reference into the slots, so the new dot is stored there and a second call for the same
    // tab finds it and adds nothing.
    Ref<Container>& dot = mTabDots[tab];
    if (!lit) return discard(dot);
    if (dot || !mTabBar) return;
    dot = add(getTagPopTip(1, false), {});
    dot->setName(concat("dot", tab));
    const Rect bounds = mTabBar->tabAt(tab)->bounds();
    dot->setPosition(bounds.right() + kDotFromTabCorner.x, bounds.y + kDotFromTabCorner.y);
}

namespace {

// Registers the mail box with an opening value, the one its constructor reads, and names the event
// that updates it after a letter is deleted.
const ScreenTable kScreens{Screen::centre<PanelSocialMail, Value>(GlobalConstUIName::CENTER_SOCIAL_MAIL)
                               .updatedBy(MainEvent::UPDATE_SOCIAL_MAIL)};

}  // namespace

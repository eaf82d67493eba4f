// The social screen, with the requests, the search and the friends under one tab bar, and the menu row.

#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "screens/social/social_mail.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

// Runs the social screen as a tab bar with one content panel below it, and draws the menu rows
// that lead to the social screens. A tab change discards the current panel and makes a new one, so
// a panel keeps nothing of its own between visits. The static tab index picks the tab on opening
// and goes back to 0 when the screen leaves the stage. The mail box extends this class and builds
// its own tabs with addTabs.
int PanelCenterSocial::$tabIndex = 0;

namespace {

// The order must match the Tab enum below, because a label's place becomes the index that the
// handlers compare.
constexpr MessageId kTabLabels[] = {20047, 20046, 20045};
enum Tab { kRequests, kSearch, kFriends };

constexpr Size kTab{158, 60};
constexpr double kTabBarY = 18;
constexpr double kInfoBelowTabs = 55;
constexpr double kInfoHeight = 40;
constexpr Point kDotFromTabCorner{-14, 4};

constexpr double kTitleSize = 40;
constexpr double kTitleTop = 25;
constexpr double kTitleHeight = 46;
constexpr double kShadowOffset = 3;
// The first number is taken off the row's width, while the second is the distance from the top.
constexpr Point kBadgeFromRightTop{80, 20};

}  // namespace

void PanelCenterSocial::addTabs(std::span<const MessageId> labels) {
    // Added first, since the tab content is later inserted just above this picture and below the
    // bar and strip that follow.
    mImg_head = add(getImg_headBg(-50), {0, -50});
    std::vector<TabItem> tabs;
    // The size is read before the new item goes in, so the labels get 0, 1, 2 in turn.
    for (const MessageId label : labels) tabs.emplace_back(getLanguageStr(label), tabs.size());
    setTabBar(
        std::move(tabs), [this] { tabBar_changeHandler(); }, [this] { tabBar_CREATION_COMPLETE(); }, kTab)
        ->setY(kTabBarY);
    mTabBar->centerX($mStageWidth / 2);
    mImg3_info = add(getImg3_info(), {0, kTabBarY + kInfoBelowTabs});
    mImg3_info->setSize($mStageWidth, kInfoHeight);
}

void PanelCenterSocial::initializeHandler() {
    addTabs(kTabLabels);
    // The event's count decides about the dot: above zero lights it, zero removes it.
    $mEventDispatcher->on(MainEvent::UPDATE_FRIEND_TAG, this, [this](const Event& event) { onFriendTag(event.data); });
}

void PanelCenterSocial::onREMOVED_FROM_STAGE() {
    discard(mChild);
    // Without this reset the next opening would start on the tab used last time.
    $tabIndex = 0;
    PanelListBase::onREMOVED_FROM_STAGE();
}

void PanelCenterSocial::tabBar_CREATION_COMPLETE() {
    // For a later tab, changing the selection is left to bring up the content. The first tab has
    // no such change to wait for, so its handler is called directly.
    if ($tabIndex > 0) return mTabBar->setSelectedIndex($tabIndex);
    tabBar_changeHandler();
}

void PanelCenterSocial::tabBar_changeHandler() {
    if (!mTabBar) return;
    discard(mChild);
    // A negative index, meaning nothing is selected, counts as the first tab.
    const int tab = std::max(0, mTabBar->selectedIndex());
    if (tab == kRequests) {
        mChild = make<PanelSocialRequest>();
    } else if (tab == kSearch) {
        mChild = make<PanelSocialSearch>();
    } else {
        mChild = make<PanelSocialFriend>();
    }
    mChild->setName("tabContent");
    // Placed right after the head picture, so the tab bar and the info strip stay drawn over the
    // content.
    addChildAt(mChild, indexOf(mImg_head) + 1);
}

void PanelCenterSocial::onFriendTag(const Value& data) {
    showTag_Friend(data["count"].integer() > 0);
}

void PanelCenterSocial::showTag_Friend(bool show) {
    if (!show) return discard(mTag);
    // A repeated event must not stack a second dot, and without a tab bar there is no corner to
    // hang it on.
    if (mTag || !mTabBar) return;
    mTag = add(GlobalFunction::getTagPopTip(1, false), {});
    mTag->setName("requestDot");
    const Rect firstTab = mTabBar->tabAt(kRequests)->bounds();
    // For a tab ending at x 178, the dot goes to x 164, 4 below the tab's top.
    mTag->setPosition(firstTab.right() + kDotFromTabCorner.x, firstTab.y + kDotFromTabCorner.y);
}

// The menu row

void ItemSocial::init(const Value& item) {
    const std::string name = item["name"].text();
    setName(name);
    mBg = add(GlobalFunction::createImage("UI_bg_0_2_0000"), {});
    setLight("UI_btn_over_26_0000");
    mStr_title = getLanguageStr(MessageId{item["title"].integer()});

    const double width = mBg->width() - 20;
    const Color colour = name == CENTER_SHOP_COIN ? 0xFFFF00 : 0xFFFFFF;
    // The shadow is the same text in dark, added first so the title covers it. Neither takes
    // touches, which leaves them to the row.
    add(GlobalTextStyle::getTextField(mStr_title, kTitleSize, 0x111111, HAlign::center, width, kTitleHeight),
        {10 + kShadowOffset, kTitleTop + kShadowOffset})
        ->setTouchable(false);
    add(GlobalTextStyle::getTextField(mStr_title, kTitleSize, colour, HAlign::center, width, kTitleHeight),
        {10, kTitleTop})
        ->setTouchable(false);

    if (name != CENTER_SOCIAL_REQUEST) return;
    // A request list already fetched wins over the stored number, even when empty: an empty list
    // with a number of 3 shows no badge.
    const int count = $tempFriendRequest.exists() ? $tempFriendRequest.size() : $friendReques_new_num;
    if (count <= 0) return;
    auto* badge = add(GlobalFunction::getTagPopTip(count, false), {});
    badge->setName("requestDot");
    badge->setPosition(mBg->width() - kBadgeFromRightTop.x, kBadgeFromRightTop.y);
}

void ItemSocial::layoutWH() {
    // Before init there is no background to take the size from, so the row's size is left alone.
    if (mBg) setSize(mBg->width(), mBg->height());
}

void ItemSocial::onTRIGGERED() {
    soundTriggered();
    const std::string name = data()["name"].text();
    if (name == CENTER_SOCIAL_FRIEND) {
        showScreen(CENTER_SOCIAL_FRIEND);
    } else if (name == CENTER_SOCIAL_SEARCH) {
        showScreen(CENTER_SOCIAL_SEARCH);
        // Sent after the screen is shown, because a panel that starts listening only then would
        // miss an earlier event.
        $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_SEARCH);
    } else if (name == CENTER_SOCIAL_REQUEST) {
        showScreen(CENTER_SOCIAL_REQUEST);
        $mEventDispatcher->dispatch(MainEvent::UPDATE_SOCIAL_REQUEST);
    } else if (name == CENTER_SOCIAL_MAIL) {
        // Set before the screen opens so that its back button returns to the social screen. The
        // flag is static and could still hold true from an earlier opening.
        PanelSocialMail::$canBackHome = false;
        showScreen(CENTER_SOCIAL_MAIL);
    }
}

namespace {

// Registers the screen under its name while static objects are set up, which is how showScreen can
// reach it without this class being named.
const ScreenTable kScreens{Screen::centre<PanelCenterSocial>(CENTER_SOCIAL)};

}  // namespace

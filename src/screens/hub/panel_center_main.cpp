/*
 * Builds the hub once and brings it up to date each time it is shown. initializeHandler makes the
 * town, strip, buttons and hidden dots, connects the hub port, then asks for friends and, after
 * that reply, for mail; update redoes what may have changed while the hub was away. Listeners held
 * by mWhileShown are dropped when the hub leaves the stage. Taps reach onTriggered, which passes
 * the control's name to Entrances, so the names are routing keys and not just labels. The small
 * icon methods each switch one dot from shared player data, replies or events.
 */
#include "screens/hub/panel_center_main.h"

#include "core/strings.h"
#include "game/global/awards.h"
#include "game/global/campaign.h"
#include "game/global/dialogs.h"
#include "game/global/friends.h"
#include "game/global/global_data.h"
#include "game/global/main_event.h"
#include "game/global/radio_config.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/global/time_manager.h"
#include "game/global/ui_factories.h"
#include "game/global/ui_names.h"
#include "game/global/vip.h"
#include "game/global/words.h"
#include "game/ports/guide.h"
#include "game/ui/game.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/team_set.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/text_pop.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/render/filter.h"
#include "rules/player_record.h"
#include "rules/souls.h"
#include "rules/teams.h"
#include "screens/activities/activity_tabs.h"
#include "screens/hub/entrances.h"
#include "screens/hub/hints.h"
#include "screens/hub/time_windows.h"
#include "screens/hub/town.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using namespace GlobalFunction;

namespace {

/// At least one picture of each page that the hub's first picture draws: the backdrops, the town, the bars and the
/// team's heroes.
std::vector<std::string> picturesShownFirst() {
    std::vector<std::string> names = Town::pictures();
    for (const char* name :
         {UI_IMG_BACKGROUND, PNG_BG_CENTER_MAIN, UI_BTN_MAINFUN, "UI_money_coin_0_0000", "UI_tag_leader_0_0000"}) {
        names.emplace_back(name);
    }
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
        // A slot may be empty. A filled one holds fields split by bars, and the first names the
        // picture: "12|3" gives "12_icon0000".
        if (const Value key = $userData()["team"][0][slot])
            names.push_back(concat(field(key.text(), "|", 0), "_icon0000"));
    }
    return names;
}

const ScreenTable kScreens{Screen::centre<PanelCenterMain>(CENTER_MAIN).showingFirst(picturesShownFirst)};

constexpr char kDrawTick[] = "panelbosstime";

constexpr Point kBoardCenter{578, 56};
/// The round buttons stand in a column on either side: two rows under the strip, and one above the bottom menu.
constexpr double kSideInset = 50;
constexpr double kUpperRowY = 214;
constexpr double kSecondRowY = 302;
constexpr Point kCornerInset{60, 63};

bool soulExchangeReady() {
    return Rules::hasCompleteSoulSet(tables(), $userData(), Rules::SoulKind::hero) ||
           Rules::hasCompleteSoulSet(tables(), $userData(), Rules::SoulKind::piece);
}

bool offersChat() {
    return checkIOSvip() && $mConfig_simple["chat"]["open_status"].integer() >= 1 && RadioConfig().allowsSending();
}

bool hasUnreadPrivateChat() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::chat_private].truthy();
}

/// Today's gift is still to be taken, or the second one that a VIP may have.
bool isCheckInDue() {
    const Value state = $userData()[PlayerRecord::attrs]["check_in"];
    if (!state) return false;
    if (state["had_check"][0].integer() != 1) return true;
    const Value month = $mConfig_check_in[state["m"]];
    // The day is held to the last row of the month: day index 31 with 30 rows reads row 29.
    const Value today = month[std::min(state["n"].integer(), month.size() - 1)];
    return state["had_check"][1].integer() == 0 && getVipLv() >= today["vip_double"].number();
}

/// The altar leads to the draws tab of the shop; while the game has no such screen there is no draw to make.
bool offersDraws() {
    return ScreenTable::find(CENTER_SHOPANDVIP) != nullptr;
}

bool hasFreeDraw() {
    if (!offersDraws()) return false;
    // The 15 is the place of the daily limit in the config entry, not the limit itself.
    constexpr int kFreeScoreDrawsPerDay = 15;
    const int allowed = $mConfig_simple["wager_avatar"][kFreeScoreDrawsPerDay].integer();
    const bool scoreDrawLeft = $userData()[PlayerRecord::records][PlayerRecord::free_wager_count].integer() < allowed;
    // A negative wait means that a draw is ready. The first kind also needs some of its daily
    // number left, the second does not: with 5 allowed and 5 used, only the second can light the
    // dot.
    return (scoreDrawLeft && checkWagerTime(0) < 0) || checkWagerTime(1) < 0;
}

bool hasWaitingMail(const Value& box) {
    constexpr int kClaimed = 1;
    const auto unclaimed = [](const Value& mail) { return mail["status"].integer() != kClaimed; };
    // Plain messages count as long as the list holds any; gifts count until they are claimed.
    return !box["data"].empty() || std::ranges::any_of(box["gift_msg"].elements(), unclaimed);
}

/// On the plate's upper right corner, clear of the name that fills the plate.
Point dotPlaceOn(const Rect& plate) {
    constexpr Point kIntoCorner{6, 2};
    return {plate.right() - kIntoCorner.x, plate.y + kIntoCorner.y};
}

}  // namespace

PanelCenterMain::PanelCenterMain() {
    keepOffStage();
}

// Defined here because the header only declares Town and QOZ_TeamSet, and the Ref members are
// destroyed where both types are complete.
PanelCenterMain::~PanelCenterMain() = default;

void PanelCenterMain::initializeHandler() {
    mTown = add<Town>();
    mDrawDot = addDot(*mTown, CENTER_CASINO, dotPlaceOn(Town::plateOf(CENTER_CASINO)));
    mSoulDot = addDot(*mTown, CENTER_SCENCE, dotPlaceOn(Town::plateOf(CENTER_SCENCE)));
    addTeamStrip();
    addBoardButton();
    addButtons();
    addChild(mTeamSet->show_TextPop());
    // Others can call the hub through its port from here on, so the dots that those methods touch
    // have to exist by now.
    Port<Hub>::connect(this, this);

    on(Events::kTriggered, this, &PanelCenterMain::onTriggered);
    $mEventDispatcher->on(MainEvent::UPDATE_CENTER_MAIN_TEAMSET, this, [this] { mTeamSet->refresh(); });
    $mEventDispatcher->on(MainEvent::UPDATE_MAIL_TAG, this, &PanelCenterMain::askForMail);
    listenWhileShown();
    awardIcon();
    askForFriends();
}

void PanelCenterMain::addTeamStrip() {
    resetRollInfo();
    mTeamSet = add(make<QOZ_TeamSet>(18, 15, ItemTeam::SHOW_TYPE_MAIN), {0, -5});
    // The hub's children come onto the stage with it, so the strip has built itself by now.
    mTeamSet->clearEdit();
}

void PanelCenterMain::addBoardButton() {
    mBoard = add(make<Container>(), kBoardCenter);
    mBoard->add(createImage("UI_btn_superteambg0000"), {})->centerAt({});
    auto* button = mBoard->add<QOZ_Button>("", Entrances::kBoardButton, true);
    button->setName(Entrances::kBoardButton);
    button->centerAt({0, 2});
}

void PanelCenterMain::addButtons() {
    const double right = $mStageWidth - kSideInset;
    const Point leftCorner{kCornerInset.x, $center_height - kCornerInset.y};
    const bool offersGuild = $mGuild_simple["open_status"].integer() == 1;

    mMailDot = addButton(CENTER_MAIL, "UI_btn_2_0000", {right, kUpperRowY});
    mAwardDot = addButton(CENTER_AWARD, "UI_btn_activityMainFun0000", {$mStageWidth - leftCorner.x, leftCorner.y});
    mFriendDot =
        addButton(CENTER_SOCIAL, "UI_btn_friendMainFun0000", offersGuild ? Point{right, kSecondRowY} : leftCorner);
    if (offersGuild) addButton(CENTER_GUILD, "UI_btn_guildEnter0000", leftCorner);
    if (offersChat()) mChatDot = addButton(CHATROOM_BTN, "UI_redio_btn_0_0000", {kSideInset, kUpperRowY});
    if ($mConfig_simple["check_in"]["open_status"].integer() == 1) {
        mCheckInDot = addButton(CENTER_CHECKIN, "UI_checkin_0000", {kSideInset, kSecondRowY});
    }
}

DisplayObject* PanelCenterMain::addButton(std::string name, std::string_view texture, Point center) {
    auto* button = add<QOZ_Button>("", texture, true);
    button->setName(name);
    button->centerAt(center);
    // The dot sits up and right of the centre by a third of the width: 30 each way for a button 90
    // wide.
    const double reach = button->width() / 3;
    return addDot(*this, name, center + Point{reach, -reach});
}

DisplayObject* PanelCenterMain::addDot(Container& holder, std::string_view owner, Point center) {
    Container* dot = holder.add(getTagPopTip(1, false), {});
    dot->setName(concat("dot_", owner));
    dot->centerAt(center);
    // The dot lies over its button or plate and must not catch the tap meant for it.
    dot->setTouchable(false);
    dot->setVisible(false);
    return dot;
}

void PanelCenterMain::update() {
    mTeamSet->addTick();
    // A draw can become free just by waiting, so the dot is worked out again on each tick.
    TimeManager::instance().regsiter(kDrawTick, this, [this](int) { drawIcon(); });

    game().setBgImg(PNG_BG_CENTER_MAIN);
    // The town is laid on the background, so the picture has to be set before its bounds are read
    // in the panel's coordinates.
    const Rect picture = game().mBgImg->boundsIn(this);
    mTown->setPosition(picture.x, picture.y);
    mTown->refresh();

    static const auto locked = Filter::color(ColorMatrix().brightness(-0.2).contrast(-0.2).saturation(-0.8));
    mBoard->setFilter($userData()[PlayerRecord::lv].integer() < Entrances::boardLevel() ? locked : nullptr);
    getSoulIcon(soulExchangeReady());
    drawIcon();
    checkInIcon();
    // While a guide runs, the hub offers nothing of its own: no hand, no rewards, no moving town.
    if (!$currentGuide.empty()) return;

    showHubHint();
    showRewardList();
    on(Events::kEnterFrame, &mWhileShown, [this] { mTown->bob(); });
    listenWhileShown();
}

// The keys mark a listener as the same one when it is added again, so that an event is not handled
// twice.
void PanelCenterMain::listenWhileShown() {
    // The first showing comes here twice.
    $mEventDispatcher->on(MainEvent::UPDATE_CHECK_IN, &mWhileShown, ListenerKey{"check-in"}, [this] { checkInIcon(); });
    $mEventDispatcher->on(MainEvent::UPDATE_CHAT, &mWhileShown, ListenerKey{"chat"},
                          [this](const Event& event) { onPrivateChat(event.data); });
    $mEventDispatcher->on(MainEvent::UPDATE_CHAT_SERVER, &mWhileShown, ListenerKey{"chat server"},
                          [this] { chatIcon(hasUnreadPrivateChat()); });
    // The chat listeners are gone while the hub is away, so the dot is read from the player's data
    // instead of waiting for the next event.
    chatIcon(hasUnreadPrivateChat());
}

// Undoes what update started; a tick left behind would go on for a hidden hub.
void PanelCenterMain::onREMOVED_FROM_STAGE() {
    mWhileShown.reset();
    mTeamSet->removeTick();
    TimeManager::instance().unregister(kDrawTick);
    // At logout the login screen's background is already up.
    if (game().mBgImg->name() == PNG_BG_CENTER_MAIN) game().setBgImgToBACKGROUND();
}

void PanelCenterMain::onTriggered(const Event& event) {
    Entrances::enter(static_cast<const DisplayObject*>(event.target)->name(), *this);
}

void PanelCenterMain::showRewardList() {
    const Value rewards = $userData()["reward"];
    // Rewards held back by a guide stay in the player's data, where a later update finds them.
    if (rewards.empty() || guide().hasGuideA()) return;
    // Announced once, as the server forgets them once it has sent them.
    $userData().erase("reward");
    showReward(rewards);
}

// A caller's id wins, then the task tab while a guide runs, and otherwise the first activity that
// the time windows give.
void PanelCenterMain::gotoOpenActivityPanel(std::string_view id) {
    constexpr int kOpeningDate = 1;
    std::string choice(id);
    if (choice.empty() && !$currentGuide.empty()) choice = "task";
    if (choice.empty()) {
        choice = TimeWindows::firstActivity($mConfig_ploy_system_simple,
                                            $mConfig_zones[SendAndSelect::$serviceId][kOpeningDate].number(),
                                            $userData()[PlayerRecord::add_time].number(), SendAndSelect::serverNowMs());
    }
    ActivityTabs::requested = choice;
    showScreen(CENTER_ACTIVITY);
}

// The lists are stored by the plain callback; only the redraw goes through drawOn, which is tied
// to this panel. Mail is asked for from there, so it follows the friends' reply.
void PanelCenterMain::askForFriends() {
    SendServiceAMFFun::send_user_get_friends(
        {},
        [](const Value& reply) {
            delLoading();
            storeFriendLists(reply["data"]);
        },
        drawOn(this, [](PanelCenterMain& shown) {
            shown.friendIcon();
            shown.askForMail();
        }));
}

void PanelCenterMain::askForMail() {
    SendServiceAMFFun::send_user_get_msg(
        {}, [](const Value&) { delLoading(); }, drawOn(this, [](PanelCenterMain& shown, const Value& reply) {
            // A reply without data leaves the dot as it was.
            if (reply["data"].exists()) shown.mailIcon(hasWaitingMail(reply["data"]));
        }));
}

void PanelCenterMain::awardIcon() {
    mAwardDot->setVisible(taskList().checkTaskComplete() > 0);
}

// A request list, once there, decides both ways, and an empty one hides the dot. Before that the
// count of new requests can only show it: a count of 0 changes nothing.
void PanelCenterMain::friendIcon() {
    if ($tempFriendRequest.exists()) {
        mFriendDot->setVisible(!$tempFriendRequest.empty());
    } else if ($friendReques_new_num > 0) {
        mFriendDot->setVisible(true);
    }
}

void PanelCenterMain::getSoulIcon(bool ready) {
    mSoulDot->setVisible(ready && Town::isOpen(CENTER_SCENCE));
}

void PanelCenterMain::mailIcon(bool waiting) {
    mMailDot->setVisible(waiting);
}

void PanelCenterMain::chatIcon(bool waiting) {
    // The dot is null when chat is not offered. When its state does not change, $hasChatWords is
    // left alone too.
    if (!mChatDot || mChatDot->visible() == waiting) return;
    mChatDot->setVisible(waiting);
    $hasChatWords = waiting;
}

void PanelCenterMain::onPrivateChat(const Value& message) {
    constexpr int kPrivateTab = 2;
    const bool isOwn =
        message["uid"].looseEquals($userData()["uid"]) && message["zone"].looseEquals($userData()["zone"]);
    // A message the player sent, or one that arrives while the private tab is open, raises no dot.
    if (!isOwn && $tempChatRoomIndex != kPrivateTab) chatIcon(true);
}

void PanelCenterMain::checkInIcon() {
    if (mCheckInDot) mCheckInDot->setVisible(isCheckInDue());
}

void PanelCenterMain::drawIcon() {
    mDrawDot->setVisible(hasFreeDraw());
}

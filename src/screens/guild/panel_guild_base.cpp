// The guild screen: without a guild the finder, in one the home tab and the four function tabs, each tab opening at
// the guild level that the settings name. The screen holds the last look at the guild and redraws from it on the
// guild events of the bus; the tab bodies are built apart (guild_pages.h).

#include <array>

#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kHomeTab{97665}, kWarTab{97667}, kBossTab{97853}, kShopTab{97666}, kResearchTab{90749};
constexpr MessageId kGuildList{97677}, kFound{97673}, kSearch{97678};
constexpr MessageId kNeedsAGuild{97860}, kClosed{90046}, kNeedsLevel{97830};
constexpr MessageId kJoined{97862}, kNowLeader{97993}, kNowVice{97992}, kViceChanged{97833}, kLeftNotice{97834};

constexpr int kHome = 0;
constexpr int kWar = 1;
constexpr int kBoss = 2;
constexpr int kShop = 3;
constexpr int kResearch = 4;
constexpr int kFunctionTabs = 4;
constexpr int kListPage = 0;
constexpr int kCreationPage = 1;

constexpr Size kTab{128, 60};
constexpr double kTabY = 0;
// The band reaches from 62 to 142 and holds the radio bar, which lies at 74 to 118. The finder's
// pages, from 128, overlap its lower edge.
constexpr Rect kInfoBar{0, 62, 640, 80};
/// A member's home tab and the research tab have no radio bar in the band.
constexpr double kShortInfoBar = 55;
constexpr Size kRadioTab{150, 44};
constexpr double kRadioY = 74;
/// The finder's pages start under the radio bar; a member's tabs under the tab bar.
constexpr double kFinderTop = 128;
constexpr double kBodyTop = 62;
// Taken off the height of each body together with its top: at a centre height of 1000 a member's
// tab gets 1000 - 121 - 62 = 817 and a finder page 1000 - 121 - 128 = 751.
constexpr double kBottomMenu = 121;

/// The configuration sections of the function tabs, in the order of the tabs after the home tab.
constexpr std::array<const char*, kFunctionTabs> kSections{"the_guild_pvp", "guild_BOSS", "guild_shop",
                                                           "guild_contribute_info"};

// Each look at the guild passes through onReGuild, which stores it in GuildInfo and lets F5List
// draw the home tab or the finder. Tab changes and most redraws use that held look; only reload
// asks the server for a new one. One body is shown at a time, taken down by delList and put up by
// setBody.
class PanelGuildBase : public PanelCenterMainAvatar {
public:
    /// The reply of "user.association_is" that the screen opens with; without one it looks itself.
    explicit PanelGuildBase(Value reply) : mReply(std::move(reply)) {}

private:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;
    void tabBar_CREATION_COMPLETE();
    void addRadioBar();

    void reload();
    void onReGuild(const Value& reply);
    void showNotice(const Value& data) const;
    void F5List(bool inGuild);
    void NoGuildList();
    void addList_Guild();
    void setTabStates(bool inGuild);
    void onLockedTab(int index) const;
    void tabBar_Change();
    void radioBar_Change();
    void addShopRadioBar();
    void showShop();
    void selectHome();
    void delList();
    void setBody(Ref<Container> body, double top);

    void onGuildEvent(const Event& event);
    void applyRankChange(const Value& change);
    void flipApplication(const Value& id);

    // Read once, when the tab bar is complete. Later looks come through reload or an event.
    Value mReply;
    /// The last look at the guild, {flag, data}; `$userGuild.GuildList` refers to it.
    Value GuildInfo = Value::object({{"flag", 0}, {"data", Value::object()}});
    Ref<Container> mBody;
    SlicedImage* mInfoBar = nullptr;
    /// What a tap on each locked tab says, as the last build left it.
    std::array<std::string, kFunctionTabs + 1> mLockMessage;
};

void PanelGuildBase::initializeHandler() {
    // This and the "isGuildWarSaiCheng" mark below hold while the screen is open;
    // onREMOVED_FROM_STAGE resets both.
    GuildPages::currGuildIndex = -1;
    $userData().set("isGuildWarSaiCheng", true);
    Ref<SlicedImage> info = getImg3_info();
    info->setWidth(kInfoBar.width);
    info->setHeight(kInfoBar.height);
    info->setTouchable(false);
    mInfoBar = add(info, {kInfoBar.x, kInfoBar.y});
    setTabBar(
        {{getLanguageStr(kHomeTab), 0},
         {getLanguageStr(kWarTab), 1},
         {getLanguageStr(kBossTab), 2},
         {getLanguageStr(kShopTab), 3},
         {getLanguageStr(kResearchTab), 4}},
        [this] { tabBar_Change(); }, [this] { tabBar_CREATION_COMPLETE(); }, kTab, true)
        ->setY(kTabY);
    addRadioBar();
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_MEMBER_LIST, this, &PanelGuildBase::onGuildEvent);
}

void PanelGuildBase::addRadioBar() {
    clearRadioBarBaseFun();
    radioBarSelectedIndex = -1;
    setRadioBar(
        {{getLanguageStr(kGuildList), 0}, {getLanguageStr(kFound), 1}, {getLanguageStr(kSearch), 2}},
        [this] { radioBar_Change(); }, {}, kRadioTab)
        ->setPosition({($mStageWidth - 3 * kRadioTab.width) / 2, kRadioY});
    radioBarSelectedIndex = mRadioBar->selectedIndex();
}

void PanelGuildBase::tabBar_CREATION_COMPLETE() {
    GuildPages::keepGuidePointer = true;
    tabBarSelectedIndex = mTabBar->selectedIndex();
    if (!mReply["data"].exists()) return reload();
    // The membership has to be stored before onReGuild, because showNotice compares the news with
    // the rank in the player's record. The two callbacks in reload are split the same way.
    Guild::storeMembership(mReply);
    onReGuild(mReply);
}

void PanelGuildBase::onREMOVED_FROM_STAGE() {
    GuildPages::currGuildIndex = -1;
    delList();
    $userData().set("isGuildWarSaiCheng", false);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

// Asks for the guild anew. The first callback stores the membership, the second draws.
void PanelGuildBase::reload() {
    SendServiceAMFFun::send_user_associatione_is(Value::object(), Guild::storeMembership,
                                                 drawOn(this, &PanelGuildBase::onReGuild));
}

/// The record half has stored what the player's record keeps; this keeps the guild and draws it.
void PanelGuildBase::onReGuild(const Value& reply) {
    const Value data = reply["data"];
    if ($userGuild["guildFight_gameStart"] && mTabBar) {
        // Back from a war replay the war tab opens, which reopens the logbook.
        tabBarSelectedIndex = -1;
        mTabBar->setSelectedIndex(1);
    }
    GuildInfo = Value::object({{"flag", data["flag"]}, {"data", data}});
    // GuildInfo is a new object after each look, so the shared entry has to be set again or it
    // would go on pointing to the previous guild.
    $userGuild.set("GuildList", GuildInfo);
    // On another tab the new look is only kept: neither body, locks nor notice change. Going back
    // to the home tab draws from it.
    if (!mTabBar || mTabBar->selectedIndex() != kHome) return;
    F5List(data["flag"].truthy());
    showNotice(data);
}

/// At most one piece of news a look.
void PanelGuildBase::showNotice(const Value& data) const {
    if (!data.has("user")) return;
    const Value user = data["user"];
    const int rank = $userData()[PlayerRecord::attrs][PlayerRecord::association_lv].integerOr(Guild::kMember);
    std::optional<MessageId> notice;
    // The first match wins, so a player who has just joined and was also made vice leader sees
    // only kJoined. News of a promotion shows only while the player still holds that rank, and a
    // change of vice leader goes to everyone but the vice leader.
    if (data["flag"].looseEquals(1)) {
        if (user["join_flag"]) {
            notice = kJoined;
        } else if (user["accredit_leader"] && rank == Guild::kLeader) {
            notice = kNowLeader;
        } else if (user["accredit_vice_leader"] && rank == Guild::kViceLeader) {
            notice = kNowVice;
        } else if (user["vice_leader_change_info"] && rank != Guild::kViceLeader) {
            notice = kViceChanged;
        }
    } else if (user["exit_flag"]) {
        notice = kLeftNotice;
    }
    if (notice) popError(getLanguageStr(*notice));
}

// Draws the home tab's content for either state. In a guild the body comes at once from GuildInfo;
// without one the list of guilds is fetched first, and the page stays empty until the reply is
// stored in "info".
void PanelGuildBase::F5List(bool inGuild) {
    delList();
    setTabStates(inGuild);
    if (mInfoBar) mInfoBar->setHeight(inGuild ? kShortInfoBar : kInfoBar.height);
    if (inGuild) {
        // The finder's radio bar is only hidden here, so it can be shown again when the player is
        // without a guild.
        if (mRadioBar) {
            mRadioBar->setVisible(false);
            mRadioBar->setTouchable(false);
        }
        GuildPages::checkGuildGuide();
        return setBody(GuildPages::homeTab(GuildInfo, {$mStageWidth, $center_height_curr - kBottomMenu - kBodyTop}),
                       kBodyTop);
    }
    if (!mRadioBar) addRadioBar();
    mRadioBar->setVisible(true);
    mRadioBar->setTouchable(true);
    SendServiceAMFFun::send_user_get_association_list(
        Value::object(), [](const Value& reply) { $userGuild.set("info", reply); },
        drawOn(this, [](PanelGuildBase& shown, const Value&) { shown.NoGuildList(); }));
}

void PanelGuildBase::NoGuildList() {
    if (!mRadioBar) addRadioBar();
    addList_Guild();
}

/// The page of the radio bar's choice, from the held list.
void PanelGuildBase::addList_Guild() {
    delList();
    const Size area{$mStageWidth, $center_height_curr - kBottomMenu - kFinderTop};
    const int page = mRadioBar ? mRadioBar->selectedIndex() : kListPage;
    setBody(page == kListPage       ? GuildPages::guildList(area)
            : page == kCreationPage ? GuildPages::creation(area)
                                    : GuildPages::search(area),
            kFinderTop);
}

// Call delList first: mBody is overwritten here, and a body still on the screen could then no
// longer be disposed of through it.
void PanelGuildBase::setBody(Ref<Container> body, double top) {
    mBody = body;
    add(body, {0, top});
}

void PanelGuildBase::setTabStates(bool inGuild) {
    const Value level = GuildInfo["data"]["association_info"]["level"];
    // The home tab, index 0, is never locked. For the others the first reason counts: no guild,
    // section closed, level too low. A guild of level 3 is refused a tab that needs 5, one of
    // level 5 gets in. An empty message means open.
    for (int index = 1; index <= kFunctionTabs; ++index) {
        const Value section = Guild::settings()[kSections[index - 1]];
        std::string& message = mLockMessage[index];
        if (!inGuild) {
            message = getLanguageStr(kNeedsAGuild);
        } else if (!section["open_status"]) {
            message = getLanguageStr(kClosed);
        } else if (level.integer() < section["need_guild_lv"].integer()) {
            message = getLanguageStr(kNeedsLevel, section["need_guild_lv"]);
        } else {
            message.clear();
        }
        mTabBar->setChildStatus(index, message.empty(), [this](int tapped) { onLockedTab(tapped); });
    }
}

/// A tab that was locked again keeps the action of its first locking, so the message is read at the tap.
void PanelGuildBase::onLockedTab(int index) const {
    // An empty message means that the tab has been opened since, so the tap says nothing.
    if (index < 0 || index > kFunctionTabs || mLockMessage[index].empty()) return;
    popError(mLockMessage[index], false, $mConfig_simple["show_id"][8].text());
}

void PanelGuildBase::tabBar_Change() {
    GuildPages::keepGuidePointer = true;
    const int index = mTabBar->selectedIndex();
    if (index == kHome) {
        // The other tabs remove the radio bar or put the shop's in its place, so the finder's is
        // built anew before F5List shows or hides it.
        addRadioBar();
        return F5List(GuildInfo["flag"].truthy());
    }
    // Clears the previous tab's bar and body before the new one is built. The shop then adds a
    // radio bar of its own.
    clearRadioBarBaseFun();
    delList();
    if (mInfoBar) mInfoBar->setHeight(index == kResearch ? kShortInfoBar : kInfoBar.height);
    const Size area{$mStageWidth, $center_height_curr - kBottomMenu - kBodyTop};
    switch (index) {
        case kWar: return setBody(GuildPages::warTab(area), kBodyTop);
        case kBoss: setBody(GuildPages::bossTab(area), kBodyTop); return GuildPages::checkGuildGuide();
        case kShop: addShopRadioBar(); return showShop();
        default: return setBody(GuildPages::researchTab(area), kBodyTop);
    }
}

// Serves both the finder's bar and the shop's, so the chosen tab decides what is redrawn. On the
// home tab of a guild the choice has no effect.
void PanelGuildBase::radioBar_Change() {
    if (!mTabBar) return;
    if (mTabBar->selectedIndex() == kShop) return showShop();
    if (mTabBar->selectedIndex() != kHome || GuildInfo["flag"]) return;
    addList_Guild();
}

void PanelGuildBase::addShopRadioBar() {
    clearRadioBarBaseFun();
    radioBarSelectedIndex = -1;
    std::vector<TabItem> tabs;
    // The size is read before the new entry goes in, so the labels are numbered 0, 1, 2 in their
    // order.
    for (const std::string& label : GuildPages::shopOptions()) tabs.push_back({label, static_cast<int>(tabs.size())});
    // Without shops there is no radio bar, and showShop falls back to index 0.
    if (tabs.empty()) return;
    const double width = kRadioTab.width * static_cast<double>(tabs.size());
    setRadioBar(
        std::move(tabs), [this] { radioBar_Change(); }, {}, kRadioTab)
        ->setPosition({($mStageWidth - width) / 2, kRadioY});
    radioBarSelectedIndex = mRadioBar->selectedIndex();
}

void PanelGuildBase::showShop() {
    delList();
    const int shop = mRadioBar ? mRadioBar->selectedIndex() : 0;
    setBody(GuildPages::shopTab({$mStageWidth, $center_height_curr - kBottomMenu - kFinderTop}, shop), kFinderTop);
}

// Does not redraw when the home tab is already chosen, so callers have to do that themselves.
void PanelGuildBase::selectHome() {
    tabBarSelectedIndex = -1;
    if (mTabBar->selectedIndex() != kHome) mTabBar->setSelectedIndex(kHome);
}

/// The guide's pointer goes with the content, unless a guide is running.
void PanelGuildBase::delList() {
    overlay().clearIfNoGuide();
    if (mBody) mBody->dispose();
    // Cleared so that a second call, as when F5List and then addList_Guild run, does not dispose
    // of the same body twice.
    mBody = nullptr;
}

// Sorts the bus events by their flag. Small changes are made in the held data, others ask the
// server again, and an unknown flag also leads to reload.
void PanelGuildBase::onGuildEvent(const Event& event) {
    const Value change = event.data;
    switch (change["flag"].integerOr(0)) {
        case Guild::kApplicationChanged: flipApplication(change["id"]); break;
        case Guild::kRankChanged: applyRankChange(change); break;
        case Guild::kApplicantAnswered:
            if (change["boo"].looseEquals(1)) reload();
            break;
        case Guild::kOutOfGuild:
            // The membership and GuildInfo are emptied before selectHome, because the change of
            // tab draws from GuildInfo and would otherwise bring back the guild just left. F5List
            // afterwards covers the case that the home tab was already open.
            Guild::forgetMembership();
            GuildInfo = Value::object({{"flag", 0}, {"data", Value::object({{"flag", 0}})}});
            $userGuild.set("GuildList", GuildInfo);
            selectHome();
            if (mRadioBar) mRadioBar->setSelectedIndex(kListPage);
            radioBarSelectedIndex = kListPage;
            F5List(false);
            break;
        case Guild::kReload:
            selectHome();
            reload();
            break;
        // The event brings the reply with it, so no request is needed.
        case Guild::kLookedAgain: onReGuild(change["reply"]); break;
        default: reload();
    }
}

// Turns the mark of one guild in the held list from unset to set or back, then redraws the finder
// if it is showing.
void PanelGuildBase::flipApplication(const Value& id) {
    for (const Value& guild : $userGuild["info"]["data"]["info"].elements()) {
        if (guild["id"].looseEquals(id)) guild.set("flag", !guild["flag"].truthy());
    }
    if (!GuildInfo["flag"] && mTabBar->selectedIndex() == kHome) addList_Guild();
}

void PanelGuildBase::applyRankChange(const Value& change) {
    const Value members = GuildInfo["data"]["member_list"];
    const int num = change["num"].integer();
    for (int i = 0; i < members.size(); ++i) {
        const Value member = members[i];
        // The old leader steps down before the target's rank is set in the same pass. In this
        // order a target that already counts as leader, as when the change comes twice, ends up as
        // leader again.
        if (num == Guild::kLeader && member["association_lv"].integer() == Guild::kLeader) {
            member.set("association_lv", Guild::kMember);
        }
        if (member["uid"].text() == change["uid"].text() && member["zone"].text() == change["zone"].text()) {
            if (num == -1) {
                // The index steps back because the rest moves up: when member 2 goes, member 3
                // takes its place, and the next pass has to look at 2 again.
                members.removeAt(i--);
            } else {
                member.set("association_lv", num);
            }
        }
    }
    // The list itself is changed on any tab, but only an open home tab is redrawn.
    if (mTabBar->selectedIndex() == kHome && GuildInfo["flag"]) F5List(true);
}

const ScreenTable kScreens{Screen::centre<PanelGuildBase, Value>(GlobalConstUIName::PANEL_GUILD)};

}  // namespace

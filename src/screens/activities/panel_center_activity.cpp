// The activity hub: a strip of tab buttons, one for each configured activity whose test says that it is open, over the
// panel of the chosen one. The panels come from the features that fill the tabs (`ActivityTabTable`).

#include <algorithm>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/fixed_texts.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ports/hub.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "rules/activity_schedule.h"
#include "rules/player_record.h"
#include "screens/activities/activity_hub.h"
#include "screens/activities/activity_tabs.h"
#include "screens/events/panel_activity_fund.h"

using namespace GlobalFunction;
using namespace GlobalData;
using namespace ActivityHub;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Turns the configured `fun_control` list into a strip of buttons and swaps the panel under it. A
// tapped button changes nothing itself: it dispatches `UPDATE_GAME_ACTIVITY_FUN` with its id, and
// the hub's listener then moves the selection, disposes the old panel and builds the new one. Each
// build of the strip ends by opening `ActivityTabs::requested`, so whoever wants another tab has
// to write that before the build. The same open test decides what enters the strip and what
// `isShown` answers to other screens.
constexpr MessageId kOpensAtLevel{90129};
constexpr char kZoneBoss[] = "zone_boss";
constexpr char kNoPicture[] = "缺素材";
constexpr MessageId kNoPictureInEnglish{98175};
constexpr char kTabFrame[] = "UI_activity_btn_bg_0_0000";
constexpr char kStripEnd[] = "UI_tag_right_0_0000";

constexpr double kWidth = 640;
using ActivityTabs::kStripHeight;
constexpr double kOverlap = 10;
constexpr double kStripSide = 40;
// The width comes to 109. With the overlap of 10 taken off, each tab starts 99 after the one
// before it.
constexpr Size kTab{124 - 15, 104};
constexpr double kIconScale = 0.95;
constexpr int kOpeningDate = 1;

/// The icon of each tab's button.
constexpr std::pair<std::string_view, std::string_view> $fun_type[] = {
    {ACTIVITY_FUN_ID_TASK, "UI_activity_btn_task_0_0000"},
    {ACTIVITY_FUN_ID_RANK, "UI_activity_btn_rank_0_0000"},
    {ACTIVITY_FUN_ID_PAY, "UI_activity_btn_pay_0_0000"},
    {ACTIVITY_FUN_ID_GAMBLE, "UI_activity_btn_gamble_0_0000"},
    {ACTIVITY_FUN_ID_ROULETTE, "UI_activity_btn_roulette_0_0000"},
    {ACTIVITY_FUN_ID_RANK_LV, "UI_activity_btn_rank_lv_0_0000"},
    {ACTIVITY_FUN_ID_FUND, "UI_activity_btn_fund_0_0000"},
    {ACTIVITY_FUN_ID_MORPH, "UI_activity_btn_morph_0_0000"},
    {ACTIVITY_FUN_ID_SPEND_RANK, "UI_activity_btn_spend_rank_0_0000"},
    {ACTIVITY_FUN_ID_TIME_PAY, "UI_activity_btn_sale_0000"},
    {ACTIVITY_FUN_ID_WELFARE, "UI_activity_btn_welfare_0000"},
    {ACTIVITY_FUN_ID_GROUPON, "UI_activity_btn_groupbuy_0_0000"},
    {ACTIVITY_FUN_ID_EXTRACT_AVATAR, "UI_activity_btn_extract_avatar_0_0000"},
};

// An id that is not in the table gives an empty view, which the button's `init` takes as a missing
// picture.
std::string_view iconOf(std::string_view id) {
    const auto found = std::ranges::find(std::begin($fun_type), std::end($fun_type), id,
                                         &std::pair<std::string_view, std::string_view>::first);
    return found == std::end($fun_type) ? std::string_view() : found->second;
}

// Read anew at each call, since the server time, the level and the VIP level can all change while
// the hub is open.
Rules::ActivityClock activityClock() {
    const Value& player = $userData();
    return {.ploy = $mConfig_ploy_system_simple,
            .nowMs = SendAndSelect::serverNowMs(),
            .zoneOpeningMs = $mConfig_zones[SendAndSelect::$serviceId][kOpeningDate].number(),
            .createdMs = player[PlayerRecord::add_time].number(),
            .level = player[PlayerRecord::lv].integer(),
            .vipLevel = player[PlayerRecord::vip_lv].integer()};
}

/// The group buy's test also tells the server once it has ended, at every build of the strip.
void askToCloseGroupBuy() {
    // The flag goes into slot 1 of the player's group buy, the same slot that `passesOpenTest`
    // hands to `groupBuyTab`, so the answer counts from the next test on. The reply does not
    // rebuild the strip.
    SendServiceAMFFun::send_user_groupon_close({}, [](const Value& reply) {
        const Value flag = reply["data"];
        const Value groupon = $userData()[PlayerRecord::attrs][PlayerRecord::groupon];
        if (flag.truthy() && groupon.isArray()) groupon.set(1, flag);
    });
}

/// Whether the tab of an id is in the strip. Ids without a test always are.
bool passesOpenTest(std::string_view id, bool askServer) {
    const Rules::ActivityClock clock = activityClock();
    if (id == ACTIVITY_FUN_ID_RANK) return Rules::isRankRaceShown(clock);
    if (id == ACTIVITY_FUN_ID_GAMBLE) return Rules::isGambleShown(clock);
    if (id == ACTIVITY_FUN_ID_RANK_LV) return Rules::isLevelRaceShown(clock);
    if (id == ACTIVITY_FUN_ID_ROULETTE) return Rules::isRouletteShown(clock);
    if (id == ACTIVITY_FUN_ID_FUND) return PanelActivityFund::isListed();
    if (id == ACTIVITY_FUN_ID_TIME_PAY) return Rules::isTimePayShown($mConfig["task"]["time_pay"], clock.nowMs);
    if (id == ACTIVITY_FUN_ID_WELFARE) return Rules::isWelfareShown(clock);
    // A negative result of `checkMorph` keeps the tab out; zero already lets it in.
    if (id == ACTIVITY_FUN_ID_MORPH) return checkMorph() >= 0;
    if (id == ACTIVITY_FUN_ID_SPEND_RANK) return Rules::isSpendRankShown(clock);
    if (id == ACTIVITY_FUN_ID_GROUPON) {
        const Rules::GroupBuyTab tab =
            Rules::groupBuyTab(clock, $userData()[PlayerRecord::attrs][PlayerRecord::groupon][1]);
        // `addList` passes true and `isShown` passes false, so merely asking whether the tab is
        // shown sends nothing to the server.
        if (tab.askToClose && askServer) askToCloseGroupBuy();
        return tab.shown;
    }
    // The task, pay and avatar extraction tabs end here, as does an id that the chain above does
    // not know.
    return true;
}

bool isBossLocked() {
    // Zero or more means locked, and `onTouch` puts that same number into its message as the level
    // to reach.
    return checkGameFunIsOpenByType(GlobalConstUIName::CENTER_BOSS) >= 0;
}

/// A tab's button; the task tab carries the badge of what can be claimed. The selected one ignores touches.
class ItemActivity : public ItemBase {
public:
    // The base goes first, because `setSelect` reads the new state back through `isSelected`.
    void setSelected(bool selected) override {
        ItemBase::setSelected(selected);
        setSelect();
    }

protected:
    void init(const Value& row) override {
        const std::string id = row["id"].text();
        setName(concat("tab_", id));
        mFrame = add(createImage(kTabFrame), {0, 0});
        mFrame->setName("frame");
        mFrame->setTouchable(false);
        std::string icon = row["ui_texture"].text();
        if (icon.empty()) {
            // The button is still built, with the default texture, so a missing picture does not
            // cost the player the tab. The id is escaped because it becomes part of a marked-up
            // message.
            popError(concat(escapeMarkup(id), GlobalLanguageStr::fixedOrEnglish(kNoPicture, kNoPictureInEnglish)));
            icon = TEXTURE_DEFAULT;
        }
        mIcon = add(createImage(icon), {0, 0});
        mIcon->setName("icon");
        mIcon->setTouchable(false);
        // The scale has to be set before the position, which is worked out from the scaled size: a
        // frame 110 wide and an icon that is 90 wide after scaling give x = 10.
        mIcon->setScale(kIconScale);
        // Its size is already the scaled one.
        mIcon->setPosition({(mFrame->width() - mIcon->width()) / 2, mFrame->height() - mIcon->height()});
        if (id == ACTIVITY_FUN_ID_TASK) {
            $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_FUN_TASK_NUM, this, [this] { update_task_num(); });
        }
    }
    void layoutWH() override {
        setSize(kTab.width, kTab.height);
        setSelect();
    }

    void onTouch(TouchEvent& touch) override {
        if (isSelected()) return;
        // A locked boss tab keeps every phase of the touch from the base, so the touch cannot
        // choose it. The message waits for the end of the touch and so appears once, not at each
        // phase.
        if (data()["id"] == kZoneBoss && isBossLocked()) {
            if (touch.phase == TouchPhase::ended) {
                popError(getLanguageStr(kOpensAtLevel, checkGameFunIsOpenByType(GlobalConstUIName::CENTER_BOSS)), false,
                         $mConfig_simple["show_id"][9].text());
            }
            return;
        }
        ItemBase::onTouch(touch);
    }

    void onTRIGGERED() override {
        // Dropping a repeated trigger spares the open panel from being disposed and built again.
        if (isSelected() && mPrevIndexID == index()) return;
        $mEventDispatcher->dispatch(MainEvent::UPDATE_GAME_ACTIVITY_FUN, Value::object({{"id", data()["id"]}}));
    }

private:
    void setSelect() {
        if (mFrame) mFrame->setVisible(isSelected());
        if (data()["id"] == ACTIVITY_FUN_ID_TASK) update_task_num();
    }

    void update_task_num() {
        // The old badge goes before any of the early returns, so a count that falls to zero leaves
        // none behind and repeated updates do not stack them.
        discard(mBadge);
        if (!mIcon) return;
        const int claimable = taskList().checkTaskComplete();
        if (claimable <= 0) return;
        mBadge = getTagPopTip(claimable, false);
        add(mBadge, {0, 0});
        mBadge->setName("taskBadge");
        // The badge starts 24 inside the icon's right edge: an icon at x = 10 that is 90 wide puts
        // it at 76.
        mBadge->setPosition({mIcon->x() + mIcon->width() - 24, mIcon->y()});
    }

    Image* mFrame = nullptr;
    Image* mIcon = nullptr;
    Ref<Container> mBadge;
};

class PanelCenterActivity : public PanelCenterMainAvatar {
public:
    // Weak, so that it does not keep a closed hub alive; `fallBackToTasks` also checks that the
    // hub is on stage.
    static inline Weak<PanelCenterActivity> sLive;

    // The order matters: `addList` fills and places the list that `setList` has just made.
    void updateList() {
        setList();
        addList();
    }

    bool isInStrip(std::string_view id) const {
        return std::ranges::any_of(mFunCfg, [id](const auto& tab) { return tab.first == id; });
    }

protected:
    void initializeHandler() override {
        sLive = weak(this);
        $mEventDispatcher->on(MainEvent::UPDATE_GAME_ACTIVITY_FUN, this,
                              [this](const Event& event) { changeFun(event.data["id"].text()); });
        mBg_left = createImage(kStripEnd);
        mBg_left->setScaleX(-1);
        mBg_left->setTouchable(false);
        mBg_left->setName("stripEndLeft");
        mBg_right = createImage(kStripEnd);
        mBg_right->setTouchable(false);
        mBg_right->setName("stripEndRight");
        const double endY = (kStripHeight - mBg_right->height()) / 2;
        // Both ends stand in the margins beside the strip, the left one mirrored about its right edge, so that the
        // strip, drawn over them, hides neither.
        add(mBg_left, {kStripSide, endY});
        add(mBg_right, {kWidth - kStripSide, endY});
        updateList();
    }

    void setList() override {
        // Every rebuild makes a new list, so the old one has to go or two strips would lie on top
        // of each other.
        if (mList) mList->dispose();
        mList = add(make<List>(Size{kWidth - 2 * kStripSide, kStripHeight},
                               ListLayout::horizontal(-kOverlap, {}, VAlign::bottom)),
                    {kStripSide, 0});
        mList->setName("activityTabs");
    }

    void addList() override {
        mFunCfg.clear();
        std::vector<Value> rows;
        for (const Value& entry : $mConfig_ploy_system_simple["fun_control"].elements()) {
            const std::string id = entry.text();
            if (!passesOpenTest(id, true)) continue;
            // The index is the row's place in the list. When an id is configured twice both rows
            // stay, but the id leads to the later one: a, b, a pairs a with 2.
            std::erase_if(mFunCfg, [&id](const auto& tab) { return tab.first == id; });
            mFunCfg.emplace_back(id, static_cast<int>(rows.size()));
            rows.push_back(Value::object({{"id", id}, {"ui_texture", iconOf(id)}}));
        }
        if (!rows.empty()) {
            mList->setItems(rows, rowsOf<ItemActivity>());
            // Few tabs stand in the middle of the strip.
            const double used = rows.size() * (kTab.width - kOverlap) + kOverlap;
            // Three tabs use 3 * 99 + 10 = 307 of the 560, so the list moves to 40 + 253 / 2 =
            // 166.5. Six need 604, so the list stays at 40 and scrolls.
            if (used < mList->width()) mList->setX(kStripSide + (mList->width() - used) / 2);
        }
        // Runs even when no row passed, so the hub still opens a panel without any button.
        changeFun(ActivityTabs::requested);
    }

    void onREMOVED_FROM_STAGE() override {
        $tempMorphItem = nullptr;
        $tempExpeditionArr.clear();
        clearPanel();
        mFunCfg.clear();
        PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
    }

private:
    // Taken by value because an empty id is replaced by the task tab's.
    void changeFun(std::string id) {
        if (id.empty()) id = ACTIVITY_FUN_ID_TASK;
        if (mList) {
            // A tab that is not in the strip leaves every button free, so that each of them can still be chosen.
            const auto tab = std::ranges::find_if(mFunCfg, [&id](const auto& entry) { return entry.first == id; });
            const int index = tab == mFunCfg.end() ? -1 : tab->second;
            mList->setSelectedIndex(index);
            if (index >= 0) mList->scrollToIndex(index);
        }
        setFunUIs(id);
    }

    void setFunUIs(const std::string& id) {
        // Comes before the lookup, so an id without a builder leaves the hub with no panel rather
        // than with the previous one.
        clearPanel();
        if (!::contains(id, ACTIVITY_FUN_ID_MORPH)) $tempMorphItem = nullptr;
        const ActivityTab* tab = ActivityTabTable::find(id);
        if (!tab || !tab->build) return;
        mContent = tab->build();
        mContent->setName(concat("content_", id));
        mContent->setY(ActivityTabs::panelTop(id));
        mShown = id;
        if (id == ACTIVITY_FUN_ID_TASK) {
            // Bound to `mPanelListeners` and not to the hub, so that they end with the panel.
            // Bound to the hub they would pile up with each change of tab.
            $mEventDispatcher->on(MainEvent::UPDATE_AVATAR_AWARD, &mPanelListeners, [this] {
                if (mContent) mContent->update();
            });
        } else if (id == ACTIVITY_FUN_ID_RANK) {
            // A race's row in rank_race.cpp sends this event with its own data, which becomes the
            // argument of the pop-up.
            $mEventDispatcher->on(MainEvent::UPDATE_ACTIVITY_RANK_ID, &mPanelListeners, [](const Event& event) {
                showPopUp(GlobalConstUIName::CENTER_ACTIVITY_RANK_LIST, event.data["info"]);
            });
        } else if (id == ACTIVITY_FUN_ID_RANK_LV) {
            $mEventDispatcher->on(MainEvent::UPDATE_AVATAR_AWARD_RANK_LV, &mPanelListeners, [this] {
                if (mContent) mContent->update();
            });
        }
        // Index 0 puts the panel beneath the strip and its two ends.
        addChildAt(mContent, 0);
        // The task panel does not load its rows when it is initialized. This event reaches the
        // listener set above, whose `update` asks the server for them, so it must follow both the
        // listener and the adding.
        if (id == ACTIVITY_FUN_ID_TASK) $mEventDispatcher->dispatch(MainEvent::UPDATE_AVATAR_AWARD);
    }

    void clearPanel() {
        // Listeners go first, so that no event can reach a panel that is being disposed.
        mPanelListeners.reset();
        if (mContent) mContent->dispose();
        mContent = nullptr;
        mShown.clear();
    }

    Ref<Image> mBg_left;
    Ref<Image> mBg_right;
    Ref<PanelBase> mContent;
    std::string mShown;
    // Pairs each tab's id with its row in the list; `addList` refills it, and it is empty once the
    // hub has left the stage.
    std::vector<std::pair<std::string, int>> mFunCfg;
    Scope mPanelListeners;
};

const ScreenTable kScreens{Screen::centre<PanelCenterActivity>(GlobalConstUIName::CENTER_ACTIVITY)};

}  // namespace

namespace ActivityHub {

bool isShown(std::string_view id) {
    return passesOpenTest(id, false);
}

void fallBackToTasks() {
    // Without a hub on stage nothing happens, and the requested tab stays as it was.
    PanelCenterActivity* hub = PanelCenterActivity::sLive.ifOnStage();
    if (!hub) return;
    // Has to precede `updateList`, which opens whatever is requested when it ends.
    ActivityTabs::requested = ACTIVITY_FUN_ID_TASK;
    hub->updateList();
}

}  // namespace ActivityHub

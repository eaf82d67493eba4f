// The wild area: a row of tab buttons over the content of one tab. The configuration lists the tabs, and each is
// listed only while its test holds; the saved choice outlives the screen.

#include <algorithm>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_center_main_avatar.h"
#include "game/ui/screen_table.h"
#include "net/server_clock.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "screens/bosses/panel_boss_info.h"
#include "screens/equipment/fragments/panel_chip.h"
#include "screens/wilds/expedition.h"
#include "screens/wilds/exploration/exploration_tab.h"
#include "screens/wilds/sea.h"
#include "screens/wilds/sign_in.h"

using namespace GlobalFunction;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kOpensAtLevel{90129};
/// The name that a tab without an icon shows on its button.
constexpr MessageId kFragmentsTab{20347};

constexpr char ACTIVITY_FUN_ID_ZONE_BOSS[] = "zone_boss";
constexpr char ACTIVITY_FUN_ID_BOOK_CHIP[] = "book_chip";
constexpr char ACTIVITY_FUN_ID_BOX_KEY[] = "box_key";
constexpr char ACTIVITY_FUN_ID_EXPEDITION[] = "expedition";
constexpr char ACTIVITY_FUN_ID_EXPEDITION_SELECT[] = "expedition_select";
constexpr char ACTIVITY_FUN_ID_SIGN[] = "sign";
constexpr char ACTIVITY_FUN_ID_EXPLORATION[] = "exploration";

/// The icon of each tab's button.
const std::pair<std::string_view, std::string_view> $fun_type[] = {
    {ACTIVITY_FUN_ID_ZONE_BOSS, "UI_activity_btn_zone_boss_0_0000"},
    {ACTIVITY_FUN_ID_BOX_KEY, "UI_activity_btn_box_key_0_0000"},
    {ACTIVITY_FUN_ID_EXPEDITION, "UI_activity_btn_expedition_0_0000"},
    {ACTIVITY_FUN_ID_SIGN, "UI_activity_btn_sign_0_0000"},
    {ACTIVITY_FUN_ID_EXPLORATION, "UI_activity_exploration_0_0000"},
};

/// The tab that opens next; kept between visits.
std::string $tabbarIndex;

constexpr double kWidth = 640;
constexpr Size kTab{124, 104};
constexpr Color kTabNameInk = 0xFFF0D0;
constexpr double kOverlap = 10;
constexpr double kRowX = 40;
constexpr double kRowY = 2;
// The six buttons are a little wider than the row's view, which is then scrolled to an end: the name of the
// fragments' button stays this far inside its button, where that scroll cannot cut it.
constexpr double kTabNameInset = 22;
/// Where an icon's lettering sits in its button: 28 high, centred 15 above the icon's foot.
constexpr double kTabNameHeight = 28;
constexpr double kTabNameY = (kTab.height - 96) / 2 + 96 - 15 - kTabNameHeight / 2;
/// The boss tab's guide: the ring's pulse, the hand's tap and how long each swing takes.
constexpr double kRingFrom = 1.1;
constexpr double kRingTo = 1.3;
constexpr Point kHandSwing{20, 35};
constexpr double kSwingSeconds = 0.5;
/// The portrait that tells the boss's opening level.
constexpr int kBossPortrait = 9;

std::string_view iconOf(std::string_view id) {
    for (const auto& [tab, icon] : $fun_type) {
        if (tab == id) return icon;
    }
    return {};
}

bool isBossUnlocked() {
    return GlobalFunction::checkGameFunIsOpenByType(GlobalConstUIName::CENTER_BOSS) < 0;
}

/// The UTC weekday of the server clock, from Sunday.
int serverWeekday() {
    constexpr double kDayS = 86400;
    // The first of January 1970 was a Thursday.
    return static_cast<int>(std::fmod(std::floor(SendAndSelect::$systemTimer_nowSecond / kDayS) + 4, 7));
}

bool isListed(std::string_view id) {
    const Value& player = $userData();
    const int level = player[PlayerRecord::lv].integer();
    if (id == ACTIVITY_FUN_ID_ZONE_BOSS) return $mConfig_simple["zone_boss"]["open_status"].integer() != 0;
    if (id == ACTIVITY_FUN_ID_BOX_KEY) return level >= $mConfig_ploy_system_simple["box_key"]["start_lv"].integer();
    if (id == ACTIVITY_FUN_ID_EXPLORATION) return level >= $mConfig_simple["explore"]["unlock_lv"].integer();
    if (id == ACTIVITY_FUN_ID_EXPEDITION) {
        const Value expedition = $mConfig_ploy_system_simple["expedition"];
        const Value today = expedition["open_time"][serverWeekday()];
        if (today.exists() && today.number() <= 0) return false;
        return level >= expedition["start_lv"][0].integer() ||
               player[PlayerRecord::vip_lv].integer() >= expedition["start_lv"][1].integer();
    }
    return true;
}

void chooseTab(const std::string& id) {
    $mEventDispatcher->dispatch(MainEvent::UPDATE_GAME_ACTIVITY_FUN, Value::object({{"id", id}}));
}

/// Whether the boss tab points a hand at itself: the boss is up and within its guide window.
bool isBossGuided() {
    return $mConfig_simple["zone_boss"]["open_status"].integer() != 0 && isBossUnlocked() &&
           GlobalFunction::checkBossIsOpen() && GlobalFunction::checkBossInGuideTime();
}

/// A pulsing ring and a tapping hand, both swinging back and forth for good.
Ref<Container> makeGuideHand() {
    auto guide = make<Container>();
    guide->setName("guide_hand");
    guide->setTouchable(false);
    Image* ring = guide->add(createImage("guideClick0000"), {});
    ring->setPivot(ring->width() / 2, ring->height() / 2);
    ring->setAlpha(0.5);
    ring->setScale(kRingFrom);
    tween(ring, kSwingSeconds).scaleTo(kRingTo).ease(Ease::inOut).reverse().repeat(0);
    Image* hand = guide->add(createImage("guideMouse0000"), {});
    tween(hand, kSwingSeconds).moveTo(kHandSwing).ease(Ease::inOut).reverse().repeat(0);
    return guide;
}

/// A tab's button. The selected one ignores touches; the boss tab, while the boss is locked, only says when it opens.
class ItemMazeTab : public ItemBase {
protected:
    void init(const Value& row) override {
        const std::string id = row["id"].text();
        setName(concat("tab_", id));
        mBack = add(createImage("UI_activity_btn_bg_0_0000"), {0, 0});
        mBack->setTouchable(false);
        mBack->setVisible(isSelected());
        if (const std::string icon = row["ui_texture"].text(); !icon.empty()) {
            const Point corner{(kTab.width - 104) / 2, (kTab.height - 96) / 2};
            DisplayObject* picture = add(createImage(icon), corner);
            picture->setTouchable(false);
            if (id == ACTIVITY_FUN_ID_ZONE_BOSS && isBossGuided()) {
                add(makeGuideHand(), {corner.x + picture->width() / 2, corner.y + picture->height() / 2});
            }
        } else if (id == ACTIVITY_FUN_ID_BOOK_CHIP) {
            // The fragments have no icon of their own; their name keeps the button from standing blank, on the
            // line where the other buttons' icons letter theirs.
            Ref<TextField> name = createTextField(kTab.width - 2 * kTabNameInset, kTabNameHeight,
                                                  getLanguageStr(kFragmentsTab), {}, 22, kTabNameInk, true);
            name->setWordWrap(false);
            name->setAutoScale(true);
            name->setName("tab_name");
            name->setTouchable(false);
            add(name, {kTabNameInset, kTabNameY});
        }
    }
    void layoutWH() override { setSize(kTab.width, kTab.height); }

public:
    void setSelected(bool selected) override {
        ItemBase::setSelected(selected);
        if (mBack) mBack->setVisible(selected);
    }

protected:
    void onTouch(TouchEvent& touch) override {
        if (isSelected()) return;
        // A locked tab is never selected.
        if (data()["id"] == ACTIVITY_FUN_ID_ZONE_BOSS && !isBossUnlocked()) {
            if (touch.phase == TouchPhase::ended) {
                GlobalFunction::popError(getLanguageStr(kOpensAtLevel, GlobalFunction::checkGameFunIsOpenByType(
                                                                           GlobalConstUIName::CENTER_BOSS)),
                                         false, $mConfig_simple["show_id"][kBossPortrait].text());
            }
            return;
        }
        ItemBase::onTouch(touch);
    }

    void onTRIGGERED() override {
        if (mPrevIndexID == index()) return;
        chooseTab(data()["id"].text());
    }

private:
    Image* mBack = nullptr;
};

class PanelMaze : public PanelCenterMainAvatar {
public:
    const std::string& shownTab() const { return mCurr_funID; }

protected:
    void initializeHandler() override;
    void onREMOVED_FROM_STAGE() override;

private:
    void changeFun(const Value& data);
    bool setFunUIs(const std::string& id);
    void clearPanel();
    void selectButtonOf(const std::string& id);
    void showTabRow(bool shown);

    Ref<PanelBase> mContent;
    Ref<List> mTabs;
    Ref<Image> mEndLeft;
    Ref<Image> mEndRight;
    std::string mCurr_funID;
    std::vector<std::pair<std::string, int>> mFunCfg;
};

void PanelMaze::initializeHandler() {
    $tabbarIndex = $tempMazeSelect;
    $mEventDispatcher->on(MainEvent::UPDATE_GAME_ACTIVITY_FUN, this,
                          [this](const Event& event) { changeFun(event.data); });

    mEndLeft = createImage("UI_tag_right_0_0000");
    mEndLeft->setScaleX(-1);
    mEndLeft->setTouchable(false);
    mEndLeft->setName("tabEndLeft");
    mEndRight = createImage("UI_tag_right_0_0000");
    mEndRight->setTouchable(false);
    mEndRight->setName("tabEndRight");
    const double endY = kRowY + (kTab.height - mEndRight->height()) / 2;
    // Both marks stand in the margins beside the row, the left one mirrored about its right edge, so that the tabs,
    // drawn over them, hide neither.
    add(mEndLeft, {kRowX, endY});
    add(mEndRight, {kWidth - kRowX, endY});

    mTabs = add(make<List>(Size{kWidth - 2 * kRowX, kTab.height}, ListLayout::horizontal(-kOverlap)), {kRowX, kRowY});
    mTabs->setName("mazeTabs");
    std::vector<Value> rows;
    for (const Value& tab : $mConfig_simple["wild_area"].elements()) {
        const std::string id = tab.text();
        if (!isListed(id)) continue;
        mFunCfg.emplace_back(id, static_cast<int>(rows.size()));
        rows.push_back(Value::object({{"id", id}, {"ui_texture", iconOf(id)}}));
    }
    if (!rows.empty()) mTabs->setItems(rows, rowsOf<ItemMazeTab>());
    changeFun(Value::object({{"id", $tabbarIndex.empty() ? ACTIVITY_FUN_ID_SIGN : $tabbarIndex}}));
}

void PanelMaze::changeFun(const Value& data) {
    const std::string id = data["id"].exists() ? data["id"].text() : ACTIVITY_FUN_ID_SIGN;
    setFunUIs(id);
    selectButtonOf(id);
}

void PanelMaze::selectButtonOf(const std::string& id) {
    // A tab without a button marks the first one, which then ignores touches until another tab has been chosen.
    const auto listed = std::ranges::find(mFunCfg, id, &std::pair<std::string, int>::first);
    const int position = listed == mFunCfg.end() ? 0 : listed->second;
    if (mFunCfg.empty()) return;
    mTabs->setSelectedIndex(position);
    mTabs->scrollToIndex(position);
}

bool PanelMaze::setFunUIs(const std::string& id) {
    clearPanel();
    mCurr_funID = id;
    if (id.find(ACTIVITY_FUN_ID_EXPEDITION) == std::string::npos) $tempExpeditionArr.clear();
    if (id == ACTIVITY_FUN_ID_ZONE_BOSS) {
        if (isBossUnlocked()) {
            mContent = make<PanelBossInfo>();
            $tempMazeSelect = $tabbarIndex = ACTIVITY_FUN_ID_ZONE_BOSS;
        } else {
            mContent = make<PanelActivitySign>();
            $tempMazeSelect = $tabbarIndex = ACTIVITY_FUN_ID_SIGN;
        }
    } else if (id == ACTIVITY_FUN_ID_SIGN) {
        mContent = make<PanelActivitySign>();
        $tempMazeSelect = id;
    } else if (id == ACTIVITY_FUN_ID_BOX_KEY) {
        mContent = make<PanelActivityBoxKey>();
        $tempMazeSelect = id;
    } else if (id == ACTIVITY_FUN_ID_EXPEDITION) {
        mContent = make<PanelActivityExpedition>();
        showTabRow(true);
        $tempMazeSelect = id;
    } else if (id == ACTIVITY_FUN_ID_EXPEDITION_SELECT) {
        mContent = make<PanelActivityExpeditionSelect>();
        showTabRow(false);
        $tempMazeSelect = id;
    } else if (id == ACTIVITY_FUN_ID_BOOK_CHIP) {
        mContent = make<PanelChip>();
        $tempMazeSelect = $tabbarIndex = ACTIVITY_FUN_ID_BOOK_CHIP;
    } else if (id == ACTIVITY_FUN_ID_EXPLORATION) {
        mContent = makeExplorationTab();
        $tempMazeSelect = id;
    }
    if (mContent) {
        const bool signInstead = id == ACTIVITY_FUN_ID_ZONE_BOSS && !isBossUnlocked();
        mContent->setName(concat("content_", signInstead ? ACTIVITY_FUN_ID_SIGN : id));
        addChildAt(mContent, 0);
    }
    return true;
}

void PanelMaze::showTabRow(bool shown) {
    mTabs->setVisible(shown);
    mEndLeft->setVisible(shown);
    mEndRight->setVisible(shown);
}

void PanelMaze::clearPanel() {
    if (mContent) mContent->dispose();
    mContent = nullptr;
}

void PanelMaze::onREMOVED_FROM_STAGE() {
    mCurr_funID.clear();
    clearPanel();
    mFunCfg.clear();
    GlobalFunction::clearPromptAnimation();
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE();
}

const ScreenTable kScreens{Screen::centre<PanelMaze>(GlobalConstUIName::PANEL_MAZE)};

}  // namespace

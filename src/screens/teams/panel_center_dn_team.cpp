/*
 * Shows the formation board of the player or of a rival, with its slots and the sum of their
 * bonuses. `initializeHandler` lays out the fixed parts and draws the slots and totals once,
 * without announcing anything. Afterwards each UPDATE_DN_TEAM_UI event leads to `update`, which
 * rebuilds the slots, recomputes the totals and, on the player's own board, floats the differences
 * over the screen. `board` and `heroes` choose whose data is used, so the drawing code is shared
 * by both cases.
 */
#include "screens/teams/panel_center_dn_team.h"

#include <cmath>

#include "core/strings.h"
#include "game/global/config_manager.h"
#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_names.h"
#include "game/ports/guide.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/icon_labels.h"
#include "rules/teams.h"
#include "screens/teams/item_dn_avatar.h"

using namespace GlobalConstUIName;
using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using GlobalTextStyle::getTextField;

namespace {

/// In the order of `kGrowthStats`.
constexpr std::array<MessageId, 4> kTotalLabels{25028, 25029, 25030, 25031};
constexpr MessageId kStones{25033};
constexpr MessageId kBondList{25041};
constexpr MessageId kHelp{25052};

constexpr Size kTotalBox{140, 35};
constexpr double kTotalPitch = 25;
constexpr double kGroundInset = 10;
constexpr Color kDarkRed = 0x990000;

const ScreenTable kScreens{Screen::centre<PanelCenterDNTeam>(CENTER_DN_TEAM)};

}  // namespace

PanelCenterDNTeam::PanelCenterDNTeam(Value rival, bool speak) : mRival(std::move(rival)), mSpeak(speak) {
    setName("board");
}

// Defined here because the header only declares `TextField` and the stones' widget, while
// destroying the references to them may need the full types.
PanelCenterDNTeam::~PanelCenterDNTeam() = default;

void PanelCenterDNTeam::introduce() {
    if (guide().checkGuide("M13_1") == GuideControl::kNotStarted) overlay().clearIfNoGuide();
}

Value PanelCenterDNTeam::board() const {
    // The board is looked up at each call rather than kept, so a redraw works with what the last
    // reply brought.
    return isOwn() ? BoardSlot::ownBoard() : mRival["dn"];
}

Value PanelCenterDNTeam::heroes() const {
    return mRival.orElse($userData())["avatars"];
}

void PanelCenterDNTeam::initializeHandler() {
    Image* ground = add(GlobalFunction::createImage(PNG_TEAM_APPEND_BG, true), {});
    // The ground is centred in the height above the bottom bar and then lowered by 20: with 900 to
    // fill and a ground of 700, y is 100 + 20 = 120. The truncation keeps it on a whole pixel.
    ground->setY(std::trunc(($center_height_curr - GlobalConfig::BOTTOM_HEIGHT_NORMAL - ground->height()) / 2) + 20);
    // The box starts at the ground's top, so the configured slot positions count from there. It is
    // added after the ground and therefore drawn over it.
    mSlotBox = add(make<Container>(), {0, ground->y()});
    addTotals(ground->bounds().bottom());
    if (isOwn()) addOwnControls(ground->bounds());
    // The ground is trimmed by 10 at the top and at the foot, so y 120 and height 700 become 130
    // and 680. The slot box, totals and own controls were placed by the untrimmed bounds and the
    // help link goes by the trimmed ones, so moving these lines shifts them.
    ground->moveBy(0, kGroundInset);
    ground->setHeight(ground->height() - 2 * kGroundInset);
    addHelpLink(ground->bounds());

    check_myDN();
    updateTxt();
    $mEventDispatcher->on(MainEvent::UPDATE_DN_TEAM_UI, this, &PanelCenterDNTeam::update);
    if (mSpeak) introduce();
}

void PanelCenterDNTeam::addTotals(double groundBottom) {
    // The own board starts its totals higher than a rival's. With a pitch of 25, its four lines
    // begin 155, 130, 105 and 80 above the ground's foot.
    Point place{55, groundBottom - (isOwn() ? 155 : 105)};
    if (MainConfig::$idCenter_DN) {
        place = {std::trunc(($mStageWidth - kTotalBox.width) / 2) + (MainConfig::$isEA ? 0 : 20),
                 groundBottom - (isOwn() ? 230 : 175)};
    }
    for (std::size_t i = 0; i < mTotalTexts.size(); ++i, place.y += kTotalPitch) {
        mTotalTexts[i] = add(getTextField("", 16, 0x171717, HAlign::left, kTotalBox.width, kTotalBox.height), place);
        mTotalTexts[i]->setName(concat("total_", statKey(kGrowthStats[i])));
    }
}

void PanelCenterDNTeam::addOwnControls(const Rect& ground) {
    auto* bonds = add<QOZ_Button>(getLanguageStr(kBondList), UI_BTN_ENTERGAME_0, true);
    bonds->setName("bondList");
    bonds->setPosition(std::trunc(($mStageWidth - bonds->width()) / 2), ground.bottom() - 70 - bonds->height());
    bonds->onTap(this, [] { showPopUp(CENTER_PANELDESTINYLIST); });

    mStones = add(make<QOZ_MutilTextFieldIcon>(getLanguageStr(kStones), "", UI_DN_ICON_STONE_, kDarkRed, kDarkRed, 19),
                  {27, ground.y + 63});
    mStones->setName("stones");
}

void PanelCenterDNTeam::addHelpLink(const Rect& ground) {
    TextField* link = add(getTextField(getLanguageStr(kHelp), 25, kDarkRed, HAlign::center, 100, 35),
                          {ground.right() - 130, ground.y + 50});
    link->setName("help");
    link->setUnderline(true);
    link->setTouchable(true);
    link->onTouchEnded(this, [] { GlobalFunction::popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_DN); });
}

void PanelCenterDNTeam::update() {
    // The old totals have to be copied first, because `updateTxt` overwrites `mTotals`.
    const StatAmounts before = mTotals;
    check_myDN();
    updateTxt();
    if (isOwn()) announceChanges(before);
}

void PanelCenterDNTeam::check_myDN() {
    // All rows are thrown away and made anew, so whatever may outlive a redraw must not keep a
    // plain pointer to one.
    mSlotBox->disposeChildren();
    for (const std::string& key : $mConfig_simple["dn"].keys()) {
        const BoardSlot slot(key, board());
        const UiPos* place = ConfigManager::getInstance().getUIPos("dn_" + key);
        // The two boards use different rules for which locked slots to show: on the own board
        // those that can be unlocked now, on a rival's those that `isFirstOrLastToUnlock` picks.
        const bool isNext = isOwn() ? slot.config.canBeUnlocked(key, board()) : isFirstOrLastToUnlock(key, board());
        // A key without a configured position cannot be placed and is passed over, as is a locked
        // slot that is not next.
        if (!place || (slot.isLocked && !isNext)) continue;

        // A hero's record that a spoilt reply left as something else gives the slot a record of its own.
        const Value found = heroes()[slot.entry.heroId];
        const Value item = found.isObject() ? found : Value::object();
        // The id comes from the board and not from the hero's record. It is null for a slot
        // without a hero, so that a test of "id" fails there.
        item.set("id", board()[key][Rules::kBoardHero].orElse(nullptr));
        item.set("indexID_s", key);
        ItemDNavatar* row = mSlotBox->add<ItemDNavatar>(this, slot, isOwn());
        row->setPosition(place->posX, place->posY);
        row->setData(item);
    }
}

void PanelCenterDNTeam::updateTxt() {
    // The totals are computed from the whole board and not from the rows, so slots left undrawn do
    // not matter here.
    mTotals = formationBonus(heroTables(), board(), heroes());
    for (std::size_t i = 0; i < mTotalTexts.size(); ++i) {
        mTotalTexts[i]->setText(concat(getLanguageStr(kTotalLabels[i]), " +", mTotals[kGrowthStats[i]]));
    }
    // The stones' widget is made in `addOwnControls`, so a rival's board has none.
    if (mStones) mStones->setTxt2(concat(BoardSlot::stones()));
}

void PanelCenterDNTeam::announceChanges(const StatAmounts& before) const {
    // Counts the lines shown, not the stats, so that unchanged stats leave no gap. If the first
    // and third change, their lines get 0.45 and 0, then 0.5 and 0.2, as the last two arguments.
    int told = 0;
    for (std::size_t i = 0; i < kGrowthStats.size(); ++i) {
        const double change = mTotals[kGrowthStats[i]] - before[kGrowthStats[i]];
        if (change == 0) continue;
        // The sign is written into the text and the number negated to match: a change of -12 reads
        // "{ -12}" and not "{ --12}".
        const std::string amount = change > 0 ? concat("[ +", change, "]") : concat("{ -", -change, "}");
        overlay().popWords(getLanguageStr(kTotalLabels[i]) + amount, 2, 0.45 + 0.05 * told, 0.2 * told);
        ++told;
    }
}

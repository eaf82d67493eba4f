// The team before an exploration battle: the stage's opponent with its wounds, three slots filled from the army (the
// heroes of the last fight go back to their old slots) and the stage's modifier. The heroes' pictures over the slots
// are in exploration_team_hero.cpp, the reroll and the revives in exploration_team_revives.cpp.

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/item_base.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "screens/wilds/exploration/exploration_my_team.h"
#include "screens/wilds/exploration/exploration_run.h"
#include "screens/wilds/exploration/exploration_team_hero.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Builds the line-up screen of an exploration battle around three records with one entry per slot:
// mSlots holds the ids, mAvt_arr the pictures and cloneArray the ids to restore. Taps on army rows
// and on placed pictures both reach changeStatus(), which calls place() or takeOut(); these two
// change the records together, publish them and total the power again. addList() rebuilds the rows
// and slots from the run's army, and go() hands the chosen ids to the battle screen.
constexpr MessageId kStageTitle{90660}, kPower{90279}, kModifier{90608}, kReroll{90597}, kPrice{90656};
constexpr MessageId kFreeNote{90598}, kGo{90606}, kThreeAtMost{90574}, kFallen{90576};
constexpr MessageId kCanRevive{90668}, kNoHeroPlaced{90607};

using ExplorationTeam::kSlots;
constexpr double kFrameHeight = 900;
constexpr double kCard = AvatarImg::kSide;
constexpr double kSlotsX = 150, kSlotPitch = 120;
constexpr double kOpponentRowY = 124, kOwnRowY = 290;
/// The opponent's name and power stand clear of the frame's title rule, above the hit-point bars of the row.
constexpr double kOpponentLineY = 72;
constexpr double kBannerY = 420;
constexpr double kListY = 470, kListHeight = 300;
constexpr Size kButton{160, 60};

/// The slot that each hero held, by slot index; kept until the next screen of its kind.
std::vector<std::string> cloneArray(kSlots);

// Looks the hero up in the run at each call, so callers see the army as it stands now and not as
// it was when a row or picture was built.
Value armyEntry(const std::string& id) {
    return ExplorationRun::run()[PlayerRecord::army][id];
}

// Exactly zero hit points already counts as fallen.
bool isFallen(const Value& entry) {
    return entry["current_hp"].number() <= 0;
}

// Works the power out on a temporary Avatar. place() stores the result in the picture's
// self_power, so that updatePower() and publishSlots() need not build the hero again.
double powerOf(const std::string& id, const Value& entry) {
    Avatar hero(id, entry);
    hero.initFightAttr();
    return hero.getPower(true);
}

}  // namespace

// The card sits at {5, 5}, which leaves 5 on either side of it and 25 below.
void ItemExplorationSelectTeam::layoutWH() {
    setSize(kCard + 10, kCard + 30);
}

Point PanelActivityExplorationMyTeam::slotCorner(int slot) const {
    return {kSlotsX + slot * kSlotPitch, kOwnRowY};
}

void ItemExplorationSelectTeam::init(const Value& row) {
    const std::string id = row["id"].text();
    setName(id);
    add(Ref<HeroCard>(setAvatar(id, Caption::level, row)), {5, 5})->setTouchable(false);
    setUISelect();
    // The mark is read from the screen's slots when the row is built, so a change to the slots
    // shows here after refreshItems().
    visibleSelect(mScreen->isPlaced(id));
    if (isFallen(row)) {
        visibleMask(true);
        // The VIP level decides the words and colour of the band, nothing more; a tap on a fallen
        // hero goes to revive() at either level.
        const bool canRevive = $userData()[PlayerRecord::vip_lv].integer() >= ExplorationRun::config().reviveVipLevel();
        auto band = make<Container>();
        band->setName("fallen");
        band->add(Tools::newQuad(kCard, 26, 0, 0, 0x000000), {})->setAlpha(0.7);
        band->add(GlobalTextStyle::getTextField(getLanguageStr(canRevive ? kCanRevive : kFallen), 18,
                                                canRevive ? 0x33FF33 : 0xFF3333, HAlign::center, kCard, 26),
                  {});
        band->setTouchable(false);
        // The band is 26 high, so taking off 13 centres it on the middle of the card.
        add(band, {5, 5 + kCard / 2 - 13});
    }
    ExplorationRun::markModifier(*mAvatar, id, kCard);
}

void ItemExplorationSelectTeam::onTRIGGERED() {
    const std::string id = data()["id"].text();
    // Asks the run and not the row's own data, which may be older than a revive or a fight. A
    // fallen hero never gets from here to changeStatus().
    if (isFallen(armyEntry(id))) return mScreen->revive(id);
    // The row's corner in global coordinates is where the picture starts its flight to the slot.
    mScreen->changeStatus(id, localToGlobal({}));
}

void PanelActivityExplorationMyTeam::initializeHandler() {
    // Going on opens the line-up.
    askAhead(GlobalConstUIName::CENTER_EXPLORATION_BATTLE);
    setPopPanelBg(getLanguageStr(kStageTitle, ExplorationRun::shownStage()), {.height = kFrameHeight});
    cloneArray = std::vector<std::string>(kSlots);
    const Value fought = ExplorationRun::run()[PlayerRecord::combat_army];
    // Both bounds are needed: the list of the last fight may be shorter than the slots, and the
    // slots beyond it then stay empty strings.
    for (int slot = 0; slot < kSlots && slot < fought.size(); ++slot) cloneArray[slot] = fought[slot].text();
    $exploration_team_avatar = Value::array();

    const bool isNpc = mirror_data["is_npc"].truthy();
    add(GlobalTextStyle::getTextField(mirror_data["name"].text(), 22, 0xFFCC66, HAlign::left, 300, 30),
        {40, kOpponentLineY})
        ->setName("opponentName");
    add(GlobalTextStyle::getTextField(getLanguageStr(kPower) + mirror_data["power"].text(), 20, 0xFFFFFF, HAlign::right,
                                      260, 30),
        {_width - 300, kOpponentLineY})
        ->setName("opponentPower");
    // With a pitch of 120 the corners lie at x = 150, 270 and 390, the same columns as the
    // player's own slots below.
    for (int slot = 0; slot < kSlots; ++slot) {
        const Point corner{kSlotsX + slot * kSlotPitch, kOpponentRowY};
        const Value hero = mirror_data["army"][slot];
        if (const std::optional<std::string> id = PlayerRecord::heroIdOf(hero[0], *heroTables());
            id && hero.isArray()) {
            auto image = make<AvatarImg>(*id, hero, 2, isNpc);
            mOppAvt_arr.push_back(image);
            add(image, corner);
        } else {
            add(createImage("UI_bg_card_2_0002"), corner)->setTouchable(false);
            add(GlobalTextStyle::getTextField(concat(slot + 1), 30, 0xFFFFFF, HAlign::center, kCard, kCard), corner);
        }
    }

    add(GlobalTextStyle::getTextField($userData()["name"].text(), 22, 0xFFCC66, HAlign::left, 300, 30), {40, 242});
    // Has to exist before addList() runs, because each place() in there ends in updatePower(),
    // which writes to this text.
    mPower_txt = GlobalTextStyle::getTextField("", 20, 0xFFFFFF, HAlign::right, 260, 30);
    mPower_txt->setName("power");
    add(mPower_txt, {_width - 300, 242});
    // Frames and numbers are added ahead of addList(), so the heroes' pictures come later and lie
    // over them.
    for (int slot = 0; slot < kSlots; ++slot) {
        add(createImage("UI_bg_card_2_0002"), slotCorner(slot))->setTouchable(false);
        add(GlobalTextStyle::getTextField(concat(slot + 1), 30, 0xFFFFFF, HAlign::center, kCard, kCard),
            slotCorner(slot))
            ->setTouchable(false);
    }

    // The list ends at y = 770. The price or free note follows at 774 and the buttons at 810, so a
    // taller list would run into them.
    mList = add(make<List>(Size{600, kListHeight}, ListLayout::tiled(8, 8, {.top = 12})), {20, kListY});
    mList->setName("army");
    addList();

    // The container's origin is the middle of the banner: the text of 560 by 32 starts at {-280,
    // -16}.
    mBuff_spr = add(make<Container>(), {_width / 2, kBannerY});
    mBuff_spr->setName("modifier");
    mBuff_txt = GlobalTextStyle::getTextField("", 20, 0x66FF66, HAlign::center, 560, 32);
    mBuff_spr->add(mBuff_txt, {-280, -16});
    updateBanner();

    // Set ahead of updataCount(), which shows this figure.
    _payGold = ExplorationRun::config().rerollPrice(ExplorationRun::times()[PlayerRecord::mode_buy].integer());
    const double buttonsY = kFrameHeight - kButton.height - 30;
    auto* fresh = add(make<QOZ_Scale9Button>(getLanguageStr(kReroll), kButton.width, kButton.height), {60, buttonsY});
    fresh->setName("fresh_btn_name");
    fresh->setFontSize(21);
    fresh->onTap(this, &PanelActivityExplorationMyTeam::reroll);
    auto* goButton = add(make<QOZ_Scale9Button>(getLanguageStr(kGo), kButton.width, kButton.height),
                         {_width - 60 - kButton.width, buttonsY});
    goButton->setName("go_btn_name");
    goButton->onTap(this, &PanelActivityExplorationMyTeam::go);
    // Needed although place() does the same: when no hero went back to a slot, the text would
    // still be empty.
    updatePower();
    updataCount();
}

// Empties the slots by hand and not through takeOut(), which would also clear cloneArray and with
// it the ids that the second loop puts back.
void PanelActivityExplorationMyTeam::addList() {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (mAvt_arr[slot]) mAvt_arr[slot]->dispose();
        mAvt_arr[slot] = nullptr;
        mSlots[slot].clear();
    }
    $exploration_team_avatar = Value::array();
    mList->setItems(ExplorationRun::sortedRows(ExplorationRun::run()[PlayerRecord::army]),
                    rowsOf<ItemExplorationSelectTeam>(this));
    // The heroes of the last fight go back to their slots, also those whose rows the list has not built yet.
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string& id = cloneArray[slot];
        // Passes over slots without a remembered hero, heroes who are no longer in the army and an
        // id that already stands in another slot. Without a starting point, place() sets the
        // picture down at once, with no flight.
        if (!id.empty() && armyEntry(id).isObject() && !isPlaced(id) && placedCount() < kSlots) place(id, slot, {});
    }
    // The rows may have been built before the heroes were placed, so their marks are read again.
    mList->refreshItems();
}

// Prefers the slot remembered for this hero and otherwise takes the first empty one. takeOut()
// wipes the memory, so with slots A, B, C and B taken out, the next hero gets slot 1, whoever it
// is. The result is -1 when all are taken; changeStatus() rules that out beforehand, as place()
// uses the index unchecked.
int PanelActivityExplorationMyTeam::slotFor(const std::string& id) const {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (cloneArray[slot] == id && mSlots[slot].empty()) return slot;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (mSlots[slot].empty()) return slot;
    }
    return -1;
}

void PanelActivityExplorationMyTeam::place(const std::string& id, int slot, std::optional<Point> from) {
    auto image = make<AvatarImg>(id, armyEntry(id), 1, false);
    image->self_power = powerOf(id, armyEntry(id));
    // This point is where the picture came from, and takeOut() sends it back that way. A restored
    // hero came from no row and gets a made-up point down to the left: for slot 1 at {270, 290} it
    // is {170, 490}.
    image->point = from ? globalToLocal(*from) : slotCorner(slot) + Point{-100, 200};
    // The lambda keeps its own copy of the id. The parameter may refer to cloneArray[slot], which
    // takeOut() clears. The hero is placed when the tap comes, so the empty point goes unused.
    image->onTouchEnded(this, [this, id] { changeStatus(id, {}); });
    mSlots[slot] = id;
    cloneArray[slot] = id;
    mAvt_arr[slot] = image;
    if (from) {
        add(image, image->point);
        image->setScale(0.6);
        tween(image.get(), 0.1).moveTo(slotCorner(slot)).scaleTo(1);
    } else {
        add(image, slotCorner(slot));
    }
    $exploration_drag = nullptr;
    publishSlots();
    updatePower();
}

void PanelActivityExplorationMyTeam::takeOut(int slot) {
    // Holds the picture past the clearing of mAvt_arr, as the fade below still needs it.
    Ref<AvatarImg> image = mAvt_arr[slot];
    mAvt_arr[slot] = nullptr;
    mSlots[slot].clear();
    cloneArray[slot].clear();
    publishSlots();
    updatePower();
    if (!image) return;
    // The picture stays visible for another 0.3 while its hero is already out. A tap in that time
    // would find the hero not placed and put it in again.
    image->setTouchable(false);
    const Point at = image->position();
    // Goes halfway back to where it came from: from {270, 290} with the point {170, 490} it fades
    // out at {220, 390}.
    const Point half{(at.x + image->point.x) / 2, (at.y + image->point.y) / 2};
    tween(image.get(), 0.3).moveTo(half).fadeTo(0).thenDispose();
}

// Toggles the hero: a placed one leaves its slot, another enters if there is room. The search
// comes first, so that a full team can still be reduced.
void PanelActivityExplorationMyTeam::changeStatus(const std::string& id, Point from) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (mSlots[slot] == id) {
            takeOut(slot);
            return mList->refreshItems();
        }
    }
    if (placedCount() >= kSlots) return overlay().popWords(getLanguageStr(kThreeAtMost)), void();
    place(id, slotFor(id), from);
    mList->refreshItems();
}

// Sends one entry per slot, null for an empty one, so that the index in the list remains the slot
// number.
void PanelActivityExplorationMyTeam::publishSlots() {
    $exploration_team_avatar = Value::array();
    for (int slot = 0; slot < kSlots; ++slot) {
        $exploration_team_avatar.push(
            mAvt_arr[slot] ? Value::object({{"id", mSlots[slot]}, {"self_power", mAvt_arr[slot]->self_power}})
                           : Value(nullptr));
    }
}

void PanelActivityExplorationMyTeam::updatePower() {
    double power = 0;
    for (const auto& image : mAvt_arr) {
        // Rounds each hero down before adding: 100.7 and 200.6 give 300, where rounding the sum
        // would give 301.
        if (image) power += std::floor(image->self_power);
    }
    mPower_txt->setText(getLanguageStr(kPower) + Tools::formateNum(power));
}

void PanelActivityExplorationMyTeam::updateBanner() {
    // A run without a modifier, as a spoilt reply may leave it, has nothing to show, and its figure would be no number.
    const Value modifier = ExplorationRun::run()[PlayerRecord::stage_mode];
    mBuff_txt->setText(modifier.isArray() ? getLanguageStr(kModifier, getStage_Mode(modifier).info) : std::string());
}

void PanelActivityExplorationMyTeam::updataCount() {
    discard(mGlodSpend_spr);
    discard(mFreshInfo_txt);
    const double y = kFrameHeight - kButton.height - 30 - 36;
    const int rerolls = ExplorationRun::times()[PlayerRecord::mode_buy].integer();
    // The free note needs both a zero price and no reroll made yet. A later reroll that costs
    // nothing shows the price label with 0.
    if (rerolls == 0 && _payGold == 0) {
        mFreshInfo_txt =
            GlobalTextStyle::getTextField(getLanguageStr(kFreeNote, $mConfig_simple["explore"]["free_times"].integer()),
                                          18, 0x66FF66, HAlign::left, 260, 30);
        mFreshInfo_txt->setName("freeNote");
        add(mFreshInfo_txt, {60, y});
    } else {
        mGlodSpend_spr = ExplorationRun::priceLabel(getLanguageStr(kPrice), _payGold);
        mGlodSpend_spr->setName("rerollPrice");
        add(mGlodSpend_spr, {60, y});
    }
}

void PanelActivityExplorationMyTeam::go() {
    // Nulls keep the positions: heroes in the first and last slot give id, null, id. The list is
    // written before the check for an empty team, so a refused start replaces it too.
    $exploration_team_avtId_arr = Value::array();
    for (int slot = 0; slot < kSlots; ++slot)
        $exploration_team_avtId_arr.push(mSlots[slot].empty() ? Value(nullptr) : Value(mSlots[slot]));
    if (placedCount() == 0) return overlay().popWords(getLanguageStr(kNoHeroPlaced)), void();
    showPopUp(GlobalConstUIName::CENTER_EXPLORATION_BATTLE);
}

// The published team ends with the screen, but $exploration_team_avtId_arr is left alone, since
// the battle screen is opened right after go() fills it.
void PanelActivityExplorationMyTeam::onREMOVED_FROM_STAGE() {
    $exploration_team_avatar = Value::array();
    mirror_data = {};
}

namespace {

const ScreenTable kScreens{Screen::popUp<PanelActivityExplorationMyTeam, Value>(GlobalConstUIName::EXPLORATION_MYTEAM)};

}  // namespace

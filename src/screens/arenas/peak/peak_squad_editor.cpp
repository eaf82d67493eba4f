/*
 * Lets the player fill the peak's squads of five slots by tapping heroes in a picking list, and
 * empty them by tapping the list or the squad bar. The rows and the editor share global stores,
 * which PeakStore chooses between by its attack flag. A row writes the store and then dispatches
 * UPDATE_TEAM_SELECT, on which the editor moves the portrait and sums the squad again. A tapped
 * portrait clears its slot and dispatches UPDATE_TEAM_SELECT_UP_CLICK, on which the hero's row
 * drops its marks. The store must be emptied before squads are loaded into it, and onSelect()
 * redraws the panel for one squad.
 */
#include "screens/arenas/peak/peak_squad_editor.h"

#include "core/sort.h"
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/selections.h"
#include "game/global/stage_metrics.h"
#include "game/global/teams.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "platform/animation/animation_clock.h"
#include "platform/animation/tween.h"
#include "rules/peak.h"
#include "rules/player_record.h"
#include "screens/arenas/peak/peak_view.h"
#include "screens/line_up/peak_squads.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSquadHeading{97657};
constexpr MessageId kLeadership{20170};
constexpr MessageId kBand{20012};

constexpr int kSlots = 5;
constexpr double kSlotGap = 22;
constexpr double kHeadingHeight = 34;
constexpr double kFlightSeconds = 0.2;
constexpr double kFlightStartScale = 0.1;
constexpr double kLeaveScale = 0.2;
constexpr double kButtonsFromBottom = 80;
constexpr double kListGap = 10;
/// Between the picking list's tiles; a row's level line hangs below its 104-pixel tile, clear of the next row.
constexpr double kTileGapAcross = 14;
constexpr double kTileGapDown = 22;
/// The list of heroes a squad picks from: those whose ids hold "A_1".
constexpr int kHeroKind = 1;

// The slots are filled with nulls up front, so that a hero can be set into one by its index and an
// empty one tests as false.
Value emptySquad() {
    Value squad = Value::array();
    for (int slot = 0; slot < kSlots; ++slot) squad.push(nullptr);
    return squad;
}

Value avatars() {
    return $userData()[PlayerRecord::avatars];
}

/// A copy of the hero's record with what the squads note about it.
Value slotRecord(const std::string& aid, int squad, int slot, Point returnTo) {
    // The notes below go into a clone and stay out of the player's own record of the hero. Squad
    // and slot are counted from 0, and loX and loY are the point on the stage to which the
    // portrait flies when the hero is taken out.
    const Value record = avatars()[aid].clone();
    record.set("aid", aid);
    record.set("team012", squad);
    record.set("teamNum", slot);
    record.set("isSelect", 1);
    record.set("loX", returnTo.x);
    record.set("loY", returnTo.y);
    return record;
}

}  // namespace

// The stores.

Value& PeakStore::teams() const {
    // Mind the names: the globals with "Defense" in them serve the attack, and those without it
    // serve the defence. The same holds for the selection and the last row below.
    return attack ? $BattleOfThePeakDefenseTeam : $BattleOfThePeakTeam;
}

int& PeakStore::selected() const {
    return attack ? $BattleOfThePeakDefenseSelect : $BattleOfThePeakTeamSelect;
}

Weak<DisplayObject>& PeakStore::lastRow() const {
    return attack ? $BattleOfThePeakDefenseItem : $BattleOfThePeakItem;
}

// Searches the squads in order and gives the first match, or {-1, -1} for a hero in none of them;
// callers test for a squad below 0.
std::pair<int, int> PeakStore::placeOf(const Value& aid) const {
    for (int squad = 0; squad < Rules::PeakSchedule::kSquads; ++squad) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const Value entry = team(squad)[slot];
            if (entry && entry["aid"] == aid) return {squad, slot};
        }
    }
    return {-1, -1};
}

void PeakStore::empty() const {
    // teams() gives a reference, so this replaces the global itself when it does not hold an
    // object yet. The squads are stored under "team0", "team1" and so on.
    Value& store = teams();
    if (!store.isObject()) store = Value::object();
    for (int squad = 0; squad < Rules::PeakSchedule::kSquads; ++squad) store.set(concat("team", squad), emptySquad());
    store.set("selectSpArr", Value::array());
}

// The picking list's rows.

void ItemPeakPicker::init(const Value& item) {
    setName(item["aid"].text());
    addChild(setAvatar(item["aid"].text(), Caption::levelAndPhase, item));
    setUISelect();
    // The event reaches the rows in the list, and the one with the hero's id answers. It undoes
    // what putIn() noted, because the hero was taken out by a portrait and not by this row.
    $mEventDispatcher->on(MainEvent::UPDATE_TEAM_SELECT_UP_CLICK, this, [this](const Event& event) {
        if (event.data["aid"] != data()["aid"]) return;
        mStore.lastRow() = Weak<DisplayObject>(this);
        data().set("isSelect", 0);
        data().set("team012", -1);
        clearMarks();
    });
    const auto [squad, slot] = mStore.placeOf(item["aid"]);
    if (squad < 0) return;
    const Value entry = mStore.team(squad)[slot];
    // A rebuilt row knows nothing of its hero's place, so the notes are copied back from the
    // store. showMarks() needs team012 from them, and takeOut() passes loX and loY on for the
    // flight back.
    for (const char* key : {"teamNum", "isSelect", "team012", "loX", "loY"}) item.set(key, entry[key]);
    showMarks();
}

void ItemPeakPicker::showMarks() {
    const int squad = data()["team012"].integer();
    visibleTeam(TeamBand::numberedTeam, squad + 1);
    // The band shows the squad's number counted from 1. While squad 0 is edited, its heroes are
    // marked as selected, and a hero of squad 1 gets band 2 and the mask.
    const bool edited = squad == mStore.selected();
    visibleMask(!edited);
    visibleSelect(edited);
}

void ItemPeakPicker::clearMarks() {
    visibleTeam(TeamBand::none);
    visibleMask(false);
    visibleSelect(false);
}

void ItemPeakPicker::onTRIGGERED() {
    const auto [squad, slot] = mStore.placeOf(data()["aid"]);
    // A hero who stands in another squad cannot be moved from here; the tap opens the details
    // instead. The id is set on a copy, so the row's data stays as it is.
    if (squad >= 0 && squad != mStore.selected()) {
        const Value shown = data().shallowCopy();
        shown.set("id", data()["aid"]);
        return setDetaiAvatar(shown, true);
    }
    squad >= 0 ? takeOut() : putIn();
}

void ItemPeakPicker::putIn() {
    const Value squad = mStore.team(mStore.selected());
    // The first gap is filled: with slots 0 and 2 taken the hero goes to 1, and in an empty squad
    // to 0, the leader's slot. With five heroes the tap does nothing.
    int slot = 0;
    while (slot < kSlots && squad[slot]) ++slot;
    if (slot == kSlots) return;

    const Value record = data();
    // The row's place is taken in stage coordinates, because the editor turns it into its own with
    // globalToLocal() for the flight there and back.
    const Rect from = boundsIn(nullptr);
    record.set("teamNum", slot);
    record.set("isSelect", 1);
    record.set("team012", mStore.selected());
    record.set("loX", from.x);
    record.set("loY", from.y);
    // The squad shares its slots with the store, so this fills the store itself. It has to happen
    // before the dispatch, whose listener sums the squad from the store.
    squad.set(slot, record);
    mStore.lastRow() = Weak<DisplayObject>(this);
    showMarks();
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_SELECT, record);
}

void ItemPeakPicker::takeOut() {
    const Value record = data();
    const auto [squad, slot] = mStore.placeOf(record["aid"]);
    // The slot is emptied before the event goes out, so that the sums no longer count the hero.
    // With isSelect at 0, onTeamUp() takes the branch that sends the portrait back to the noted
    // loX and loY.
    mStore.team(squad).set(slot, nullptr);
    mStore.lastRow() = Weak<DisplayObject>(this);
    record.set("isSelect", 0);
    record.set("team012", -1);
    clearMarks();
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_SELECT, record);
}

// The editor.

double PeakSquadEditor::frameTop() const {
    return mImg9_baseBg ? mImg9_baseBg->y() : 0;
}

void PeakSquadEditor::initializeHandler() {
    setPopPanelBg(title(), {.height = frameHeight()});
    // loadSquads() writes only the filled slots, so the store must hold empty squads by then. The
    // squad bar has to be built before onSelect(0), which uses its portraits, heading and
    // leadership line.
    mStore.selected() = 0;
    mStore.empty();
    dropAllKept();
    loadSquads();
    addSquadBar();

    $mEventDispatcher->on(MainEvent::UPDATE_TEAM_SELECT, this, [this](const Event& event) { onTeamUp(event.data); });
    onSelect(0);
}

void PeakSquadEditor::onREMOVED_FROM_STAGE() {
    // The store is global and outlives the panel, so its squads and the kept line-ups are cleared
    // on leaving too.
    mStore.empty();
    dropAllKept();
    PanelListBase::onREMOVED_FROM_STAGE();
}

/// A squad's entry whose hero is no longer owned leaves its slot empty.
void PeakSquadEditor::loadSquads() {
    const Value squads = startingSquads();
    // Loaded heroes were not picked from a row, so their portraits leave for the middle of the
    // stage.
    const Point middle{$mStageWidth / 2, $mStageHeight / 2};
    for (int squad = 0; squad < Rules::PeakSchedule::kSquads; ++squad) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const Value entry = squads[squad][slot];
            const Value aid = entry.isArray() ? entry[0] : Value();
            if (!aid || !avatars().has(aid) || !checkSearchTypeByType(aid.text(), kHeroKind)) continue;
            mStore.team(squad).set(slot, slotRecord(aid.text(), squad, slot, middle));
        }
    }
}

Point PeakSquadEditor::slotPosition(int slot) const {
    // Five slots with four gaps, centred on the stage. With slots of 100 the width is 500 + 88 =
    // 588; on a stage 640 wide slot 0 starts at 26 and slot 1 at 148.
    const double width = kSlots * kSlotSide + (kSlots - 1) * kSlotGap;
    return {($mStageWidth - width) / 2 + slot * (kSlotSide + kSlotGap), frameTop() + ownTop() + kHeadingHeight};
}

void PeakSquadEditor::addSquadBar() {
    mHeading = GlobalTextStyle::getTextField("", 24, 0xFFCC66, HAlign::center, $mStageWidth - 80, kHeadingHeight);
    mHeading->setName("heading");
    add(mHeading, {40, frameTop() + ownTop()});
    for (int slot = 0; slot < kSlots; ++slot) {
        Ref<Image> frame = createImage("UI_bg_card_2_0002");
        frame->setTouchable(false);
        add(frame, slotPosition(slot));
        Ref<TextField> number = GlobalTextStyle::getTextField(concat(slot + 1), 40, 0xFFFFFF, HAlign::center, kSlotSide,
                                                              kSlotSide, "Font_numAndtag_1");
        number->setTouchable(false);
        add(number, slotPosition(slot));
    }
    // The portraits get a layer of their own, added after the frames and numbers so that it covers
    // them. onSelect() can then clear the portraits without touching the frames.
    mPortraits = add<Container>();
    mPortraits->setName("squad");
    mLeadership = GlobalTextStyle::getTextField("", 22, 0xFFFFFF, HAlign::center, $mStageWidth - 80, 30);
    mLeadership->setName("leadership");
    add(mLeadership, {40, slotPosition(0).y + kSlotSide + 8});
}

void PeakSquadEditor::onSelect(int squad) {
    mStore.selected() = squad;
    mPortraits->removeChildren();
    // The flag belonged to a portrait that has just been removed. If it stayed true, onUpCoin()
    // would ignore further taps.
    mLeaving = false;
    const Value team = mStore.team(squad);
    for (int slot = 0; slot < kSlots; ++slot) {
        const Value record = team[slot];
        if (!record || !avatars().has(record["aid"])) continue;
        // The attack's heroes, once their team is shown again, leave for the middle of the stage.
        if (mStore.attack) {
            record.set("loX", $mStageWidth / 2);
            record.set("loY", $mStageHeight / 2);
        }
        showPortrait(record, {}, false);
    }
    // The old buttons go before showExtras() adds those for this squad. The list is rebuilt as
    // well, because a row's mask and selection depend on which squad is edited.
    clearButtons();
    showExtras(squad);
    rebuildList();
    getTeamLeader();
}

void PeakSquadEditor::showPortrait(const Value& record, Point from, bool animated) {
    const int slot = record["teamNum"].integer();
    Ref<Container> portrait = make<Container>();
    portrait->setName(record["aid"].text());
    // The card is drawn from the hero's current record, not from the copy in the slot.
    Ref<HeroCard> card = getAvatarRes(Avatar(record["aid"].text(), avatars()[record["aid"]]));
    portrait->addChild(card);
    if (slot == 0) {
        Ref<Image> tag = createImage("UI_tag_leader_0_0000");
        tag->setTouchable(false);
        portrait->addChild(tag);
    }
    portrait->onTouchEnded(this, [this, shown = portrait.get()] { onUpCoin(shown); });
    const Point to = slotPosition(slot);
    // An animated portrait starts small and transparent at the given stage point and grows while
    // it flies to its slot. Without animation the point is ignored.
    mPortraits->add(portrait, animated ? globalToLocal(from) : to);
    if (!animated) return;
    portrait->setScale(kFlightStartScale);
    portrait->setAlpha(0);
    AnimationClock::main().tween(portrait.get(), kFlightSeconds).moveTo(to).scaleTo(1).fadeTo(1).ease(Ease::out);
}

void PeakSquadEditor::onTeamUp(const Value& record) {
    // Any change makes the squad's kept line-up out of date, so it is dropped before anything is
    // shown.
    dropKept(mStore.selected());
    const std::string aid = record["aid"].text();
    if (record["isSelect"].integer() == 1) {
        showPortrait(record, {record["loX"].number(), record["loY"].number()}, true);
    } else if (DisplayObject* portrait = mPortraits->childByName(aid)) {
        portrait->setTouchable(false);
        const Point back = globalToLocal({record["loX"].number(), record["loY"].number()});
        AnimationClock::main()
            .tween(portrait, kFlightSeconds)
            .moveTo(back)
            .scaleTo(kFlightStartScale)
            .fadeTo(0)
            .ease(Ease::in)
            .onComplete(this, [this] { getTeamLeader(); })
            .thenDispose();
    }
    // The sums are renewed at once, without waiting for the flight to end.
    getTeamLeader();
}

/// A tap on a picture in the squad bar takes the hero out; one leaves at a time.
void PeakSquadEditor::onUpCoin(DisplayObject* portrait) {
    if (mLeaving) return;
    const Value aid = portrait->name();
    const auto [squad, slot] = mStore.placeOf(aid);
    if (squad < 0) return;
    // The record has to be read before the slot is cleared further down, as it holds the point to
    // fly back to.
    const Value record = mStore.team(squad)[slot];
    mLeaving = true;
    portrait->setTouchable(false);
    const Point back = globalToLocal({record["loX"].number(), record["loY"].number()});
    AnimationClock::main()
        .tween(portrait, kFlightSeconds)
        .moveTo(back)
        .scaleTo(kLeaveScale)
        .fadeTo(0)
        .ease(Ease::in)
        .onComplete(this,
                    [this] {
                        mLeaving = false;
                        getTeamLeader();
                    })
        .thenDispose();
    // The slot is emptied while the portrait is still flying, so the sums and the row are right at
    // once. The flight itself needs only the portrait.
    mStore.team(squad).set(slot, nullptr);
    record.set("isSelect", 0);
    dropKept(squad);
    // This event does not reach onTeamUp(), which is why the kept line-up is dropped and the sums
    // are renewed here as well.
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_SELECT_UP_CLICK,
                                Value::object({{"aid", aid}, {"team012", squad}}));
    getTeamLeader();
}

void PeakSquadEditor::rebuildList() {
    std::vector<Value> rows;
    for (const auto& [aid, hero] : avatars().members()) {
        if (!checkSearchTypeByType(aid, kHeroKind)) continue;
        // The row gets fields of its own for sorting and marking, so it is a clone and the
        // player's record stays as it is.
        const Value row = hero.clone();
        const Avatar avatar(aid, hero);
        row.set("aid", aid);
        row.set("id", aid);
        row.set("star", avatar.getStar());
        row.set("lv", avatar.lv);
        row.set("choice", false);
        // The flag is the one that getTeamLeader() passes for slot 0, so a row is sorted by the
        // power its hero has as leader.
        row.set("power", avatar.getPower(true));
        if (const auto [squad, slot] = mStore.placeOf(aid); squad >= 0) {
            row.set("team012", squad);
            row.set("teamNum", slot);
        }
        rows.push_back(row);
    }
    // Heroes in a squad are ordered by squad and slot. Where these do not decide, the strongest
    // come first, then more stars, then the higher level, and the id settles a tie: of two
    // unplaced heroes with equal power, four stars stand before three.
    sortOn(rows, {{"team012", SortAs::number},
                  {"teamNum", SortAs::number},
                  {"power", SortAs::number, SortOrder::descending},
                  {"star", SortAs::number, SortOrder::descending},
                  {"lv", SortAs::number, SortOrder::descending},
                  {"aid", SortAs::textIgnoringCase}});

    setList();
    mList->setName("heroes");
    const double top = mLeadership->y() + mLeadership->height() + kListGap;
    // The list stops above the buttons: with a frame 870 high its lower edge lies 870 - 80 - 10 =
    // 780 below the frame's top.
    const double bottom = frameTop() + frameHeight() - kButtonsFromBottom - kListGap;
    mList->setLayout(ListLayout::tiled(kTileGapAcross, kTileGapDown, {.top = 4, .left = 20}, HAlign::left));
    mList->setPosition({10, top});
    mList->setSize($mStageWidth - 20, bottom - top);
    setListTimer(std::move(rows),
                 mStore.attack ? rowsOf<ItemPVPBattleOfThePeakDefense>() : rowsOf<ItemPVPBattleOfThePeak>(), false);
}

void PeakSquadEditor::getTeamLeader() {
    const Value team = mStore.team(mStore.selected());
    // The sums start from zero at each call, so it does no harm that one tap can lead here several
    // times. Heroes no longer owned are left out, and the one in slot 0 is counted with the
    // leader's power.
    leaderNum = 0;
    powerNum = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const Value record = team[slot];
        if (!record || !avatars().has(record["aid"])) continue;
        const Avatar hero(record["aid"].text(), avatars()[record["aid"]]);
        leaderNum += hero.getLeadership();
        powerNum += hero.getPower(slot == 0);
    }
    mHeading->setText(
        getLanguageStr(kSquadHeading, PeakView::numeral(mStore.selected() + 1), Tools::formateNum(powerNum)));
    mLeadership->setText(concat(getLanguageStr(kLeadership, leaderNum), "/", getLeaderShip()));
}

int PeakSquadEditor::filledSlots() const {
    int filled = 0;
    const Value team = mStore.team(mStore.selected());
    for (int slot = 0; slot < kSlots; ++slot) filled += team[slot] ? 1 : 0;
    return filled;
}

bool PeakSquadEditor::hasLeader() const {
    return mStore.team(mStore.selected())[0].truthy();
}

bool PeakSquadEditor::isOverLeadership() const {
    // Relies on the sum from the last getTeamLeader(); leadership equal to the cap is not over it.
    return leaderNum > getLeaderShip();
}

void PeakSquadEditor::dropKept(int squad) {
    const Value kept = PeakSquads::keptLineUps();
    // After dropAllKept() there is no array, and then there is nothing to drop. Setting null
    // instead of removing the entry keeps the other squads at their indexes.
    if (kept.isArray() && squad < kept.size()) kept.set(squad, nullptr);
}

void PeakSquadEditor::dropAllKept() {
    PeakSquads::keptLineUps() = Value();
}

// x is the middle of the button: at 160 a button 150 wide starts at 85. The button is also noted
// in mButtons, through which clearButtons() removes it at the next selection.
QOZ_Scale9Button* PeakSquadEditor::addButton(MessageId label, std::string_view name, double x) {
    constexpr Size kButton{150, 56};
    auto button = make<QOZ_Scale9Button>(getLanguageStr(label), kButton.width, kButton.height);
    button->setName(std::string(name));
    mButtons.push_back(button);
    return add(button, {x - kButton.width / 2, frameTop() + frameHeight() - kButtonsFromBottom + 6});
}

void PeakSquadEditor::clearButtons() {
    for (const Ref<DisplayObject>& button : mButtons) button->dispose();
    mButtons.clear();
}

/*
 * Builds one cell of a team strip from its item and turns a tap on it into a shared selection. The
 * item decides the look when the cell is built: a hero, the board entry, an open place or a locked
 * card. The strip's type, read later in layoutWH, decides whether a selection frame appears and
 * what a tap leads to. Taps are filtered in onTouch and checked again in onTRIGGERED, which stores
 * the selected item and index in globals before it dispatches events, so that listeners read the
 * new values.
 */
#include "game/ui/item_team.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/global/textures.h"
#include "game/ui/router.h"
#include "platform/render/filter.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "rules/teams.h"

using namespace GlobalData;
using GlobalFunction::createImage;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kSlotOpensAt{90012};
constexpr MessageId kFunctionOpensAt{90129};
constexpr char kBoardPortrait[] = "A_1074_6";

constexpr double kWidth = 100;
constexpr double kFrameSide = 110;
constexpr Point kCardCenter{45, 45};

/// The level that opens the formation board, or -1 when it is open.
int boardLockLevel() {
    const int level = $mConfig_simple["dn"]["1"][2].integer();
    // With a configured level of 30, a player at 29 gets 30 back and a player at 30 gets -1. While
    // $InfoLookFromChat is set the result is -1 at any level.
    return $userData()[PlayerRecord::lv].integer() < level && !$InfoLookFromChat ? level : -1;
}

bool wearsLeaderTag(const std::string& key, int slot) {
    // Here the tag belongs to the first slot, whoever stands in it. Elsewhere it follows the hero
    // at the head of the player's own stored team, so it can appear in any slot.
    if ($isBattleOfThePeak()) return slot == 0;
    return !$isExploration() && $userData()[PlayerRecord::team][0][0] == key;
}

}  // namespace

int ItemTeam::$mCurrIndex = perPlayer($mCurrIndex, -1);

std::vector<Value> ItemTeam::rowsOfTeam(const Value& keys) {
    std::vector<Value> rows;
    int members = 0;
    for (int slot = 0; slot < Rules::kTeamSlots; ++slot) {
        // A hero's record that a spoilt reply left as something else is no hero: its slot stands empty.
        const Value found = keys[slot] ? $userData()[PlayerRecord::avatars][keys[slot]] : Value();
        const Value hero = found.isObject() ? found : Value();
        if (hero) ++members;
        // An empty slot gets a fresh object, so that the fields below have something to be written
        // to and the gap keeps its place in the strip.
        const Value& row = rows.emplace_back(hero.orElse(Value::object()));
        row.set("id", hero ? keys[slot] : Value(nullptr));
        row.set("indexID_s", slot);
        // Heroes in slots 0 and 2 alone give 1, 1, 2, 2, 2: a gap repeats the count reached before
        // it.
        row.set("index_fight", members);
    }
    return rows;
}

void ItemTeam::init(const Value& item) {
    setName(concat("slot", slot()));
    // showSelection builds a frame only while this is null, so a frame left from an earlier item
    // would keep a new one from being made.
    mSelectionFrame = nullptr;
    // The order matters: the board entry is tested before the slot's lock, so it draws its own
    // picture, greyed if need be, and not the locked card.
    if (item["id"]) {
        addHero(item["id"].text());
    } else if (isBoardEntry()) {
        addBoardEntry();
    } else if (GlobalFunction::isTeamItemUnlock(slot())) {
        addOpenPlace(invitesHero());
    } else {
        addChild(createImage("UI_bg_card_2_0001"));
    }
}

void ItemTeam::addHero(const std::string& key) {
    addChild(setAvatar(key));
    const bool isHelper = slot() == kHelperSlot;
    if (!isHelper && !wearsLeaderTag(key, slot())) return;
    Image* tag = add(createImage(isHelper ? "UI_tag_leader_0_0001" : "UI_tag_leader_0_0000"), {});
    tag->centerAt({kCardCenter.x, $iconRec90.height - 6});
    tag->setTouchable(false);
}

void ItemTeam::addBoardEntry() {
    Container* entry = add<Container>();
    entry->addChild(createImage("UI_btn_superteambg0000"));
    entry->add(createImage("UI_btn_superteam0000"), {8, 6});
    if (boardLockLevel() >= 0) {
        entry->setFilter(Filter::color(ColorMatrix().brightness(-0.2).contrast(-0.2).saturation(-0.8)));
    }
}

void ItemTeam::addOpenPlace(bool withPlus) {
    addChild(createImage("UI_bg_card_2_0002"));
    if (withPlus) add(createImage("UI_icon_0_0000"), {})->centerAt(kCardCenter);
}

void ItemTeam::layoutWH() {
    setSize(kWidth, $iconRec90.height);
    data().set("position", slot() == 0 ? 1 : -1);
    // Until this has run the type is empty and showSelection shows no frame, so a selection made
    // earlier gets its frame from the call below.
    _type = data()["type"].text();
    showSelection();
}

void ItemTeam::setSelected(bool selected) {
    // The base goes first, because showSelection reads the new state back through isSelected().
    ItemBase::setSelected(selected);
    showSelection();
}

void ItemTeam::showSelection() {
    if (!isSelected() || _type.empty() || _type == SHOW_TYPE_MAIN) return discard(mSelectionFrame);
    // Repeated calls leave a standing frame alone, so its growth does not start over.
    if (mSelectionFrame) return;

    mSelectionFrame = make<Container>();
    mSelectionFrame->setName("selected");
    // Shifted by half its side, -55, the frame has its middle on the container's origin, and the
    // scaling from 0 opens it to both sides.
    mSelectionFrame->add(createImage("UI_icon_frame_0_0000"), {-kFrameSide / 2, -kFrameSide / 2})
        ->setSize(kFrameSide, kFrameSide);
    mSelectionFrame->setPosition(kCardCenter);
    mSelectionFrame->setTouchable(false);
    mSelectionFrame->setScaleX(0);
    addChildAt(mSelectionFrame, 0);
    tween(mSelectionFrame, 1).scaleXTo(1).ease(Ease::outBack);
}

void ItemTeam::onTouch(TouchEvent& touch) {
    if (touch.ended() && _type != SHOW_TYPE_MAIN) {
        // A gap in another player's team ends the tap silently, as it is tested before
        // refuseIfLocked can show a message.
        const bool isOthersGap = _type == SHOW_TYPE_DYNAMIC && !data()["id"];
        if (isOthersGap || refuseIfLocked() || isSelected()) return;
    }
    ItemBase::onTouch(touch);
}

// Two locks are tried in turn, the slot's own and then the board's level. True means that the
// message has been shown and the caller must stop.
bool ItemTeam::refuseIfLocked() const {
    if (!GlobalFunction::isTeamItemUnlock(slot())) {
        GlobalFunction::popError(getLanguageStr(kSlotOpensAt, Rules::teamSlotUnlockLevel(tables(), slot())), false,
                                 GlobalFunction::gatekeeper());
        return true;
    }
    if (!isBoardEntry() || boardLockLevel() < 0) return false;
    GlobalFunction::popError(getLanguageStr(kFunctionOpensAt, boardLockLevel()), false, kBoardPortrait);
    return true;
}

void ItemTeam::onTRIGGERED() {
    // Taps in the main strip pass onTouch unchecked, so this is where a locked slot of that strip
    // is refused.
    if (refuseIfLocked()) return;
    // The pages that answer the selection may rebuild the strip, and with it this row.
    const int selected = index();
    data().set("index", selected);
    _type == SHOW_TYPE_DYNAMIC ? selectOthers() : selectOwn();
    // Written after the events, from the local copy: listeners still see the previous value here.
    $tempEquipIndex = selected;
}

void ItemTeam::selectOwn() {
    // Copied because announceSelection may take this cell away; the event after it uses this copy
    // and the globals.
    const std::string type = _type;
    $tempTeamSelect = data();
    $mCurrIndex = index();
    if (type == SHOW_TYPE_MAIN) return showScreen(GlobalConstUIName::EQUIP_FUN_CHANGE);
    announceSelection();
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_DN_CHANGE,
                                Value::object({{"type", type}, {"data", $tempTeamSelect}}));
}

void ItemTeam::selectOthers() {
    const Value row = data();
    $tempTeamSelect_Other = row;
    // The exchange stores the new index and yields the old one. Going from 5 to 2 counts as
    // leaving the board, going from 1 to 2 does not.
    const bool leavesBoard = std::exchange($mCurrIndex, index()) == kBoardSlot;
    announceSelection();
    if (leavesBoard) {
        // "data" carries the player's own last selection here, and the tapped row travels as
        // "obj".
        $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_DN_CHANGE,
                                    Value::object({{"type", row["type"]}, {"data", $tempTeamSelect}, {"obj", row}}));
    } else {
        $mEventDispatcher->dispatch(MainEvent::CHANGE_TEAM_MEMBER_OTHER, row);
    }
}

void ItemTeam::announceSelection() {
    if (isSelected()) return;
    $mEventDispatcher->dispatch(MainEvent::UPDATE_TEAM_ITEM_SELECTED, Value::object({{"index", index()}}));
}

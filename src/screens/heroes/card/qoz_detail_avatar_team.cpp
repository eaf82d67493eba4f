// What a card shows of the hero's team: equipment, bonds, and the ways to change the slot.

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "game/global/arena.h"
#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/navigation.h"
#include "game/global/number_texts.h"
#include "game/global/screen_ids.h"
#include "game/global/teams.h"
#include "game/module/bond_texts.h"
#include "game/ui/equipment/item_equip.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/widgets/scrolling_texts.h"
#include "rules/player_record.h"
#include "rules/teams.h"
#include "screens/heroes/card/qoz_detail_avatar.h"
#include "screens/heroes/hero_texts.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kReplaceHero{90487};
constexpr MessageId kTeamPower{20475};

constexpr int kSlots = 6;
constexpr int kBondsInRow = 3;
constexpr double kBondGap = 16;
constexpr double kBondPitchY = 29;
/// Below the figures' size, so that a hero's four bonds fit the box of a member's card in either language.
constexpr double kBondTextSize = 18;

/// What one place of a team wears.
struct Outfit {
    int place = 0;
    // The key of the piece worn in each slot, by slot.
    Value row;
    // The pieces themselves by key, so a slot is read as pieces[row[slot]].
    Value pieces;
    bool isRivals = false;
};

// A null hero is an empty slot: the place's outfit is still gathered, so that its icons can be
// drawn, and only the equipping is skipped.
Outfit wearOwn(Avatar* hero) {
    const int place = $tempTeamSelect["indexID_s"].integer();
    if (hero) {
        hero->setEquips();
        hero->setDestinyAndDN();
    }
    return {place, $userData()[PlayerRecord::as_equips][place], $userData()[PlayerRecord::my_equips]};
}

// A rival's pieces are not in the player's record, so the hero is handed its row and pieces
// explicitly, along with the rival's line-up. As in wearOwn, a null hero leaves just the outfit.
Outfit wearRivals(Avatar* hero) {
    const int place = $tempTeamSelect_Other["indexID_s"].integer();
    const Value packed = $pvp_rival["data"].orElse($pvp_rival["data_base"]);
    const Value worn =
        GlobalFunction::getPVPenemyEquip(Rules::equipmentOfMember(packed[place]), $pvp_rival["isRobot"].truthy());
    // Missing parts become an empty row and an empty set of pieces, which describeSlot then shows
    // as six empty slots.
    const Outfit outfit{place, worn["as_equips"].orElse(Value::array()), worn["my_equips"].orElse(Value::object()),
                        true};
    if (hero) {
        const Value lineUp = GlobalFunction::setOtherCfgAvatarsObj(packed);
        hero->setOthersEquips(outfit.row, outfit.pieces);
        hero->setDestinyAndDN(packed[place][0].text(), lineUp["team"], outfit.row, outfit.pieces,
                              lineUp["dn"].orElse(Value::object()));
    }
    return outfit;
}

/// The item of a slot's icon.
Value describeSlot(const Outfit& outfit, int slot) {
    // A key that leads to no piece counts as an empty slot: the item then gets a null id and, in
    // the player's own team, the status of an empty slot.
    const Value piece = outfit.pieces[outfit.row[slot]];
    const Value key = piece ? outfit.row[slot] : nullptr;
    const Value opensAt = $mConfig_simple["equip_show"][slot];
    // A piece without "symp" gets -1 and so never reaches the comparison with the rest of the
    // outfit.
    const int mark = piece["symp"].integerOr(-1);
    const bool resonates =
        mark >= 0 && GlobalFunction::checkIsSympSame(key.text(), mark, outfit.place, outfit.row, outfit.pieces);

    // The fields below serve the icon alone. Copying the piece first keeps them out of the record
    // it came from; the copy is shallow, so nested values must not be changed here.
    const Value descriptor = piece ? piece.shallowCopy() : Value::object();
    descriptor.set("id", key);
    descriptor.set("indexID_s", slot);
    descriptor.set("status", outfit.isRivals ? ItemEquip::kShownOnly
                             : piece         ? ItemEquip::kFilledSlot
                                             : ItemEquip::kEmptySlot);
    descriptor.set("isPVP", 0);
    descriptor.set("lvMax", 1);
    descriptor.set("teamNum", outfit.place);
    descriptor.set("sympClip", resonates);
    // If "equip_show" gives 20 for the slot, a player at level 19 gets 1 and one at level 20 gets
    // 0. A rival's slots are never locked, as the player's level says nothing about them.
    descriptor.set("lock", !outfit.isRivals && $userData()[PlayerRecord::lv].integer() < opensAt.integer() ? 1 : 0);
    descriptor.set("lockdesc", opensAt);
    return descriptor;
}

}  // namespace

void QOZ_DetailAvatar::updateEquip() {
    if (!hasEquipRow() || !isOnStage()) return;
    // Frozen statistics would not follow new equipment.
    if (_avatar) _avatar.emplace(_data["id"].text(), _data);
    // Null for an empty slot, where the outfit is still gathered and drawn. The bonds are named
    // only after the hero has been equipped, because nameBonds reads them from this same hero.
    Avatar* hero = _avatar ? &*_avatar : nullptr;
    const Outfit outfit = isCompact() ? wearOwn(hero) : wearRivals(hero);
    if (hero) hero->initFightAttr();
    nameBonds();

    _euqipMain->disposeChildren();
    for (int slot = 0; slot < kSlots; ++slot) addEquipSlot(describeSlot(outfit, slot), slot);
}

void QOZ_DetailAvatar::addEquipSlot(const Value& descriptor, int slot) {
    const double pitch = isCompact() ? 100 : 93;
    const double left = isCompact() ? 17 : 8;
    const double right = _width - (isCompact() ? 98 : 80);
    const double block = isCompact() ? 245 : 231;
    // Centres three rows between the top bar and the emblem, then lifts them a little. In the
    // compact layout, with the bar ending at 0 and the emblem at 445, that is (445 - 245) / 2 - 8
    // = 92.
    const double top = std::trunc((_topXY.bottom() + mEmblemTop - block) / 2) - (isCompact() ? 8 : 20);

    // Even slots go left and odd ones right. The integer division comes before the pitch, so slot
    // 3 stands on the right, one row down.
    ItemEquip* icon = _euqipMain->add(make<ItemEquip>(), {slot % 2 == 0 ? left : right, top + slot / 2 * pitch});
    icon->setData(descriptor);
    icon->setName(concat("equip", slot));
    // A rival's rows stand closer, and must leave room for the levels.
    icon->setScale(isCompact() ? 0.8 : 0.72);
}

// Labels and text are both emptied first, as either may hold the previous answer: a hero with
// bonds gets labels, one without gets a single line in the text, and an empty slot gets neither.
void QOZ_DetailAvatar::nameBonds() {
    mDestinyBox->disposeChildren();
    mTxt_destiny->reInit("");
    if (!_avatar) return;
    const std::vector<DestinyBond>& bonds = _avatar->mDestiny->arr;
    if (bonds.empty()) return mTxt_destiny->reInit(BondTexts::htmlArr(*_avatar->mDestiny).front());

    // The names share the box's width, so that the longer English ones keep the size of the rest.
    const double pitchX = std::trunc(mTxt_destiny->maxSize().width / kBondsInRow);
    int position = 0;
    for (const DestinyBond& bond : bonds) {
        const auto label = GlobalTextStyle::getTextField(
            getLanguageStr(bond.nameId), 20, bond.isOK ? 0x00CCFF : 0x888888, HAlign::left, pitchX - kBondGap, 30);
        label->setVAlign(VAlign::center);
        // Three to a row: position 4 lands in the second column (4 % 3 = 1) of the second row (4 /
        // 3 = 1), 29 down.
        mDestinyBox->add(label, {position % kBondsInRow * pitchX, position / kBondsInRow * kBondPitchY});
        ++position;
    }
    // Fewer rows than the box holds stand in its middle.
    mDestinyBox->centerY(mBondBox.center().y);
}

void QOZ_DetailAvatar::describeBonds() {
    mTxt_destiny->reInit("");
    if (_avatar) {
        // Equipment is put on before the bonds are worked out, and just on the member's page; the
        // other cards that come here describe the hero without it.
        if (isMemberPage()) _avatar->setEquips();
        _avatar->setDestinyAndDN();
        if (_avatar->getIndex() < 0) _avatar->clearDNdata();
        mTxt_destiny->reInit(
            Tools::formatHtmlTextBr(BondTexts::htmlArr(*_avatar->mDestiny, _type == Mode::info, kBondTextSize)));
    }
    // The box grows into the sky above it before its last lines are left to scrolling.
    const double wanted =
        std::ceil(mTxt_destiny->getRect().height) + (mBondBox.height - mTxt_destiny->maxSize().height);
    // The wanted height is the text's, rounded up, plus the box's margin: a text of 90.2 in a box
    // of 120 that leaves it 100 wants 91 + 20 = 111. The clamp needs the least height to be no
    // greater than the most.
    placeBondBox(std::clamp(wanted, mLeastBondHeight, mMostBondHeight));
}

void QOZ_DetailAvatar::openSlot(const char* screenId) {
    if (!isAtRest()) return;
    overlay().clear();
    // Stored before the pop-up opens, so that a screen reading the selection while it is built
    // finds this slot.
    $tempTeamSelect = _data;
    // The string_view makes this a comparison of characters; two bare pointers would be compared
    // by address.
    if (std::string_view(screenId) != GlobalConstUIName::PANEL_TEAM_AVATAR) return showPopUp(screenId);
    showPopUp(screenId, HeroPickerRequest{.title = getLanguageStr(kReplaceHero)});
}

void QOZ_DetailAvatar::updatePower() {
    // Must be read before the next line overwrites it. The new power is kept even when nothing is
    // told, so a second call without a change in between stays silent.
    const int before = cutToInt($tempTeamPowerTemp);
    $tempTeamPowerTemp = GlobalFunction::getTeamPower(Rules::teamSlots($userData()[PlayerRecord::team][0]));
    const int change = cutToInt($tempTeamPowerTemp - before);
    if (change == 0) return;
    const std::string figure = Tools::formateNum(change);
    // A rise of 150 is written as "[+", the figure and "]"; a fall goes into braces with no sign
    // added here.
    overlay().popWords(getLanguageStr(kTeamPower) +
                       (change > 0 ? concat("[+", figure, "]") : concat("{", figure, "}")));
}

#include "core/strings.h"
#include "game/global/equipment.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/equipment/equip_texts.h"
#include "game/ui/item_team.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "screens/equipment/common/hints.h"
#include "screens/equipment/common/item_equip_select.h"
#include "screens/equipment/common/panel_equip_list.h"

using namespace GlobalData;

namespace {

constexpr MessageId kReplace{25025}, kTakeOff{20274}, kNothingToWear{10128};

/// The slot being changed: its number, and the piece in it ("" for none).
struct DressedSlot {
    int index = 0;
    std::string worn;
};

/// Puts its piece into the slot being changed, or takes it off when it is there.
class ItemEquipDress : public ItemEquipSelect {
public:
    explicit ItemEquipDress(DressedSlot slot) : mSlot(std::move(slot)) {}

private:
    bool isInSlot() const { return key() == mSlot.worn; }

    void addControls() override {
        isInSlot() ? setFunBtnUI(kTakeOff, QOZ_Scale9Button::BUTTON_RED) : setFunBtnUI(kChoose);
    }

    void onTRIGGERED_btns() override {
        const Value piece = Bag::described(key());
        const auto redraw = [](const Value& described) {
            $mEventDispatcher->dispatch(MainEvent::UPDATE_PANELEQUIP, described);
        };
        GlobalFunction::changeEquipGroup(key(), ItemTeam::$mCurrIndex, mSlot.index, isInSlot());
        GlobalFunction::sendEquipGroup(Detached<>::keeping(
                                           [](const Value& described) {
                                               // A second change, dropped while this one was under way, has had the
                                               // old table drawn.
                                               $mEventDispatcher->dispatch(MainEvent::UPDATE_PANELEQUIP, described);
                                               showScreen(GlobalConstUIName::EQUIP_FUN_CHANGE);
                                           },
                                           piece),
                                       Detached<>::keeping(redraw, piece));
        redraw(piece);
        getPanelBase()->closeSelf();
    }

    const DressedSlot mSlot;
};

/// The best piece that nobody wears is recommended: it comes first, or second to the slot's own. The worn ones follow.
Bag::Keys candidates(const std::string& kind, const std::string& worn) {
    Bag::Keys keys = Bag::ranked([&](const Equip& piece) { return contains(piece.equipData().id, kind); },
                                 [](const Equip& piece) {
                                     return std::tuple(!Bag::isWorn(piece.id), piece.getProStar(), piece.getAddStar(),
                                                       piece.slv, piece.lv);
                                 });
    if (keys.size() < 2) return keys;
    std::ranges::stable_sort(keys.begin() + 1, keys.end(), std::greater(),
                             [&worn](const std::string& key) { return std::pair(key == worn, Bag::isWorn(key)); });
    if (!worn.empty()) std::swap(keys[0], keys[1]);
    return keys;
}

/// The pieces that fit the slot being changed. It is opened with the slot icon's data, whose "indexID_s" is the slot
/// and whose "id" is the piece in it.
class PanelEquipInfoSelect : public PanelEquipList {
public:
    explicit PanelEquipInfoSelect(const Value& slot) : mSlot{slot["indexID_s"].integer(), slot["id"].text()} {}

private:
    void initializeHandler() override {
        const std::string kind = GlobalFunction::checkEquipType(mSlot.index);
        setListFrame(GlobalLanguageStr::getLanguageStr(kReplace) + EquipTexts::kindName(Rules::kindOf(kind)),
                     $center_height);
        showPieces(candidates(kind, mSlot.worn), rowsOf<ItemEquipDress>(mSlot), kNothingToWear);

        const bool isEmpty = !$userData()[PlayerRecord::as_equips][$tempEquipIndex][mSlot.index];
        if (isEmpty && EquipHints::isDue(EquipHints::kDress)) EquipHints::pointAt(buttonOfRow(0));
    }

    void onREMOVED_FROM_STAGE() override {
        if (router()) router()->reSetLastPanel_ID();
        overlay().clearIfNoGuide();
        // The team's pages beneath point at their next step.
        if (openPanel(GlobalConstUIName::EQUIP_FUN_CHANGE)) {
            $mEventDispatcher->dispatch(MainEvent::PANEL_DETAILALL_CLOSE, Value::object({{"isGuide", true}}));
        }
        PanelEquipList::onREMOVED_FROM_STAGE();
    }

    const DressedSlot mSlot;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipInfoSelect, Value>(GlobalConstUIName::EQUIP_FUN_CHANGE_SELECT)};

}  // namespace

/*
 * Lists the pieces that one equipment function applies to and opens that function for the piece
 * whose button is pressed. Setup places the list, sets the kind bar for books or for other pieces,
 * and subscribes to list updates. Those updates and changes of kind lead back to addList, which
 * ranks the pieces, shows them and then has checkGuide renew the hint.
 */
#include "screens/equipment/bag/panel_equip_select.h"

#include <algorithm>

#include "game/global/app_state.h"
#include "game/global/main_event.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/stage_metrics.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/router.h"
#include "rules/player_record.h"
#include "screens/equipment/common/hints.h"
#include "screens/equipment/common/item_equip_select.h"
#include "screens/equipment/common/panel_tab_host.h"

namespace {

constexpr int kBooksRadio = 5;

/// Opens a function for its piece.
class ItemEquipRender : public ItemEquipSelect {
public:
    explicit ItemEquipRender(EquipFunction function) : mFunction(function) {}

private:
    void addControls() override {
        offerDetails();
        setFunBtnUI(kChoose);
    }
    void onTRIGGERED_btns() override { openEquipFunction(mFunction, key()); }

    EquipFunction mFunction;
};

/// Risen pieces sort to the top, and a hand that led to one of them again would lead in a circle.
int firstUnrisen(const std::vector<Value>& keys) {
    const auto found = std::ranges::find_if(keys, [](const Value& key) {
        return Bag::isWorn(key.text()) &&
               GlobalData::$userData()[PlayerRecord::my_equips][key]["lv"].integer() < EquipHints::kRisenLevel;
    });
    // 0 also stands for "none found", so the hint then falls back to the first row.
    return found == keys.end() ? 0 : static_cast<int>(found - keys.begin());
}

}  // namespace

void PanelEquipSelect::initializeHandler() {
    placeList(PanelTabHost::kHeaderBottom + 4, GlobalData::$center_height);
    // The tabs have no places to point at until they have been laid out.
    setKindBar([this] { addList(); }, [this] { checkGuide(); });
    // Radio 0 is left alone. For the book function radio 5 gets true and 1 to 4 get false; for
    // other functions it is the reverse.
    for (int radio = 1; radio <= kBooksRadio; ++radio) {
        mRadioBar->setChildStatus(radio, (radio == kBooksRadio) == (mFunction == EquipFunction::book));
    }
    addList();
    GlobalData::$mEventDispatcher->on(MainEvent::UPDATE_EQUIP_LIST_DATA, this, &PanelEquipSelect::addList);
}

void PanelEquipSelect::addList() {
    const Bag::Keys keys = Bag::ranked(
        [this](const Equip& piece) {
            return piece.isBook() == (mFunction == EquipFunction::book) && isOfChosenKind(piece);
        },
        [](const Equip& piece) {
            // Tuples compare from the left, so a worn piece with 2 stars precedes an unworn one
            // with 5. A negative step counts as 0, which lets the level decide between such
            // pieces.
            return std::tuple(Bag::isWorn(piece.id), piece.getStar(), std::max(piece.getStep(), 0), piece.shownLevel(),
                              Bag::codeOf(piece));
        });
    showPieces(keys, rowsOf<ItemEquipRender>(mFunction));
    checkGuide();
}

void PanelEquipSelect::checkGuide() {
    // An update can arrive while another panel is in front, whose hint must not be cleared from
    // here.
    if (!router()->checkPanelIsCurrentScreen()) return;
    overlay().clearIfNoGuide();
    const bool isRiseDue = EquipHints::isDue(EquipHints::kRise);
    if (!isRiseDue && !EquipHints::isDue(EquipHints::kWash)) return;

    // When both hints are due, rising goes before washing.
    const EquipFunction due = isRiseDue ? EquipFunction::rise : EquipFunction::wash;
    if (due == mFunction) {
        EquipHints::pointAt(buttonOfRow(isRiseDue ? firstUnrisen(mList->items()) : 0));
    } else if (const PanelBase* hub = openPanel(GlobalConstUIName::EQUIP_FUN_CHANGE_BASE)) {
        EquipHints::pointAt(hub->mTabBar->tabAt(tabOf(due)));
    }
}

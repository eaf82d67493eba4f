/*
 * Gives the equipment screens a shared list, frame and kind filter. A screen makes the list with
 * placeList or setListFrame, then fills it through showPieces; setKindBar must have run before
 * isOfChosenKind is asked, since that reads the radio bar.
 */
#include "screens/equipment/common/panel_equip_list.h"

#include "core/strings.h"
#include "game/global/equipment.h"
#include "game/global/language.h"
#include "screens/equipment/common/item_equip_select.h"
#include "screens/equipment/common/panel_tab_host.h"

using GlobalLanguageStr::getLanguageStr;

namespace {

/// From the second on, each stands for the kind that the slot of its number takes.
constexpr MessageId kKindLabels[] = {20236, 20263, 20264, 20265, 20266, 20267};

constexpr double kBelowTitle = 84;
constexpr double kAboveRim = 22;

}  // namespace

void PanelEquipList::placeList(double top, double bottom) {
    setList();
    mList->setName("pieces");
    mList->setY(top);
    mList->setHeight(bottom - top);
}

void PanelEquipList::setListFrame(const std::string& title, double height, double foot) {
    setPopPanelBg(title, {.height = height});
    // In a pop-up 800 high with a foot of 94, the list runs from 84 to 684.
    placeList(kBelowTitle, height - kAboveRim - foot);
}

void PanelEquipList::showPieces(const Bag::Keys& keys, RowFactory rows, MessageId hint) {
    setListTimer({keys.begin(), keys.end()}, std::move(rows), false);
    // The old hint goes first, so that a refill neither keeps it nor doubles it.
    delTips();
    if (keys.empty() && hint != MessageId()) setTips(getLanguageStr(hint));
}

DisplayObject* PanelEquipList::buttonOfRow(int index) const {
    // Rows must be laid out before one can be asked for by its index.
    mList->validate();
    const auto* row = dynamic_cast<ItemEquipSelect*>(mList->rowAt(index));
    return row ? row->functionButton() : nullptr;
}

void PanelEquipList::setKindBar(Callback changed, Callback created) {
    std::vector<TabItem> kinds;
    for (const MessageId label : kKindLabels) kinds.emplace_back(getLanguageStr(label));
    setRadioBar(std::move(kinds), std::move(changed), std::move(created))->setPosition(34, PanelTabHost::kRadioBarY);
}

bool PanelEquipList::isOfChosenKind(const Equip& piece) const {
    // Index 0 is "all", and a negative index, with nothing selected, counts the same.
    const int chosen = mRadioBar->selectedIndex();
    return chosen <= 0 || ::contains(piece.equipData().id, GlobalFunction::checkEquipType(chosen));
}

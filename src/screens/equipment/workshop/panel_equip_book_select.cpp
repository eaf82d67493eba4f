/*
 * Lets the player pick spare books to feed to the book in $tempEquipCurrSelected. The choice is
 * kept in the shared $tempFoodForBook: a tapped row toggles its book there, and the bar's clear
 * button fills or empties it. Changes are announced with UPDATE_BOOK_SELECTED_DATA, on which the
 * bar's texts are redrawn. Neither confirming nor closing empties the choice.
 */
#include "core/strings.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ui/screen_table.h"
#include "rules/workshop.h"
#include "screens/equipment/common/item_equip_select.h"
#include "screens/equipment/common/panel_equip_list.h"
#include "screens/equipment/common/pick_bar.h"
#include "screens/equipment/workshop/book_food.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using MainEvent::UPDATE_BOOK_SELECTED_DATA;

namespace {

constexpr MessageId kTitle{90412}, kConfirm{20021}, kPicked{90414}, kListed{90415};

class ItemBookFood : public ItemEquipSelect {
    void addControls() override {
        offerDetails();
        setFunSelect($tempFoodForBook);
    }
    void bg_Touch() override { toggle($tempFoodForBook, Rules::kMostBooksFed, UPDATE_BOOK_SELECTED_DATA); }
};

/// Picks the books to feed to the selected one. The feeding screen beneath follows every change.
class PanelEquipBookSelect : public PanelEquipList {
    void initializeHandler() override {
        // The list gives up the bar's height plus 4, the same 4 that separate the bar from the
        // list's bottom edge.
        setListFrame(getLanguageStr(kTitle), $center_height, PickBar::kSize.height + 4);
        mPickBar = add(make<PickBar>("confirm", kConfirm), {20, mList->bounds().bottom() + 4});
        mPickBar->mBtn_clear->onTap(this, &PanelEquipBookSelect::pickOrClear);
        mPickBar->mBtn_confirm->onTap(this, [this] {
            $mEventDispatcher->dispatch(UPDATE_BOOK_SELECTED_DATA);
            closeSelf();
        });
        // Comes after the bar is made, since addList ends in formatTxtInfo, which uses mPickBar.
        addList();
        $mEventDispatcher->on(UPDATE_BOOK_SELECTED_DATA, this, &PanelEquipBookSelect::formatTxtInfo);
        // A feed that was under way when this opened has taken books off the list.
        $mEventDispatcher->on(MainEvent::UPDATE_EQUIP_LIST_DATA, this, &PanelEquipBookSelect::addList);
    }

    void addList() override {
        showPieces(BookFood::spareBooks($tempEquipCurrSelected), rowsOf<ItemBookFood>());
        formatTxtInfo();
    }

    void formatTxtInfo() {
        mPickBar->show(!$tempFoodForBook.empty(),
                       getLanguageStr(kPicked, $tempFoodForBook.size(), Rules::kMostBooksFed),
                       getLanguageStr(kListed, mList->itemCount(), tables().equipment().bagSize()));
    }

    // One button serves both ways: with even one book chosen it clears, and with none it picks the
    // cheapest. The rows are rebuilt before the event goes out, so its listeners run when the list
    // already matches the choice.
    void pickOrClear() {
        if ($tempFoodForBook.empty()) {
            BookFood::pickCheapest($tempEquipCurrSelected);
        } else {
            $tempFoodForBook.clear();
        }
        addList();
        $mEventDispatcher->dispatch(UPDATE_BOOK_SELECTED_DATA);
    }

    void onTRIGGERED_closePanel() override {
        Bag::refreshLists();
        closeSelf();
    }

    Ref<PickBar> mPickBar;
};

const ScreenTable kScreens{Screen::popUp<PanelEquipBookSelect>(GlobalConstUIName::EQUIP_FUN_BOOK_SELECT)};

}  // namespace

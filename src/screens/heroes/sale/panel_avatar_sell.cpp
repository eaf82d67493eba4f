/*
 * Shows the heroes of the chosen kind as a list to pick from, above a bar that reports on the
 * selection and starts the sale. Opening and leaving the screen both empty the shared $tempSell.
 * Taps on rows reach the bar through an event and leave the list as it is, while the clear-or-pick
 * button changes the selection and rebuilds the list. Subclasses can replace the list, the text,
 * the picking or the sale.
 */
#include "screens/heroes/sale/panel_avatar_sell.h"

#include "game/global/global_data.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/global/textures.h"
#include "game/ports/guide.h"
#include "game/ui/screen_table.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/sale/hero_sale.h"
#include "screens/heroes/sale/item_avatar_sell.h"

using namespace GlobalData;

namespace {

const ScreenTable kScreens{
    Screen::centre<PanelAvatarSell>(GlobalConstUIName::CENTER_SELL).updatedBy(MainEvent::UPDATE_AVATAR_SELL),
};

}  // namespace

int PanelAvatarSell::$tabBarSelectedIndex = perPlayer($tabBarSelectedIndex);

void PanelAvatarSell::initializeHandler() {
    $tempSell.clear();
    setPickBar(make<HeroPickBar>(GlobalFunction::createImage("UI_bg_0_6_0000"), HeroSale::kSell, Size{140, 70},
                                 QOZ_Scale9Button::BUTTON_NORMAL),
               $center_height, MainEvent::UPDATE_AVATAR_SELL_DATA);
    setKindHeader(HeroSale::kTitle, $tabBarSelectedIndex);
}

void PanelAvatarSell::onREMOVED_FROM_STAGE() {
    $tempSell.clear();
    PanelHeroKinds::onREMOVED_FROM_STAGE();
}

void PanelAvatarSell::setPickBar(const Ref<HeroPickBar>& bar, double bottom, std::string_view rowsEvent) {
    mPickBar = add(bar, {($mStageWidth - bar->width()) / 2, bottom - bar->height()});
    bar->clearButton()->onTap(this, &PanelAvatarSell::onClearOrPick);
    bar->actButton()->onTap(this, &PanelAvatarSell::onAct);
    $mEventDispatcher->on(rowsEvent, this, &PanelAvatarSell::formatTxtInfo);
}

void PanelAvatarSell::update() {
    rebuild();
    guide().nextGuideStep();
}

// Leaves the guide alone, unlike update, so clearing or picking does not advance it.
void PanelAvatarSell::rebuild() {
    setList();
    mList->setName("heroes");
    mList->setLayout(ListLayout::tiled(20, 20, {.top = 10, .bottom = 25}));
    mList->setY(mTabBar->bounds().bottom() + 6);
    // Needs the y set just above: with the list at 150 and the bar at 700, the height is 550.
    mList->setHeight(mPickBar->y() - mList->y());
    addList();
    formatTxtInfo();
}

void PanelAvatarSell::addList() {
    setListTimer(HeroSale::rows(kind()), rowsOf<ItemAvatarSell>(), false);
}

void PanelAvatarSell::formatTxtInfo() {
    HeroSale::describe(*mPickBar);
}

void PanelAvatarSell::onClearOrPick() {
    // The selection must change before the rebuild, since new rows read it to mark themselves;
    // scrolling then needs the new list.
    const int first = clearOrPick();
    rebuild();
    HeroLists::scrollToPick(*mList, first);
}

int PanelAvatarSell::clearOrPick() {
    return HeroSale::clearOrPick(kind());
}

void PanelAvatarSell::onAct() {
    HeroSale::sell(*this, HeroSale::Counter::saleScreen);
}

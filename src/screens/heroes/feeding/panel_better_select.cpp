/*
 * Lets the player tap heroes in and out of the shared food selection. Closing goes through onAct,
 * which asks first when the selection holds something precious and otherwise calls finish. finish
 * closes the panel and announces the event on which the feeding screen rebuilds itself from the
 * same selection.
 */
#include "screens/heroes/feeding/panel_better_select.h"

#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/heroes.h"
#include "game/global/logout.h"
#include "game/global/main_event.h"
#include "game/global/screen_ids.h"
#include "game/ports/guide.h"
#include "game/ui/screen_table.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "screens/heroes/feeding/food_pick.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_texts.h"

using namespace GlobalData;
using GlobalConfig::BETTER_ELEMENT_NUM;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTitle{20083};
constexpr MessageId kDone{20021};
constexpr MessageId kExperience{20084};
constexpr MessageId kChosen{20086};
constexpr MessageId kEatNamedHero{90076};
constexpr MessageId kEatManyStars{90016};
constexpr MessageId kPithTaken{90661};
constexpr MessageId kPithOfStat[] = {90662, 90663, 90664, 90665};
constexpr MessageId kCapRaised{90676};
constexpr MessageId kPithLost{90666};

constexpr Palette kWarningColors{0xFFFFFF, 0xA0A0A0, 0xFFCC66, 0xD23939};

// The screen does not open while no hero to feed is set, because the rows and the pith are worked
// out for that hero.
const ScreenTable kScreens{
    Screen::popUp<PanelBetterSelect>(GlobalConstUIName::CENTER_BETTER_SELECT).unless([] {
        return !$tempAvatarBetter["id"];
    }),
};

// Works out what the present selection would hand over and adds a part only where there is
// something to tell, so the result may be empty and can be appended to any heading. With 3 taken
// of the first statistic and 1 of the last, the heading is followed by those two lines.
std::string describePith() {
    const Rules::PithTransfer pith = Rules::transferPith(tables(), $userData()[PlayerRecord::avatars],
                                                         $tempAvatarBetter["id"].text(), $tempAvatarBetterArr.ids());
    std::string text = Rules::sumOf(pith.taken) > 0 ? getLanguageStr(kPithTaken) : "";
    for (std::size_t stat = 0; stat < pith.taken.size(); ++stat) {
        // The statistic's position picks its text, so the result must not have more statistics
        // than kPithOfStat has entries.
        if (pith.taken[stat] > 0) text += getLanguageStr(kPithOfStat[stat], HeroText::pithPoints(pith.taken[stat]));
    }
    if (pith.capRaise > 0) text += getLanguageStr(kCapRaised, HeroText::pithPoints(pith.capRaise));
    if (Rules::sumOf(pith.lost) > 0) text += concat('{', getLanguageStr(kPithLost), '}');
    return text;
}

}  // namespace

ItemBetterSelect::Basket ItemBetterSelect::basket() const {
    return {$tempAvatarBetterArr, BETTER_ELEMENT_NUM, MainEvent::UPDATE_AVATAR_BETTER_DATA};
}

bool ItemBetterSelect::isHeld() const {
    // The hero being fed is held back as well, since it cannot be its own food.
    return $tempAvatarBetter["id"] == key() || ItemAvatarSell::isHeld();
}

void ItemBetterSelect::checkSelectData() {
    ItemAvatarSell::checkSelectData();
    guide().nextGuideStep();
}

int PanelBetterSelect::$tabBarSelectedIndex = perPlayer($tabBarSelectedIndex);

void PanelBetterSelect::initializeHandler() {
    setPopPanelBg(getLanguageStr(kTitle), {.height = static_cast<double>($center_height)});
    setPickBar(make<HeroPickBar>(HeroPickBar::plate(600), kDone, Size{125, 45}), _height - 20,
               MainEvent::UPDATE_AVATAR_BETTER_DATA);
    setKindTabs($tabBarSelectedIndex);
}

void PanelBetterSelect::addList() {
    // The same rows in the same order as clearOrPick uses, so the position it returns fits this
    // list as long as both ask for the same kind.
    setListTimer(FoodPick::rows(kind()), rowsOf<ItemBetterSelect>(), false);
}

void PanelBetterSelect::formatTxtInfo() {
    mPickBar->show({getLanguageStr(kExperience, GlobalFunction::getBetterGive().exp),
                    getLanguageStr(kChosen, $tempAvatarBetterArr.size(), BETTER_ELEMENT_NUM), HeroPickBar::bagLine()},
                   !$tempAvatarBetterArr.empty());
}

int PanelBetterSelect::clearOrPick() {
    return FoodPick::clearOrPick(kind());
}

void PanelBetterSelect::onAct() {
    const auto warning = GlobalFunction::formateBetterItemsError($tempAvatarBetterArr.ids());
    // A zero means that nothing needs a warning.
    if (warning.s == 0) return finish();

    // With an id the warning names one hero; without it, only the number of stars is given.
    const std::string head = warning.aid.empty() ? getLanguageStr(kEatManyStars, warning.s)
                                                 : getLanguageStr(kEatNamedHero, warning.s, warning.name);
    // The answer comes later, perhaps after the panel has gone, so the callback is bound to the
    // panel's life.
    DialogOptions options = GlobalFunction::askTo(whileAlive(this, [this] { finish(); }));
    options.aid = $mConfig_simple["show_id"][0].text();
    GlobalFunction::popAlert("", Tools::formatLineX(head + describePith(), kWarningColors), options);
}

void PanelBetterSelect::finish() {
    closeSelf();
    HeroChanges::announce(MainEvent::UPDATE_AVATAR_BETTER_START);
}

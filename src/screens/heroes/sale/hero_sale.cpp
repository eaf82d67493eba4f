/*
 * Runs the sale of the heroes whose keys are in the global $tempSell, which the list rows, the bar
 * and the sale share. rows prepares the sorted list that pick walks, and describe turns the
 * selection into text for the bar. sell passes through refusals, an optional warning and a
 * confirmation before send makes the request. The reply removes the sold heroes and empties the
 * selection.
 */
#include "screens/heroes/sale/hero_sale.h"

#include "game/global/dialogs.h"
#include "game/global/global_config.h"
#include "game/global/heroes.h"
#include "game/global/player.h"
#include "game/global/sound_manager.h"
#include "game/global/teams.h"
#include "game/ui/panel_base.h"
#include "net/operations.h"
#include "rules/heroes/training.h"
#include "screens/heroes/hero_changes.h"
#include "screens/heroes/hero_lists.h"
#include "screens/heroes/hero_texts.h"
#include "screens/heroes/sale/hero_pick_bar.h"

namespace HeroSale {

namespace {

using namespace GlobalFunction;
using GlobalConfig::SELL_ELEMENT_NUM;
using GlobalData::$tempSell;
using GlobalLanguageStr::getLanguageStr;

constexpr MessageId kGold{20073};
constexpr MessageId kChosen{20074};
constexpr MessageId kNothingToPick{90115};
constexpr MessageId kNothingChosen{90009};
constexpr MessageId kSellNamedHero{90077};
constexpr MessageId kSellPreciousHero{90020};
constexpr MessageId kSellManyStars{90055};
constexpr MessageId kConfirm{90008};

/// Gives the position of the first hero that it picks.
int pick(const std::vector<Value>& heroes) {
    int first = 0;
    for (int position = 0; position < std::ssize(heroes) && $tempSell.size() < SELL_ELEMENT_NUM; ++position) {
        // Within a lock group the highest sell value comes first, so a negative value ends the
        // search: with 500, 300 and -1, at most two heroes are picked.
        if (heroes[position]["sort_1"].number() < 0) break;
        const std::string key = heroes[position]["id"].text();
        if (HeroLists::isHeld(key)) continue;
        // Has to be tested before add, while the selection is still empty; if position 0 is held
        // and 1 is free, the result is 1.
        if ($tempSell.empty()) first = position;
        $tempSell.add(key);
    }
    if ($tempSell.empty()) popError(getLanguageStr(kNothingToPick), false, "A_3002_1");
    return first;
}

void send(PanelBase* screen) {
    SendServiceAMFFun::send_user_sell_avatar(
        Value::object({{"aids", Value::arrayOf($tempSell.ids())}}),
        [](const Value& reply) {
            for (const char* sound : {"E_8003", "E_9021"}) SoundManager::getOnlyExample().playSound(sound, 0.4);
            // The keys come from the reply and not from $tempSell, which the sale screen empties
            // when it is closed.
            HeroChanges::removeHeroes(reply["params"]["aids"]);
            HeroChanges::storeGold(reply["data"]);
            $tempSell.clear();
        },
        drawOn(screen, &PanelBase::update));
}

void confirm(PanelBase& screen) {
    popAlert(getLanguageStr(kTitle), getLanguageStr(kConfirm, getSellAvatarGold(), $tempSell.size()),
             askTo(whileAlive(&screen, [&screen] { send(&screen); })));
}

std::string warningText(const HeroWarning& warning, Counter counter) {
    if (warning.aid.empty()) return getLanguageStr(kSellManyStars, warning.s);
    return counter == Counter::heroScreen ? getLanguageStr(kSellNamedHero, warning.s, warning.name)
                                          : getLanguageStr(kSellPreciousHero);
}

}  // namespace

std::vector<Value> rows(int kind) {
    auto heroes = HeroLists::rowsOfKind(kind, [](const Value& row, const Avatar& hero) {
        row.set("sort_1", hero.getSellValue());
        // 1 for a team member or a locked hero, 0 otherwise, so that the sort puts the others
        // first.
        row.set("lock", int{checkIsTeamMember(hero.id) || checkLock(hero.id)});
    });
    sortOn(heroes, {{"lock"}, HeroLists::highestFirst("sort_1")});
    return heroes;
}

int clearOrPick(int kind) {
    // Read before clear, which would otherwise make any call pick.
    const bool picks = $tempSell.empty();
    $tempSell.clear();
    return picks ? pick(rows(kind)) : 0;
}

void describe(HeroPickBar& bar) {
    bar.show({getLanguageStr(kGold, getSellAvatarGold()), getLanguageStr(kChosen, $tempSell.size(), SELL_ELEMENT_NUM),
              HeroPickBar::bagLine()},
             !$tempSell.empty());
    bar.actButton()->setEnabled(!$tempSell.empty());
}

void sell(PanelBase& screen, Counter counter) {
    const std::string fostered = Rules::pendingFosterKey(GlobalData::$userData());
    // Tested before the empty selection, so the sale screen reports an undecided fostering even
    // when nothing is chosen.
    if (counter == Counter::saleScreen ? !fostered.empty() : $tempSell.has(fostered)) {
        return popError(getLanguageStr(HeroText::kFosterPending));
    }
    if ($tempSell.empty()) return popMsg(getLanguageStr(kNothingChosen));

    const HeroWarning warning = formateBetterItemsError();
    if (warning.s == 0) return confirm(screen);
    // Agreeing to the warning leads on to the usual confirmation, so such a sale is asked about
    // twice.
    DialogOptions options = askTo(whileAlive(&screen, [&screen] { confirm(screen); }));
    options.aid = warning.aid;
    popQuestion("", warningText(warning, counter), options);
}

}  // namespace HeroSale

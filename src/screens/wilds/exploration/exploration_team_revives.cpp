// The team before an exploration battle: the reroll of the stage's modifier and the revival of a fallen hero, with
// their questions, prices and replies.

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/campaign.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/image_tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/module/avatar.h"
#include "game/ui/hero_card.h"
#include "game/ui/item_base.h"
#include "game/ui/overlay/layout_ui_animation.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "platform/controls/list.h"
#include "platform/scene/image.h"
#include "rules/player_record.h"
#include "screens/wilds/exploration/exploration_my_team.h"
#include "screens/wilds/exploration/exploration_run.h"
#include "screens/wilds/exploration/exploration_team_hero.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kFallen{90576}, kNoRevivesLeft{90613};
constexpr MessageId kReviveTitle{90667}, kReallyRevive{90612}, kRevived{90614}, kReallyReroll{90599}, kCoin{20149};

using ExplorationTeam::kSlots;

// Looks the entry up on each call, so after a reply is stored it gives the new one.
Value armyEntry(const std::string& id) {
    return ExplorationRun::run()[PlayerRecord::army][id];
}

std::string priceText(int price) {
    // English puts a space between the figure and the coin's word; other languages join them.
    return concat(price, MainConfig::$isEnglish ? " " : "", getLanguageStr(kCoin));
}

// Has to run before the panel redraws, because the marks on the cards are chosen from the modifier
// in the run's record.
void storeReroll(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    update_UserData(data);
    PlayerRecord::storeIfFits(ExplorationRun::run(), PlayerRecord::stage_mode, data[PlayerRecord::stage_mode]);
}

}  // namespace

// The reply is handled in two halves: a free function that stores it and needs no panel, and the
// method that draws the result on this one.
void PanelActivityExplorationMyTeam::sendReroll() {
    SendServiceAMFFun::send_user_exploration_buy_mode({}, storeReroll,
                                                      drawOn(this, &PanelActivityExplorationMyTeam::rerolled));
}

// The price depends on how many rerolls were bought before. Coin is checked before the question,
// so the player is not asked about a price that cannot be paid.
void PanelActivityExplorationMyTeam::reroll() {
    const int rerolls = ExplorationRun::times()[PlayerRecord::mode_buy].integer();
    _payGold = ExplorationRun::config().rerollPrice(rerolls);
    // The first reroll goes at once only while it is free; one that costs coin asks first.
    if (rerolls == 0 && _payGold == 0) return sendReroll();
    if (_payGold > $userData()[PlayerRecord::coin].number()) return popErrorCoin(_payGold);
    popAlert("", Tools::formatLineX(getLanguageStr(kReallyReroll, priceText(_payGold)), GlobalTextStyle::COLOR_W_Y_Y_G),
             askTo(whileAlive(this, [this] { sendReroll(); })));
}

void PanelActivityExplorationMyTeam::rerolled(const Value& reply) {
    if (!reply["data"]) return;
    // Priced from the count in the reply, so the field now holds what the next reroll will cost,
    // not the one just paid.
    _payGold = ExplorationRun::config().rerollPrice(reply["data"][PlayerRecord::mode_buy].integer());
    // A second reroll may arrive while the banner still moves; stopping it and resetting the scale
    // lets the new animation start from normal size.
    stopAnimationsOf(mBuff_spr.get());
    mBuff_spr->setScale(1);
    // The banner's content changes as the growth starts. The second tween waits out the first, so
    // the banner grows until 0.6 seconds and is back at normal size at 1.2.
    tween(mBuff_spr.get(), 0.6).scaleTo(1.4).ease(Ease::outBack).onStart(this, [this] { updateBanner(); });
    tween(mBuff_spr.get(), 0.6).delay(0.6).scaleTo(1).ease(Ease::inBack);
    addList();
    // The opponents' pictures are kept and only their marks are replaced, since the modifier is
    // all that changed for them.
    for (const auto& image : mOppAvt_arr) image->markModifier();
    updataCount();
}

namespace {

// A revived hero lives in two places, the selection and the run's army, and both have to get the
// new entry or the screens would disagree on its hit points.
void storeRevive(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    update_UserData(data);
    const Value times = ExplorationRun::times();
    for (const std::string_view key : {PlayerRecord::vip_relive, PlayerRecord::relive_buy}) times.set(key, data[key]);
    const std::string aid = data["aid"].text();
    // Only a hero already selected is updated; the reply does not add one.
    if ($exploration_select_avatar.has(aid)) {
        // A clone of its own, because the selection's entries carry an "id" that must not show up
        // in the army's entry.
        const Value entry = data["info"].clone();
        entry.set("id", aid);
        $exploration_select_avatar.set(aid, entry);
    }
    const Value army = ExplorationRun::run()[PlayerRecord::army];
    if (army.has(aid)) army.set(aid, data["info"].clone());
}

}  // namespace

// Checks run from the VIP level through the revives left to the coin, and the first that fails
// gives its message and ends the call. The question comes only after all three, and nothing is
// sent before it is answered.
void PanelActivityExplorationMyTeam::revive(const std::string& id) {
    const Rules::ExploreConfig explore = ExplorationRun::config();
    if ($userData()[PlayerRecord::vip_lv].integer() < explore.reviveVipLevel())
        return overlay().popWords(getLanguageStr(kFallen)), void();
    const int left = ExplorationRun::times()[PlayerRecord::vip_relive].integer();
    if (left <= 0) return overlay().popWords(getLanguageStr(kNoRevivesLeft)), void();
    // The price follows the number of revives already bought, a separate counter from the revives
    // left.
    const int price = explore.revivePrice(ExplorationRun::times()[PlayerRecord::relive_buy].integer());
    if ($userData()[PlayerRecord::coin].number() < price) return popErrorCoin(price);
    const std::string name = Avatar(id, armyEntry(id)).avatarData().name;
    popAlert(
        getLanguageStr(kReviveTitle),
        Tools::formatLineX(getLanguageStr(kReallyRevive, priceText(price), name, left), GlobalTextStyle::COLOR_W_Y_Y_G),
        askTo(whileAlive(this, [this, id] {
            // `id` is captured by value: the reference passed in may no longer be valid by the
            // time the question is answered.
            SendServiceAMFFun::send_user_exploration_relive(Value::object({{"aid", id}}), storeRevive,
                                                            drawOn(this, &PanelActivityExplorationMyTeam::revived));
        })));
}

void PanelActivityExplorationMyTeam::revived(const Value& reply) {
    const Value data = reply["data"];
    if (!data) return;
    const std::string id = data["aid"].text();
    // `storeRevive` has updated the army by now, so a hero without an entry is not part of this
    // run and nothing is drawn for it.
    if (!armyEntry(id).isObject()) return;
    // A placed image is drawn again from the new entry, without its fallen band.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (mSlots[slot] != id) continue;
        // The old picture leaves the scene and the slot is emptied before `place` fills it again.
        // `id` is a separate string from the reply; handing over the slot's own string would pass
        // an empty one after the clear. No starting point is given, as there is no tapped row to
        // come from.
        mAvt_arr[slot]->dispose();
        mSlots[slot].clear();
        mAvt_arr[slot] = nullptr;
        place(id, slot, {});
    }
    for (int index = 0; index < mList->itemCount(); ++index) {
        if (mList->items()[index]["id"].text() != id) continue;
        // Only the hit points of the row change and only that row is drawn again; the list is not
        // sorted anew.
        mList->items()[index].set("current_hp", data["info"]["current_hp"]);
        mList->refreshItem(index);
    }
    overlay().popWords(getLanguageStr(kRevived));
}

// The worship of a member of a higher level, opened from the member list: three tiers, the first free and the others
// for gold or coin, each bringing energy.

#include <cmath>

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/screen_ids.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/vip.h"
#include "game/ports/top_bar.h"
#include "game/ui/panel_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "net/operations.h"
#include "platform/animation/animation_clock.h"
#include "rules/guild_economy.h"
#include "rules/player_record.h"
#include "screens/guild/economy/altar.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

// Each tier's entry in the member_worship setting holds its price at 0 and its energy at 1; both
// the building of the panel and the taps read it there. A tap passes through onWorshipBtn, which
// refuses or asks, to send, whose answer is split in two: storeWorship writes the player's record
// and needs no panel, while reFunWorship shows the outcome and is tied to the panel. Neither
// switches the buttons off; that is done by the member list event alone.
constexpr MessageId kMemberWorship{97741};
constexpr MessageId kNotInGuild{97835};
constexpr MessageId kWorship{97733};
constexpr MessageId kGained{98005}, kGoldWord{20162}, kCoinWord{20149};
constexpr MessageId kTierEnergy{97790}, kAskMemberWorship{97807}, kAlreadyWorshipped{97938}, kEnergyFull{10009};
constexpr MessageId kNoLonger{97939}, kNotHigher{97822};
constexpr MessageId kFreeWorship{98164}, kFree{98165};
constexpr char kGoldIcon[] = "UI_money_gold_0_0000";
constexpr char kCoinIcon[] = "UI_money_coin_0_0000";

class PanelMemberWorship : public PanelBase {
public:
    // The record must hold `name`, shown above the tiers, and `uid`, sent as the target of the
    // worship.
    explicit PanelMemberWorship(Value member) : mMember(std::move(member)) {}

private:
    void initializeHandler() override;
    void onWorshipBtn(int tier);
    void send(int tier);
    static void storeWorship(const Value& reply);
    void reFunWorship(const Value& reply);
    void updateMemberWorship(const Event& event);

    Value mMember;
    std::vector<QOZ_Scale9Button*> mButtons;
};

void PanelMemberWorship::initializeHandler() {
    setPopPanelBg(getLanguageStr(kMemberWorship), {.height = 480, .width = 640, .guild = true});
    $mEventDispatcher->on(MainEvent::UPDATE_GUILD_MEMBER_LIST, this, &PanelMemberWorship::updateMemberWorship);
    const Value tiers = Guild::settings()["member_worship"];
    // Centres the three boxes and the two gaps of 12 between them. With boxes 180 wide, say, they
    // take 3 * 180 + 24 = 564, so a _width of 640 leaves 76, of which 38 goes to the left.
    const double left = Guild::popUpLeft(_width) + (_width - Altar::kTiers * Altar::kTierBox.width - 2 * 12) / 2;
    Ref<TextField> name = createTextField(_width, 34, mMember["name"].text(), {}, 22, 0xFFCC66);
    name->setName("worshipped_name");
    name->setTouchable(false);
    add(name, {Guild::popUpLeft(_width), 84});
    for (int tier = 0; tier < Altar::kTiers; ++tier) {
        const double x = left + tier * (Altar::kTierBox.width + 12);
        add(createScale9Image("UI_guild_bg_4_0000", Altar::kTierBox.width, Altar::kTierBox.height - 30,
                              {20, 12, 80, 16}),
            {x, 130})
            ->setTouchable(false);
        Ref<Image> picture = createImage("UI_guildMoney_energy_0_0000");
        picture->setTouchable(false);
        add(picture, {x + (Altar::kTierBox.width - picture->width()) / 2, 142});
        add(Altar::line(getLanguageStr(kTierEnergy, tiers[tier][1]), Altar::kTierBox.width, 18), {x, 248});
        // Tier 1 is paid in gold and tier 2 in coin. The free tier would get the coin word here,
        // so its label is replaced on the next line.
        std::string label = getLanguageStr(tier == 1 ? kGoldWord : kCoinWord) + getLanguageStr(kWorship);
        if (tier == 0) label = getLanguageStr(kFreeWorship);
        QOZ_Scale9Button* button = Altar::addButton(this, label, concat("member_worship_tier_", tier),
                                                    {x + (Altar::kTierBox.width - 160) / 2, 282}, {160, 56});
        // The tier is captured by value, because the loop variable is gone when the tap comes.
        button->onTap(this, [this, tier] { onWorshipBtn(tier); });
        // Pushed in tier order: onWorshipBtn uses the tier as the index into this list.
        mButtons.push_back(button);
        if (tier == 0) {
            add(Altar::line(getLanguageStr(kFree), Altar::kTierBox.width, 18), {x, 344});
        } else {
            add(Altar::priceLine(tiers[tier][0], tier == 1 ? kGoldIcon : kCoinIcon, Altar::kTierBox.width), {x, 344});
        }
    }
}

void PanelMemberWorship::onWorshipBtn(int tier) {
    // A tap on a button that was switched off is answered with the reason instead of a request.
    if (!mButtons[tier]->enabled()) return popError(getLanguageStr(kAlreadyWorshipped));
    const int vip = getVipLv();
    // The threshold depends on the VIP level, and reaching it exactly already refuses. The check
    // stands before the branch on the tier, so it holds for the free worship too.
    if (getEnergy().energy >= Rules::worshipEnergyThreshold($mConfig_simple["energy_config"], getVipObj(vip), vip)) {
        return popError(getLanguageStr(kEnergyFull));
    }
    // Nothing is to be paid, so there is no question to confirm.
    if (tier == 0) return send(0);
    const double price = Guild::settings()["member_worship"][tier][0].number();
    // The fourth argument tells gold (tier 1) from coin (tier 2). The confirmation may come after
    // the panel has closed, and the callback uses `this`, hence whileAlive around it.
    Altar::askToPay(kMemberWorship, kAskMemberWorship, price, tier == 1,
                    whileAlive(this, [this, tier] { send(tier); }));
}

void PanelMemberWorship::send(int tier) {
    // `type` is needed again when the answer comes: reFunWorship reads it back from the reply's
    // params to find the tier's energy.
    SendServiceAMFFun::send_user_member_worship(Value::object({{"target_uid", mMember["uid"]}, {"type", tier}}),
                                                &PanelMemberWorship::storeWorship,
                                                drawOn(this, &PanelMemberWorship::reFunWorship));
}

// Static, as it touches only the global record: a worship that went through is stored even if the
// panel has been closed meanwhile.
void PanelMemberWorship::storeWorship(const Value& reply) {
    const Value data = reply["data"];
    const int code = data["res_code"].integerOr(0);
    if (code == Guild::kDone) {
        const Value user = data["user_dict"];
        for (const std::string_view key : {PlayerRecord::energy, PlayerRecord::coin, PlayerRecord::gold,
                                           PlayerRecord::vip_exp, PlayerRecord::vip_lv}) {
            // The reply brings the new totals, so nothing is subtracted or added here by the
            // tier's price or energy.
            PlayerRecord::storeIfFits($userData(), key, user[key]);
        }
        // This value lives under attrs and not at the top of the record, so the loop above cannot
        // cover it.
        PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::energy_extra,
                                  user[PlayerRecord::energy_extra]);
        // The bar is updated after the new totals are in the record.
        topBar().updateCoin();
        topBar().updateGold();
        topBar().updateEn();
    }
    // The two refusals also reload, since they show that the guild data held here is out of date.
    // Any other refusal leaves it as it is.
    if (code == Guild::kDone || code == Guild::kNotInGuild || code == Guild::kNoRight) Guild::announceReload();
}

void PanelMemberWorship::reFunWorship(const Value& reply) {
    // Every answer rings, a refusal's too.
    SoundManager::getOnlyExample().playSound("combatWin");
    const int code = reply["data"]["res_code"].integerOr(0);
    if (code == Guild::kDone) {
        // Entry 1 of the worshipped tier is the energy gained. The tier comes from the request's
        // own params, so the panel keeps no note of the last tap.
        const Value amount = Guild::settings()["member_worship"][reply["params"]["type"].integer()][1];
        return popAward({.type = "energy",
                         .msg = getLanguageStr(kGained, describeAward("energy", amount).msg),
                         .item = amount,
                         .addMsg = false});
    }
    if (code == Guild::kNotInGuild || code == Guild::kNoRight) {
        // After either refusal this member can no longer be worshipped from here, so the panel
        // closes behind the message.
        popError(getLanguageStr(code == Guild::kNotInGuild ? kNotInGuild : kNoLonger), true);
        return closeSelf();
    }
    // Every remaining code ends here, and the panel stays open.
    popError(getLanguageStr(kNotHigher));
}

/// Any change of the member list may have used the worship up: the buttons answer from then on that it was made.
void PanelMemberWorship::updateMemberWorship(const Event& event) {
    // An event with this flag leaves the buttons as they are.
    if (event.data["flag"].looseEquals(Guild::kLookedAgain)) return;
    // One worship uses up all three tiers, so they go off together. Nothing in this panel switches
    // them on again.
    for (QOZ_Scale9Button* button : mButtons) button->setEnabled(false);
}

// Ties the panel to its id; the Value passed on opening becomes the member of the constructor.
const ScreenTable kScreens{Screen::popUp<PanelMemberWorship, Value>(PANEL_MEMBER_WORSHIP)};

}  // namespace

// Buying a row of the realm shop or the guild shop: room in the bags, the guild's level and the balance first, then a
// confirmation, then the purchase, whose reply alone changes what the player has.

#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/prompts.h"
#include "game/global/purchases.h"
#include "game/global/sound_manager.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "net/operations.h"
#include "platform/controls/scroller.h"
#include "rules/player_record.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

// buyShopRow stops at the first check that fails and otherwise asks, and the answer yes runs send
// on a copy of the row. send picks the request by the row's shop and hands the goods' kind and
// value on to onBought, which stores the totals from the reply, shows the award and has the shop
// list reloaded. A row's `data` and `pay` are objects read as a single pair: the goods' kind with
// its value, and the currency with its amount.
constexpr MessageId kGuildTooLow{97942}, kTooLittleGold{10023}, kTooLittleGuildMoney{97921}, kAskSouls{90592};
constexpr MessageId kAskPieces{90654}, kAskOther{90653}, kBought{97515}, kOfferGone{97084}, kGoldWord{20162};
constexpr MessageId kCoinWord{20149}, kGuildMoneyWord{97813};

constexpr char kPoorHero[] = "A_6999_3";
constexpr Palette kSoulColours{0xFFFFFF, 0x999999, 0xFFCC66, 0xFFFFFF};

// Meant for objects with one member: of several the last would win, and an empty object gives an
// empty key with an empty value.
std::pair<std::string, Value> onlyEntry(const Value& object) {
    std::pair<std::string, Value> entry;
    for (const auto& [key, value] : object.members()) entry = {key, value};
    return entry;
}

double balanceOf(std::string_view currency) {
    if (currency == "gold") return $userData()[PlayerRecord::gold].number();
    if (currency == "coin") return $userData()[PlayerRecord::coin].number();
    // Every name but gold and coin ends here as guild money, so buyShopRow checks that it knows
    // the currency before it trusts this balance. A missing balance is 0.
    return $userData()[PlayerRecord::attrs][PlayerRecord::association_gold].numberOr(0);
}

std::string currencyName(std::string_view currency) {
    if (currency == "gold") return getLanguageStr(kGoldWord);
    if (currency == "coin") return getLanguageStr(kCoinWord);
    // The guild money's word, which is "公会币" itself in Chinese.
    return getLanguageStr(kGuildMoneyWord);
}

// The star is the last part of an id of three parts: 3 for "A_6999_3".
int starOf(const std::string& id) {
    return static_cast<int>(textToNumber(field(id, "_", 2)));
}

// `realm` tells which shop was asked, as the two read a refusal differently. The goods come from
// send, because the reply is not where their kind and value are read.
void onBought(const Value& reply, bool realm, const std::string& kind, const Value& value) {
    const Value data = reply["data"];
    const int code = data["res_code"].integerOr(0);
    if (code == Guild::kNotInGuild) {
        popError(getLanguageStr(MessageId{97835}), true);
        return Guild::announceReload();
    }
    // Only in the realm shop does this code mean that the offer is gone. The list is then reloaded
    // so that the row does not stay on show.
    if (code == Guild::kNoRight && realm) {
        popError(getLanguageStr(kOfferGone), true);
        return $mEventDispatcher->dispatch(MainEvent::UPDATA_GUILD_SHOP_LIST);
    }
    if (code != Guild::kDone) return;
    SoundManager::getOnlyExample().playSound("combatWin");
    // The reply holds the new total of guild money, so the price is not subtracted here.
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::association_gold,
                              data["association_gold"]);
    for (const std::string_view key : {PlayerRecord::exp, PlayerRecord::lv}) {
        // Experience and level are stored only when the reply brings them; otherwise the old
        // values stand.
        if (data.has(key)) PlayerRecord::storeIfFits($userData(), key, data[key]);
    }
    // Follows the loop, so that it works with the new experience and level.
    updateExp();
    update_UserData(data["data"]);
    popAward(
        {.type = kind, .msg = getLanguageStr(kBought, describeAward(kind, value).msg), .item = value, .addMsg = false});
    // Sent last, after the record is complete, so that the rebuilt rows show the state after the
    // purchase.
    $mEventDispatcher->dispatch(MainEvent::UPDATA_GUILD_SHOP_LIST);
}

void send(const Value& row) {
    // The reply's half keeps the goods: the card shows them without the row, which the reload rebuilds.
    const auto [kind, value] = onlyEntry(row["data"]);
    // A row without `s_type`, or with 0, belongs to the realm shop and is named by two indexes.
    // Any other row belongs to the guild shop and needs one.
    if (row["s_type"].integerOr(0) == 0) {
        return SendServiceAMFFun::send_user_assocication_sever_shop_buy(
            Value::object({{"index_1", row["index_1"]}, {"index_2", row["index_2"]}}),
            RecordHalf::keeping(onBought, true, kind, value));
    }
    SendServiceAMFFun::send_user_assocication_guild_shop_buy(Value::object({{"index", row["index"]}}),
                                                             RecordHalf::keeping(onBought, false, kind, value));
}

// Three wordings by the kind of goods: souls also tell how many the player owns and how many an
// exchange takes, heroes and equipment give the count and name, and the rest gives its amount as a
// formatted number.
std::string question(const std::string& kind, const Value& value, const AwardText& award, double amount,
                     const std::string& currency) {
    const std::string price = Tools::formateNum(amount);
    // The English names of amounts end in the space that "Gold ×10k" needs, which the question does not.
    const std::string_view name = trim(award.baseName);
    if (kind == "avatar_soul" || kind == "equip_soul") {
        const auto [id, count] = onlyEntry(value);
        // Souls are counted by id; a player who has none of this id has no entry, which shows as
        // 0.
        const Value owned =
            $userData()[kind == "avatar_soul" ? PlayerRecord::avatar_soul : PlayerRecord::equip_soul][id];
        // The number of souls needed depends on the star alone, which indexes the table for heroes
        // or equipment.
        const Value needed = $mConfig_simple["soul_exchange"][kind == "avatar_soul" ? "avatar" : "equip"][starOf(id)];
        return Tools::formatLineX(
            getLanguageStr(kAskSouls, price, currency, count, name, owned.numberOr(0), needed.numberOr(0)),
            kSoulColours);
    }
    if (kind == "avatar" || kind == "equip") {
        // For these kinds the value is itself an object of id and count, whereas the last wording
        // below takes it as a plain number.
        const auto [id, count] = onlyEntry(value);
        return Tools::formatLineX(getLanguageStr(kAskPieces, price, currency, count, name),
                                  GlobalTextStyle::COLOR_W_W_Y_W);
    }
    return Tools::formatLineX(getLanguageStr(kAskOther, price, currency, Tools::formateNum(value.number()), name),
                              GlobalTextStyle::COLOR_W_W_Y_W);
}

}  // namespace

namespace GuildEconomy {

void buyShopRow(const Value& row, Scroller* list) {
    const auto [kind, value] = onlyEntry(row["data"]);
    const int heroes = $userData()[PlayerRecord::avatars].size();
    const int pieces = $userData()[PlayerRecord::my_equips].size();
    // Full when the count reaches the limit: 50 heroes with room for 50 are refused. A missing
    // limit counts as 0 and refuses as well.
    if (kind == "avatar" && heroes >= $userData()[PlayerRecord::attrs][PlayerRecord::avatar_len].integerOr(0)) {
        return popAvatarLen();
    }
    // The limit for equipment is the same for all players and comes from the config, unlike the
    // heroes' limit, which is the player's own.
    if (kind == "equip" && pieces >= $mConfig_simple["equip_config"][0].integerOr(0)) return popEquipFull();
    // A press that ends a scroll is not meant as a purchase. The list may be null, and then each
    // press counts.
    if (list && list->isScrolling()) return;
    const int guildLevel = $userGuild["GuildList"]["data"]["association_info"]["level"].integerOr(0);
    // A row without `need_lv` is open to every guild level.
    if (row["need_lv"].integerOr(0) > guildLevel) return popError(getLanguageStr(kGuildTooLow));
    const auto [currency, amount] = onlyEntry(row["pay"]);
    const bool known = currency == "gold" || currency == "coin" || currency == "guild_currency";
    // A balance equal to the price is enough: 500 against a price of 500 goes on to the question.
    // A currency of another name skips this check, and the server's answer decides.
    if (known && balanceOf(currency) < amount.number()) {
        if (currency == "coin") return popErrorCoin(amount.integer());
        if (currency == "gold") return popError(getLanguageStr(kTooLittleGold), false, kPoorHero);
        return popError(getLanguageStr(kTooLittleGuildMoney));
    }
    const AwardText award = describeAward(kind, value);
    // The question may stay open while the shop list is rebuilt. The copy makes sure that what is
    // bought is the row the player was asked about.
    const Value kept = row.clone();
    popAlert("", question(kind, value, award, amount.number(), currencyName(currency)),
             DialogOptions{.ok = DialogButton{[kept] { send(kept); }}, .no = DialogButton{}}, {.guild = true});
}

}  // namespace GuildEconomy

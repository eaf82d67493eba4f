// The guild shop tab: the realm shop, whose slots the server restocks every few hours or by hand at a rising price,
// and the guild shop, whose groups open with the guild's level.

#include <cmath>

#include "core/clock.h"
#include "core/numbers.h"
#include "core/sort.h"
#include "core/strings.h"
#include "game/global/app_state.h"
#include "game/global/awards.h"
#include "game/global/dialogs.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/message_id.h"
#include "game/global/number_texts.h"
#include "game/global/player.h"
#include "game/global/stage_metrics.h"
#include "game/global/text_markup.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/ui_factories.h"
#include "game/global/web_pages.h"
#include "game/ui/item_base.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/icon_labels.h"
#include "game/ui/widgets/lists.h"
#include "game/ui/widgets/time_status.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/guild/economy/guild_economy.h"
#include "screens/guild/guild_pages.h"
#include "screens/guild/guild_record.h"

using namespace GlobalData;
using namespace GlobalFunction;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kRealmShop{97856}, kGuildShop{97857}, kRestocksIn{97854}, kRestock{90647};
constexpr MessageId kTooFewCoins{97920}, kAskRestock{97918}, kBalance{97855}, kGuildLevel{97932}, kHelp{97852};
constexpr MessageId kRealmLeft{97929}, kGuildLeft{97930}, kNeedsLevel{97931}, kBought{90646}, kNotInGuild{97835};
constexpr MessageId kPrice{90583};

constexpr char kAskHero[] = "A_1001_3";
constexpr Size kRow{285, 135};
constexpr Size kRowBg{290, 130};
constexpr Size kBuy{110, 48};
constexpr double kBandHeight = 120;
constexpr double kListTop = 190;
constexpr Color kInk = 0xFFF0D0;

// The interval is configured in hours and handed on in milliseconds: 4 becomes 14,400,000.
double restockIntervalMs() {
    return Guild::settings()["guild_shop"]["sever_shop"]["refresh_interval"].number() * Clock::kHourMs;
}

/// To the next whole interval counted from the epoch.
double msToRestock() {
    // For a positive interval the result is above 0 and at most one whole interval. With
    // 14,400,000 and a server time of 30,000,000 the remainder is 1,200,000, so 13,200,000 ms are
    // left. On an exact multiple the remainder is 0 and the full interval comes back, not 0.
    const double interval = restockIntervalMs();
    // Written as a negated comparison so that a value that is not a number is caught together with
    // zero and negatives; fmod by zero would otherwise give no usable time. The caller reads 0 as
    // "no restock to count down to".
    if (!(interval > 0)) return 0;
    // Server time is used, so a wrong clock on the device does not shift the countdown.
    const double now = SendAndSelect::serverNowMs();
    return interval - std::fmod(now, interval);
}

// A starting price plus a step for every restock already counted in the reply. With a setting of
// [20, 10] and a count of 3 the price is 20 + 10 * 3 = 50; a reply without a count gives the
// starting 20. Fractions are dropped from both settings before the multiplication, so they never
// add up over many restocks.
int restockPrice(const Value& shop) {
    const Value price = Guild::settings()["guild_shop"]["sever_shop"]["hand_renovate"];
    return cutToInt(std::trunc(price[0].number()) +
                    std::trunc(price[1].number()) * shop["guild_shop_refresh_count"].integerOr(0));
}

// Keeps the first member only, as an object of one key, and gives an empty object for an empty
// one. The row's init reads the kind of goods and their content from that single pair.
Value single(const Value& object) {
    for (const auto& [kind, content] : object.members()) return Value::object({{kind, content}});
    return Value::object();
}

// Joins the server's slots with the configured goods. The slot number picks a list of candidates,
// the entry's own index picks one of them, and its first element is the triple of goods, price and
// needed guild level.
std::vector<Value> realmRows(const Value& shop, bool bothShops) {
    const Value candidates = Guild::settings()["guild_shop"]["sever_shop"]["gift_info"];
    std::vector<Value> rows;
    const auto slots = shop["sever_shop_info"].elements();
    for (int slot = 0; slot < std::ssize(slots); ++slot) {
        const Value entry = slots[slot];
        const Value triple = candidates[std::to_string(slot)][entry["index"].integer()][0];
        // A slot whose index leads to no configured triple is left out. The rows after it keep
        // their numbers, since these come from the loop and not from the length of the result:
        // with slot 1 skipped, the rows are 0, 2, 3.
        if (!triple.isArray()) continue;
        // Despite its name, a true "isBuy" means that the goods can still be had: init then draws
        // the buy button, and otherwise the bought mark. Which field of the reply decides it
        // depends on whether both shops are open.
        rows.push_back(
            Value::object({{"data", single(triple[0])},
                           {"pay", triple[1]},
                           {"need_lv", triple[2]},
                           {"index_1", slot},
                           {"index_2", entry["index"]},
                           {"buyNum", entry["total_count"]},
                           {"isBuy", bothShops ? entry["user_count"].number() > 0 : entry["can_buy"].truthy()},
                           {"s_type", 0},
                           {"index", slot}}));
    }
    return rows;
}

// Lists the goods of the groups that the guild's level has opened. The level leads to a shop level
// through the settings, and a group is shown when the number in its key is not above that shop
// level: at shop level 2, groups 1 and 2 are listed and group 3 is not.
std::vector<Value> guildRows(const Value& shop) {
    const Value level = $userGuild["GuildList"]["data"]["association_info"]["level"];
    const int shopLevel =
        Guild::settings()["guild_level"][concat("level_", level.text())]["guild_shop_level"].integer();
    std::vector<Value> rows;
    for (const auto& [group, items] : Guild::settings()["guild_shop"]["guild_shop"]["gift_info"].members()) {
        if (textToNumber(field(group, "_", 1)) > shopLevel) continue;
        for (const auto& [key, item] : items.members()) {
            // Stays absent when the reply has no pair for this item. Such goods count as
            // unlimited: they are offered, and the row gets no "buyNum". A pair with 0 left turns
            // the offer off, and 1 or more keeps it on.
            Value left;
            for (const Value& pair : shop["guild_shop_info"].elements()) {
                if (pair[0].text() == key) left = pair[1];
            }
            const Value row = Value::object({{"data", single(item[0])},
                                             {"pay", item[1]},
                                             {"isBuy", !left.exists() || left.number() >= 1},
                                             {"s_type", 1},
                                             {"index", key}});
            if (left.exists()) row.set("buyNum", left);
            rows.push_back(row);
        }
    }
    using enum SortOrder;
    // The groups are merged into one list ordered by item key. The keys are text, so they are
    // compared as numbers; as text, "10" would come before "9".
    sortOn(rows, {{"index", SortAs::number, ascending}});
    return rows;
}

// Any currency other than the two named here is drawn with the coin icon.
std::string currencyIcon(std::string_view currency) {
    if (currency == "gold") return "UI_money_gold_0_0000";
    if (currency == "guild_currency") return "UI_money_guild_0_0000";
    return "UI_money_coin_0_0000";
}

/// A row of either shop: the goods, their count and the guild level they need, and the price on the buy button or
/// the mark of goods bought.
class ItemGuildShop : public ItemBase {
protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kRow.width, kRow.height); }
};

// Draws from top to bottom and leaves early for goods that are no longer offered, so the price is
// read only for a row that gets a buy button.
void ItemGuildShop::init(const Value& row) {
    // The prefix keeps the names of the two shops apart: slot 3 of the realm shop is "slot_3",
    // item 3 of the guild shop "item_3".
    setName(concat(row["s_type"].integer() == 0 ? "slot_" : "item_", row["index"].text()));
    add(createScale9Image("UI_guildShop_bg_2_0000", kRowBg.width, kRowBg.height, {40, 30, 210, 50}), {})
        ->setTouchable(false);
    // The goods are an object of one pair, whose key is the kind and whose value is the content.
    // The loop is just the way to reach that pair; with several, the last would win.
    std::string kind;
    Value content;
    for (const auto& [key, value] : row["data"].members()) std::tie(kind, content) = std::pair(key, value);
    const AwardView view = getAwardByType(kind, content, {.scale = 0.8, .list = list()});
    if (view.ui) add(view.ui, {14, 22});
    // A long name is drawn smaller rather than wrapped over the lines below.
    Ref<TextField> name = GlobalTextStyle::getTextField(view.baseName, 18, 0xFFF0D0, HAlign::left, 170, 28);
    name->setTouchable(false);
    add(name, {108, 8});
    // Rows of the guild shop carry no "need_lv", which reads as 0 here and leaves the line out, as
    // a configured 0 does.
    if (row["need_lv"].integerOr(0) != 0) {
        Ref<TextField> level =
            createTextField(170, 24, Tools::clearString(getLanguageStr(kNeedsLevel, row["need_lv"])), {}, 16, 0xFFFFFF);
        level->setHAlign(HAlign::left);
        level->setName("needs_level");
        level->setTouchable(false);
        add(level, {108, 34});
    }
    // A count of 0 is not written out; goods with none left are told by the bought mark below.
    if (row["buyNum"].number() > 0) {
        const MessageId left = row["s_type"].integer() == 0 ? kRealmLeft : kGuildLeft;
        Ref<TextField> count = createTextField(170, 24, getLanguageStr(left, row["buyNum"]), {}, 16, 0xFFF0D0);
        count->setHAlign(HAlign::left);
        count->setName("left");
        count->setTouchable(false);
        add(count, {108, 56});
    }
    // True or any number but 0 offers the goods.
    const Value offered = row["isBuy"];
    if (!offered.truthy()) {
        Ref<Image> tick = createImage("UI_select_0_0000");
        tick->setTouchable(false);
        add(tick, {120, 86});
        Ref<TextField> bought = createTextField(120, 34, getLanguageStr(kBought), {}, 20, 0x62CD62);
        bought->setHAlign(HAlign::left);
        bought->setName("bought");
        // Placed after the tick, whatever its width: the tick starts at 120, so one 30 wide ends
        // at 150 and the word begins at 154.
        add(bought, {124 + tick->width(), 90})->setTouchable(false);
        return;
    }
    std::string currency;
    Value amount;
    // The price is read like the goods, as one pair of currency and amount.
    for (const auto& [key, value] : row["pay"].members()) std::tie(currency, amount) = std::pair(key, value);
    Ref<TextField> label = createTextField(60, 30, getLanguageStr(kPrice), {}, 18, 0xFFF0D0);
    label->setTouchable(false);
    add(label, {108, 92});
    // The two wide spaces in front of the amount hold the place of the currency icon, which is
    // laid over the label at the button's left edge.
    auto buy = make<QOZ_Scale9Button>(std::string("\u3000\u3000") + Tools::formateNum(amount.number()), kBuy.width,
                                      kBuy.height, QOZ_Scale9Button::BUTTON_GUILD_SHOP);
    buy->setName("buy");
    buy->setFontColor(0xFFFFFF);
    buy->setFontSize(20);
    Ref<Image> icon = createImage(currencyIcon(currency));
    icon->setTouchable(false);
    icon->setScale(0.7);
    // The scale is applied again by hand to centre the icon: one 40 high is drawn 28 high and sits
    // at (48 - 28) / 2 = 10.
    buy->add(icon, {14, (kBuy.height - icon->height() * 0.7) / 2});
    // The row and its list are read at the tap, not when the button is built.
    add(buy, {168, 84})->onTap(this, [this] { GuildEconomy::buyShopRow(data(), list()); });
}

// Holds the tab's cycle: a request brings a reply, the reply replaces everything drawn, and the
// countdown, the restock button or the shop list event leads to the next request. Nothing is
// patched in place, so a change to what is shown belongs in the code that builds the view.
class GuildShopTab : public Container {
public:
    GuildShopTab(Size area, int shop);

private:
    bool showsRealmShop() const;
    void request();
    void onUpdata_shop(const Value& reply);
    void addBand();
    void onRefreshBtn();

    Size mArea;
    // 0 stands for the realm shop and anything else for the guild's. It counts only while both
    // shops are open.
    int mShop;
    // The data of the latest accepted reply, kept because the restock price depends on the count
    // in it.
    Value mReply;
    // Parent of everything the tab draws, so that disposing it clears the whole tab. Null until
    // the first reply.
    Ref<Container> mView;
};

bool isOffered(const char* shop) {
    return Guild::settings()["guild_shop"][shop]["open"].truthy();
}

// The tab is empty until the first reply arrives. Afterwards the event makes it ask again, which
// is how a restock by hand reaches it.
GuildShopTab::GuildShopTab(Size area, int shop) : mArea(area), mShop(shop) {
    setName("guild_shop");
    $mEventDispatcher->on(MainEvent::UPDATA_GUILD_SHOP_LIST, this, [this] { request(); });
    request();
}

/// With both shops the choice decides; with the realm shop alone it is shown, and otherwise the guild's own.
bool GuildShopTab::showsRealmShop() const {
    if (isOffered("sever_shop") && isOffered("guild_shop")) return mShop == 0;
    return isOffered("sever_shop");
}

void GuildShopTab::request() {
    // A reply that comes after the tab has gone draws nothing: the tab is disposed with its content.
    SendServiceAMFFun::send_user_assocication_sever_shop_info(Value::object(), {},
                                                              drawOn(this, &GuildShopTab::onUpdata_shop));
}

// A player found outside the guild gets the message and a reload of the guild pages; the old view
// and the old reply are left as they were.
void GuildShopTab::onUpdata_shop(const Value& reply) {
    const Value data = reply["data"];
    if (data["res_code"].looseEquals(Guild::kNotInGuild)) {
        popError(getLanguageStr(kNotInGuild));
        return Guild::announceReload();
    }
    mReply = data;
    // The old view has to go before the new one is added, or every reply would lay another band
    // and list over the last. It also takes the old countdown with it.
    if (mView) mView->dispose();
    mView = make<Container>();
    add(mView, {0, 0});
    addBand();
    const bool realm = showsRealmShop();
    std::vector<Value> rows =
        realm ? realmRows(data, isOffered("sever_shop") && isOffered("guild_shop")) : guildRows(data);
    // Room for two rows side by side and 20 to spare: 285 * 2 + 20 = 590. In an area 640 wide the
    // list starts at (640 - 590) / 2 = 25.
    Ref<List> list = ::makeList({kRow.width * 2 + 20, mArea.height - kListTop}, ListLayout::tiled(8, 8, {.top = 4}));
    list->setName("shop_list");
    mView->add(list, {(mArea.width - kRow.width * 2 - 20) / 2, kListTop});
    list->setItems(std::move(rows), rowsOf<ItemGuildShop>());
    GuildPages::checkGuildGuide();
}

// Needs a fresh mView, to which it adds its parts. The banner comes first so that the others are
// drawn over it.
void GuildShopTab::addBand() {
    const bool realm = showsRealmShop();
    Ref<Image> banner = createImage("UI_guildShop_bg_0_0000");
    banner->setTouchable(false);
    // Stretches the banner to the area's width and its height in proportion: a picture 320 wide in
    // an area of 640 is doubled.
    banner->setScale(mArea.width / banner->width());
    mView->add(banner, {0, 0});
    Ref<Image> title = createImage(realm ? "UI_guildShop_title_1_0000" : "UI_guildShop_title_0_0000");
    title->setTouchable(false);
    mView->add(title, {20, 10});
    const HelpLink rules = get_HelpLink(getLanguageStr(kHelp));
    rules.ui->setName("guild_help");
    mView->add(rules.ui, {mArea.width - rules.w - 20, 14})->onTouchEnded(this, [] {
        popPanelHelp(MainConfig::SERVER_ADDRESS_HELP_GUILD_SHOP);
    });

    // The band is drawn kBandHeight - 10 = 110 high, from 70 to 180, which leaves 10 free above
    // the list at kListTop.
    const double bandY = 70;
    Ref<SlicedImage> band =
        createScale9Image("UI_guildShop_bar_0_0000", mArea.width - 20, kBandHeight - 10, {20, 12, 80, 16});
    band->setTouchable(false);
    mView->add(band, {10, bandY});
    const double coins = $userData()[PlayerRecord::attrs][PlayerRecord::association_gold].numberOr(0);
    auto balance =
        make<QOZ_MutilTextFieldIcon>(getLanguageStr(kBalance), concat(cutToInt(coins)), "UI_money_guild_0_0000");
    balance->setName("guild_coins");
    // In the realm shop the balance takes the upper line at 80, since the countdown fills the one
    // at 126. Without a countdown it moves to 70 + 55 - 18 = 107, about the middle of the band.
    mView->add(balance, {30, realm ? bandY + 10 : bandY + (kBandHeight - 10) / 2 - 18});
    Ref<TextField> level = createTextField(
        200, 30, getLanguageStr(kGuildLevel, $userGuild["GuildList"]["data"]["association_info"]["level"]), {}, 20,
        kInk);
    level->setName("guild_level");
    level->setTouchable(false);
    mView->add(level, {260, bandY + 10});
    if (realm) {
        Ref<TextField> label = createTextField(150, 30, getLanguageStr(kRestocksIn), {}, 20, kInk);
        label->setHAlign(HAlign::left);
        label->setTouchable(false);
        mView->add(label, {30, bandY + 56});
        // Without an interval there is no restock to wait for, and nothing to ask again at zero.
        const double left = msToRestock();
        auto countdown =
            make<QOZ_TimeStatus>("paneleawefewa", std::function<void(double)>{}, std::function<void(int)>{}, false);
        countdown->setName("restock_countdown");
        // Seconds are rounded up so that the new request does not go out before the restock:
        // 1,200,400 ms count down from 1201. At zero the tab asks again, and the reply builds a
        // new view with a new countdown. The callback does nothing once the tab is gone.
        mView->add(countdown, {180, bandY + 56})
            ->refresh(std::ceil(left / 1000), "", " ",
                      left > 0 ? whileAlive(this, [this] { request(); }) : std::function<void()>{}, {}, true);
    }
    auto restock = make<QOZ_Scale9Button>(getLanguageStr(kRestock), 140, 56, QOZ_Scale9Button::BUTTON_GUILD_AMEND);
    restock->setName("restock");
    mView->add(restock, {mArea.width - 160, bandY + 26})->onTap(this, &GuildShopTab::onRefreshBtn);
}

/// The guild coins change only when the reply names them; a reply that finds the player out of the guild says so.
void onShopRefresh(const Value& reply) {
    const Value data = reply["data"];
    if (data["res_code"].looseEquals(Guild::kNotInGuild)) {
        popError(getLanguageStr(kNotInGuild));
        return Guild::announceReload();
    }
    if (data.has(PlayerRecord::association_gold)) {
        PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::association_gold,
                                  data[PlayerRecord::association_gold]);
    }
    // This function holds no tab, so it works also when the tab was closed meanwhile; an open one
    // hears the event and asks for the new list. Answers with other result codes end here too, so
    // the list is read afresh after them.
    $mEventDispatcher->dispatch(MainEvent::UPDATA_GUILD_SHOP_LIST);
}

// Checks the price against the guild coins before asking. Having exactly the price is enough.
void GuildShopTab::onRefreshBtn() {
    const int price = restockPrice(mReply);
    if ($userData()[PlayerRecord::attrs][PlayerRecord::association_gold].numberOr(0) < price) {
        return popError(Tools::formatLineX(getLanguageStr(kTooFewCoins)), true);
    }
    popAlert(getLanguageStr(kRestock), Tools::formatLineX(getLanguageStr(kAskRestock, price)),
             DialogOptions{.ok = DialogButton{[] {
                               // The handler captures nothing of the tab, which may close while
                               // the question is open. The request carries no price; the new
                               // balance is taken from the reply.
                               SendServiceAMFFun::send_user_assocication_sever_shop_refresh(Value::object(),
                                                                                            onShopRefresh);
                           }},
                           .no = DialogButton{},
                           .aid = kAskHero},
             {.guild = true});
}

}  // namespace

namespace GuildPages {

// The order matters: with both shops open, position 0 is the realm shop and 1 the guild's, as
// showsRealmShop reads the choice. With one open, its position is 0 as well, but the choice is
// then ignored. With none the result is empty.
std::vector<std::string> shopOptions() {
    std::vector<std::string> options;
    if (isOffered("sever_shop")) options.push_back(getLanguageStr(kRealmShop));
    if (isOffered("guild_shop")) options.push_back(getLanguageStr(kGuildShop));
    return options;
}

Ref<Container> shopTab(Size area, int shop) {
    return make<GuildShopTab>(area, shop);
}

}  // namespace GuildPages

/*
 * Shows the stock of one tier with its keeper, goods, foot and countdown. A change of tier, the
 * end of the countdown and a paid refresh each send a request whose reply ends in get_Info, which
 * stores the stock and redraws everything. Requests go by the tier chosen in the radio bar,
 * drawing by the tier of the stored stock, since the two differ while a reply is awaited. A
 * purchase changes only the list of bought goods and refreshes the rows in place.
 */
#include "screens/equipment/souls/panel_mystery_shop.h"

#include "core/numbers.h"
#include "core/strings.h"
#include "game/global/dialogs.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/merge.h"
#include "game/global/number_texts.h"
#include "game/global/purchases.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/time_manager.h"
#include "game/ui/widgets/text_pop.h"
#include "net/operations.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "screens/equipment/common/controls.h"
#include "screens/equipment/common/panel_tab_host.h"
#include "screens/equipment/souls/item_soul_shop.h"

using namespace GlobalData;
using GlobalLanguageStr::getLanguageStr;
using GlobalLanguageStr::getReplyStr;

namespace {

constexpr MessageId kRules{97517}, kNextRenewal{90582}, kRefreshPrice{90584}, kRefresh{90647}, kReallyRefresh{90588};

constexpr char kTick[] = "PANEL_CENTERSOUL";

/// A radio button stands for the tier at its position, whichever tiers the VIP level has left out.
struct Tier {
    // The key finds the tier's settings in the config and is also the "s_type" that requests send
    // and replies give back.
    const char* key;
    MessageId label;

    Value operator[](const char* setting) const { return $mConfig["mystery_shop"][key][setting]; }
    // The setting is in minutes: 30 gives 1800 seconds.
    int renewalSeconds() const { return cutToInt((*this)["refresh_interval"].integer() * 60.0); }
};
constexpr Tier kTiers[] = {{"normal", 90579}, {"advanced", 90580}, {"super", 90581}};

constexpr double kKeeperTop = PanelTabHost::kHeaderBottom;
constexpr double kGoodsTop = kKeeperTop + 140;
constexpr double kKeeperScale = 0.7;
constexpr Size kBubble{310, 100};
constexpr double kFootHeight = 88;

Value tierParams(int tier) {
    return Value::object({{"s_type", kTiers[tier].key}});
}

}  // namespace

PanelMysteryShop::PanelMysteryShop(Callback listShown) : mListShown(std::move(listShown)) {}

PanelMysteryShop::~PanelMysteryShop() = default;

void PanelMysteryShop::initializeHandler() {
    std::vector<TabItem> open;
    for (const Tier& offered : kTiers) {
        // A VIP level equal to the tier's own is enough to offer it.
        if (offered["vip_lv"].integer() <= $userData()[PlayerRecord::vip_lv].integer())
            open.emplace_back(getLanguageStr(offered.label));
    }
    setRadioBar(std::move(open), [this] { update_Shop(); })->setPosition(26, PanelTabHost::kRadioBarY);
    add(EquipControls::makeHelpLink(kRules, MainConfig::SERVER_ADDRESS_HELP_MYSTERY_SHOP),
        {614, PanelTabHost::kRadioBarY + 3});
    $mEventDispatcher->on(MainEvent::UPDATE_SOULSHOP_LIST, this, &PanelMysteryShop::markBought);
    update_Shop();
}

int PanelMysteryShop::tier() const {
    // A negative index, which means that nothing is selected, is raised to 0 so that kTiers can be
    // indexed with the result.
    return std::max(mRadioBar->selectedIndex(), 0);
}

void PanelMysteryShop::update_Shop() {
    SendServiceAMFFun::send_user_mystery_shop_info(tierParams(tier()), {}, drawOn(this, &PanelMysteryShop::get_Info));
}

void PanelMysteryShop::get_Info(const Value& reply) {
    // The player may have changed the tier while waiting. A reply for "normal" that comes when
    // "advanced" is chosen leaves the stored stock untouched and leads to a new request.
    if (reply["params"]["s_type"] != kTiers[tier()].key) {
        // The request for the tier chosen meanwhile was dropped as a duplicate, as one from this handler would be.
        after(this, 0, [this] { update_Shop(); });
        return;
    }
    // The stock and its tier are set together, because everything drawn below and each offer's
    // "s_type" take the tier from mStockTier.
    mStock = reply["data"];
    mStockTier = tier();
    showStock();
}

void PanelMysteryShop::markBought(const Event& purchase) {
    // The bought list holds positions within one particular stock. A purchase from another tier,
    // or from a stock with another "t", would mark the wrong goods, so it is ignored.
    if (purchase.data["s_type"] != kTiers[mStockTier].key || purchase.data["time"] != mStock["t"]) return;
    mStock.set("b", purchase.data["b"]);
    // The offers already in the list are changed and the rows told to redraw, so the list itself
    // need not be rebuilt.
    for (const Value& offer : mList->items()) offer.set("isBought", mStock["b"].indexOf(offer["index"]) >= 0);
    mList->refreshItems();
}

// The keeper is drawn first, because its container also holds the dark sheet on which the goods
// lie. The callback waits until the goods exist, and the countdown starts from the stock just
// stored.
void PanelMysteryShop::showStock() {
    updateAvatar();
    showGoods();
    showFoot();
    mListShown();
    checkTime();
}

void PanelMysteryShop::updateAvatar() {
    const Tier& shown = kTiers[mStockTier];
    // A direction of 0 puts the keeper on the left with the bubble to the right of the figure;
    // other values swap the two.
    const bool standsLeft = shown["direction"].integer() == 0;
    discard(mKeeper);
    mKeeper = add<Container>();
    mKeeper->setTouchable(false);

    Container* counter = mKeeper->add<Container>();
    // The figure starts 45 above this band, so the clip cuts off what sticks out above it and what
    // would hang down over the goods.
    counter->setClipRect(Rect{0, kKeeperTop, $mStageWidth, kGoodsTop - kKeeperTop});
    Image* figure = counter->add(GlobalFunction::createImage(shown["avatar"].text()), {0, kKeeperTop - 45});
    figure->setScale(kKeeperScale);
    figure->centerX(standsLeft ? 140 : 500);

    auto* bubble = mKeeper->add(make<QOZ_TextPop>(kBubble.width, kBubble.height,
                                                  standsLeft ? QOZ_TextPop::TEXTPOP_LEFT : QOZ_TextPop::TEXTPOP_RIGHT),
                                {standsLeft ? 285.0 : 45.0, kKeeperTop + 20});
    // Spoilt tables may give the keeper's words as no text id: the bubble then stays empty.
    const Value words = shown["info"];
    bubble->show(getReplyStr(words));
    mKeeper->add(make<Quad>($mStageWidth, $center_height - kGoodsTop, 0x000000, 0.5), {0, kGoodsTop});
}

void PanelMysteryShop::showGoods() {
    constexpr int kGoods = 0, kPay = 1;
    std::vector<Value> offers;
    for (const Value& item : mStock["items"].elements()) {
        // The position counts from 0 in the order of the stock's items. It is the number sent with
        // a purchase and the one looked up in "b", so no item may be left out before counting.
        const int index = static_cast<int>(offers.size());
        // Each offer carries the tier and time of its own stock, so a purchase still names the
        // right one if the player has changed the tier since.
        offers.push_back(Value::object({{"data", item[kGoods]},
                                        {"pay", item[kPay]},
                                        {"isBought", mStock["b"].indexOf(index) >= 0},
                                        {"s_type", kTiers[mStockTier].key},
                                        {"index", index},
                                        {"time", mStock["t"]}}));
    }
    discard(mList);
    const Size size{$mStageWidth - 20, $center_height - kFootHeight - kGoodsTop};
    mList = add(makeList(size, ListLayout::tiled(12, 8, {.top = 8, .bottom = 8})), {10, kGoodsTop});
    mList->setName("goods");
    setListTimer(std::move(offers), rowsOf<ItemSoulShop>(), false);
}

void PanelMysteryShop::showFoot() {
    const Tier& shown = kTiers[mStockTier];
    discard(mFoot);
    mFoot = add(make<Container>(), {0, $center_height - kFootHeight});
    mFoot->add(getImg3_info(), {})->setHeight(kFootHeight);

    // "t" is in milliseconds, so an interval of 1800 seconds adds 1,800,000 to it.
    const std::string renewal = Tools::dateFormat(mStock["t"].number() + shown.renewalSeconds() * 1000.0, "HH:NN:SS") +
                                getLanguageStr(kNextRenewal, getLanguageStr(shown.label));
    const auto addLine = [this](const std::string& text, double y) {
        mFoot->add(GlobalTextStyle::getMessageText(text, GlobalTextStyle::COLOR_W_Y_Y_G, 40), {30, y});
    };
    addLine(renewal, 11);
    addLine(getLanguageStr(kRefreshPrice, shown["refresh_price"]), 42);
    mFoot->add(EquipControls::makeButton("refresh", kRefresh), {460, 9})->onTap(this, &PanelMysteryShop::askToRefresh);
}

void PanelMysteryShop::checkTime() {
    // Both times are cut to whole seconds before subtracting. With a clock of 1000.9 and a "t" of
    // 940500 the age is 1000 - 940 = 60, and an interval of 1800 leaves 1740 seconds.
    const int age =
        cutToInt(std::floor(SendAndSelect::$systemTimer_nowSecond) - std::floor(mStock["t"].number() / 1000));
    _time = kTiers[mStockTier].renewalSeconds() - age;
    // The request goes out on the tick that takes the count below 0: from 2 the ticks give 1, 0
    // and -1, so it is the third. A stock already overdue is asked for on the next tick.
    // Unregistering first keeps later ticks from asking again while the reply is awaited; showing
    // the new stock registers the tick anew.
    TimeManager::instance().regsiter(kTick, this, [this](int) {
        if (--_time >= 0) return;
        TimeManager::instance().unregister(kTick);
        update_Shop();
    });
}

void PanelMysteryShop::askToRefresh() {
    const Tier& chosen = kTiers[tier()];
    const int price = chosen["refresh_price"].integer();
    // Coin equal to the price is enough. The check comes before the question, so a player who is
    // short is not asked at all.
    if ($userData()[PlayerRecord::coin].number() < price) return GlobalFunction::popErrorCoin(price);

    // The tier's parameters are copied now, so that agreeing refreshes the tier named in the
    // question. Of the two callbacks, the first merges the user data and the second draws the
    // goods in the same way as an ordinary request.
    const auto refresh = whileAlive(this, [this, params = tierParams(tier())] {
        SendServiceAMFFun::send_user_mystery_shop_refresh_by_coin(
            params, [](const Value& reply) { GlobalFunction::update_UserData(reply["data"]); },
            drawOn(this, &PanelMysteryShop::get_Info));
    });
    const std::string question = getLanguageStr(kReallyRefresh, price, getLanguageStr(chosen.label));
    GlobalFunction::popAlert("", Tools::formatLineX(question, GlobalTextStyle::COLOR_W_W_Y_W),
                             GlobalFunction::askTo(refresh));
}

// Buying coins: the packages and month cards, in the pop-up that every "more coins" prompt opens and in the coin
// shop, whose other tabs are the VIP levels and the levels' gift packs.

#include <algorithm>
#include <cmath>

#include "core/strings.h"
#include "editions/global_pay.h"
#include "game/global/awards.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/edition_checks.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/local_store.h"
#include "game/global/main_config.h"
#include "game/global/main_event.h"
#include "game/global/number_texts.h"
#include "game/global/palettes.h"
#include "game/global/player.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "net/server_clock.h"
#include "rules/player_record.h"
#include "rules/shop_offers.h"
#include "screens/shop/shop_rows.h"
#include "screens/shop/vip_box.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kTopUp{20224}, kPrice{2006}, kCoinWord{20149}, kBonus{90387}, kCardValues{90149};
constexpr MessageId kDaysLeft{90489}, kDayWord{20478}, kConfirmTitle{95016}, kConfirm{95017}, kGoPay{95010};
constexpr MessageId kPackagesTab{20185}, kVipTab{20186}, kPacksTab{20315};

// Indices into a package's row of $mConfig_pay, the same row that an item carries as "status".
constexpr int kPriceField = 0, kBonusField = 1, kPlaceField = 2;
// Indices into a card's entry under "mon_card". kCardDays is the number of days left above which
// the card cannot be bought again, and kCardListed decides whether it is offered at all.
constexpr int kCardFirst = 0, kCardSecond = 1, kCardDays = 2, kCardListed = 3;
constexpr double kPopUpPriceLimit = 100;
constexpr Size kRow{600, 130};
constexpr double kBoxWidth = 600;
constexpr double kCoinShopBand = 100;
constexpr double kDaySeconds = 86400;

std::string edition() {
    return GlobalLocalStore::$pf_type_curr;
}

bool isMonthCard(const std::string& id) {
    // Goes by the config alone. listPackages asks checkIsPayMon30 as well before it offers a card.
    return $mConfig_simple["mon_card"].has(id);
}

/// When the card runs out, in seconds; 0 when it was never bought. An older record keeps one date, the card "coin99"'s.
double cardEnd(const std::string& id) {
    const Value attrs = $userData()[PlayerRecord::attrs];
    const Value accumulated = attrs["accumulate_card"];
    // As soon as "accumulate_card" holds any card, it alone is read, even for a card that is found
    // only under "mon_card". The stored times are in milliseconds: 5,000,000 gives 5000 seconds.
    if (accumulated.size() > 0) return accumulated[id].number() / 1000;
    const Value cards = attrs["mon_card"];
    if (cards.isDate() || cards.isNumber()) return id == "coin99" ? cards.number() / 1000 : 0;
    return cards[id].number() / 1000;
}

/// The card's words when it can be bought again, and why it cannot yet.
MessageId cardOffer(const std::string& id) {
    // A card without words of its own gets 0, which addCardState tests through the id's number
    // before it shows anything. cardRefusal follows the same rule for onBuy.
    if (id == "coin99") return 20404;
    if (id == "coin98") return 97839;
    if (id == "coin100") return 97840;
    return 0;
}
MessageId cardRefusal(const std::string& id) {
    if (id == "coin98") return 97961;
    if (id == "coin99") return 90514;
    if (id == "coin100") return 97960;
    return 0;
}

class ItemShopCoin : public ItemBase {
    void init(const Value& item) override {
        // The item is the object that listPackages makes. Its "status" is the package's whole row,
        // kept in mRow because the payment call needs it later.
        mId = item["id"].text();
        mRow = item["status"];
        setName(mId);
        const bool card = checkIsPayMon30(mId);
        Ref<Image> ground = add(createImage(card ? "UI_bg_shop_4_0000" : "UI_bg_vip_buy_0_0000"), {0, 0});
        ground->setSize(kRow.width, kRow.height);
        AwardView coin = getAwardByType("coin", 1, AwardLook{.showCount = false});
        // The award may come without a picture; the row is then shown without one.
        if (coin.ui) add(coin.ui, {20, (kRow.height - coin.height) / 2});

        const double price = mRow[kPriceField].number();
        Ref<Image> bar = add(createImage(card ? "UI_bg_shop_5_0000" : "UI_bg_shop_0_0000"), {140, 76});
        std::string priceText = getLanguageStr(kPrice, price);
        // These two editions show the bare price with a counting word after it instead of the
        // price message.
        if (edition() == "ed15" || edition() == "ed40") priceText = concat(Tools::formateNum(price), "个");
        add(GlobalTextStyle::getBitmapText(bar->width(), bar->height(), priceText, 20, card ? 0x171717 : 0xFFFFFF,
                                           HAlign::center),
            {140, 76})
            ->setName("price");
        // The coins are worked out from the price and the money rate and are not read from the
        // row. listPackages has already dropped packages for which this is not a finite number.
        const double coins = Rules::displayedCoins(price, Rules::moneyRate(tables()));
        add(GlobalTextStyle::getBitmapText(260, 40,
                                           concat(coins, MainConfig::$isEnglish ? " " : "", getLanguageStr(kCoinWord)),
                                           28, card ? 0xFFCC66 : 0x111111),
            {140, 20})
            ->setName("coins");
        if (mRow[kBonusField].number() > 0) {
            add(GlobalTextStyle::getBitmapText(200, 30, getLanguageStr(kBonus, mRow[kBonusField]), 18, 0xB03A1A),
                {310, 82})
                ->setName("bonus");
        }

        mBuy = make<QOZ_Scale9Button>(getLanguageStr(kTopUp), 126, 56, "UI_btn_enterGame_0_0000");
        mBuy->setName("buy");
        mBuy->onTap(this, [this] { onBuy(); });
        add(mBuy, {kRow.width - 146, (kRow.height - 56) / 2});
        // Comes last because addCardState may disable mBuy, which must exist by then.
        if (card) addCardState();
    }
    // The 8 beyond the ground's height leaves a gap below each row.
    void layoutWH() override { setSize(kRow.width, kRow.height + 8); }

    void addCardState() {
        const Value card = $mConfig_simple["mon_card"][mId];
        add(GlobalTextStyle::getBitmapText(300, 26, getLanguageStr(kCardValues, card[kCardSecond], card[kCardFirst]),
                                           16, 0xFFFFFF),
            {300, 8})
            ->setName("card_values");
        // Zero or negative once the card has run out, and also when it was never bought, since
        // cardEnd then gives 0.
        const double left = std::trunc(cardEnd(mId) - SendAndSelect::$systemTimer_nowSecond);
        // Counts whole days only: 200,000 seconds left make 2 days. With less than 86,400 seconds
        // left the result is 0, and the card shows its offer words although it still runs.
        const double days = std::floor(left / kDaySeconds);
        if (left > 0 && days >= 1) {
            add(GlobalTextStyle::getBitmapText(
                    200, 26, getLanguageStr(kDaysLeft, concat(Tools::formateNum(days), getLanguageStr(kDayWord))), 16,
                    0x62CD62),
                {300, 40})
                ->setName("days_left");
            // A card can be renewed early, but not too early. If the config says 3 days, the
            // button is disabled while more than 3 * 86,400 = 259,200 seconds are left, and works
            // again from exactly that point on.
            if (left > card[kCardDays].number() * kDaySeconds) mBuy->setEnabled(false);
        } else if (cardOffer(mId).number) {
            add(GlobalTextStyle::getBitmapText(200, 26, getLanguageStr(cardOffer(mId)), 16, 0xFFCC66), {300, 40})
                ->setName("card_offer");
        }
    }

    void onBuy() {
        // Nothing is bought while addCardState has the button disabled. If the card has refusal
        // words, they are shown with the configured number of days filled in.
        if (!mBuy->enabled()) {
            const MessageId refusal = cardRefusal(mId);
            if (refusal.number) popError(getLanguageStr(refusal, $mConfig_simple["mon_card"][mId][kCardDays]));
            return;
        }
        const std::string ed = edition();
        // These editions ask the player to confirm the total coins and the price first; the others
        // go straight to the payment at the end.
        if (ed == "ed02" || ed == "ed03" || ed == "ed04" || ed == "ed05") {
            const double total = Rules::packageCoins(tables(), mRow);
            // The callback holds its own copies of the id and the row instead of this item,
            // because the list can be rebuilt, and the item with it, while the dialog is open.
            DialogOptions options = askTo([id = mId, row = mRow] { GlobalPay::pay(id, row); });
            return popAlert(
                getLanguageStr(kConfirmTitle),
                Tools::formatLineX(getLanguageStr(kConfirm, total, mRow[kPriceField]), GlobalTextStyle::COLOR_W_Y_Y_G),
                std::move(options), AlertStyle{.centred = false});
        }
        GlobalPay::pay(mId, mRow);
    }

    std::string mId;
    Value mRow;
    Ref<QOZ_ButtonBase> mBuy;
};

/// The packages to list and the ids to ask the store about.
struct Packages {
    // Can be shorter than ids: a package that the pop-up hides for its price is left out here, yet
    // its id is still sent to the store.
    std::vector<Value> rows;
    std::vector<std::string> ids;
};
Packages listPackages(bool inPopUp) {
    // Walks the whole pay table, drops what cannot be offered and sorts the rest by its place. The
    // pop-up and the coin shop's first tab both take their rows from here, so a rule added here
    // holds for both.
    Packages packages;
    for (const auto& [id, row] : $mConfig_pay.members()) {
        // A package that is no month card passes at once. A month card has to satisfy
        // checkIsPayMon30 and also be marked as listed in its own config entry.
        if (isMonthCard(id) && (!checkIsPayMon30(id) || !$mConfig_simple["mon_card"][id][kCardListed].truthy())) {
            continue;
        }
        // A package that spoilt tables give without a price, or whose coins cannot be worked out, cannot be sold.
        const Value price = row[kPriceField];
        // The type is tested first, so price.number() is used on numbers only. The second test
        // then stops a NaN or infinite coin count, which would otherwise end up in the row's text.
        if (!price.isNumber() || !std::isfinite(Rules::displayedCoins(price.number(), Rules::moneyRate(tables()))))
            continue;
        packages.ids.push_back(id);
        // Comes after the id was added, so it affects what is shown and not what the store is
        // asked. The limit itself is still shown: 100 stays and 101 is hidden.
        if (inPopUp && edition() == "ed26" && row[kPriceField].number() > kPopUpPriceLimit) continue;
        packages.rows.push_back(Value::object({{"id", id}, {"status", row}, {"indexID_s", row[kPlaceField].number()}}));
    }
    // Stable, so packages with the same place keep the order they have in the table.
    std::ranges::stable_sort(packages.rows, {}, [](const Value& row) { return row["indexID_s"].number(); });
    return packages;
}

/// Fills a list with the packages, at once or, on the Apple store's editions, once the store knows them.
void fillWithPackages(List* list, std::vector<Value> rows, const std::vector<std::string>& ids) {
    if (GlobalStaticConst::$isIOS && check_isApplePay()) {
        // The answer may come after the list was disposed of by a rebuild or a closing panel. The
        // callback therefore holds the list weakly and does nothing once it is gone, and it keeps
        // its own copy of the rows.
        GlobalPay::storeList_os(ids, [list = weak(list), rows] {
            if (auto* shown = list.get()) shown->setItems(rows, ShopRows::coinPackageRows());
        });
        return;
    }
    list->setItems(std::move(rows), ShopRows::coinPackageRows());
}

/// The pop-up of every "more coins" prompt.
class PanelPayPop : public PanelBase {
public:
    void update() override { build(); }

private:
    void initializeHandler() override {
        setPopPanelBg(getLanguageStr(kTopUp), Frame{.height = static_cast<double>($center_height_curr)});
        $mEventDispatcher->on(MainEvent::UPDATE_PAY, this, [this] { build(); });
        $mEventDispatcher->on(MainEvent::CLOSE_PANEL_SELF, this, [this] { onCLOSE_PANEL_SELF(); });
        // Every closing pop-up, this one's own among them, refreshes what shows coins.
        $mEventDispatcher->on(MainEvent::CLOSE_POPBLACK_SELF, this, [] {
            $mEventDispatcher->dispatch(MainEvent::UPDATE_SHOP_LIST);
            $mEventDispatcher->dispatch(MainEvent::UPDATE_COIN);
        });
        build();
    }

    void build() {
        if (mList) mList->dispose();
        // Cleared at once because two paths below return without making a new list; the next build
        // would otherwise dispose of the old one a second time. mBox needs no such step, as its
        // disposal is followed directly by a new box.
        mList = nullptr;
        const bool noList = check_noPayList();
        Packages packages = noList ? Packages{} : listPackages(true);
        // Without a package to list, the list stays empty and the box above it stays as it was.
        if (!noList && packages.rows.empty()) return;
        if (mBox) mBox->dispose();
        const double top = 90;
        const double left = ($mStageWidth - kBoxWidth) / 2;
        mBox = add(make<Container>(), {left, top});
        double listTop = top;
        if (checkIsPayOnly()) {
            mBox->add(VipBox::firstGiftBox(VipBox::Host::payPopUp, kBoxWidth), {0, 0});
            // The gift box pushes down whatever comes next, be it the list or the single payment
            // button.
            listTop += VipBox::kFirstGiftHeight;
        }
        if (noList) {
            Ref<QOZ_ButtonBase> goPay =
                make<QOZ_Scale9Button>(getLanguageStr(kGoPay), 240, 70, "UI_btn_normalFun_0000");
            goPay->setName("go_pay");
            goPay->onTap(this, [] { GlobalPay::payByOther(); });
            // listTop is measured in the panel and the button's place in the box, so top is taken
            // off: the result is 0 without the gift box and kFirstGiftHeight with it.
            mBox->add(goPay, {(kBoxWidth - 240) / 2, listTop - top});
            return;
        }
        mList = add(make<List>(), {left, listTop});
        mList->setName("packages");
        // The foot of the list stays put wherever its top is. With $center_height_curr at 800 it
        // lies at 90 + 800 - 130 = 760, so a list starting at 90 is 670 high, and the gift box
        // shortens it by exactly its own height.
        mList->setSize(kBoxWidth, top + $center_height_curr - 130 - listTop);
        fillWithPackages(mList, std::move(packages.rows), packages.ids);
    }

    Ref<Container> mBox;
    Ref<List> mList;
};

/// Coins, VIP levels and VIP packs under one tab bar.
class PanelShopCoin : public PanelListBase {
public:
    void update() override { build(); }

private:
    void initializeHandler() override {
        setHeaderFun(getLanguageStr(kTopUp), {}, true);
        // The tab asked for counts only where the VIP tabs exist, and is then held to 0..2, the
        // tabs added below. Without them there is just tab 0.
        const int first = checkIOSvip() ? std::clamp($shopType, 0, 2) : 0;
        std::vector<TabItem> tabs{getLanguageStr(kPackagesTab)};
        if (checkIOSvip()) {
            tabs.push_back(getLanguageStr(kVipTab));
            tabs.push_back(getLanguageStr(kPacksTab));
        }
        setTabBar(
            tabs,
            [this] {
                // A change of tab rebuilds everything below the bar, since build picks the content
                // by the selected index.
                $shopType = mTabBar->selectedIndex();
                build();
            },
            [this] { afterTabBar(); })
            ->setY(80);
        mTabBar->setSelectedIndex(first);
        $shopType = first;
        build();
    }

    void onREMOVED_FROM_STAGE() override {
        // These are shared globals that outlive the panel. Resetting them on leaving makes the
        // next visit start on the packages tab and keeps an old top-up request from steering its
        // way back.
        $shopType = 0;
        $fundTopUpPending = false;
        // As the social screen's own leaving does, whose tab the coin shop's tab bar follows.
        PanelCenterSocial::$tabIndex = 0;
        PanelListBase::onREMOVED_FROM_STAGE();
    }

    /// Once its tab bar is built, the coin shop switches to the tab that the social screen was asked to open on, when
    /// there is one (the change then builds it), and otherwise builds the current tab once more.
    void afterTabBar() {
        // A request for tab 0 looks the same as no request, and both lead to the plain build
        // below.
        if (PanelCenterSocial::$tabIndex > 0) return mTabBar->setSelectedIndex(PanelCenterSocial::$tabIndex);
        build();
    }

    void onBTN_NAME_BACK() override {
        // std::exchange reads and clears a flag in one step, so each flag steers a single return.
        // The pending fund top-up is asked first, then the entry from the main screen; with
        // neither set, the way back is the shop.
        if (std::exchange($fundTopUpPending, false)) return showScreen(CENTER_ACTIVITY);
        if (std::exchange($shopInByMain, false)) return showScreen(CENTER_MAIN);
        showScreen(CENTER_SHOP);
    }

    void build() {
        if (mBox) mBox->dispose();
        // Has to come before the shifts below. They are relative to the list's current place, so
        // they would add up from build to build if the list were not set up afresh.
        setList();
        const double left = ($mStageWidth - kBoxWidth) / 2;
        const double band = checkIOSvip() ? kCoinShopBand : 0;
        mList->setY(mList->y() + 50 + band);
        setListHeight(50 + band + 60);
        // Placed from the list's first position, before a gift box moves the list further down, so
        // the top of the box is the same in either case.
        mBox = add(make<Container>(), {left, mList->y() - band});
        const int tab = mTabBar ? mTabBar->selectedIndex() : 0;
        if (tab == 1) return buildLevels(left);
        if (tab == 2) return buildPacks();
        const bool firstTopUp = checkIsPayOnly();
        if (firstTopUp) {
            // The gift box replaces the status band. The list was already moved by 50 + band, so
            // taking band off again leaves it 50 + kFirstGiftHeight below its starting place, in
            // line with the height set next.
            mList->setY(mList->y() + VipBox::kFirstGiftHeight - band);
            setListHeight(50 + VipBox::kFirstGiftHeight + 60);
            mBox->add(VipBox::firstGiftBox(VipBox::Host::coinShop, kBoxWidth), {0, 0});
        } else if (checkIOSvip()) {
            mBox->add(VipBox::statusBox(VipBox::Host::coinShop, VipBox::Tab::packages, kBoxWidth), {0, 0});
        }
        Packages packages = listPackages(false);
        // The box above is already in place by now, so without packages the tab still shows it
        // over an empty list.
        if (packages.rows.empty()) return;
        fillWithPackages(mList, std::move(packages.rows), packages.ids);
    }

    void buildLevels(double left) {
        mBox->add(VipBox::statusBox(VipBox::Host::coinShop, VipBox::Tab::levels, kBoxWidth), {0, 0});
        // While there is a level left to reach, the levels fill the list. At the highest level the
        // list is hidden, and a comparison for that level goes into the box just below the status
        // band.
        if (getVipLv() < geVipAllLv()) {
            mList->setItems(ShopRows::vipLevelItems(), ShopRows::vipLevelRows());
            ShopRows::stackByPosition(*mList, this);
            return;
        }
        mList->setVisible(false);
        mBox->add(VipBox::comparison(VipBox::Host::coinShop, geVipAllLv(), kBoxWidth, 300), {0, kCoinShopBand});
        (void)left;
    }

    void buildPacks() {
        mBox->add(VipBox::statusBox(VipBox::Host::coinShop, VipBox::Tab::packs, kBoxWidth), {0, 0});
        // The packs are worked out from the player's record on each build, so a rebuild after a
        // purchase shows the new state.
        mList->setItems(ShopRows::vipPackItems(Rules::coinShopVipPacks(tables(), $userData())),
                        ShopRows::vipPackRows());
    }

    Ref<Container> mBox;
};

const ScreenTable kScreens{
    Screen::popUp<PanelPayPop>(CENTER_PVP_PAY),
    Screen::centre<PanelShopCoin>(CENTER_SHOP_COIN)
        .subscribes(MainEvent::UPDATE_SHOP_COIN,
                    [] {
                        // Either panel may be closed when the event comes, so each is updated only
                        // if it is found open.
                        if (auto* shop = openPanel(CENTER_SHOP_COIN)) shop->update();
                        if (auto* pop = openPanel(CENTER_PVP_PAY)) pop->update();
                    }),
};

}  // namespace

namespace ShopRows {

std::vector<Value> coinPackageItems(bool inPopUp) {
    // Hands out the same filtered and sorted rows without the store ids, in the form that
    // coinPackageRows expects.
    return listPackages(inPopUp).rows;
}

RowFactory coinPackageRows() {
    return rowsOf<ItemShopCoin>();
}

}  // namespace ShopRows

// The shop's entries: stamina, hero and friend slots, the arena's stamina, coins and draws, both as the shop menu
// screen and as the rows of the shop hub's shop tab.

#include "core/strings.h"
#include "game/global/config_tables.h"
#include "game/global/dialogs.h"
#include "game/global/energy.h"
#include "game/global/global_data.h"
#include "game/global/language.h"
#include "game/global/player.h"
#include "game/global/purchases.h"
#include "game/global/schedules.h"
#include "game/global/screen_ids.h"
#include "game/global/selections.h"
#include "game/global/sound_manager.h"
#include "game/global/text_style.h"
#include "game/global/textures.h"
#include "game/global/vip.h"
#include "game/ui/item_base.h"
#include "game/ui/panel_list_base.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "game/ui/widgets/buttons.h"
#include "game/ui/widgets/qoz_text_field.h"
#include "rules/energy.h"
#include "rules/player_record.h"
#include "screens/shop/shop_rows.h"
#include "screens/social/social_panels.h"

using namespace GlobalData;
using namespace GlobalFunction;
using namespace GlobalConstUIName;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kShopTitle{20093}, kCoinsVip{20094}, kTopUp{20224}, kDraws{20058};
constexpr MessageId kEnergy{20095}, kHeroSlots{20096}, kFriendSlots{20097}, kArenaStamina{20098};
constexpr MessageId kEnergyFull{90003}, kNoRefillsVip{90032}, kNoRefills{90068}, kEnergyOffer{90002};
constexpr MessageId kHeroSlotsOffer{90004}, kHeroSlotsAtCap{90005}, kFriendSlotsOffer{90006};
constexpr MessageId kFriendSlotsAtCap{90007};

constexpr Size kHubButton{350, 80};
constexpr double kHubRow = 100;
constexpr double kHubRowWidth = 600;
// The hub tab that onShopEntry records before it opens the coin shop.
constexpr int kShopListTab = 1;
// The feature whose state decides whether the shop menu lists the arena's stamina.
constexpr char kArenaHub[] = "center_pvp";

// The name is both the key that onShopEntry acts on and the one that the sale check is asked
// about. The title is stored as a bare number, which titleOf turns back into a MessageId.
Value entry(std::string_view key, MessageId title) {
    return Value::object({{"name", key}, {"title", title.number}});
}

bool showsSaleTag(std::string_view key) {
    // The coin entry never bears the tag; for it the sale is not even looked up.
    return key != CENTER_SHOP_COIN && checkIsSale(key);
}

std::string titleOf(const Value& item) {
    return getLanguageStr(MessageId{item["title"].integer()});
}

// Three refusals come before the question, in this order: energy already full, no refills left,
// too few coins. A player with full energy is thus told so even when the coins are short too.
void buyEnergy() {
    const Rules::RefillOffer offer = Rules::campaignEnergyOffer(tables(), $userData());
    const Rules::EnergyState energy = getEnergy();
    // Energy may stand above the maximum, so this is not a test for equality: 120 of 120 and 130
    // of 120 are both refused.
    if (energy.energy >= energy.max) return popError(getLanguageStr(kEnergyFull));
    // The wording depends on whether VIP is shown; both texts are given the number of refills
    // allowed.
    if (offer.left <= 0) return popError(getLanguageStr(checkIOSvip() ? kNoRefillsVip : kNoRefills, offer.allowed));
    if ($userData()[PlayerRecord::coin].integer() < offer.price) return popErrorCoin(offer.price);
    popQuestion(getLanguageStr(kEnergy), getLanguageStr(kEnergyOffer, offer.price, offer.allowed, offer.left),
                askTo(service_energy));
}

/// The shop hub's rows sell up to the cap that the VIP level raises, the shop menu's up to the table's own. The coins
/// are asked about before the cap.
void buySlots(bool heroes, bool inHub) {
    // The flag picks heroes or friends throughout, so the table, the record's field, the VIP
    // column, the texts and the service must all be chosen by it alike.
    const Rules::SlotsConfig slots = heroes ? tables().heroSlots() : tables().friendSlots();
    const Value player = $userData();
    const int owned =
        player[PlayerRecord::attrs][heroes ? PlayerRecord::avatar_len : PlayerRecord::friend_len].integer();
    const bool vipRaises = inHub && getVipLv() != 0;
    // With a table ceiling of 100 and a VIP addition of 20, the hub sells up to 120 and the menu
    // up to 100. A player who owns 100 slots can therefore buy in the hub while the menu says the
    // cap is reached. At VIP 0 the two caps are the same.
    const int cap = slots.ceiling() +
                    (vipRaises ? tables().vipRowOf(player)[heroes ? "avatar_len_add" : "friend_len_add"].integer() : 0);
    if (player[PlayerRecord::coin].integer() < slots.price()) return popErrorCoin(slots.price());
    // Owning exactly the cap is already too many to buy more.
    if (owned >= cap) return popError(getLanguageStr(heroes ? kHeroSlotsAtCap : kFriendSlotsAtCap));
    popQuestion(
        getLanguageStr(heroes ? kHeroSlots : kFriendSlots),
        getLanguageStr(heroes ? kHeroSlotsOffer : kFriendSlotsOffer, slots.perPurchase(), slots.price(), owned, cap),
        askTo(heroes ? service_avatarNum : service_friend));
}

Ref<Image> saleTag(std::string_view key) {
    // A null result means no tag, and both kinds of row test for it before adding.
    if (!showsSaleTag(key)) return nullptr;
    Ref<Image> tag = createImage("UI_sale_bg_2_0000");
    tag->setTouchable(false);
    tag->setName("sale");
    return tag;
}

/// A button row of the shop hub's shop tab.
class ItemShopHelp : public ItemBase {
    void init(const Value& item) override {
        // Kept in the row because the tap handler reads it later.
        mKey = item["name"].text();
        mStr_title = titleOf(item);
        setName(mKey);
        Ref<QOZ_ButtonBase> button =
            make<QOZ_Scale9Button>(mStr_title, kHubButton.width, kHubButton.height, "UI_btn_normalFun_0000");
        button->setName("button");
        // The true marks the hub, which gives slot purchases the cap raised by VIP.
        button->onTap(this, [this] { ShopRows::onShopEntry(mKey, true); });
        // Centres the button: (600 - 350) / 2 = 125 across and (100 - 80) / 2 = 10 down.
        const double x = (kHubRowWidth - kHubButton.width) / 2;
        add(button, {x, (kHubRow - kHubButton.height) / 2});
        // The tag's middle lies on the button's right edge, at 125 + 350 = 475. It is added after
        // the button so that it is drawn over it.
        if (Ref<Image> tag = saleTag(mKey)) add(tag, {x + kHubButton.width - tag->width() / 2, 4});
    }
    void layoutWH() override { setSize(kHubRowWidth, kHubRow); }

    std::string mKey;
    std::string mStr_title;
};

/// A large menu row of the shop menu screen: the social menu's row, with the sale tag, and the shop's own action.
class ItemShop : public ItemSocial {
    void init(const Value& item) override {
        // Has to run first: the tag is placed by the width of mBg, which belongs to the social
        // row.
        ItemSocial::init(item);
        // Here the tag ends flush with the background's right edge, unlike the hub's row, where
        // half of it sticks out.
        if (Ref<Image> tag = saleTag(item["name"].text())) add(tag, {mBg->width() - tag->width(), 4});
    }
    void onTRIGGERED() override { ShopRows::onShopEntry(data()["name"].text(), false); }
};

/// The shop menu: coins, draws and what coins buy. It is where the coin shop's Back leads.
class PanelCenterShop : public PanelListBase {
    void initializeHandler() override {
        setHeaderFun(getLanguageStr(kShopTitle));
        setList();
        mList->setY(mList->y() - 50);
        setListHeight(50);
        // The items and the row factory belong together: both are the menu's, whose rows call
        // onShopEntry with false.
        mList->setItems(ShopRows::shopMenuItems(), ShopRows::shopMenuRows());
    }
    // Left empty on purpose of the panel's design: the rows are set once, in initializeHandler,
    // and are not refilled while the panel stands.
    void update() override {}
    /// Its leaving is the social screen's: the tab that screen was asked to open on is forgotten.
    void onREMOVED_FROM_STAGE() override {
        PanelCenterSocial::$tabIndex = 0;
        PanelListBase::onREMOVED_FROM_STAGE();
    }
};

const ScreenTable kScreens{
    Screen::centre<PanelCenterShop>(CENTER_SHOP),
};

}  // namespace

namespace ShopRows {

// Unlike the shop menu, this list has neither coins nor draws, and it holds the arena's stamina
// without asking whether the arena is open.
std::vector<Value> hubMenuItems() {
    return {entry(CENTER_SHOP_AVATAR, kHeroSlots), entry(CENTER_SHOP_ENERGY, kEnergy),
            entry(CENTER_SHOP_PVP, kArenaStamina), entry(CENTER_SHOP_FRIEND, kFriendSlots)};
}

std::vector<Value> shopMenuItems() {
    // The coin entry keeps its key under either title, so only the words change with VIP being
    // shown.
    std::vector<Value> items{entry(CENTER_SHOP_COIN, checkIOSvip() ? kCoinsVip : kTopUp), entry(CENTER_CASINO, kDraws),
                             entry(CENTER_SHOP_ENERGY, kEnergy), entry(CENTER_SHOP_AVATAR, kHeroSlots),
                             entry(CENTER_SHOP_FRIEND, kFriendSlots)};
    // Listed only when the check answers -1 for the arena, and then last.
    if (checkGameFunIsOpenByType(kArenaHub) == -1) items.push_back(entry(CENTER_SHOP_PVP, kArenaStamina));
    return items;
}

RowFactory hubMenuRows() {
    return rowsOf<ItemShopHelp>();
}

RowFactory shopMenuRows() {
    return rowsOf<ItemShop>();
}

// The one place where both menus' taps end up. Entries are told apart by key alone, so the lists
// above can be reordered freely, but a new key needs a branch here: one that matches none plays
// the sound and does nothing more.
void onShopEntry(std::string_view key, bool inHub) {
    SoundManager::getOnlyExample().playSound("btn1");
    if (key == CENTER_SHOP_COIN) {
        // Both globals are set before the coin shop is opened, so that they already hold when it
        // is built.
        $shopInByMain = false;
        $shopHubTab = kShopListTab;
        return showPopUp(CENTER_PVP_PAY);
    }
    if (key == CENTER_CASINO) return showScreen(CENTER_CASINO);
    if (key == CENTER_SHOP_ENERGY) return buyEnergy();
    if (key == CENTER_SHOP_AVATAR) return buySlots(true, inHub);
    if (key == CENTER_SHOP_FRIEND) return buySlots(false, inHub);
    if (key == CENTER_SHOP_PVP) return sevice_pvp_buy(getLanguageStr(kArenaStamina));
}

}  // namespace ShopRows

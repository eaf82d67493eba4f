// The mystery shop, and exchanging souls.

#include "rules/souls.h"

#include "core/clock.h"
#include "core/strings.h"
#include "core/tools.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"

namespace standin {
namespace {

using Rules::SoulKind;

constexpr int kShopRenewed = 72705;
// The most a list holds. The world check also expects this number of each tier's pool.
constexpr int kGoodsOnOffer = 6;
/// In an offer.
constexpr int kGoods = 0, kPay = 1;

// Called for the shop and for soul exchanges alike, so one unlock governs both. The key's spelling
// must match the name that requireUnlocked knows.
void requireOpen(Request& request) {
    requireUnlocked(request, "center_scence");
}

/// The tier that a request names, as it stands for its player.
class Shop {
public:
    // Constructing a Shop checks access and replaces an expired list, so each operation that
    // builds one works on a current list. Reading can therefore change the stored record.
    explicit Shop(Request& request)
        : mRequest(request), mTier(request.textParam("s_type")), mConfig(request.table("mystery_shop")[mTier]) {
        requireOpen(request);
        require(mConfig.exists());
        require(request.player()[PlayerRecord::vip_lv].integer() >= mConfig["vip_lv"].integer(), Code::kNotOpen);
        stock = request.caller().hidden.ensureObject("mystery_shop").ensureObject(mTier);
        // The interval is in minutes: 60 gives 3,600,000 ms. A list expires at exactly that age,
        // and one never drawn counts as expired.
        const double lasts = mConfig["refresh_interval"].number() * Clock::kMinuteMs;
        if (!stock.has("t") || request.nowMs() >= stock["t"].number() + lasts) renew();
    }

    int refreshPrice() const { return mConfig["refresh_price"].integer(); }

    // Draws without replacement from a copy, so the table keeps its goods and no pool entry
    // appears twice; a pool of 4 gives 4 items. The new "t" also restarts the interval after a
    // paid refresh. If the old "t" is 1000 and the clock reads 1000.4, the new one is 1001.
    void renew() {
        const Value pool = mRequest.table("_mystery_goods")[mTier].clone();
        const Value items = Value::array();
        while (items.size() < kGoodsOnOffer && !pool.empty())
            items.push(pool.removeAt(mRequest.dice().below(pool.size())));
        // A purchase names its list by this instant, so no two lists may share one.
        stock.set("t", std::max(std::floor(mRequest.nowMs()), stock["t"].numberOr(0) + 1));
        // Purchases are kept as positions, which mean nothing in a new list.
        stock.set("b", Value::array());
        stock.set("items", items);
    }

    /// {"t": when it was drawn, "b": the positions bought, "items"}.
    Value stock;

private:
    // Members are initialised in the order declared here. mConfig is looked up with mRequest and
    // mTier, so it must stay after both.
    Request& mRequest;
    std::string mTier;
    Value mConfig;
};

/// The balances that paying may have changed, and the members of `more`.
Value withBalances(Request& request, const Value& more) {
    // Read at the time of the call, so paying must come first. A member of `more` replaces a
    // balance of the same name.
    Value reply = request.fields({"coin", "gold", "vip_exp", "vip_lv"});
    for (const auto& [key, value] : more.members()) reply.set(key, value);
    return reply;
}

Value showShop(Request& request) {
    return Shop(request).stock;
}

Value refreshShop(Request& request) {
    Shop shop(request);
    // Taken before the new draw, so a refused payment leaves the old list in place.
    payCoin(request, request.caller(), shop.refreshPrice());
    shop.renew();
    return withBalances(request, shop.stock);
}

Value buy(Request& request) {
    const Value stock = Shop(request).stock;
    // Building the Shop may just have replaced an expired list. The client's "time" then no longer
    // matches, and the purchase is refused instead of selling whatever now lies at that position.
    require(request.params()["time"] == stock["t"], kShopRenewed);
    const int index = request.intParam("index", 0, stock["items"].size() - 1);
    require(stock["b"].indexOf(index) < 0, Code::kAlreadyDone);

    const Value offer = stock["items"][index];
    // Room is checked before anything is paid, as the goods are granted only after payment.
    if (offer[kGoods].has("avatar")) requireHeroRoom(request.caller());
    if (offer[kGoods].has("equip")) requirePieceRoom(request, request.caller());
    payCoin(request, request.caller(), offer[kPay]["coin"].integer());
    spend(request.player(), "gold", offer[kPay]["gold"].integer(), Code::kNotEnoughGold);
    // The stock is a handle into the hidden record, so the purchase is kept although the Shop
    // itself is gone.
    stock["b"].push(index);

    // The award is granted while the arguments are evaluated, so the balances in the reply already
    // include it.
    Value reply = withBalances(request, grantAward(request, request.caller(), offer[kGoods]));
    reply.set("b", stock["b"]);
    return reply;
}

void exchange(Request& request, SoulKind kind, const std::string& id) {
    requireOpen(request);
    const Rules::SoulSet set = Rules::soulSet(tablesOf(request), request.player(), kind, id);
    require(set.isComplete(), Code::kNotEnoughMaterial);
    // Takes only the number needed: with 42 held and 30 needed, 12 remain. The completeness check
    // must come first, since `needed` is dereferenced here.
    request.player()[Rules::soulTable(kind)].add(id, -*set.needed);
    grantAward(request, request.caller(), Value::object({{std::string(Rules::soulPrize(kind)), id}}));
}

Value exchangeForHero(Request& request) {
    // Must come before the exchange, which takes the souls before it grants the hero.
    requireHeroRoom(request.caller());
    exchange(request, SoulKind::hero, request.textParam("aid"));
    return request.fields({"avatars", "avatar_soul"});
}

Value exchangeForPiece(Request& request) {
    requirePieceRoom(request, request.caller());
    exchange(request, SoulKind::piece, request.textParam("eid"));
    return request.fields({"my_equips", "equip_soul"});
}

void checkShop(WorldCheck& check) {
    for (const auto& [tier, config] : check.tables()["mystery_shop"].members()) {
        const std::string pool = "_mystery_goods/" + tier;
        check.expectText("mystery_shop/" + tier, config["info"]);
        check.expectList(pool, kGoodsOnOffer);
        for (const Value& offer : check.tables()["_mystery_goods"][tier].elements()) {
            // Only the first kind of goods in an offer is examined, and only the first id within
            // it. Goods not given as an object are passed over.
            const auto [type, goods] = Tools::getObjectKeyValue(offer[kGoods]);
            if (goods.isObject()) check.expectRow(pool, field(type, "_", 0), Tools::getObjectKeyValue(goods).first);
        }
    }
}

const Feature kSouls = Feature("souls")
                           .operation("user.mystery_shop_info", showShop)
                           .operation("user.mystery_shop_refresh_by_coin", refreshShop)
                           .operation("user.mystery_shop_buy", buy)
                           .operation("user.soul_exchange_avatar", exchangeForHero)
                           .operation("user.soul_exchange_equip", exchangeForPiece)
                           .checkWorld(checkShop);

}  // namespace
}  // namespace standin

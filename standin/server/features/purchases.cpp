// Refills of both energies, more slots, and the gift for a store review.

#include "core/tools.h"
#include "rules/energy.h"
#include "rules/levels.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/top_ups.h"

namespace standin {
namespace {

// Sells refills and slots for coin, grants a gift that can be taken once, and lets simulated
// people buy campaign energy. Both refill operations pay through payForRefill, which raises a
// counter in the player's records, and resetRefills sets the two counters back to zero on a new
// day. Both slot operations share buySlots and differ only in the attribute, its configuration and
// its ceiling. The simulated purchase runs the registered operation by its name, so it meets the
// same checks as a request for it.
constexpr int kEnergyFull = 72203;

// The offer is worked out before the call, so its price belongs to the count before this purchase.
// A used-up allowance is refused before coin is taken, and the counter rises only once payCoin has
// returned.
void payForRefill(Request& request, const Rules::RefillOffer& offer, const char* counter) {
    require(offer.left > 0, Code::kLimitReached);
    payCoin(request, request.caller(), offer.price);
    request.player()[PlayerRecord::records].add(counter, 1);
}

Value buyEnergy(Request& request) {
    const Value& player = request.player();
    // Paying comes first, as a new VIP level raises the maximum.
    payForRefill(request, Rules::campaignEnergyOffer(tablesOf(request), player), "energy_times");
    const Rules::EnergyState state = Rules::campaignEnergy(tablesOf(request), player, nowSeconds(request));
    require(state.energy < state.maxExtra, kEnergyFull);
    // Adds one whole maximum but stops at maxExtra: with a max of 100 and a maxExtra of 500, a
    // player at 200 gains 100 and one at 450 gains 50.
    addEnergy(request, request.caller(), Energy::campaign, std::min(state.max, state.maxExtra - state.energy));

    const Value data = request.fields({"coin", "energy"});
    data.set("attr_energy_extra", player[PlayerRecord::attrs][PlayerRecord::energy_extra]);
    data.set("energy_times", player[PlayerRecord::records][PlayerRecord::energy_times]);
    return data;
}

Value buyFragmentEnergy(Request& request) {
    const Value& player = request.player();
    const Rules::EnergyState state = Rules::fragmentEnergy(tablesOf(request), player, nowSeconds(request));
    // Any gap below the maximum is enough, and the refill is still a whole maximum: at 49 of 50
    // the player buys 50 more.
    require(state.energy < state.max, kEnergyFull);
    payForRefill(request, Rules::fragmentEnergyOffer(tablesOf(request), player), "fragment_energy_times");
    addEnergy(request, request.caller(), Energy::fragment, state.max);

    return Value::object(
        {{"fragment_energy", player[PlayerRecord::attrs][PlayerRecord::fragment_energy]},
         {"attr_fragment_energy_extra", player[PlayerRecord::attrs][PlayerRecord::fragment_energy_extra]},
         {"fragment_energy_times", player[PlayerRecord::records][PlayerRecord::fragment_energy_times]}});
}

/// The request names the size that the client believes it has, so that it is never charged for a purchase unseen.
Value buySlots(Request& request, const char* size, const Rules::SlotsConfig& slots, int ceiling) {
    const Value attrs = request.player()[PlayerRecord::attrs];
    // This also stops a repeated request: once the first has raised 50 to 55, a second that still
    // names 50 is refused before payment.
    require(request.intParam(size) == attrs[size].integer());
    require(attrs[size].integer() < ceiling, Code::kLimitReached);
    payCoin(request, request.caller(), slots.price());
    attrs.add(size, slots.perPurchase());
    return Value::object({{size, attrs[size]}});
}

Value buyHeroSlots(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    return buySlots(request, "avatar_len", tables.heroSlots(), Rules::heroSlotsCeiling(tables, request.player()));
}

Value buyFriendSlots(Request& request) {
    const Rules::SlotsConfig slots = tablesOf(request).friendSlots();
    return buySlots(request, "friend_len", slots, slots.ceiling());
}

/// Gives the new total of the gift's currency.
Value takeReviewGift(Request& request) {
    // The entry holds the level needed, then the award.
    const Value offer = tablesOf(request).simple("pf_comment_lv");
    const Value attrs = request.player()[PlayerRecord::attrs];
    require(request.player()[PlayerRecord::lv].integer() >= offer[0].integer(), Code::kLevelTooLow);
    require(!attrs["comment_gift"], Code::kAlreadyDone);
    attrs.set("comment_gift", true);
    // The reply is a bare value: the award's key picks its total out of what grantAward changed.
    return grantAward(request, request.caller(), offer[1])[Tools::getObjectKeyValue(offer[1]).first];
}

void resetRefills(Context&, Character& character) {
    character.record[PlayerRecord::records].set(PlayerRecord::energy_times, 0);
    character.record[PlayerRecord::records].set(PlayerRecord::fragment_energy_times, 0);
}

/// Someone buys a refill of campaign energy, and tops up first with the cheapest package while the coin falls short.
Value spendOnEnergy(Request& request) {
    const Value& player = request.player();
    // Read before the purchase, since the offer depends on the player's record, which payForRefill
    // changes.
    const int price = Rules::campaignEnergyOffer(tablesOf(request), player).price;
    topUpToCover(request, price);
    perform(request, "user.full_energy");
    return Value::object({{"coin", player[PlayerRecord::coin]}, {"spent", price}});
}

constexpr double kRefillsADay = 20;

const Feature kPurchases = Feature("purchases")
                               .operation("user.full_energy", buyEnergy)
                               .operation("user.full_fragment_energy", buyFragmentEnergy)
                               .operation("user.expand_avatar_len", buyHeroSlots)
                               .operation("user.expand_friend_len", buyFriendSlots)
                               .operation("user.comment_gift", takeReviewGift)
                               .act("spend_coin", kRefillsADay, spendOnEnergy)
                               .newDay(resetRefills);

}  // namespace
}  // namespace standin

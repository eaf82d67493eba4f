// Buying coins. A payment is credited as it arrives, from the client, the pay page or a store; the next
// "user.get_coin" then hands over the record, and the gifts once.

#include "core/clock.h"
#include "core/json.h"
#include "core/strings.h"
#include "rules/player_record.h"
#include "rules/shop_offers.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/tasks.h"
#include "server/features/top_ups.h"
#include "server/frame/secrets.h"
#include "server/frame/transaction.h"

namespace standin {
namespace {

// Refusal codes. kBadReceipt also answers a wrong signature and a receipt whose package is not the
// one the client named.
constexpr int kUnknownPackage = 72801;
constexpr int kBadReceipt = 72802;

// Texts
constexpr int kFirstGift = 72810;
constexpr int kCheckout = 72811;
constexpr int kPayNow = 72812;
constexpr int kBackToGame = 72813;
constexpr int kOrderClosed = 72814;
constexpr int kNoRealMoney = 72815;
constexpr int kCoins = 20149;

// Positions in rows of different tables: kPrice and kFirstStoreCode index a "pay_config" row,
// kZoneOfferMarker a "zone_config" row, and kVipDays "vip_config". From kFirstStoreCode to its
// end, a package's row lists the stores' own codes for it.
constexpr int kPrice = 0;
constexpr int kFirstStoreCode = 4;
constexpr int kZoneOfferMarker = 3;
constexpr int kVipDays = 0;
constexpr char kPayFolder[] = "/pay/";

// Refuses an unknown id, so callers can read the row's columns without a check of their own.
Value packageRow(const Context& context, const std::string& packageId) {
    const Value row = context.table("pay_config")[packageId];
    require(row.exists(), kUnknownPackage);
    return row;
}

// Both the pay page and credit take the amount from here, so the coins shown are the coins
// credited, before any first gift.
double coinsOf(const Context& context, const Value& row) {
    return Rules::packageCoins(tablesOf(context), row);
}

/// A month card runs for its days from now, or from its end while it still runs.
void extendMonthCard(Context& context, Character& character, const std::string& packageId) {
    constexpr int kCardDays = 2;
    // Most payments may pass through here without effect: a package without a row in "mon_card" is
    // no month card.
    const Value card = tablesOf(context).simple("mon_card")[packageId];
    if (!card) return;
    const Value ends = character.record[PlayerRecord::attrs].ensureObject("mon_card");
    // An end still ahead wins over now, so no paid days are lost: with 10 days left, a card of 30
    // days ends 40 days from now. An end already past loses to now.
    ends.set(packageId, Value::date(std::max(context.nowMs(), ends[packageId].number()) +
                                    card[kCardDays].number() * Clock::kDayMs));
}

// Runs for every payment, whatever the package. The level is raised to at least 1 and never
// lowered: 0 becomes 1, 3 stays 3. The time adds up as a month card's does.
void extendVip(Context& context, const Value& record) {
    const double days = tablesOf(context).simple("vip_config")[kVipDays].number();
    record.set(PlayerRecord::vip_lv, std::max(1, record[PlayerRecord::vip_lv].integer()));
    record.set(PlayerRecord::vip_time,
               Value::date(std::max(context.nowMs(), record[PlayerRecord::vip_time].number()) + days * Clock::kDayMs));
}

/// The first payment of each of the zone's offers counts twice and brings a gift, while the gifts last.
void grantFirstGift(Context& context, Character& character, double coins) {
    const Value attrs = character.record[PlayerRecord::attrs];
    const Value offer = context.table("zone_config")[character.zone][kZoneOfferMarker];
    // "pay_first" keeps the marker of the offer last used. Once the zone's row carries another
    // marker, the next payment counts as a first one again.
    if (attrs["pay_first"].text() == offer.text()) return;
    // Set before the gift is looked up, so the offer is used up even when no gift is left.
    attrs.set("pay_first", offer);
    // "pay_first_gift" counts the gifts received and so is also the index of the next one. The
    // clone matters: the coins set below would otherwise be written into the game's table.
    const Value gift = tablesOf(context).simple("pay_first_gift")[attrs["pay_first_gift"].integer()].clone();
    if (!gift) return;
    attrs.add("pay_first_gift", 1);
    // This is the doubling: credit has already added the package's coins, so one of 600 brings 600
    // there and 600 here. When the gifts have run out, the return above skips this too.
    gift.set("coin", coins);
    grantAward(context, character, gift);
    // The award is already granted; this entry only lets getCoin tell the client about it.
    character.hidden.ensureArray("pay_gifts")
        .push(Value::object({{"info", context.text(kFirstGift)}, {"icon", ""}, {"rewards_dict", gift}}));
}

// Every way of paying ends here. It does not notice repeats: redeem and payPage mark their receipt
// or order before calling it, and a new caller that can be repeated must do the same.
void credit(Context& context, Character& character, const std::string& packageId) {
    const Value row = packageRow(context, packageId);
    character.record.add(PlayerRecord::coin, coinsOf(context, row));
    // The counters from here on take the package's price, not its coins.
    Tasks::toppedUp(context, character, row[kPrice].number());
    // The zone's top-up period is the window that the top-up offers count in.
    constexpr int kTopUpPeriod = 3;
    context.noteTopUp(character, row[kPrice].number(),
                      context.table("zone_config")[character.zone][kTopUpPeriod].text());
    countTimePay(context, character, row[kPrice].number());
    countFundDeposit(context, character, row[kPrice].number());
    extendVip(context, character.record);
    extendMonthCard(context, character, packageId);
    startMonthCardDays(context, character, packageId);
    grantFirstGift(context, character, coinsOf(context, row));
}

/// A store names a package by its id, by an order id that ends in that, or by a code of its own.
std::string packageOf(const Context& context, const std::string& product) {
    for (const auto& [id, row] : context.table("pay_config").members()) {
        // The separator keeps ids apart that end alike: "77_13" ends in "_13" but not in "_3", so
        // it names package 13 and not 3.
        const auto endsOrder = [&, &id = id](char separator) { return product.ends_with(separator + id); };
        // Each of the three characters is tried as a separator. A match in the row counts only
        // among the store codes, so a product that equals the price, say, is not taken for one.
        if (product == id || std::ranges::any_of(std::string_view("|_A"), endsOrder) ||
            row.indexOf(product) >= kFirstStoreCode) {
            return id;
        }
    }
    refuse(kUnknownPackage);
}

/// There is no store to ask, so a receipt is believed when it has the simulated stores' form: "paid/PRODUCT/NUMBER".
std::string packageOnReceipt(const Context& context, const std::string& receipt) {
    const std::vector<std::string> parts = split(receipt, "/");
    // Three parts exactly, so a product cannot contain a slash. The number is not read here, but
    // it makes two purchases of one package differ in redeem's digest.
    require(parts.size() == 3 && parts[0] == "paid", kBadReceipt);
    return packageOf(context, parts[1]);
}

/// A receipt that anyone has redeemed before is no error, and brings nothing.
void redeem(Context& context, Character& character, const std::string& receipt) {
    // Resolved before the receipt is marked, so an unknown product is refused without using it up.
    const std::string packageId = packageOnReceipt(context, receipt);
    // Shared by the whole world rather than kept with the character, so a receipt counts once
    // among all players.
    const Value entry = context.shared("receipt/" + Secrets::digest(receipt));
    if (entry["uid"]) return;
    entry.set("uid", character.uid);
    credit(context, character, packageId);
}

Value redeemForCaller(Request& request, const std::string& receipt) {
    // Compares package ids, not the product as written: "paid/77_3/1" needs a "pid" of "3".
    require(packageOnReceipt(request, receipt) == request.textParam("pid"), kBadReceipt);
    redeem(request, request.caller(), receipt);
    return Value::object();
}

Value getCoin(Request& request) {
    // Fetched before the erase; a second call finds the queue gone and gives an empty list.
    const Value gifts = request.caller().hidden["pay_gifts"].orElse(Value::array());
    request.caller().hidden.erase("pay_gifts");
    const Value user = request.fields(
        {"coin", "attrs", "avatars", "my_equips", "gold", "score", "medal", "mark", "vip_lv", "vip_time"});
    return Value::object({{"user", user}, {"gifts", gifts}});
}

// Credits at once, without a receipt. topUpToCover and the act topUp pay this way.
Value payForTest(Request& request) {
    credit(request, request.caller(), request.textParam("pid"));
    return Value::object();
}

Value payByReceipt(Request& request) {
    return redeemForCaller(request, request.textParam("receipt"));
}

Value payByJson(Request& request) {
    return redeemForCaller(request, Json::tryParse(request.textParam("json"))["receipt"].text());
}

// Answers as "user.get_coin" does, which also empties the gift queue, so a later call no longer
// brings these gifts.
Value payByAppleReceipt(Request& request) {
    payByReceipt(request);
    return getCoin(request);
}

/// What a store's own server calls. Only a simulated store knows the key that it signs with.
Value notify(Request& request) {
    const std::string& key = static_cast<Transaction&>(request).realm().storeKey;
    const std::string receipt = request.textParam("receipt");
    // The signed text joins buyer and receipt, as in "42/paid/3/1", so a signature for one buyer
    // does not fit another.
    require(Secrets::isSigned(key, concat(request.textParam("uid"), '/', receipt), request.textParam("signature")),
            kBadReceipt);
    Character* buyer = request.character(request.textParam("uid"));
    require(buyer != nullptr, Code::kNoSuchPlayer);
    // A store may send the same notice twice: redeem ignores the second, and the answer is the
    // same.
    redeem(request, *buyer, request.textParam("receipt"));
    return Value::object();
}

// The pay page: /pay/ORDER shows it, /pay/ORDER/paid/return_game pays, and /pay/ORDER/return_game does not.

Value openOrder(Request& request) {
    // Called only for its refusal, so that no order is stored for an unknown package.
    packageRow(request, request.textParam("pid"));
    const std::string number = Secrets::randomToken(24);
    const Value order = request.shared("order/" + number);
    // The page is opened without a caller, so the order itself must remember who pays and for
    // what.
    order.set("uid", request.caller().uid);
    order.set("pid", request.textParam("pid"));
    return concat(request.address(), kPayFolder, number);
}

std::string button(const std::string& address, const std::string& label, std::string_view colours) {
    return concat("<a href='", address, "' style='display: block; margin: 24px 60px; padding: 22px; ",
                  "border-radius: 12px; text-decoration: none; ", colours, "'>", label, "</a>");
}

std::string framed(const Context& context, const std::string& content) {
    return concat("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body style='margin: 0; padding: 40px 0; ",
                  "background: #16203a; color: #efe3c2; font-size: 28px; text-align: center'>",
                  "<h2 style='color: #f2c75c'>", context.text(kCheckout), "</h2>", content, "</body></html>");
}

std::string payPage(Context& context, const std::string& path) {
    const std::string number = field(path, "/", 0);
    const Value order = context.shared("order/" + number);
    Character* buyer = context.character(order["uid"].text());
    // Marked paid before the credit, and checked here, so loading the paid address again credits
    // nothing.
    if (buyer && field(path, "/", 1) == "paid" && !order["paid"]) {
        order.set("paid", true);
        credit(context, *buyer, order["pid"].text());
    }
    // A payment just made also ends here, as the order is now paid. The buttons appear only on the
    // bare address of an unpaid order; "/return_game" differs from the number and shows the closed
    // page.
    if (!buyer || path != number || order["paid"]) return framed(context, context.text(kOrderClosed));

    const Value row = packageRow(context, order["pid"].text());
    const std::string self = kPayFolder + number;
    return framed(
        context, concat("<p style='font-size: 44px'>", coinsOf(context, row), " ", context.text(kCoins), "</p>",
                        button(self + "/paid/return_game", concat(context.text(kPayNow), " ¥", row[kPrice]),
                               "background: #f2c75c; color: #16203a"),
                        button(self + "/return_game", context.text(kBackToGame), "background: #2c3a60; color: #efe3c2"),
                        "<p style='font-size: 20px'>", context.text(kNoRealMoney), "</p>"));
}

/// The token names the account from then on, so the same code always gives the same one.
Value exchangeLoginCode(Request& request) {
    // Without this, everyone who sends no code would get the same token and so the same account.
    require(!request.textParam("code").empty());
    return concat("token-", request.textParam("code"));
}

// Sets the two fields that grantFirstGift reads; a count of 0 points at the first gift.
void startWithoutPayments(Context&, Character& character) {
    character.record[PlayerRecord::attrs].set("pay_first", "");
    character.record[PlayerRecord::attrs].set("pay_first_gift", 0);
    character.record.set("pf_info", Value::object({{"id", "pf" + character.uid}}));
}

// Five entries reach index 4, kFirstStoreCode, the highest fixed position read from these rows.
void checkPackages(WorldCheck& check) {
    for (const std::string& id : check.tables()["pay_config"].keys()) check.expectList("pay_config/" + id, 5);
}

}  // namespace

// Stands outside the unnamed namespace so that other files can call it. It may end short of the
// price: if the cheapest package gives 100 coins and no gift comes, five of them bring 500 towards
// 1000. The caller must still check the balance.
void topUpToCover(Request& request, double price) {
    std::string cheapest;
    for (const auto& [id, row] : request.table("pay_config").members()) {
        if (cheapest.empty() || row[kPrice].number() < packageRow(request, cheapest)[kPrice].number()) cheapest = id;
    }
    constexpr int kMostTopUps = 5;
    // The balance is read anew each round, since a first gift can bring more than the package
    // alone.
    for (int times = 0; times < kMostTopUps && request.player()[PlayerRecord::coin].number() < price; ++times)
        perform(request, "user.local_pay_test", Value::object({{"pid", cheapest}}));
}

namespace {

/// Someone buys a package of coins, the small ones more often.
Value topUp(Request& request) {
    std::vector<std::string> packages = request.table("pay_config").keys();
    std::ranges::sort(packages, std::less(),
                      [&](const std::string& id) { return packageRow(request, id)[kPrice].number(); });
    // The lower of two throws favours the front of the list, sorted by price. With four packages
    // and even dice, the chances are 7, 5, 3 and 1 in 16, cheapest first.
    const std::string pid = packages[std::min(request.dice().below(cutToInt(packages.size())),
                                              request.dice().below(cutToInt(packages.size())))];
    perform(request, "user.local_pay_test", Value::object({{"pid", pid}}));
    return Value::object({{"pid", pid}, {"coin", request.player()[PlayerRecord::coin]}});
}

constexpr double kTopUpsADay = 3;

// The two open operations are those whose handlers never ask for the caller: notify finds its
// buyer by "uid", and exchangeLoginCode needs only the code.
const Feature kPayment = Feature("payment")
                             .operation("user.get_coin", getCoin)
                             .operation("user.local_pay_test", payForTest)
                             .operation("user.zfb_pay", openOrder)
                             .operation("user.appstore_pay", payByAppleReceipt)
                             .operation("user.kt_pay", payByReceipt)
                             .operation("user.tstore_pay", payByReceipt)
                             .operation("user.naver_pay", payByJson)
                             .openOperation("store.notify", notify)
                             .openOperation("sys.get_token", exchangeLoginCode)
                             .act("top_up", kTopUpsADay, topUp)
                             .page(kPayFolder, payPage)
                             .newCharacter(Step::other, startWithoutPayments)
                             .checkWorld(checkPackages);

}  // namespace
}  // namespace standin

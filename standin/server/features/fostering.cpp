// Fostering and talents: results that are drawn first, and then saved or cancelled.

#include <algorithm>

#include "core/strings.h"
#include "rules/heroes/training.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/features/owned_heroes.h"

namespace standin {
namespace {

// Only the world check uses this number: checkTalents reports a tier that offers fewer talents,
// while drawTalent picks from whatever the tier holds.
constexpr int kTalentsOnReel = 10;

// Gives the live attributes, not a copy: what foster, drawTalent and the others set through the
// result lands in the player's record.
Value attrsOf(Request& request) {
    return request.player()[PlayerRecord::attrs];
}

/// Each round moves every statistic a little, upward on average and more so for coin. What would pass the cap is taken
/// back at random.
Rules::Pith drawChanges(Dice& dice, const Rules::Pith& present, int cap, int rounds, bool isCoin) {
    // The draw works on a copy, because the untouched values are needed twice more below, for the
    // limit and for the differences.
    Rules::Pith pith = present;
    for (int round = 0; round < rounds; ++round) {
        // The floor of 0 applies in every round: a statistic at 0 that draws -1 stays at 0, and
        // the next round goes on from there.
        for (int& points : pith) points = std::max(0, points + dice.between(-1, isCoin ? 3 : 2));
    }
    // A hero already above the cap does not lose its surplus: with a cap of 100 and a present sum
    // of 120 the limit is 120. Points are then taken back one by one, weighted by the points
    // themselves, so larger statistics lose more often.
    const int most = std::max(cap, Rules::sumOf(present));
    while (Rules::sumOf(pith) > most) --pith[dice.weighted({pith.begin(), pith.end()})];
    // Turns the new values into differences from the present ones, so 12 that became 10 is
    // returned as -2.
    std::ranges::transform(pith, present, pith.begin(), std::minus());
    return pith;
}

// Charges for the rounds and parks the drawn changes in the player's attributes; the hero's record
// stays as it was until saveFostering adds them.
Value foster(Request& request) {
    const Value& player = request.player();
    const Value attrs = attrsOf(request);
    const Rules::CultureConfig culture(tablesOf(request));
    const Hero hero = ownedHero(request, request.textParam("aid"));
    const std::string type = request.textParam("type");
    const std::string num = request.params()["num"].text();
    // Only these texts pass, so std::stoi below cannot fail, and type can serve as the name of the
    // attribute that is spent.
    require((type == "coin" || type == "culture_book") && (num == "1" || num == "10"));
    require(culture.isOpenAt(player[PlayerRecord::lv].integer()), Code::kLevelTooLow);
    require(culture.admits(hero), HeroCode::kCannotGrow);
    // One result waits at a time, since a second draw would overwrite one that has been paid for.
    require(!attrs["avatar_culture"], HeroCode::kUndecided);

    const int rounds = std::stoi(num);
    const int price = culture.price(type, rounds);
    type == "coin" ? payCoin(request, request.caller(), price) : spend(attrs, type, price, Code::kNotEnoughMaterial);

    const Value changes = Value::object();
    Rules::addPith(changes, drawChanges(request.dice(), Rules::pithOf(hero.mData), culture.capOf(hero.mData), rounds,
                                        type == "coin"));
    attrs.set("avatar_culture",
              Value::object({{"eqid", hero.id}, {"num", num}, {"save_status", changes}, {"type", type}}));

    const Value reply = request.fields({"coin", "vip_exp", "vip_lv"});
    reply.set(PlayerRecord::culture_book, attrs[PlayerRecord::culture_book]);
    reply.set("avatar_culture", Value::object({{"aid", hero.id}, {"save_status", changes}}));
    return reply;
}

// Saving and cancelling both go through here, so each result is decided once: the entry is
// fetched, then cleared, and a repeated call is refused.
Value takeFostering(Request& request) {
    const Value pending = attrsOf(request)["avatar_culture"];
    require(pending.truthy(), HeroCode::kNothingToDecide);
    attrsOf(request).set("avatar_culture", nullptr);
    return pending;
}

Value saveFostering(Request& request) {
    // The key is derived from the pending result, so it must be worked out before takeFostering
    // clears that entry.
    const std::string key = Rules::presentKeyOf(request.player(), Rules::pendingFosterKey(request.player()));
    const Value changes = takeFostering(request)["save_status"];
    const Value record = ownedHero(request, key).mData;
    Rules::addPith(record, Rules::pithOf(changes));
    return record;
}

// Clearing the entry is all that cancelling takes, as the hero was never changed; the price stays
// paid.
Value cancelFostering(Request& request) {
    takeFostering(request);
    return Value::object();
}

std::vector<std::string> talentsOfTier(const Value& tables, int tier) {
    std::vector<std::string> ids = tables["talent"].keys();
    std::erase_if(ids, [tier](const std::string& id) { return Rules::starOf(id) != tier + Rules::kFirstTalentLevel; });
    return ids;
}

Value drawTalent(Request& request) {
    const Value attrs = attrsOf(request);
    const Hero hero = ownedHero(request, request.textParam("aid"));
    const Value prices = hero.tables().simple("talent_config");
    // One index chooses both the price and the star level of the talents, so it is bounded by the
    // price list.
    const int tier = request.intParam("sp_index", 0, prices.size() - 1);
    require(hero.getType() == Rules::kHeroKind && hero.getStar() >= hero.tables().simple("talent_avatar").integer(),
            HeroCode::kCannotGrow);
    require(!attrs[PlayerRecord::avatar_talent], HeroCode::kUndecided);
    spend(attrs[PlayerRecord::sp], tier, prices[tier].number(), Code::kNotEnoughMaterial);

    const Value talent = request.dice().pick(Value::arrayOf(talentsOfTier(request.tables(), tier)));
    attrs.set(PlayerRecord::avatar_talent, Rules::PendingTalent{hero.id, talent.text()}.text());
    return Value::object({{"avatar_talent", attrs[PlayerRecord::avatar_talent]}, {"sp", attrs[PlayerRecord::sp]}});
}

Value decideTalent(Request& request) {
    const auto pending = Rules::PendingTalent::of(request.player());
    require(pending.has_value(), HeroCode::kNothingToDecide);
    // Cleared before is_save is looked at, so turning a talent down also makes room for the next
    // draw.
    attrsOf(request).set("avatar_talent", nullptr);
    if (!request.params()["is_save"]) return Value::object();

    const Value record = ownedHero(request, Rules::presentKeyOf(request.player(), pending->heroKey)).mData;
    record.set("talent", pending->talentId);
    return Value::object({{"avatar", record}});
}

void checkTalents(WorldCheck& check) {
    for (const std::string& id : check.tables()["talent"].keys()) check.expectList(concat("talent/", id, "/pl"), 3);
    for (int tier = 0; tier < check.tables()["system_simple"]["talent_config"].size(); ++tier) {
        if (std::ssize(talentsOfTier(check.tables(), tier)) >= kTalentsOnReel) continue;
        check.report("system_simple/talent_config", concat("tier ", tier, " has too few talents to fill the reel"));
    }
}

const Feature kFostering = Feature("fostering")
                               .operation("user.avatar_culture", foster)
                               .operation("user.avatar_culture_save", saveFostering)
                               .operation("user.avatar_culture_cancel", cancelFostering)
                               .operation("user.get_avatar_talent", drawTalent)
                               .operation("user.save_talent", decideTalent)
                               .checkWorld(checkTalents);

}  // namespace
}  // namespace standin

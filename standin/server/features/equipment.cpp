// Raising, washing, enchanting, feeding, refining, selling and composing equipment. Dressing is in teams.cpp.

#include "rules/equipment.h"

#include "core/strings.h"
#include "rules/ids.h"
#include "rules/player_record.h"
#include "rules/workshop.h"
#include "server/feature.h"
#include "server/features/economy.h"
#include "server/features/tasks.h"

namespace standin {
namespace {

using Keys = std::vector<std::string>;
using Rules::EquipPiece;

constexpr int kLevelChanged = 72701;
constexpr int kWashIsPending = 72702;
constexpr int kNoWashPending = 72703;
constexpr int kMagicAtMaximum = 72704;

// Applies to a piece that already has a mark; one without is given a mark by its next enchantment.
constexpr double kMarkChangeChance = 0.25;

Value ownedRecord(Request& request, std::string_view key) {
    // What comes back is the piece in the record, not a copy, so callers change the piece by
    // setting fields on it.
    Value record = request.player()[PlayerRecord::my_equips][key];
    require(record.exists(), Code::kNotOwned);
    return record;
}

// Skill books lie in the same bag as gear, so each operation has to tell them apart by this.
bool isBook(const Value& record) {
    return Rules::isSkillBook(record["eid"].text());
}

/// The piece of "eqid", for what cannot be done to a skill book.
Value gearParam(Request& request) {
    Value record = ownedRecord(request, request.textParam("eqid"));
    require(!isBook(record));
    return record;
}

/// The pieces of "eqids": owned, different, not worn and not waiting for a wash result.
Keys sparesParam(Request& request, int most) {
    Keys keys;
    for (const Value& sent : request.listParam("eqids")) {
        const std::string key = sent.text();
        ownedRecord(request, key);
        // A key sent twice would otherwise enter the sale or the feeding twice.
        require(std::ranges::find(keys, key) == keys.end());
        require(Rules::wornPosition(request.player()[PlayerRecord::as_equips], key) < 0, Code::kInUse);
        // saveWash looks the piece up again by its key, so it must not leave the bag while its
        // result waits.
        require(!Rules::hasPendingWash(request.player(), key), kWashIsPending);
        keys.push_back(key);
    }
    // An empty list is refused as well as one that is too long.
    require(!keys.empty() && std::ssize(keys) <= most);
    return keys;
}

/// Takes the pieces, and gives the changed balances.
Value takeBack(Request& request, const Keys& keys) {
    // Worked out before the pieces are erased, since it reads them from the player. The keys must
    // have been checked by the caller.
    const Rules::SaleReturn returns = Rules::saleReturn(tablesOf(request), request.player(), keys);
    for (const std::string& key : keys) request.player()[PlayerRecord::my_equips].erase(key);
    return grantAward(
        request, request.caller(),
        Value::object({{"gold", returns.gold}, {"mark", returns.mark}, {"dust", Value::arrayOf(returns.dust)}}));
}

int drawLevelGain(Request& request) {
    // The keys are the levels gained, written as text, and the values their weights. With {"1":
    // 80, "2": 20}, two levels come up in 20 of 100 draws.
    const std::vector<Value::Member> gains = tablesOf(request).simple("equip_multiple").members();
    std::vector<double> weights;
    for (const auto& [gain, weight] : gains) weights.push_back(weight.number());
    return cutToInt(textToNumber(gains[request.dice().weighted(weights)].first));
}

Value rise(Request& request) {
    const Value record = gearParam(request);
    const EquipPiece piece(tablesOf(request), record);
    const int cap = Rules::equipLevelCap(tablesOf(request), request.player());
    // The client sends the level it shows. A repeated or outdated request no longer matches and is
    // refused before gold is taken for a further rise.
    require(request.intParam("lv") == piece.lv, kLevelChanged);
    require(piece.lv < cap, Code::kLimitReached);
    spend(request.player(), "gold", piece.getRiseGold(), Code::kNotEnoughGold);
    // One price is paid whatever the draw gives, and the cap cuts the gain: level 58 with a gain
    // of 5 and a cap of 60 ends at 60.
    record.set("lv", std::min(piece.lv + drawLevelGain(request), cap));
    return Value::array({record["lv"], request.player()[PlayerRecord::gold]});
}

/// Points move between the potential and the four attributes. Coin favours the two that the piece carries.
Value drawWash(Dice& dice, const EquipPiece& piece, int times, bool withCoin) {
    const Value changes = Value::object();
    // A piece whose potential is overdrawn starts from zero, so its attributes can only grow by
    // points that others give up.
    int potential = std::max(piece.getPoteNow(), 0);
    for (int wash = 0; wash < times; ++wash) {
        for (const char* attribute : {"hit", "flee", "crit", "tough"}) {
            // The upper end of the draw: 1 for an attribute the piece lacks, otherwise 4 with coin
            // and 2 with marks.
            const int luckiest = !piece.equipData().hasAttr(attribute) ? 1 : withCoin ? 4 : 2;
            // The piece itself is not changed while drawing, so the earlier washes of this batch
            // are added here.
            const int rolled = piece.my_data["new_4attrs"][attribute].integer() + changes[attribute].integer();
            // A gain cannot exceed the potential, and a loss cannot take an attribute below zero.
            // With a potential of 2, a draw of 4 gives 2 and leaves none. A draw of -1 on an
            // attribute at 3 then frees one point, but on one at 0 it changes nothing.
            const int change = std::max(std::min(dice.between(-1, luckiest), potential), -rolled);
            changes.add(attribute, change);
            potential -= change;
        }
    }
    return changes;
}

Value wash(Request& request) {
    requireUnlocked(request, "equip_fun_wash");
    const Value& player = request.player();
    const Value record = gearParam(request);
    const std::string currency = request.textParam("ttype");
    const int times = request.intParam("num");
    // The currency is later used as a key into the player's record, so no other text may pass.
    require((currency == "mark" || currency == "coin") && (times == 1 || times == 10));
    // There is one place for a result, so a new wash must wait until the last is saved or
    // cancelled. This is checked before anything is paid.
    require(!player[PlayerRecord::attrs][PlayerRecord::equip_forge], kWashIsPending);

    const EquipPiece piece(tablesOf(request), record);
    const bool withCoin = currency == "coin";
    if (withCoin) {
        payCoin(request, request.caller(), piece.getWashCoin(times));
        Tasks::washedWithCoin(request.caller(), times);
    } else {
        spend(player, "mark", piece.getWashMark(times), Code::kNotEnoughMaterial);
    }
    Rules::creditWashes(tablesOf(request), record, times, withCoin);
    const Value changes = drawWash(request.dice(), piece, times, withCoin);
    // Only the changes are stored, and the piece keeps its attributes until saveWash adds them.
    player[PlayerRecord::attrs].set(
        "equip_forge",
        Value::object(
            {{"eqid", request.textParam("eqid")}, {"num", times}, {"ttype", currency}, {"save_status", changes}}));
    return Value::array({player[currency], changes});
}

Value takePendingWash(Request& request) {
    Value pending = request.player()[PlayerRecord::attrs][PlayerRecord::equip_forge];
    require(pending.exists(), kNoWashPending);
    // Emptied for saving and cancelling alike, so a result can be used once and the next wash is
    // free to start.
    request.player()[PlayerRecord::attrs].set(PlayerRecord::equip_forge, nullptr);
    return pending;
}

Value saveWash(Request& request) {
    const Value pending = takePendingWash(request);
    Value record = ownedRecord(request, pending["eqid"].text());
    for (const auto& [attribute, change] : pending["save_status"].members()) {
        // The stored values are differences: a "hit" of 12 with a change of -2 becomes 10.
        record.ensureObject("new_4attrs").add(attribute, change.number());
    }
    return record;
}

Value cancelWash(Request& request) {
    takePendingWash(request);
    return Value::object();
}

Value addMagic(Request& request) {
    requireUnlocked(request, "equip_fun_magic");
    Value record = gearParam(request);
    const EquipPiece piece(tablesOf(request), record);
    const Rules::MagicConfig config(tablesOf(request));
    const int kind = request.intParam("color", 0, Rules::kMagicKinds - 1);
    const int most = config.max(kind);
    // The client must name the price that the tables give, so a player does not pay another than
    // the one shown.
    require(request.intParam("dust") == config.price(kind));
    require(Rules::isMagicKindOpen(piece, kind), Code::kNotOpen);
    require(piece.magic[kind] < most, kMagicAtMaximum);
    spend(request.player()[PlayerRecord::attrs][PlayerRecord::dust], kind, config.price(kind),
          Code::kNotEnoughMaterial);

    Dice& dice = request.dice();
    // The gain grows with the maximum. For 200 the draw is bounded by 200 / 25 + 1 = 9 and 200 /
    // 10 + 1 = 21, and the sum stops at 200. The added 1 keeps the gain above zero where the
    // integer division gives none.
    record["magic"].set(kind, std::min(piece.magic[kind] + dice.between(most / 25 + 1, most / 10 + 1), most));
    // A piece without a mark gets one without a roll. A redraw may give the same mark again.
    if (piece.symp < 0 || dice.chance(kMarkChangeChance)) record.set("symp", dice.below(Rules::kMagicKinds));
    return record;
}

Value sell(Request& request) {
    const Value balances = takeBack(request, sparesParam(request, Rules::kMostSoldAtOnce));
    // The reply is read by position: marks, gold, dust.
    return Value::array({balances["mark"], balances["gold"], balances["dust"]});
}

Value feedBook(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    const Value& player = request.player();
    const std::string key = request.textParam("eqid");
    const Value record = ownedRecord(request, key);
    const Keys food = sparesParam(request, Rules::kMostBooksFed);
    require(isBook(record));
    // The book cannot eat itself, and gear among the food is refused.
    for (const std::string& eaten : food) require(eaten != key && isBook(player[PlayerRecord::my_equips][eaten]));

    const EquipPiece book(tables, record);
    require(book.slv < tables.books().topLevel(), Code::kLimitReached);
    spend(player, "gold", book.getBookUpGold(), Code::kNotEnoughGold);
    // The chance goes by the books fed, so it is worked out while they are still in the bag. Gold
    // and food are gone even when the roll fails.
    if (request.dice().chance(Rules::bookUpChance(tables, player, food, key))) record.set("slv", book.slv + 1);
    for (const std::string& eaten : food) player[PlayerRecord::my_equips].erase(eaten);
    return Value::object({{"equip", record}, {"gold", player[PlayerRecord::gold]}});
}

Value refine(Request& request) {
    const Rules::Tables tables = tablesOf(request);
    const Value pieces = request.player()[PlayerRecord::my_equips];
    require(Rules::AlchemyConfig(tables).isOpen(), Code::kNotOpen);
    requireUnlocked(request, "alchemy_");
    const std::vector<Value> sent = request.listParam("eqids");
    require(sent.size() == 2);
    const std::string target = sent[0].text(), stuff = sent[1].text();
    // Called only for its refusal; the record it gives is not needed.
    ownedRecord(request, stuff);
    require(Rules::isAlchemyTarget(tables, ownedRecord(request, target)), Code::kLimitReached);
    require(Rules::isAlchemyStuff(tables, request.player(), target, stuff));

    pieces.set(target, Rules::afterAlchemyStep(tables, pieces[target]));
    Value reply = takeBack(request, {stuff});
    // `pieces` is the bag itself, so the reply shows the target's new state and no longer holds
    // the stuff.
    reply.set("my_equips", pieces);
    return reply;
}

/// The parts that other players have snatched are told once.
Value listFragments(Request& request) {
    // The value stays alive here after it is erased from the character. Without losses the reply
    // gets an empty object.
    const Value lost = request.caller().hidden.ensureObject("lost_fragments");
    request.caller().hidden.erase("lost_fragments");
    return Value::array({request.player()[PlayerRecord::fragment], lost});
}

Value compose(Request& request) {
    const std::string eid = request.textParam("eid");
    const Value parts = request.player()[PlayerRecord::fragment]["equips"][eid];
    require(parts.exists(), Code::kNotOwned);
    // Asked before parts are spent, as grantAward adds a piece whether or not there is room.
    requirePieceRoom(request, request.caller());
    // An id of three stars takes one each of the parts 0, 1 and 2. `parts` is the stored list, so
    // the reply below shows what is left.
    for (int part = 0; part < Rules::starOf(eid); ++part) spend(parts, part, 1, Code::kNotEnoughMaterial);
    const Value granted = grantAward(request, request.caller(), Value::object({{"equip", eid}}));
    return Value::object({{"fragment", Value::object({{eid, parts}})}, {"get_equips", granted["new_equips"]}});
}

const Feature kEquipment = Feature("equipment")
                               .operation("user.equip_rise", rise)
                               .operation("user.equip_wash", wash)
                               .operation("user.equip_wash_save", saveWash)
                               .operation("user.equip_wash_cancel", cancelWash)
                               .operation("user.add_magic", addMagic)
                               .operation("user.equip_sell", sell)
                               .operation("user.swallow_skillbook", feedBook)
                               .operation("user.equip_alchemy", refine)
                               .operation("user.get_my_fragments", listFragments)
                               .operation("user.compose_fragment", compose);

}  // namespace
}  // namespace standin

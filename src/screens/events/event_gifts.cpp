/*
 * Splits event gifts into single rewards and writes event replies into the player's record. The
 * tables pair a reply's field with the record's key, and applyEventReply takes such lists as its
 * two spans. It stores the plain fields first, then the level, then the heroes and pieces, and
 * redraws the money last, so that the top bar shows the amounts just stored.
 */
#include "screens/events/event_gifts.h"

#include "core/random.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/merge.h"
#include "game/global/player.h"
#include "rules/player_record.h"

namespace {

using namespace PlayerRecord;

bool isItemType(std::string_view type) {
    return type == "avatar" || type == "equip";
}

}  // namespace

// A balance spent down to 0 has to reach the record, which a list for set fields alone would miss.
// Coin, gold and culture_book stand in both draw lists; a second store writes the same value
// again.
const ReplyField kDrawReplyAlways[8] = {{"attr_roulette", roulette},
                                        {coin, coin},
                                        {gold, gold},
                                        {sp, sp},
                                        {medal, medal},
                                        {avatar_soul, avatar_soul},
                                        {equip_soul, equip_soul},
                                        {culture_book, culture_book}};
const ReplyField kClaimReplyAlways[5] = {
    {"attr_roulette", roulette}, {medal, medal}, {avatar_soul, avatar_soul}, {sp, sp}, {equip_soul, equip_soul}};
// exp is qualified because the C library has a function of that name, which could make the bare
// one ambiguous.
const ReplyField kDrawReplyWhenSet[13] = {{coin, coin},
                                          {gold, gold},
                                          {dn_stone, dn_stone},
                                          {score, score},
                                          {mark, mark},
                                          {dust, dust},
                                          {box_key, box_key},
                                          {culture_book, culture_book},
                                          {fragment_energy, fragment_energy},
                                          {fragment_energy_extra, fragment_energy_extra},
                                          {energy_extra, energy_extra},
                                          {energy, energy},
                                          {PlayerRecord::exp, PlayerRecord::exp}};

// Heroes and pieces come before the rest, each group in the gift's own order: {"gold": 500,
// "avatar": {"A": 1, "B": 1}} gives A, B and then the gold.
std::vector<EventReward> rewardsOf(const Value& gift) {
    std::vector<EventReward> items;
    std::vector<EventReward> others;
    for (const auto& [type, value] : gift.members()) {
        // A hero or piece entry that isn't an object can't be split, so it goes whole to the
        // others.
        if (isItemType(type) && value.isObject()) {
            for (const auto& [id, count] : value.members()) items.push_back({type, Value::object({{id, count}})});
        } else {
            others.push_back({type, value});
        }
    }
    items.insert(items.end(), others.begin(), others.end());
    return items;
}

void applyEventReply(const Value& data, std::span<const ReplyField> always, std::span<const ReplyField> whenSet) {
    // A field that a spoilt reply gives as another kind keeps the record's.
    for (const ReplyField& field : always) {
        // A field that the reply leaves out keeps the record's value; one that is present is
        // stored even when it is zero.
        if (data.has(field.from)) GlobalFunction::storeField(field.key, data[field.from]);
    }
    for (const ReplyField& field : whenSet) {
        if (data[field.from].truthy()) GlobalFunction::storeField(field.key, data[field.from]);
    }
    if (data[lv].truthy()) GlobalFunction::storeField(lv, data[lv]);
    // Only heroes and pieces that are records of the tables' heroes and pieces come.
    const Value record = GlobalData::$userData();
    for (const auto& [key, hero] : data["get_avatars"].members()) {
        // The holder is made only once an entry fits. A key that the record already has gets the
        // new entry.
        if (PlayerRecord::heroEntryFits(avatars, key, hero, *heroTables())) record.ensureObject(avatars).set(key, hero);
    }
    for (const auto& [key, piece] : data["get_equips"].members()) {
        if (pieceEntryFits(piece, GlobalData::tables())) record.ensureObject(my_equips).set(key, piece);
    }
    GlobalFunction::updateCoin();
    GlobalFunction::updateGlod();
}

int cosmeticRandom(int lowest, int highest) {
    // The + 1 brings `highest` into the range: 1 to 3 draws below 3, so 0 to 2, and adds 1.
    return lowest + Random::below(highest - lowest + 1);
}

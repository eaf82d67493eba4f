#include "screens/events/event_gifts.h"

#include "core/random.h"
#include "game/global/merge.h"
#include "game/global/player.h"
#include "rules/player_record.h"

namespace {

using namespace PlayerRecord;

bool isItemType(std::string_view type) {
    return type == "avatar" || type == "equip";
}

void copyField(const Value& data, const ReplyField& field) {
    const Value record = GlobalData::$userData();
    const Value holder = field.inAttrs ? record.ensureObject(attrs) : record;
    holder.set(field.key, data[field.from]);
}

}  // namespace

const ReplyField kDrawReplyAlways[8] = {{"attr_roulette", roulette, true},
                                        {coin, coin},
                                        {gold, gold},
                                        {sp, sp, true},
                                        {medal, medal},
                                        {avatar_soul, avatar_soul},
                                        {equip_soul, equip_soul},
                                        {culture_book, culture_book, true}};
const ReplyField kClaimReplyAlways[5] = {{"attr_roulette", roulette, true},
                                         {medal, medal},
                                         {avatar_soul, avatar_soul},
                                         {sp, sp, true},
                                         {equip_soul, equip_soul}};
const ReplyField kDrawReplyWhenSet[13] = {{coin, coin},
                                          {gold, gold},
                                          {dn_stone, dn_stone, true},
                                          {score, score},
                                          {mark, mark},
                                          {dust, dust, true},
                                          {box_key, box_key, true},
                                          {culture_book, culture_book, true},
                                          {fragment_energy, fragment_energy, true},
                                          {fragment_energy_extra, fragment_energy_extra, true},
                                          {energy_extra, energy_extra, true},
                                          {energy, energy},
                                          {PlayerRecord::exp, PlayerRecord::exp}};

std::vector<EventReward> rewardsOf(const Value& gift) {
    std::vector<EventReward> items;
    std::vector<EventReward> others;
    for (const auto& [type, value] : gift.members()) {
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
    for (const ReplyField& field : always) {
        if (data.has(field.from)) copyField(data, field);
    }
    for (const ReplyField& field : whenSet) {
        if (data[field.from].truthy()) copyField(data, field);
    }
    if (data[lv].truthy()) GlobalData::$userData().set(lv, data[lv]);
    const Value record = GlobalData::$userData();
    for (const auto& [from, into] : {std::pair{"get_avatars", avatars}, std::pair{"get_equips", my_equips}}) {
        const Value bag = record.ensureObject(into);
        for (const auto& [key, item] : data[from].members()) bag.set(key, item);
    }
    GlobalFunction::updateCoin();
    GlobalFunction::updateGlod();
}

int cosmeticRandom(int lowest, int highest) {
    return lowest + Random::below(highest - lowest + 1);
}

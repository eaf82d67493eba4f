#include "game/global/merge.h"

#include "game/global/player.h"
#include "game/ports/top_bar.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

void redraw(PlayerRecord::Redraw what) {
    using enum PlayerRecord::Redraw;
    switch (what) {
        case nothing: return;
        case coin: return topBar().updateCoin();
        case gold: return topBar().updateGold();
        case exp: return topBar().updateExp();
        case energy: return topBar().updateEn();
        case fragmentEnergy: return topBar().updateFragmentEn();
        case vip: return topBar().updateVip();
    }
}

}  // namespace

void update_UserData(const Value& data) {
    const Value& player = GlobalData::$userData();
    for (const PlayerRecord::AddedMap& map : PlayerRecord::addedMaps()) {
        // A hero, a piece or a count that is not of its map's kind comes of a damaged reply, and is left out.
        const Value added = data[map.field];
        if (!added.isObject()) continue;
        const PlayerRecord::Field& field = *PlayerRecord::find(map.into);
        for (const auto& [key, entry] : added.members()) {
            if (!PlayerRecord::entryFits(field, entry)) continue;
            const Value into = player.ensureObject(map.into);
            (map.within.empty() ? into : into.ensureObject(map.within)).set(key, entry);
        }
    }
    for (const PlayerRecord::Field& field : PlayerRecord::fields()) {
        if (!field.merged || !data[field.key].exists() || !PlayerRecord::fits(field, data[field.key])) continue;
        PlayerRecord::holderOf(player, field.within).set(field.key, data[field.key]);
        redraw(field.redraw);
    }
}

bool storeField(std::string_view key, const Value& value) {
    const PlayerRecord::Field* field = PlayerRecord::find(key);
    if (!field || value.isAbsent()) return false;
    if (!PlayerRecord::storeIfFits(PlayerRecord::holderOf(GlobalData::$userData(), field->within), key, value))
        return false;
    redraw(field->redraw);
    return true;
}

void storeFields(const Value& data, std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys) storeField(key, data[key]);
}

void updateCoin() {
    topBar().updateCoin();
}

void updateGlod() {
    topBar().updateGold();
}

void updateEn() {
    topBar().updateEn();
}

void updateExp() {
    topBar().updateExp();
}

void updateFragmentEn() {
    topBar().updateFragmentEn();
}

void updateVip() {
    topBar().updateVip();
}

}  // namespace GlobalFunction

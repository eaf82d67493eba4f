#include "game/global/merge.h"

#include "game/global/player.h"
#include "game/ports/top_bar.h"

namespace GlobalFunction {

namespace {

/// The objects that lead from the player's record to where a field is kept.
using Path = std::array<const char*, 2>;

struct AddedMap {
    const char* field;
    Path into;
};
constexpr AddedMap kAddedMaps[] = {
    {"new_avatars", {"avatars"}},       {"new_avatar_soul", {"avatar_soul"}},      {"new_equips", {"my_equips"}},
    {"new_equip_soul", {"equip_soul"}}, {"new_fragments", {"fragment", "equips"}},
};

struct ReplacedField {
    const char* field;
    Path within;
    void (*redraw)();
};
/// In this order, so that a redraw sees the fields before it.
constexpr ReplacedField kReplacedFields[] = {
    {"coin", {}, updateCoin},
    {"gold", {}, updateGlod},
    {"mark"},
    {"lv"},
    {"exp", {}, updateExp},
    {"score"},
    {"medal"},
    {"avatars"},
    {"avatar_soul"},
    {"equip_soul"},
    {"vip_lv", {}, updateVip},
    {"vip_exp", {}, updateVip},
    {"box_key", {"attrs"}},
    {"dn_stone", {"attrs"}},
    {"dust", {"attrs"}},
    {"culture_book", {"attrs"}},
    {"energy", {}, updateEn},
    {"energy_extra", {"attrs"}, updateEn},
    {"fragment_energy", {"attrs"}, updateFragmentEn},
    {"fragment_energy_extra", {"attrs"}, updateFragmentEn},
    {"mode_buy", {"records", "exploration_times"}},
    {"stage_mode", {"exploration"}},
    {"sp", {"attrs"}},
};

Value objectAt(const Path& path) {
    Value object = GlobalData::$userData();
    for (const char* key : path) {
        if (key) object = object.ensureObject(key);
    }
    return object;
}

}  // namespace

void update_UserData(const Value& data) {
    for (const AddedMap& map : kAddedMaps) {
        for (const auto& [key, entry] : data[map.field].members()) objectAt(map.into).set(key, entry);
    }
    for (const auto& [field, within, redraw] : kReplacedFields) {
        if (!data[field].exists()) continue;
        objectAt(within).set(field, data[field]);
        if (redraw) redraw();
    }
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

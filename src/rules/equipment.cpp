/*
 * Decides where equipment goes, finds and moves it in the arrangement, and works out the limits
 * and chances of raising it. Kinds are recognised by a piece of text inside the id, and one table
 * of slot kinds links ids to slots. Arrangement rows hold keys, not pieces, so counting set marks
 * or rating fed books also needs the player's owned pieces. `putOn` changes the arrangement it is
 * given; the other functions only read.
 */
#include "rules/equipment.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/strings.h"
#include "rules/ids.h"
#include "rules/player_record.h"

namespace Rules {

namespace {
// The index is the slot number; slots 0 and 1 both take weapons.
constexpr std::array<std::string_view, kEquipSlots> kSlotKinds{"E_1", "E_1", "E_3", "E_4", "E_5", "E_6"};
}

std::string_view equipKindOfSlot(int slot) {
    return slot >= 0 && slot < kEquipSlots ? kSlotKinds[slot] : std::string_view();
}

int slotForEquip(std::string_view eid, const Value& row) {
    if (!row.isArray() || row.size() != kEquipSlots) return 0;
    // The second weapon slot is chosen only if the first is filled and the second is empty.
    // Otherwise the weapon goes to slot 0, where it may displace another.
    if (contains(eid, kSlotKinds[0])) return row[0] && !row[1] ? 1 : 0;
    for (int slot = 2; slot < kEquipSlots; ++slot) {
        if (contains(eid, kSlotKinds[slot])) return slot;
    }
    return 0;
}

bool isSkillBook(std::string_view eid) {
    return contains(eid, "E_6");
}

bool isWashable(std::string_view eid) {
    return contains(eid, "E_1") || contains(eid, "E_4");
}

int wornPosition(const Value& arrangement, std::string_view key) {
    if (key.empty()) return -1;
    const Value wanted = key;
    for (int place = 0; place < arrangement.size(); ++place) {
        // Place 2, slot 3 gives 23. The code stays unique because slots are below 10.
        if (const int slot = arrangement[place].indexOf(wanted); slot >= 0) return place * 10 + slot;
    }
    return -1;
}

void putOn(const Value& arrangement, std::string_view key, int place, int slot) {
    // Read before the rows change, since the loop writes it to the piece's former slot. Putting a
    // piece where it already is changes nothing.
    const Value displaced = arrangement[place][slot].orElse(nullptr);
    for (const Value& row : arrangement.elements()) {
        if (const int from = row.indexOf(key); from >= 0) row.set(from, displaced);
    }
    arrangement.ensureArray(place).set(slot, key);
}

int countSetMarks(const Value& row, const Value& pieces, int mark, std::string_view exceptKey) {
    return static_cast<int>(std::ranges::count_if(row.elements(), [&](const Value& key) {
        return key && key.text() != exceptKey && pieces[key]["symp"].looseEquals(mark);
    }));
}

double bookUpChance(const Tables& tables, const Value& player, const std::vector<std::string>& fedKeys,
                    std::string_view bookKey) {
    const Value pieces = player[PlayerRecord::my_equips];
    double sum = 0;
    for (const std::string& key : fedKeys) {
        // Keys that match no owned piece add nothing to the chance.
        if (const Value piece = pieces[key])
            sum += tables.simple("skill_book_rand")[starOf(piece["eid"].text()) - 1].numberOr(0);
    }
    // The sum is divided by the book's level and floored to hundredths: a sum of 1 at level 3
    // gives 0.33.
    return std::min(std::floor(sum / pieces[bookKey]["slv"].orElse(1).number() * 100) * 0.01, 1.0);
}

int highestEquipLevel(const Tables& tables) {
    const int top = tables.levels().topLevel();
    if (top <= 0) return 0;
    int privilege = 0;
    for (const auto& [level, row] : tables.table("vip").members()) {
        // Scans all rows, so the largest privilege need not be in the last one.
        privilege = std::max(privilege, row["equip_lvmax"].integer());
    }
    return cutToInt(static_cast<double>(top) + privilege);
}

int equipLevelCap(const Tables& tables, const Value& player) {
    // Unlike the other privileges, this one may also be given to level 0.
    const int privilege = tables.table("vip")[player[PlayerRecord::vip_lv].integer()]["equip_lvmax"].integer();
    return cutToInt(static_cast<double>(player[PlayerRecord::lv].integer()) + privilege);
}

}  // namespace Rules

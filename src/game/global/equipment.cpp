/*
 * Edits and saves what the player wears, and answers questions about pieces by giving the live
 * record to the shared rules. A change goes straight into the record; before the first one,
 * `gConfirmed` takes a clone, which further changes leave alone. The outcome of `sendEquipGroup`
 * then either stores the saved arrangement or puts that clone back, and clears `gConfirmed` both
 * ways.
 */
#include "game/global/equipment.h"

#include "game/global/config_tables.h"
#include "game/global/logout.h"
#include "game/global/player.h"
#include "net/operations.h"
#include "rules/equipment.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

using GlobalData::$userData;

/// The arrangement that the server last confirmed, kept only while the record shows another.
Value gConfirmed = perPlayer(gConfirmed);

Value arrangement() {
    return $userData()[PlayerRecord::as_equips];
}

Value arrangementToChange() {
    // Only the first of several changes takes the clone. A second clone would record an unsaved
    // arrangement as the confirmed one.
    if (!gConfirmed) gConfirmed = arrangement().clone();
    return arrangement();
}

int countSetMarks(int mark, int place, const Value& row, const Value& pieces, std::string_view exceptKey) {
    // A row or pieces left out are the player's own. With a row given, `place` has no effect on
    // the count.
    return Rules::countSetMarks(row.orElse(arrangement()[place]), pieces.orElse($userData()[PlayerRecord::my_equips]),
                                mark, exceptKey);
}

int countParts(const Value& parts, bool (*test)(const Value&)) {
    return static_cast<int>(std::ranges::count_if(parts.elements(), test));
}

}  // namespace

std::string checkEquipType(int slot) {
    return std::string(Rules::equipKindOfSlot(slot));
}

int checkEquipTypeToId(std::string_view eid, const Value& row) {
    return Rules::slotForEquip(eid, row);
}

bool checkEquipIsBook(std::string_view eid) {
    return Rules::isSkillBook(eid);
}

bool checkEquipTypeWash(std::string_view eid) {
    return Rules::isWashable(eid);
}

int checkEquipHasUsed(std::string_view key) {
    return Rules::wornPosition(arrangement(), key);
}

void changeEquipGroup(std::string_view key, int place, int slot, bool takeOff) {
    const Value rows = arrangementToChange();
    // Taking off empties the slot whatever it holds; `key` is not looked at.
    takeOff ? rows[place].set(slot, nullptr) : Rules::putOn(rows, key, place, slot);
}

void changeEquipGroupAll(int placeA, int placeB) {
    const Value rows = arrangementToChange();
    // Held before the first overwrite, or both places would end up with the row of `placeB`.
    const Value rowA = rows[placeA];
    rows.set(placeA, rows[placeB]);
    rows.set(placeB, rowA);
}

void sendEquipGroup(Detached<> saved, Detached<> restored) {
    // The callbacks hold the record itself, which a guide's sandbox or another login may have replaced by then.
    const Value player = $userData();
    // A clone, since the live rows may change again before the reply comes.
    const Value sent = arrangement().clone();
    SendServiceAMFFun::send_user_equip_dress(
        Value::object({{"data", sent}}),
        RecordHalf::keeping(
            [](const Value& reply, const Value& player, const Value& sent, const Detached<>& saved) {
                // The server's arrangement wins over the one sent, which stands in only when the
                // reply has none.
                player.set(PlayerRecord::as_equips, reply["params"]["data"].orElse(sent));
                gConfirmed = {};
                saved();
            },
            player, sent, std::move(saved)),
        Detached<>::keeping(
            [](const Value& player, const Detached<>& restored) {
                // The exchange empties `gConfirmed` as it restores, so that the next change takes
                // a fresh clone. With no change pending the record stays as it is, but `restored`
                // still runs.
                if (gConfirmed) player.set(PlayerRecord::as_equips, std::exchange(gConfirmed, {}));
                restored();
            },
            player, std::move(restored)));
}

double getEquipBookUpP(const std::vector<std::string>& fedKeys, std::string_view bookKey) {
    return Rules::bookUpChance(GlobalData::tables(), $userData(), fedKeys, bookKey);
}

int getEquipRiseMaxLv() {
    return Rules::equipLevelCap(GlobalData::tables(), $userData());
}

bool checkIsSympSame(std::string_view key, int mark, int place, const Value& row, const Value& pieces) {
    // The piece itself is left out, so that it cannot match its own mark. If A and B of a row have
    // the mark, asking for A counts 1 and gives true; if only A has it, the count is 0.
    // `checkIsSympSameCount` leaves none out and gives 2 and 1.
    return countSetMarks(mark, place, row, pieces, key) > 0;
}

int checkIsSympSameCount(int mark, int place, const Value& row, const Value& pieces) {
    return countSetMarks(mark, place, row, pieces, {});
}

bool checkFragmentIsFull(const Value& parts) {
    // Full means at least one of every part: {2, 0, 1} has 2 kinds out of 3 and is not full,
    // though `getFragmentNum` gives 3 for it.
    return getFragmentNumType(parts) == parts.size();
}

int getFragmentNum(const Value& parts) {
    int total = 0;
    for (const Value& count : parts.elements()) total += count.integer();
    return total;
}

int getFragmentNumType(const Value& parts) {
    return countParts(parts, [](const Value& count) { return count.integer() > 0; });
}

int getObjArrNumType(const Value& list) {
    return countParts(list, [](const Value& entry) { return entry.truthy(); });
}

}  // namespace GlobalFunction

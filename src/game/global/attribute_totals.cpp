/*
 * Adds up what the equipment in one line-up place gives, and reads a hero's own values into the
 * same struct. The player's pieces and a rival's are brought to one shape, a row of piece ids
 * beside a map of piece records, so one loop serves both.
 */
#include "game/global/attribute_totals.h"

#include "game/global/arena.h"
#include "game/global/fight_state.h"
#include "game/global/player.h"
#include "game/module/avatar.h"
#include "game/module/equip.h"
#include "rules/player_record.h"

namespace GlobalFunction {

namespace {

AttributeTotals totalsOfRow(const Value& row, const Value& pieces) {
    AttributeTotals totals;
    for (const Value& key : row.elements()) {
        // Empty slots and ids without a record add nothing, so a row with one known piece gives
        // just that piece's values.
        if (!key || !pieces.has(key)) continue;
        const Equip piece(key.text(), pieces[key]);
        totals.hp += piece.getHpMax();
        totals.ap += piece.getDamage();
        totals.deph += piece.getDePh();
        totals.dema += piece.getDeMa();
        totals.range += piece.getRange();
        totals.speed += piece.getSpeed();
        totals.hit += piece.getHit(Equip::kOwnLevel, true);
        totals.crit += piece.getCrit(Equip::kOwnLevel, true);
        totals.tough += piece.getTough(Equip::kOwnLevel, true);
        totals.flee += piece.getFlee(Equip::kOwnLevel, true);
    }
    return totals;
}

}  // namespace

AttributeTotals getOneGroupEquipAttValues(int place, bool isPVP) {
    const Value player = GlobalData::$userData();
    if (!isPVP) return totalsOfRow(player[PlayerRecord::as_equips][place], player[PlayerRecord::my_equips]);

    const Value& rival = GlobalData::$pvp_rival;
    const Value worn = getPVPenemyEquip(Rules::equipmentOfMember(rival["data_base"][place]), rival["isRobot"].truthy());
    return totalsOfRow(worn["as_equips"], worn["my_equips"]);
}

AttributeTotals getOneGroupAvatarAttValues(std::string_view heroId, const Value& record) {
    if (heroId.empty()) return {};
    const Avatar hero(heroId, record);
    // Only the first six fields are filled; hit, crit, tough and flee keep their default 0.
    return {hero.getHpMax(), hero.getDamage(), hero.getDePh(), hero.getDeMa(), hero.getRange(), hero.getSpeed()};
}

}  // namespace GlobalFunction

/*
 * Ties the arena and line-up rules to the game's current state: the player record, the
 * configuration tables and the tier list. formatePVProbotCfg must have filled that list before
 * check_pvp_list_title reads it, and calling it again replaces the old tiers.
 */
#include "game/global/arena.h"

#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "rules/player_record.h"

std::vector<Rules::RankTier> GlobalData::$config_pvp_title;

namespace GlobalFunction {

void formatePVProbotCfg(const Value& robotTable) {
    GlobalData::$config_pvp_title = Rules::rankTiers(robotTable);
}

int check_pvp_list_title(int rank) {
    return Rules::titleOfRank(GlobalData::$config_pvp_title, rank);
}

double getPVPoutputMark(int rank, int multiplier) {
    return Rules::marksOfRank(GlobalData::tables(), rank, multiplier);
}

bool checkIsFirstPVP() {
    return GlobalData::$userData()[PlayerRecord::attrs][PlayerRecord::pvp_count].looseEquals(0);
}

Value setOtherCfgAvatarsObj(const Value& packedLineUp) {
    return Rules::decodeLineUp(packedLineUp);
}

Value setOtherCfgAvatar(const Value& packed, bool isBoardHero, std::string_view boardHeroId) {
    return isBoardHero ? Rules::decodeBoardHero(packed, boardHeroId) : Rules::decodeMember(packed);
}

// For a robot, an empty Value is decoded in place of the pieces passed.
Value getPVPenemyEquip(const Value& pieces, bool isRobot) {
    return Rules::decodeEquipment(isRobot ? Value() : pieces);
}

}  // namespace GlobalFunction

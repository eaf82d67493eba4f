/*
 * Joins the "dn" settings of a slot with the player's own entry for it, both found under the same
 * key. The static functions read the board, the stones and the opening level from the player's
 * data. Replies come back through `store`, which checks a board before it replaces the present
 * one, so later slots are built from what passed.
 */
#include "screens/teams/board_slot.h"

#include <algorithm>

#include "core/strings.h"
#include "game/command/hero_managers.h"
#include "game/global/config_tables.h"
#include "game/global/game_map_tools.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "game/global/player.h"
#include "game/module/skill_texts.h"
#include "rules/player_record.h"
#include "rules/teams.h"

using GlobalData::$mConfig_simple;
using GlobalData::$userData;
using GlobalLanguageStr::getLanguageStr;

namespace {

constexpr MessageId kAllStats{90448};

// An unknown key gives an empty name, so `bonusAt` then shows the percentage alone.
std::string getDNattrName(std::string_view type) {
    if (const std::optional<Stat> stat = statOfKey(type)) return statName(*stat);
    return type == "all" ? getLanguageStr(kAllStats) : "";
}

/// A board whose slots a spoilt reply gives as other than entries, or whose heroes the tables lack, is not taken: its
/// slots would show and lend heroes of nothing.
bool holdsKnownHeroes(const Value& board) {
    return board.isObject() && std::ranges::all_of(board.namedMembers(), [](const Value::Entry& slot) {
               // A slot without a hero passes; a hero that is given must be found in the hero
               // tables. One bad slot rejects the whole board.
               const Value hero = slot.second[Rules::kBoardHero];
               return slot.second.isArray() &&
                      (hero.isAbsent() || hero.isNull() || PlayerRecord::heroIdOf(hero, *heroTables()));
           });
}

}  // namespace

BoardSlot::BoardSlot(std::string slotKey, const Value& board)
    : key(std::move(slotKey)), config($mConfig_simple["dn"][key]), entry(board[key]), isLocked(!board.has(key)) {}

Value BoardSlot::ownBoard() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::dn];
}

int BoardSlot::stones() {
    return $userData()[PlayerRecord::attrs][PlayerRecord::dn_stone].integer();
}

bool BoardSlot::isBoardOpen() {
    return $userData()[PlayerRecord::lv].integer() >=
           FormationSlot($mConfig_simple["dn"][kFirstFormationSlot]).unlockLevel;
}

void BoardSlot::store(const Value& reply) {
    const Value data = reply["data"];
    if (holdsKnownHeroes(data[PlayerRecord::dn]))
        PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::dn, data[PlayerRecord::dn]);
    // Stored apart from the board, so a rejected board doesn't hold back the stones.
    PlayerRecord::storeIfFits($userData()[PlayerRecord::attrs], PlayerRecord::dn_stone, data[PlayerRecord::dn_stone]);
}

std::string BoardSlot::name() const {
    return getLanguageStr(config.nameId);
}

std::string BoardSlot::bonusAt(int slotLevel) const {
    return concat(GameMapTools::toPercentage(config.fractionAt(slotLevel)), MainConfig::$isEnglish ? " " : "",
                  getDNattrName(config.type));
}

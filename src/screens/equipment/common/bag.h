#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/global/config_tables.h"
#include "game/global/player.h"
#include "game/module/equip.h"
#include "rules/player_record.h"

/// The player's pieces. Replies replace their records, so screens and rows keep only keys.
namespace Bag {

using Keys = std::vector<std::string>;

inline Value pieces() {
    return GlobalData::$userData()[PlayerRecord::my_equips];
}

/// Stores a reply's record of an owned piece, unless it is no record or names another piece, as a spoilt reply may.
bool storeIfSamePiece(const Value& key, const Value& record);

/// A copy of a piece's record with its key as "id", as icons and pop-ups take it.
Value described(std::string_view key);

bool isWorn(std::string_view key);
bool isFull();
bool hasNoRoomForHero();
/// The middle field of the piece's id.
int codeOf(const Equip& piece);

/// The pieces that `accepts` lets through, by their `rank`, highest first. Both take an `Equip`. A piece whose record
/// is not one of a piece that the tables hold, as a spoilt reply may leave it, is left out.
template <class Filter, class Rank>
Keys ranked(Filter accepts, Rank rank) {
    std::vector<std::pair<std::invoke_result_t<Rank, const Equip&>, std::string>> entries;
    for (const auto& [key, record] : pieces().members()) {
        if (!PlayerRecord::pieceEntryFits(record, GlobalData::tables())) continue;
        const Equip piece(key, record);
        if (accepts(piece)) entries.emplace_back(std::invoke(rank, piece), key);
    }
    std::ranges::stable_sort(
        entries, std::greater(), [](const auto& entry) -> auto& { return entry.first; });
    Keys keys;
    for (auto& entry : entries) keys.push_back(std::move(entry.second));
    return keys;
}

/// Has the lists that are shown read the pieces again.
void refreshLists();
/// After a change to a piece: the hero's card reports the team's next change of power against this.
void rememberTeamPower();

}  // namespace Bag

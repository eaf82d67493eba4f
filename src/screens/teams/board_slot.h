#pragma once

#include <string>
#include <string_view>

#include "rules/heroes/formation.h"

/// One slot of a formation board, open or not, as it stands at the moment.
struct BoardSlot {
    /// `board` is shaped like `attrs.dn`.
    BoardSlot(std::string slotKey, const Value& board);

    /// The player's board, the stones to spend on it, and whether the player's level has opened it.
    static Value ownBoard();
    static int stones();
    static bool isBoardOpen();
    /// Takes over the board and the stones of a reply.
    static void store(const Value& reply);

    std::string name() const;
    /// What the slot lends at a level: "5% Attack".
    std::string bonusAt(int slotLevel) const;

    std::string key;
    FormationSlot config;
    /// At level 0 and without a hero while the slot is locked.
    FormationEntry entry;
    bool isLocked;
};

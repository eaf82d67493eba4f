/*
 * Edits team lists and board entries in place, so that a hero who moves trades positions with the
 * one standing at the target. Both edits follow one order: check, read the displaced hero, write
 * it to the newcomer's old position, then write the newcomer. The refusals return before the first
 * write, which is what leaves the values untouched on them.
 */
#include "rules/teams.h"

#include "rules/ids.h"

namespace Rules {

Value teamSlots(const Value& team) {
    // A short team is returned as it is, not padded to five.
    if (team.size() <= kTeamSlots) return team;
    const Value slots = Value::array();
    for (int slot = 0; slot < kTeamSlots; ++slot) slots.push(team[slot]);
    return slots;
}

std::string boardPlaceOf(const Value& board, std::string_view key) {
    if (key.empty()) return {};
    for (const auto& [place, entry] : board.members()) {
        if (entry[kBoardHero].text() == key) return place;
    }
    return {};
}

TeamEdit placeInTeam(const Value& team, const Value& board, int slot, std::string_view key) {
    if (!team.isArray()) return TeamEdit::unchanged;
    if (key.empty()) {
        if (slot != 0) team.set(slot, nullptr);
        return TeamEdit::done;
    }
    // Read before the writes below. With A in slot 0 and B in slot 3, placing B in 0 puts A into
    // 3, then B into 0. A newcomer from neither the team nor the board just replaces A.
    const Value displaced = team[slot].orElse(nullptr);
    if (const int from = team.indexOf(key); from >= 0) {
        team.set(from, displaced);
    } else if (const std::string place = boardPlaceOf(board, key); !place.empty()) {
        // Only a hero may take the newcomer's place on the board; an empty slot passes and leaves
        // that place empty.
        if (displaced && kindOf(displaced.text()) != kHeroKind) return TeamEdit::notForTheBoard;
        board[place].set(kBoardHero, displaced);
    }
    team.set(slot, key);
    return TeamEdit::done;
}

TeamEdit placeOnBoard(const Value& mainTeam, const Value& board, std::string_view place, std::string_view key,
                      const ExchangeTest& mayExchange) {
    const Value entry = board[place];
    if (!entry.isArray()) return TeamEdit::unchanged;
    if (key.empty()) {
        entry.set(kBoardHero, nullptr);
        return TeamEdit::done;
    }
    const Value displaced = entry[kBoardHero].orElse(nullptr);
    if (const int slot = mainTeam.indexOf(key); slot >= 0) {
        // Slot 0 may be exchanged but not vacated, so the leader cannot move to an empty place.
        if (!displaced && slot == 0) return TeamEdit::leaderNeeded;
        if (displaced && !mayExchange(std::string(key), displaced.text())) return TeamEdit::overLeadership;
        mainTeam.set(slot, displaced);
    } else if (displaced.text() == key) {
        // Reached only when the key is not in the main team.
        return TeamEdit::unchanged;
    } else if (const std::string from = boardPlaceOf(board, key); !from.empty()) {
        board[from].set(kBoardHero, displaced);
    }
    entry.set(kBoardHero, key);
    return TeamEdit::done;
}

}  // namespace Rules

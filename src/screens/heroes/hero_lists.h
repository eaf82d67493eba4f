#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/sort.h"
#include "game/module/avatar.h"
#include "platform/controls/tab_bar.h"

class List;

/// What the lists of owned heroes share. Their items are copies of the heroes' records with the key as "id", so that
/// what a list sorts by never gets into the player's record.
namespace HeroLists {

/// The filters of `GlobalFunction::checkSearchTypeByType`.
enum Kind { kAll, kHeroes, kCreatures, kBuildings, kMaterials };

/// A tab for each kind, which is its `indexID`. Unless `everyKind`, buildings are there only in builds that have them.
std::vector<TabItem> kindTabs(bool everyKind = false);

/// Absent for a hero that is not owned, or whose record is no object (as a spoilt reply may leave it): the lists leave
/// such a hero out. The row has room for `room` more members.
Value rowOf(std::string_view key, int room = 0);
/// The items of a kind, to which `describe` adds what they are sorted by.
std::vector<Value> rowsOfKind(int kind, const std::function<void(const Value& row, const Avatar& hero)>& describe);

/// What the hero screen's list sorts and shows an owned hero by that follows from its record and the tables alone.
struct Standing {
    double power = 0;
    int star = 0;
    int type = 0;
    /// It can still rise a phase or a star.
    bool advances = false;
    /// It never levels: it stands on the field, or its cap is level 1.
    bool keepsItsLevel = false;
};
/// The standing of the hero of the row, the leader skill counting only `asLeader`, read from the record and the tables
/// without making the hero (`Hero::standingOfOwned`), so that sorting thousands of heroes makes none of them.
Standing standingOf(std::string_view key, const Value& row, bool asLeader);
/// Lets go of every kept standing and row, as a logout does: the next opening works every hero out anew, as the first
/// after a login in a new process.
void forgetStandings();
/// How many standings were worked out since the start: what the measurements of the first opening count.
std::uint64_t standingsWorkedOutSoFar();
/// The members that the hero screen's list adds to a row, in their order.
inline constexpr std::array<std::string_view, 9> kDescribedNames{"type", "teamNum",  "indn",   "lock",  "power",
                                                                 "star", "starType", "isHero", "sort_1"};
inline constexpr int kDescribed = kDescribedNames.size();
/// The numbers that a row is described by, in the order of `kDescribedNames`.
using Description = std::array<double, kDescribed>;
/// The items of a kind, as `rowsOfKind`, described by their standing: `describe` gives each hero's description, and
/// the row has it under `kDescribedNames`. A hero's row is made once and handed out again while neither its record
/// nor the row itself has changed since, with only what changed in its description set on it anew.
std::vector<Value> rowsWithStanding(
    int kind, const std::function<void(std::string_view key, const Standing& hero, Description& described)>& describe);

inline SortKey highestFirst(std::string field) {
    return {std::move(field), SortAs::number, SortOrder::descending};
}
inline SortKey byKey() {
    return {"id", SortAs::textIgnoringCase};
}

bool isOnBoard(std::string_view key);
/// In the first team, on the formation board or locked: such a hero is never given up.
bool isHeld(std::string_view key);
bool hasPendingFoster(std::string_view key);

/// Shows the line in which an automatic pick began.
void scrollToPick(List& list, int position);
/// The list of the hero screen while that is open, else null.
List* heroScreenList();

}  // namespace HeroLists

#pragma once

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

/// Absent for a hero that is not owned.
Value rowOf(std::string_view key);
/// The items of a kind, to which `describe` adds what they are sorted by.
std::vector<Value> rowsOfKind(int kind, const std::function<void(const Value& row, const Avatar& hero)>& describe);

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

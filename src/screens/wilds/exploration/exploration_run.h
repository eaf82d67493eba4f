#pragma once

#include <string>
#include <string_view>

#include "core/value.h"
#include "platform/scene/container.h"
#include "rules/exploration.h"

class Avatar;

/// What the exploration's screens share: the run's record and counters, the configuration, and the modifier's marks.
namespace ExplorationRun {

Rules::ExploreConfig config();
/// The player record's run, and its counters within "records".
Value run();
/// Sets the run's fields from a reply as they come, absent ones too, but for a field that the reply gives in a shape
/// the screens cannot read (a stage's effect without its figure, as a spoilt reply may give): that stays as it was.
void storeRunFields(const Value& data, std::initializer_list<std::string_view> keys);
Value times();
Rules::RunPosition position();
/// "Stage N" as the screens number it.
int shownStage();

/// Whether an army has entries, an object or a list alike.
bool isArmy(const Value& army);

/// A deep copy of an army, each entry with its key as "id".
Value withIds(const Value& army);
/// The army's heroes that can be picked, strongest first: each a copy of its entry with "id", "star", "lv", "power".
std::vector<Value> sortedRows(const Value& heroes);
/// Sorts rows of heroes by power, stars and level, highest first, then by id.
void sortRows(std::vector<Value>& rows);

/// Replaces the mark of the stage's modifier on a hero's card: raised or cut at its upper right, none for a hero that
/// the modifier leaves alone.
void markModifier(Container& card, const std::string& heroId, double cardWidth);

/// The price label: a coin icon and a count after the words.
Ref<Container> priceLabel(std::string_view words, int price);

}  // namespace ExplorationRun

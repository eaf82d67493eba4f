/*
 * Keeps picks in a vector and finds them by a linear search on the id, which add uses to hold each
 * id once.
 */
#include "game/global/selection.h"

void Selection::add(std::string id, std::function<void()> unmarkRow, Value record) {
    const int index = indexOf(id);
    Pick& pick = index >= 0 ? mPicks[index] : mPicks.emplace_back();
    // A repeated id is overwritten in place and keeps its rank; its former unmarkRow is dropped
    // without running.
    pick = {std::move(id), std::move(unmarkRow), std::move(record)};
}

void Selection::remove(std::string_view id) {
    if (const int index = indexOf(id); index >= 0) mPicks.erase(mPicks.begin() + index);
}

void Selection::clear() {
    // The list is emptied first, so a callback that changes the selection cannot disturb this
    // loop.
    for (const Pick& pick : std::exchange(mPicks, {})) {
        if (pick.unmarkRow) pick.unmarkRow();
    }
}

int Selection::indexOf(std::string_view id) const {
    const auto found = std::ranges::find(mPicks, id, &Pick::id);
    return found == mPicks.end() ? -1 : static_cast<int>(found - mPicks.begin());
}

std::vector<std::string> Selection::ids() const {
    std::vector<std::string> ids;
    for (const Pick& pick : mPicks) ids.push_back(pick.id);
    return ids;
}

std::vector<Value> Selection::records() const {
    std::vector<Value> records;
    for (const Pick& pick : mPicks) records.push_back(pick.record);
    return records;
}

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// Several heroes or pieces picked in a list, in the order of picking. The rows keep to their own limit.
class Selection {
public:
    /// Picks an id, or gives a picked one a new row and record.
    /// `unmarkRow` runs when the selection is cleared; bind it with `whileAlive`.
    void add(std::string id, std::function<void()> unmarkRow = {}, Value record = {});
    void remove(std::string_view id);
    /// Unmarks the rows and forgets everything.
    void clear();

    int size() const { return static_cast<int>(mPicks.size()); }
    bool empty() const { return mPicks.empty(); }
    /// The place in the order of picking, or -1.
    int indexOf(std::string_view id) const;
    bool has(std::string_view id) const { return indexOf(id) >= 0; }

    std::vector<std::string> ids() const;
    std::vector<Value> records() const;

private:
    struct Pick {
        std::string id;
        std::function<void()> unmarkRow;
        Value record;
    };
    std::vector<Pick> mPicks;
};

#pragma once

#include <vector>

#include "core/value.h"
#include "game/ui/item_base.h"

/// A row of a table of rewards by range of places: the range at the left and the reward's icons from the right edge
/// leftwards. The arena's daily rewards, the guild boss's (rows with "boss") and the peak's preview share it.
class ItemPVPAwardDay : public ItemBase {
public:
    enum class Form { arena, peakPreview };

    explicit ItemPVPAwardDay(Form form = Form::arena) : mForm(form) {}

    /// One row per key of a table keyed by places ("1", "2-3", ...), ordered by the lower place as a number: "sort_1",
    /// "indexID_s" (the key) and "data_base" (the reward), and "boss" for the guild boss's table.
    static std::vector<Value> rowsOf(const Value& table, bool boss = false);

protected:
    void init(const Value& item) override;
    void layoutWH() override;

private:
    void addIcons(const Value& reward, double width, double height);

    Form mForm;
};

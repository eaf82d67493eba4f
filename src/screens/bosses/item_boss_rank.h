#pragma once

#include "game/ui/item_base.h"

/// A row of the zone boss's damage ranking. Its item's "status" chooses the full row of the ranking pop-up (0 or more)
/// or the compact row of the fight screen (below 0); "indexID_s" is its place less one, and "isRobot" holds the last
/// hitter's uid as text, empty when nobody made the last hit.
class ItemBossRank : public ItemBase {
public:
    static constexpr Size kFull{560, 105};
    static constexpr Size kCompact{275, 60};

protected:
    void init(const Value& row) override;
    void layoutWH() override;

private:
    void initFull(const Value& row);
    void initCompact(const Value& row);
    void showTeam();
};

#pragma once

#include "game/ui/item_base.h"
#include "platform/scene/geometry.h"

class QOZ_TimeStatus;

/// A row of the guild war's schedule: a round, or a phase of the round in force. The row is {time, flag, types} and
/// what the schedule adds to it: the round and phase in force, the results and the sign-ups.
class ItemGuildFightSchedule : public ItemBase {
public:
    static constexpr Size kSize{540, 62};
    /// Where the schedule's list and its time line stand; each row's dot sits on the line.
    static constexpr double kListX = 60, kLineX = 36;
    /// The row's `types`: a round, or a phase of the round in force.
    static constexpr int kRoundRow = 1, kPhaseRow = 2;

protected:
    void init(const Value& row) override;
    void layoutWH() override { setSize(kSize.width, kSize.height); }

private:
    void addCountdown(const Value& row);

    QOZ_TimeStatus* mCountdown = nullptr;
};

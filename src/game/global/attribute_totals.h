#pragma once

#include <string_view>

#include "core/value.h"

struct AttributeTotals {
    int hp = 0, ap = 0, deph = 0, dema = 0, range = 0, speed = 0;
    int hit = 0, crit = 0, tough = 0, flee = 0;
};

namespace GlobalFunction {

/// What the equipment of one place of the line-up adds: the player's, or that of `GlobalData::$pvp_rival`.
AttributeTotals getOneGroupEquipAttValues(int place, bool isPVP = false);
/// A hero's own values; all 0 for an empty id.
AttributeTotals getOneGroupAvatarAttValues(std::string_view heroId, const Value& record = {});

}  // namespace GlobalFunction

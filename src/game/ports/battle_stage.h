#pragma once

#include "game/ports/port.h"

/// What alerts ask of the battle scene.
class BattleStage {
public:
    virtual ~BattleStage() = default;

    /// A battle stands still while an alert is shown.
    virtual void setPlaying(bool /*playing*/) {}
    /// Ends a run of automatic fights.
    virtual void stopAutoFighting() {}
};

inline BattleStage& battleStage() {
    return Port<BattleStage>::get();
}

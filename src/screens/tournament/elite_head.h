#pragma once

#include "core/value.h"
#include "platform/scene/container.h"

/// One of the last top four of the tournament, `place` 0 being the champion: frame, first hero, and what they are
/// called, over one backing. A tap shows their team.
class EliteHead : public Container {
public:
    /// The others' pictures are shown at 0.7, and their medals on their corner.
    static constexpr double kCardWidth = 94 * 0.7;

    EliteHead(const Value& entry, int place);
};

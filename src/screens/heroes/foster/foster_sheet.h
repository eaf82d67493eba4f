#pragma once

#include <optional>

#include "game/module/avatar.h"
#include "platform/scene/container.h"

/// What the fostering screen tells of its hero, laid out over that screen's frame.
class FosterSheet : public Container {
public:
    /// The box of the statistics.
    static constexpr Rect kBox{40, 268, 560, 122};

    struct Figures {
        Avatar hero;
        int power = 0;
        /// The undecided changes of the trained points, if any.
        Value changes;
        /// The power that they would give, when an arrow is to show it.
        std::optional<int> powerAfter;
    };

    explicit FosterSheet(const Figures& figures);

private:
    void addHeading(const Figures& figures);
    void addPithBar(const Avatar& hero);
    void addStats(const Figures& figures);
};

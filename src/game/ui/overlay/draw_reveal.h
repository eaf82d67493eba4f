#pragma once

#include <optional>
#include <vector>

#include "game/module/avatar.h"

/// What `LayoutUIAnimation::popCasino` reveals: one item large, any other number in a ring.
struct DrawResult {
    enum class Kind { scorePaid, scoreFree, coinPaid, coinFree, starUp, morph, vip };

    struct Item {
        Avatar hero;
        /// When given, the item is this many of the hero's souls.
        std::optional<int> souls;
    };

    /// From a map of hero id to record, or of hero id to a count of souls.
    static DrawResult ofHeroes(Kind kind, const Value& records);
    static DrawResult ofSouls(const Value& counts);

    Kind kind = Kind::scorePaid;
    std::vector<Item> items;
    /// Of a VIP draw: the score that it earned, which is shown only while the activity runs.
    double score = 0;
    bool isActivity = false;
};

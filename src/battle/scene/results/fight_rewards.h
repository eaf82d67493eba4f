#pragma once

#include <optional>
#include <string>

#include "core/value.h"

/// What a fight brought, as the results screen tells it. The reply has only totals, so these figures are taken while it
/// is applied to the player's record. That happens once; a replay is told the same figures.
struct FightRewards {
    struct LevelUp {
        int level = 0;
        int energyBefore = 0;
        int energyAfter = 0;
        int leadershipBefore = 0;
        int leadershipAfter = 0;
    };

    /// Applies a reply's data in the current combat mode, unless it is the one that was applied last.
    static FightRewards of(const Value& data);

    bool won = false;
    int gold = 0;
    int exp = 0;
    /// The rival's name.
    std::string rival;

    // News, which a replay does not repeat.
    std::optional<LevelUp> levelUp;
    /// A chance to transform a hero has just begun.
    bool offersMorph = false;
    /// The arena title to celebrate, or 0.
    int newTitle = 0;

    // The campaign
    std::string battleName;
    std::string stageName;
    int stars = 0;
    int expToNextLevel = 0;
    int dnStones = 0;
    bool isFirstWin = false;
    /// A wandering hero joined the fight; and what beating it added.
    bool hadWanderer = false;
    std::optional<int> wandererGold;
    std::optional<int> wandererExp;
    /// The figure with a guild skill's bonus, which is shown in place of the others.
    int guildGold = 0;
    int guildExp = 0;
    /// This fight completed its chapter.
    bool isPassBattle = false;

    // The arena and the peak
    int rank = 0;
    double marks = 0;

    bool snatchedFragment = false;
};

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "rules/heroes/stat.h"

/// A bonus that a hero gains while named heroes or pieces of equipment are with it: a row of the table "destiny".
struct DestinyBond {
    explicit DestinyBond(const Value& row);

    /// Whether the members are heroes rather than equipment.
    bool isHeroBond() const;
    bool givesSkill() const { return attribute == "skill"; }

    int nameId;
    /// A hero is named by its code key, for any star, or by a template id.
    std::vector<std::string> members;
    /// A statistic's key, or "skill".
    std::string attribute;
    /// The amount, or the skill's id.
    Value value;
    /// 0: a fraction of the statistic, or the normal skill. Otherwise a flat amount, or the leader skill.
    int kind;
    /// Set by `evaluateDestiny`.
    bool isOK = false;
};

/// Who and what stands with a hero.
struct Companions {
    /// The hero's place in the player's first team, with that place's equipment and the player's board.
    static Companions ofPlayer(const Value& player, std::string_view heroId);

    Value team;
    /// The keys of the pieces that this hero wears, and the records that they name.
    Value worn;
    Value equipRecords;
    /// The formation board, shaped like `attrs.dn`.
    Value board;
};

/// All bonds of one hero, and the sums of those that are met.
struct Destiny {
    std::vector<DestinyBond> arr;
    StatAmounts flat;
    StatAmounts fraction;
    /// The skills that replace the hero's own; "" for none. The last bond that is met wins.
    std::string skill0;
    std::string skill1;
};

/// The key of a hero's bonds, which all its stars share: "A_1203_5|17" gives "A_1203".
std::string destinyKey(std::string_view heroId);

/// A hero outside the team meets no bond. Members are matched as substrings of ids, as the server does.
Destiny evaluateDestiny(const Value& destinyTable, std::string_view heroId, const Companions& companions);

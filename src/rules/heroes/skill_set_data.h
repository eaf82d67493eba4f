#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "rules/heroes/stat.h"
#include "rules/records.h"

// clang-format off
enum class EffectKind {
    // Aimed at enemies.
    damage, combo, suck, stun, silence, weak, sunder, poison, burn, evil, pull, push, gank,
    // Aimed at the caster's side.
    shield, cure, strong, steel, purify, bless, taunt, attrup,
    // The caster's own doing.
    summon, dash, reline,
    // The first row of a passive skill.
    equipup, ae, back, avenge,
    unknown,
};
// clang-format on

/// One step of a skill. The table writes it as [kind, numbers..., effect]; each kind uses only some of the fields.
struct EffectRow {
    explicit EffectRow(const Value& row);

    EffectKind kind = EffectKind::unknown;
    /// On the caster's attack; for a gank, on the damage after defence; for a summon, on the caster's level.
    double rate = 0;
    int damageType = 0;
    /// A buff's strength or share of the caster's attack, the share that "suck" heals, or a distance.
    double value = 0;
    int rounds = 0;
    double strikes = 0;
    /// Added to the caster's statistic by "attrup", and to each ally's range by "gank".
    double addend = 0;
    /// How far a gank looks for its victim.
    int reach = 0;
    std::optional<Stat> stat;
    std::string summonId;
    /// The id of the visual effect.
    std::string effect;
};

/// A skill's steps, as the table has them and by name.
struct SkillRows {
    explicit SkillRows(Value tableRows);

    Value raw;
    std::vector<EffectRow> rows;
};

/// A skill template: one entry of the tables "skill" and "bookskill".
struct SkillSetData : BaseData {
    explicit SkillSetData(const Value& entry);

    /// The steps at a skill level; the template's own when they do not grow. Each level's are worked out once.
    std::shared_ptr<const SkillRows> rowsAt(int level) const;

    /// The usage list. A passive skill has none.
    Value pl;
    int warmup;
    int cooldown;
    /// Above 0 the skill waits for an enemy within it. Its steps search with the absolute value.
    int range;
    /// Above 0 the least, below 0 the greatest share of its hit points at which the caster uses the skill.
    double hpType;
    /// 0 one target; up to `MIN_SPACE_POS` - 2 that many more; one less than `MIN_SPACE_POS` pierces; above that
    /// the radius of a splash; below 0 the length of a chain.
    int aoe;
    bool banStand;
    /// The star in its id, read once: every hero's power asks for it.
    int star;
    std::shared_ptr<const SkillRows> skills;

private:
    struct GrownRows {
        std::mutex lock;
        std::map<int, std::shared_ptr<const SkillRows>> byLevel;
    };
    std::shared_ptr<GrownRows> mGrown = std::make_shared<GrownRows>();
};

#include "rules/heroes/hero_tables.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/log.h"

namespace {

constexpr int kHighestStar = 10;

Value emptyHero() {
    return Value::object({{"name", ""},
                          {"tl", Value::array({1, 1, 1, 4, 10, 1, 100, 200, Value::array()})},
                          {"pl", Value::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "", ""})}});
}

/// A skill at a level, as `makeSkill` is asked for it.
struct SkillKey {
    std::string_view id;
    int level;
    bool isLeaderSkill;

    bool operator==(const SkillKey&) const = default;
};

struct SkillKeyHash {
    std::size_t operator()(const SkillKey& key) const {
        return std::hash<std::string_view>()(key.id) ^ (static_cast<std::size_t>(key.level) << 1 | key.isLeaderSkill);
    }
};

/// A hero template's skills at a level of its normal skill.
struct TemplateKey {
    const AvatarData* hero;
    int level;

    bool operator==(const TemplateKey&) const = default;
};

struct TemplateKeyHash {
    std::size_t operator()(const TemplateKey& key) const {
        return std::hash<const void*>()(key.hero) ^ static_cast<std::size_t>(key.level);
    }
};

}  // namespace

/// A skill's template and its steps at a level, as far as they were asked for. A key's id points into its template,
/// which lives as long as the tables; nothing here holds the tables.
struct HeroTables::MadeSkills {
    struct Made {
        const SkillSetData* data;
        std::shared_ptr<const SkillRows> rows;
    };
    std::mutex lock;
    std::unordered_map<SkillKey, Made, SkillKeyHash> byKey;
    /// Each template's normal, leader and triggered skill, null where it has none. Only templates whose skills the
    /// tables all have are kept, so that a missing one is a fault at every hero that asks for it.
    std::unordered_map<TemplateKey, std::array<const Made*, 3>, TemplateKeyHash> byTemplate;

    /// The skill at a level, made at the first call; null for an id that the tables lack. Called under the lock.
    const Made* find(const BaseManager<SkillSetData>& skills, std::string_view id, int level, bool isLeaderSkill) {
        auto made = byKey.find({id, level, isLeaderSkill});
        if (made == byKey.end()) {
            const SkillSetData* data = skills.getData(id);
            if (!data) return nullptr;
            made = byKey.emplace(SkillKey{data->id, level, isLeaderSkill}, Made{data, data->rowsAt(level)}).first;
        }
        return &made->second;
    }
};

HeroTables::HeroTables(const Value& config) : Tables(config), mConstants(config["system_simple"]) {
    mAvatars.loadData(table("avatar"));
    mAvatars.loadData(Value::object({{std::string(NULL_AVATAR), emptyHero()}}));
    mSkills.loadData(table("skill"));
    mSkills.loadData(table("bookskill"));
    mMadeSkills = std::make_shared<MadeSkills>();
}

std::shared_ptr<const TalentData> HeroTables::talent(const Value& id) const {
    if (!id.exists()) return nullptr;
    const std::string spelled = id.isText() ? std::string() : id.text();
    const std::string_view key = id.isText() ? id.view() : std::string_view(spelled);
    const std::scoped_lock locked(mTalents->lock);
    if (const auto found = mTalents->byKey.find(key); found != mTalents->byKey.end()) return found->second;
    const Value entry = table("talent")[id];
    if (!entry) return nullptr;
    return mTalents->byKey.emplace(key, std::make_shared<const TalentData>(entry, key)).first->second;
}

std::optional<SkillSet> HeroTables::makeSkill(std::string_view id, int level, bool isLeaderSkill) const {
    if (id.empty()) return std::nullopt;
    level = std::max(1, level);
    const std::scoped_lock locked(mMadeSkills->lock);
    const MadeSkills::Made* made = mMadeSkills->find(mSkills, id, level, isLeaderSkill);
    if (!made) {
        Log::fault("There is no skill ", id);
        return std::nullopt;
    }
    return SkillSet({shared_from_this(), made->data}, made->rows, level, isLeaderSkill);
}

HeroTables::TemplateSkills HeroTables::templateSkills(const AvatarData& hero, int level, SkillsAsked asked) const {
    level = std::max(1, level);
    struct Slot {
        const std::string& id;
        int level;
        bool isLeaderSkill;
        bool isAsked;
        std::optional<SkillSet>& made;
    };
    TemplateSkills made;
    const std::array<Slot, 3> slots{{{hero.skill0, level, false, asked.normal, made.normal},
                                     {hero.skill1, 1, true, asked.leader, made.leader},
                                     {hero.skillB, 1, false, asked.triggered, made.triggered}}};
    const std::scoped_lock locked(mMadeSkills->lock);
    auto known = mMadeSkills->byTemplate.find({&hero, level});
    std::array<const MadeSkills::Made*, 3> found{};
    if (known != mMadeSkills->byTemplate.end()) {
        found = known->second;
    } else {
        bool complete = true;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].id.empty()) continue;
            found[i] = mMadeSkills->find(mSkills, slots[i].id, slots[i].level, slots[i].isLeaderSkill);
            complete = complete && found[i];
        }
        if (complete) mMadeSkills->byTemplate.emplace(TemplateKey{&hero, level}, found);
    }
    const std::shared_ptr<const HeroTables> self = shared_from_this();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        if (!slot.isAsked || slot.id.empty()) continue;
        if (found[i]) {
            slot.made.emplace(std::shared_ptr<const SkillSetData>(self, found[i]->data), found[i]->rows, slot.level,
                              slot.isLeaderSkill);
        } else {
            Log::fault("There is no skill ", slot.id);
        }
    }
    return made;
}

std::optional<PhaseRow> HeroTables::phaseRow(std::string_view templateId) const {
    const int group = Rules::kindOf(templateId) == Rules::kHeroKind ? 0 : 1;
    const Value row = simple("phase_config")[group][field(templateId, "_", 2)];
    return row ? std::optional(PhaseRow(row)) : std::nullopt;
}

std::optional<PhaseRow> HeroTables::phaseUpList(const AvatarData& hero) const {
    return hero.lvMax == 1 ? std::nullopt : phaseRow(hero.id);
}

int HeroTables::getPhaseMax(std::string_view templateId) const {
    const auto row = phaseRow(templateId);
    return row ? row->highest : 0;
}

bool HeroTables::canStarUp(const AvatarData& hero) const {
    return !hero.starUp.empty() && mAvatars.getData(Rules::withMoreStars(hero.id));
}

int HeroTables::getMaxStar(const AvatarData& hero) const {
    const AvatarData* reached = &hero;
    while (reached->getStar() < kHighestStar && canStarUp(*reached)) {
        reached = mAvatars.getData(Rules::withMoreStars(reached->id));
    }
    return reached->getStar();
}

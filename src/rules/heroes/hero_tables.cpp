#include "rules/heroes/hero_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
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
    /// The levels of a template's normal skill whose skills are read without the lock once they are found.
    static constexpr int kLevelsKept = 16;
    using Kept = std::array<std::atomic<const TemplateSkills*>, kLevelsKept>;

    std::mutex lock;
    std::unordered_map<SkillKey, MadeSkill, SkillKeyHash> byKey;
    /// Each template's normal, leader and triggered skill at a level; its entries never move.
    std::unordered_map<TemplateKey, TemplateSkills, TemplateKeyHash> byTemplate;
    /// For each template, its entries of `byTemplate` at the lower levels, set once each, under the lock. Its keys are
    /// all there from the start, so that it is read while other threads set entries.
    std::unordered_map<const AvatarData*, Kept> kept;

    /// The skill at a level, made at the first call; null for an id that the tables lack. Called under the lock.
    const MadeSkill* find(const BaseManager<SkillSetData>& skills, std::string_view id, int level, bool isLeaderSkill) {
        if (id.empty()) return nullptr;
        auto made = byKey.find({id, level, isLeaderSkill});
        if (made == byKey.end()) {
            const SkillSetData* data = skills.getData(id);
            if (!data) return nullptr;
            made = byKey.emplace(SkillKey{data->id, level, isLeaderSkill}, MadeSkill{data, data->rowsAt(level)}).first;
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
    for (const Value::Entry& hero : table("avatar").namedMembers()) {
        if (const AvatarData* made = mAvatars.getData(hero.first)) mMadeSkills->kept.try_emplace(made);
    }
    mMadeSkills->kept.try_emplace(mAvatars.getData(NULL_AVATAR));
    for (const Value::Entry& talent : table("talent").namedMembers()) {
        // What a table holds in a talent's place that is empty or 0 is no talent.
        if (!talent.second) continue;
        const std::string_view key = talent.first;
        mTalentsRead.emplace(key, std::make_shared<const TalentData>(talent.second, key));
    }
}

std::shared_ptr<const TalentData> HeroTables::talent(const Value& id) const {
    if (!id.exists()) return nullptr;
    const std::string spelled = id.isText() ? std::string() : id.text();
    const std::string_view key = id.isText() ? id.view() : std::string_view(spelled);
    if (const auto found = mTalentsRead.find(key); found != mTalentsRead.end()) return found->second;
    if (id.isText()) return nullptr;
    const std::scoped_lock locked(mTalentsSpelled->lock);
    TalentsByKey& spelledKeys = mTalentsSpelled->byKey;
    if (const auto found = spelledKeys.find(key); found != spelledKeys.end()) return found->second;
    const Value entry = table("talent")[id];
    if (!entry) return nullptr;
    return spelledKeys.emplace(key, std::make_shared<const TalentData>(entry, key)).first->second;
}

std::optional<SkillSet> HeroTables::makeSkill(std::string_view id, int level, bool isLeaderSkill) const {
    if (id.empty()) return std::nullopt;
    level = std::max(1, level);
    const std::scoped_lock locked(mMadeSkills->lock);
    const MadeSkill* made = mMadeSkills->find(mSkills, id, level, isLeaderSkill);
    if (!made) {
        Log::fault("There is no skill ", id);
        return std::nullopt;
    }
    return SkillSet({shared_from_this(), made->data}, made->rows, level, isLeaderSkill);
}

const HeroTables::TemplateSkills& HeroTables::templateSkills(const AvatarData& hero, int level) const {
    level = std::max(1, level);
    const auto kept = mMadeSkills->kept.find(&hero);
    std::atomic<const TemplateSkills*>* keptAt =
        kept != mMadeSkills->kept.end() && level <= MadeSkills::kLevelsKept ? &kept->second[level - 1] : nullptr;
    if (keptAt) {
        if (const TemplateSkills* known = keptAt->load(std::memory_order_acquire)) return *known;
    }
    const std::scoped_lock locked(mMadeSkills->lock);
    auto known = mMadeSkills->byTemplate.find({&hero, level});
    if (known == mMadeSkills->byTemplate.end()) {
        const TemplateSkills found{mMadeSkills->find(mSkills, hero.skill0, level, false),
                                   mMadeSkills->find(mSkills, hero.skill1, 1, true),
                                   mMadeSkills->find(mSkills, hero.skillB, 1, false)};
        known = mMadeSkills->byTemplate.emplace(TemplateKey{&hero, level}, found).first;
        if (keptAt) keptAt->store(&known->second, std::memory_order_release);
    }
    return known->second;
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

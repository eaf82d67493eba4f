#include "rules/heroes/hero_tables.h"

#include <algorithm>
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
    const std::string key = id.text();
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
    auto made = mMadeSkills->byKey.find({id, level, isLeaderSkill});
    if (made == mMadeSkills->byKey.end()) {
        const SkillSetData* data = mSkills.getData(id);
        if (!data) {
            Log::fault("There is no skill ", id);
            return std::nullopt;
        }
        made = mMadeSkills->byKey
                   .emplace(SkillKey{data->id, level, isLeaderSkill}, MadeSkills::Made{data, data->rowsAt(level)})
                   .first;
    }
    return SkillSet({shared_from_this(), made->second.data}, made->second.rows, level, isLeaderSkill);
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

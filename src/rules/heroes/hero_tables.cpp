#include "rules/heroes/hero_tables.h"

#include "core/log.h"

namespace {

constexpr int kHighestStar = 10;

Value emptyHero() {
    return Value::object({{"name", ""},
                          {"tl", Value::array({1, 1, 1, 4, 10, 1, 100, 200, Value::array()})},
                          {"pl", Value::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "", ""})}});
}

}  // namespace

HeroTables::HeroTables(const Value& config) : Tables(config), mConstants(config["system_simple"]) {
    mAvatars.loadData(table("avatar"));
    mAvatars.loadData(Value::object({{std::string(NULL_AVATAR), emptyHero()}}));
    mSkills.loadData(table("skill"));
    mSkills.loadData(table("bookskill"));
}

std::shared_ptr<const TalentData> HeroTables::talent(const Value& entry, const std::string& key) const {
    const std::scoped_lock locked(mTalents->lock);
    std::shared_ptr<const TalentData>& read = mTalents->byKey[key];
    if (!read) read = std::make_shared<const TalentData>(entry, key);
    return read;
}

std::optional<SkillSet> HeroTables::makeSkill(std::string_view id, int level, bool isLeaderSkill) const {
    if (id.empty()) return std::nullopt;
    const SkillSetData* data = mSkills.getData(id);
    if (!data) {
        Log::fault("There is no skill ", id);
        return std::nullopt;
    }
    return SkillSet({shared_from_this(), data}, level, isLeaderSkill);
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

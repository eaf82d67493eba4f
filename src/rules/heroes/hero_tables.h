#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/numbers.h"
#include "rules/heroes/avatar_data.h"
#include "rules/heroes/battle_constants.h"
#include "rules/heroes/skill_set.h"
#include "rules/tables.h"

/// The levels that a hero's love experience reaches: the row `love_up`.
struct LoveConfig {
    Value list;
    int topLevel() const { return list[0].integer(); }
    int expToLeave(int level) const {
        return cutToInt(list[1].integer() * static_cast<double>(level) + list[2].integer());
    }
    double leadershipPerLevel() const { return list[3].numberOr(0); }
};

/// The configuration with its heroes, skills and battle constants read into records. Reading them takes a while, so
/// it is made once for a configuration, with `std::make_shared`, and shared by every hero.
class HeroTables : public Rules::Tables, public std::enable_shared_from_this<HeroTables> {
public:
    /// The empty hero, which every configuration has.
    static constexpr std::string_view NULL_AVATAR = "A_0000_0";

    /// Writes each hero's and skill's key into its entry as "id".
    explicit HeroTables(const Value& config);

    const BattleConstants& constants() const { return mConstants; }
    const BaseManager<AvatarData>& avatars() const { return mAvatars; }
    /// Heroes' skills and those of skill books.
    const BaseManager<SkillSetData>& skills() const { return mSkills; }
    LoveConfig love() const { return {simple("love_up")}; }
    int topSkillLevel() const { return simple("slv_config")[0].integer(); }

    /// The talent of the table "talent" under this id, null when the table has none. The table's talents are read
    /// with the tables, so that finding one by its text takes no lock; an id of another kind is read at its first use.
    std::shared_ptr<const TalentData> talent(const Value& id) const;

    /// Nothing for "". An id that the tables lack is a logged fault. Each skill at each level is made once; every
    /// call gives a fresh copy of it.
    std::optional<SkillSet> makeSkill(std::string_view id, int level = 1, bool isLeaderSkill = false) const;
    /// A skill as the tables made it: its template, and its steps at the level that it was asked for.
    struct MadeSkill {
        const SkillSetData* data;
        std::shared_ptr<const SkillRows> rows;
    };
    /// A template's own skills for a hero whose normal skill is at `level`: the normal skill at that level, the
    /// leader skill and the triggered skill at 1, each null where the template has none or the tables lack it.
    struct TemplateSkills {
        const MadeSkill* normal = nullptr;
        const MadeSkill* leader = nullptr;
        const MadeSkill* triggered = nullptr;
    };
    /// Found once for each template and level, and then without a lock, since every hero that is built asks. The
    /// answer lasts as long as the tables.
    const TemplateSkills& templateSkills(const AvatarData& hero, int level) const;

    /// The phases of a template's type and star, if it has any.
    std::optional<PhaseRow> phaseRow(std::string_view templateId) const;
    /// The same, but nothing for a hero that cannot rise.
    std::optional<PhaseRow> phaseUpList(const AvatarData& hero) const;
    int getPhaseMax(std::string_view templateId) const;
    bool canStarUp(const AvatarData& hero) const;
    /// The highest star that star-ups lead to.
    int getMaxStar(const AvatarData& hero) const;

private:
    BattleConstants mConstants;
    BaseManager<AvatarData> mAvatars;
    BaseManager<SkillSetData> mSkills;
    /// Finds a talent by the characters of its id, without making a string of them.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    using TalentsByKey = std::unordered_map<std::string, std::shared_ptr<const TalentData>, TextHash, std::equal_to<>>;
    TalentsByKey mTalentsRead;
    struct ReadTalents {
        std::mutex lock;
        TalentsByKey byKey;
    };
    /// Those found by an id that is no text, whose key in the table is its spelling.
    std::shared_ptr<ReadTalents> mTalentsSpelled = std::make_shared<ReadTalents>();
    struct MadeSkills;
    std::shared_ptr<MadeSkills> mMadeSkills;
};

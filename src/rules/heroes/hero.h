#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "rules/equip_piece.h"
#include "rules/heroes/destiny.h"
#include "rules/heroes/hero_tables.h"

/// A copy of the record in `avatars` that has the id's serial (or is that serial), with its key as "aid".
/// Absent when there is none.
Value findHeroRecord(const Value& avatars, std::string_view id);

/// One hero's numbers. It is a plain value: make one, read it, drop it. Screens use its subclass `Avatar`, which
/// knows the player, and fights use `Fighter`.
///
/// While `hpMax` is 0, each statistic is computed on every call. `initFightAttr` freezes them into the fields, and a
/// fighter record of the server brings them frozen; the getters then answer those fields whatever their arguments.
class Hero {
public:
    /// For a level or a trained value: the hero's own.
    static constexpr int kOwn = -1;
    /// The experience that a hero at a cap still needs.
    static constexpr int kNever = std::numeric_limits<int>::max();

    /// The record is an owned hero's, a fighter record ("hp_max"), or a list: [id, lv, slv, ...] from a stage, or
    /// the twelve or more values of a packed team member. Without one, the hero is at level 1.
    /// A template that the tables lack is a logged fault, and gives the empty hero.
    Hero(std::shared_ptr<const HeroTables> tables, std::string_view heroId, const Value& record = {});
    /// An owned hero with its equipment, its bonds and the formation board's bonus, as it goes into a fight.
    static Hero ofPlayer(std::shared_ptr<const HeroTables> tables, const Value& player, std::string_view key);
    /// What a list of owned heroes sorts by, as the hero made of the record would give it: its template, its phase,
    /// its level cap and its power (`getPower(asLeader)`, nothing worn, no bonds, no board).
    struct OwnedStanding {
        const AvatarData* made;
        int phase;
        int lvMax;
        double power;
    };
    /// Read from an owned record and the tables without making the hero, whose id, skills and shares of the tables
    /// cost more than the arithmetic. Empty for a record that is no object or that brings its statistics frozen; those
    /// need the hero.
    static std::optional<OwnedStanding> standingOfOwned(const HeroTables& tables, std::string_view heroId,
                                                        const Value& record, bool asLeader);

    const HeroTables& tables() const { return *mTables; }
    const AvatarData& avatarData() const { return *mTemplate; }
    int getStar() const { return mTemplate->getStar(); }
    int getType() const { return mTemplate->getType(); }
    /// The picture's name, with "." after it for a transformed hero.
    std::string resId() const;
    /// True for a hero that nobody owns.
    bool isBot() const;

    // Equipment and bonuses

    /// Wears the pieces that `worn` lists: keys of `records`, or without those the pieces' own records.
    void setEquips(const Value& worn, const Value& records = {});
    using SetMarks = std::array<int, 4>;
    /// The number of pieces with each set mark, in the order of `kGrowthStats`.
    SetMarks getSymp() const;
    /// The statistics whose set mark is on two or more pieces.
    std::vector<Stat> getSympType() const;
    /// Evaluates the bonds of `heroId` and the board, whose heroes are looked up in `avatars` unless it carries them.
    /// A bond may replace `skill0` or `skill1` for good.
    void setDestinyAndDN(std::string_view heroId, const Companions& companions, const Value& avatars);
    void clearDNdata() { mDNdata.reset(); }
    void clearDestinydata() { mDestiny.reset(); }

    // Statistics

    /// Hit, dodge, crit and toughness take no arguments into account: they come from equipment and bonds alone.
    int getStat(Stat stat, int level = kOwn, int trained = kOwn, bool withEquips = false) const;
    int getHpMax(int level = kOwn, int trained = kOwn, bool withEquips = false) const {
        return getStat(Stat::hp, level, trained, withEquips);
    }
    int getDamage(int level = kOwn, int trained = kOwn, bool withEquips = false) const {
        return getStat(Stat::ap, level, trained, withEquips);
    }
    int getDePh(int level = kOwn, int trained = kOwn, bool withEquips = false) const {
        return getStat(Stat::dePh, level, trained, withEquips);
    }
    int getDeMa(int level = kOwn, int trained = kOwn, bool withEquips = false) const {
        return getStat(Stat::deMa, level, trained, withEquips);
    }
    int getHit() const { return getStat(Stat::hit); }
    int getFlee() const { return getStat(Stat::flee); }
    int getCrit() const { return getStat(Stat::crit); }
    int getTough() const { return getStat(Stat::tough); }
    int getSpeed(bool withEquips = false) const;
    int getRange(bool withEquips = false) const;
    /// Freezes the statistics, equipment included. A hero without hit points gets all of them.
    void initFightAttr();
    /// The leader skill counts only `asLeader`.
    double getPower(bool asLeader = false, int level = kOwn, bool withEquips = false) const;

    // Progress

    struct Love {
        int level;
        /// Within the level, and what the next one needs (`kNever` at the top).
        int exp;
        int needed;
    };
    Love getLoveList() const;
    int getPithNum() const { return cutToInt(static_cast<double>(hpP) + apP + deMaP + dePhP); }
    int getLvMax() const { return lvMaxOf(*mTables, *mTemplate, morph); }
    static int lvMaxOf(const HeroTables& tables, const AvatarData& made, int morph);
    /// The experience from level 1 to the level, plus `exp`. With `capped`, nothing beyond the level cap counts.
    int getAllExp(int level = kOwn, bool capped = false) const;
    /// From the level to the next; `kNever` at the cap.
    int getNextExp(int level = kOwn) const;
    /// What the hero gives when it is eaten.
    int getOfferExp(int level = kOwn) const;
    /// What the hero costs in a team; `raw` leaves out what its love level saves.
    int getLeadership(bool raw = false) const;

    std::optional<PhaseRow> getPhaseList() const { return mTables->phaseRow(mTemplate->id); }
    /// The growth levels that the phase adds.
    int getPhaseLv() const;
    /// The trained points that a phase-up adds to each value; 0 at phase 0.
    int getPhasePith() const;
    enum PhaseType { kNoAdvance, kPhaseUp, kStarUp };
    /// The hero's next step.
    PhaseType getPhaseType() const { return phaseTypeOf(*mTables, *mTemplate, phase); }
    static PhaseType phaseTypeOf(const HeroTables& tables, const AvatarData& made, int phase);
    bool isStarUpStuff() const;
    /// In the chance that a feed raises a skill: what this hero adds as food, and what it divides by when fed.
    double getSkillPro() const;
    double getSkillProMother() const;

    // Records

    struct Placement {
        int team = 0;
        int line = -1;
        int pos = 0;
        bool isLeader = false;
    };
    /// The fighter record that client and server exchange.
    Value toDataObj(const Placement& placement) const;
    /// That record with the id, trained points, love and phase of an owned hero's record.
    Value toDataNormalObj() const;

    /// An owned hero's key, or the template's id with "-" and a running number.
    std::string id;
    /// The record that the hero was made from, unless that was a list.
    Value mData;
    /// Made from a stage's row.
    bool isNPC = false;

    int lv = 0;
    int exp = 0;
    /// The level of the normal skill.
    int slv = 0;
    int loveExp = 0;
    int phase = 0;
    /// How often the hero was transformed.
    int morph = 0;
    /// Trained points.
    int hpP = 0, apP = 0, dePhP = 0, deMaP = 0;

    /// The normal skill, the leader skill, that of a worn skill book, and the triggered skill.
    std::optional<SkillSet> skill0, skill1, skill2, skillB;
    /// Shared with every hero of the same talent and tables.
    std::shared_ptr<const TalentData> talent;
    std::vector<Rules::EquipPiece> equips;
    /// Set whole, and shared by the copies of the hero. Held apart, because most heroes in a fight have none and a
    /// hero small enough stays in the allocator's quick lists.
    std::shared_ptr<const Destiny> mDestiny;
    /// What the formation board adds.
    std::optional<StatAmounts> mDNdata;

    /// Hit points now, and the frozen statistics.
    int hp = 0;
    int hpMax = 0, ap = 0, dePh = 0, deMa = 0, speed = 0, range = 0, hit = 0, flee = 0, crit = 0, tough = 0;

private:
    /// What making a hero reads from a record that is an object, found in one pass.
    struct RecordMembers {
        explicit RecordMembers(const Value& record);
        const Value* ownKey = nullptr;
        const Value* templateKey = nullptr;
        const Value* hpMax = nullptr;
        const Value* currentHp = nullptr;
        const Value* talent = nullptr;
        /// In the order of the owned record's numbers.
        std::array<const Value*, 10> numbers{};
    };
    void readListRecord(const Value& list);
    void readFighterRecord(const Value& record);
    void readOwnedRecord(const Value& record, const RecordMembers& members);
    void fillEmptySkills();

    /// What a hero's power is worked out from, each statistic as `getStat` gives it and each skill's term as
    /// `SkillSet::getPower` does (0 for a skill that the hero lacks or that does not count).
    struct PowerTerms {
        std::array<int, 4> grown;
        std::array<int, 4> accuracy;
        int speed;
        int range;
        std::array<double, 4> skills;
        const TalentData* talent;
    };
    static double powerOf(const HeroTables& tables, const PowerTerms& terms);
    static int phaseLevelsOf(const HeroTables& tables, const AvatarData& made, int phase);
    /// The four statistics that grow, in the order of `kGrowthStats`, at a level with these trained points: what
    /// they share is worked out once.
    static std::array<int, 4> grownAt(const HeroTables& tables, const AvatarData& made, int level,
                                      const std::array<int, 4>& trained, int phaseLevels);

    bool isFrozen() const { return hpMax != 0; }
    int frozenStat(Stat stat) const;
    /// What the statistics of a hero that is not frozen have in common.
    struct StatBasis {
        int phaseLevels = 0;
        SetMarks setMarks{};
    };
    int computedStat(Stat stat, int level, int trained, bool withEquips, const StatBasis& basis) const;
    int grownStat(Stat stat, int level, int trained, int phaseLevels) const;
    int equipStat(Stat stat) const;
    /// `pieces` is the number of pieces with the statistic's set mark, at least two.
    int withSetMarks(Stat stat, int value, int pieces) const;
    int withDestiny(Stat stat, int value) const;
    int levelOr(int level) const { return level < 0 ? lv : level; }

    std::shared_ptr<const HeroTables> mTables;
    const AvatarData* mTemplate;
};

#pragma once

#include <array>
#include <string_view>

#include "core/numbers.h"
#include "rules/records.h"
#include "rules/tables.h"

namespace Rules {

/// The numbers of one piece of equipment: statistics, halo, prices and returns.
/// It is a cheap value, made when needed, and never writes to the piece's record.
class EquipPiece {
public:
    /// For a `level` argument: the piece's own level.
    static constexpr int kOwnLevel = -1;
    static constexpr int kBookType = 6;
    /// Four colours of dust or of magic.
    using Colours = std::array<int, 4>;

    /// An owned piece, from its entry of "my_equips".
    EquipPiece(const Tables& tables, const Value& record);
    /// A piece of the table "equip". Without a record it is at level 1, with nothing added.
    EquipPiece(const Tables& tables, std::string_view eid, const Value& record);

    const EquipData& equipData() const { return mData; }
    /// Takes levels, rolled values, halo, mark and magic from a record, but not its alchemy.
    void init(const Value& record);

    int getType() const;
    /// The stars of the id, those that alchemy added, and their sum.
    int getProStar() const { return mBaseStar; }
    int getAddStar() const;
    int getStar() const { return cutToInt(static_cast<double>(getProStar()) + getAddStar()); }
    /// The alchemy step within the current star; -1 without alchemy and at the last star.
    int getStep() const;
    /// How many alchemy steps lie above the first star that can be refined, less 1: below 0 there is no frame.
    int getAlchemyFrame() const;

    int getHpMax(int level = kOwnLevel, bool withMagic = false) const;
    int getDamage(int level = kOwnLevel, bool withMagic = false) const;
    int getDePh(int level = kOwnLevel) const { return mainStat(mData.d10, level); }
    int getDeMa(int level = kOwnLevel) const { return mainStat(mData.d20, level); }
    int getSpeed() const;
    int getRange() const;

    /// What the level adds to each of the four secondary attributes.
    int getPoint(int level = kOwnLevel) const;
    /// When `checked`, an attribute that the piece does not carry is 0.
    int getHit(int level = kOwnLevel, bool checked = false) const { return secondary("hit", hit, level, checked); }
    int getFlee(int level = kOwnLevel, bool checked = false) const { return secondary("flee", flee, level, checked); }
    int getCrit(int level = kOwnLevel, bool checked = false) const { return secondary("crit", crit, level, checked); }
    int getTough(int level = kOwnLevel, bool checked = false) const {
        return secondary("tough", tough, level, checked);
    }
    bool hasHit() const { return mData.hasAttr("hit"); }
    bool hasFlee() const { return mData.hasAttr("flee"); }
    bool hasCrit() const { return mData.hasAttr("crit"); }
    bool hasTough() const { return mData.hasAttr("tough"); }
    /// The most that the four can add up to, and how much of that is still to be washed out.
    int getPoteMax(int level = kOwnLevel) const;
    int getPoteNow(int level = kOwnLevel) const;

    /// The halo's factor on the main statistics.
    double getHaloUpAttrs() const;
    /// The experience needed to leave the halo's level; -1 at the top.
    int getHaloExpMax() const;
    /// These change `haloLv` and `haloExp`, which the caller then stores.
    void wash(int times, bool withCoin);
    void addHaloExp(int experience);
    int getWashMark(int times = 1) const;
    int getWashCoin(int times = 1) const;

    /// The gold from this level to the next; 0 for a skill book.
    int getRiseGold(int level = kOwnLevel) const;
    /// The gold for the alchemy step of that key ("6_1"); 0 for a skill book.
    int getAlchemyGold(std::string_view phaseKey) const;
    int getBookUpGold() const;

    int getSellGold() const;
    int getSellMark() const;
    Colours getSellDust() const;

    /// The keys of the sale list and of the book lists, which are sorted highest first.
    double getSellValue(bool isWorn) const;
    double getBookValue(bool isWorn) const;
    double getIdValue() const;

    enum class AlchemyColumn { stats = 0, gold = 2 };
    /// The product of one column over all the alchemy steps that a record has taken.
    double getEquipAlchemyRate(const Value& record, AlchemyColumn column) const;

    /// The level, and a skill book's level and experience.
    int lv = 1;
    int slv = 1;
    double sexp = 0;
    /// The values rolled by washing.
    int hit = 0, flee = 0, crit = 0, tough = 0;
    int haloLv = 0, haloExp = 0;
    /// The set mark, 0 to 3, or -1.
    int symp = -1;
    /// Colours 0 and 2 add hit points, 1 and 3 attack.
    Colours magic{};
    /// The record that the piece was made with, if any. Only its alchemy counts.
    Value my_data;

private:
    int levelOr(int level) const { return level < 0 ? lv : level; }
    int mainStat(double atLevelOne, int level) const;
    int secondary(std::string_view attribute, int rolled, int level, bool checked) const;
    double slotGoldFactor() const;
    Value alchemyPhases() const;

    Tables mTables;
    EquipData mData;
    int mBaseStar;
    double mStatsRate = 1;
    double mGoldRate = 1;
};

}  // namespace Rules

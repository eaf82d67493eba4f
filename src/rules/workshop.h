#pragma once

#include <string>
#include <vector>

#include "rules/equip_piece.h"

/// Improving and giving up equipment: what client and server must agree on beyond one piece's numbers.
/// Pieces are named by their keys in the player's "my_equips".
namespace Rules {

inline constexpr int kMostSoldAtOnce = 10;
inline constexpr int kMostBooksFed = 5;
/// Of magic, and of the dust that pays for it.
inline constexpr int kMagicKinds = 4;

/// Whether the piece has a wash result that waits to be saved or cancelled.
bool hasPendingWash(const Value& player, std::string_view key);
/// Adds the halo experience of so many washes to a piece's record.
void creditWashes(const Tables& tables, const Value& record, int times, bool withCoin);

class MagicConfig {
public:
    explicit MagicConfig(const Tables& tables) : mDust(tables.simple("dust")) {}

    /// In dust of the same kind.
    int price(int kind) const { return mDust["add_magic"][0][kind].integer(); }
    int max(int kind) const { return mDust["max"][kind].integer(); }
    /// Pieces of one set mark give a bonus from `kSmallestSet` pieces up to this many.
    static constexpr int kSmallestSet = 2;
    int largestSet() const { return mDust["symp"][1].size() + kSmallestSet - 1; }
    int setBonus(int mark, int pieces) const;

private:
    Value mDust;
};

/// A kind is open once the kind before it holds some magic.
bool isMagicKindOpen(const EquipPiece& piece, int kind);

/// What giving pieces up returns.
struct SaleReturn {
    int gold = 0;
    int mark = 0;
    EquipPiece::Colours dust{};
};
SaleReturn saleReturn(const Tables& tables, const Value& player, const std::vector<std::string>& keys);

/// Alchemy takes a piece from `firstStar` to `lastStar`, three steps a star. Each step consumes another piece.
class AlchemyConfig {
public:
    explicit AlchemyConfig(const Tables& tables) : mConfig(tables.simple("equip_alchemy")) {}

    bool isOpen() const { return mConfig["open_status"].integer() == 1; }
    int firstStar() const { return mConfig["equip_al"].integer(); }
    int lastStar() const { return mConfig["star_lv"].integer(); }
    /// On the level, by the step that reaches this state.
    double levelFactor(int star, int step) const;

private:
    Value mConfig;
};

int alchemySteps(const Value& record);
bool isAlchemyTarget(const Tables& tables, const Value& record);
/// Another piece of the target's kind and stars, which nobody wears and which no wash result waits for.
bool isAlchemyStuff(const Tables& tables, const Value& player, std::string_view targetKey, std::string_view key);
/// A copy of the record one step further, at the level that the step leaves it.
Value afterAlchemyStep(const Tables& tables, const Value& record);

}  // namespace Rules

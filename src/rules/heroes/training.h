#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/heroes/hero.h"

/// How heroes grow: feeding, fostering, phases and stars. The screens preview with this what the server then does.
namespace Rules {

/// The row `culture` of "system_simple".
struct CultureConfig {
    explicit CultureConfig(const Tables& tables) : row(tables.simple("culture")) {}

    bool isOpenAt(int playerLevel) const { return row && playerLevel >= row["culture_lv"].integer(); }
    bool admits(const Hero& hero) const;
    int leastStars() const { return row["avatar_culture"][0].integer(); }
    /// `type` is "coin" or "culture_book".
    int price(std::string_view type, int times) const { return row["price"][type][times].integer(); }
    bool isOnSale() const { return row["sale"].number() > 0; }

    /// Statistic points for each trained point.
    int pointsPerPith() const { return row["culture_pith"].integer(); }
    int highestCap() const { return row["max_pith"].integer(); }
    /// The most trained points that fostering and feeding give the hero of this record.
    int capOf(const Value& record) const;

    Value row;
};

/// Trained points, in the order of `kGrowthStats`.
using Pith = std::array<int, 4>;
/// Of a hero's record, or of a fostering's changes.
Pith pithOf(const Value& record);
int sumOf(const Pith& pith);
void addPith(const Value& record, const Pith& pith);

/// What becomes of the trained points of a hero's food.
struct PithTransfer {
    Pith taken{};
    Pith lost{};
    /// By how much copies of the hero itself raise its cap.
    int capRaise = 0;
};
PithTransfer transferPith(const Tables& tables, const Value& avatars, std::string_view key,
                          const std::vector<std::string>& foodKeys);
/// The chance in percent that this food raises the hero's skill.
int skillChance(const Hero& hero, const std::vector<Hero>& food);

/// The templates that the hero's next phase or star consumes.
std::vector<std::string> materialsFor(const Hero& hero);
/// A copy of an owned hero's record as it is after that step, in which it takes over its materials' trained points.
Value recordAfterRise(const Hero& hero, const std::vector<Value>& materials);
/// Whether the first team, if the hero is in it, stays within this leadership after that step.
bool leadershipAllowsRise(const std::shared_ptr<const HeroTables>& tables, const Value& player, std::string_view key,
                          int leadership);

/// The hero whose fostering waits to be saved or cancelled; empty when none does.
std::string pendingFosterKey(const Value& player);

/// A talent that was drawn, and waits to be saved or cancelled.
struct PendingTalent {
    static std::optional<PendingTalent> of(const Value& player);
    std::string text() const { return heroKey + '`' + talentId; }

    std::string heroKey;
    std::string talentId;
};
/// Tier 0 draws talents of this level.
inline constexpr int kFirstTalentLevel = 2;

/// The key under which a hero is owned now, whatever its stars have become; empty when it is gone.
std::string presentKeyOf(const Value& player, std::string_view key);
/// Takes a hero out of the bag, out of any team that lists it and off the board.
void removeHero(const Value& player, std::string_view key);
/// Stores a hero's record under its new key, which takes the old one's places in the teams and on the board.
void rekeyHero(const Value& player, std::string_view oldKey, std::string_view newKey, const Value& record);

}  // namespace Rules

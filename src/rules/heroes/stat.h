#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

/// The statistics that equipment, skill books and bonds can raise. The first four grow with a hero's level.
enum class Stat { hp, ap, dePh, deMa, hit, flee, crit, tough };

inline constexpr std::array kGrowthStats{Stat::hp, Stat::ap, Stat::dePh, Stat::deMa};

/// The name that tables and records use: "hp", "de_ph", ...
std::string_view statKey(Stat stat);
std::optional<Stat> statOfKey(std::string_view key);

/// One number for each statistic.
class StatAmounts {
public:
    double& operator[](Stat stat) { return mAmounts[static_cast<std::size_t>(stat)]; }
    double operator[](Stat stat) const { return mAmounts[static_cast<std::size_t>(stat)]; }

private:
    std::array<double, 8> mAmounts{};
};

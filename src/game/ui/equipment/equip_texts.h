#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/module/equip.h"

/// What the player reads about a piece of equipment.
namespace EquipTexts {

/// The colour of writing on parchment.
inline constexpr Color kInk = 0x4B2C1B;

struct Attribute {
    std::string name;
    int value;

    /// "Attack 64".
    std::string line() const;
};

/// Health, attack, both defences, range and speed, without magic: those above 0.
std::vector<Attribute> mainAttributes(const Equip& piece, int level = Equip::kOwnLevel);

struct Secondary : Attribute {
    /// As the record and the server name it.
    std::string_view key;
    /// Only the two that a piece carries count in a fight.
    bool isCarried;
};
/// Hit, dodge, crit and toughness.
std::array<Secondary, 4> allSecondaries(const Equip& piece, int level = Equip::kOwnLevel);
/// Those that the piece carries and that are above 0.
std::vector<Attribute> secondaryAttributes(const Equip& piece, int level = Equip::kOwnLevel);
/// What is still to be washed out, and the sum of the secondary attributes that the piece does not carry.
Attribute potential(const Equip& piece, int level = Equip::kOwnLevel);
Attribute uncarriedSum(const Equip& piece);

/// Health for an even kind of magic, attack for an odd one.
std::string magicAdds(int kind);

/// The colour of the main attributes, which shows the halo's level.
Color haloColor(const Equip& piece, Color withoutHalo);

/// "Weapon", "Armour" and so on, by the first digit of a code; empty for an unknown one.
std::string kindName(int type);
/// "Level 12"; a skill book gives its own level.
std::string levelLine(const Equip& piece);
/// What a book's skill does; empty for any other piece.
std::string skillInfo(const Equip& piece);

/// "+2" for a piece that is between two stars of alchemy; else empty.
std::string stepMarker(const Equip& piece);
/// How many stars the piece has above the first that alchemy accepts.
int alchemyTier(const Equip& piece);
enum class Ground { parchment, dark };
Color stepColor(const Equip& piece, Ground ground);

}  // namespace EquipTexts

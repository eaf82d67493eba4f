#pragma once

#include <memory>

#include "rules/heroes/hero_tables.h"

/// The heroes, skills and battle constants of the configuration in force. They are read on first use, and again once
/// the configuration has been replaced. The offline fight test has built-in heroes and skills.
const std::shared_ptr<const HeroTables>& heroTables();

/// Hero templates by id: `AvatarManager::getOnlyExample().getData("A_1001_3")`.
namespace AvatarManager {

inline constexpr std::string_view NULL_AVATAR = HeroTables::NULL_AVATAR;

inline const BaseManager<AvatarData>& getOnlyExample() {
    return heroTables()->avatars();
}
/// The table of the offline fight test.
Value initData();

}  // namespace AvatarManager

/// The templates of heroes' skills and of skill books by id.
namespace SkillSetManager {

inline const BaseManager<SkillSetData>& getOnlyExample() {
    return heroTables()->skills();
}
/// The table of the offline fight test.
Value initData();

}  // namespace SkillSetManager

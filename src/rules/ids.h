#pragma once

#include <string>
#include <string_view>

/// Ids of heroes ("A_1060_5") and equipment ("E_3002_4"): a prefix, a code whose first digit is the kind, and the
/// stars. An owned hero's key adds an instance number: "A_1060_5|17".
namespace Rules {

/// The key without its instance number.
std::string templateOf(std::string_view key);
/// A hero's id as replies and fights give it, read as a hero is made of it: a transformed hero's id has a "." that its
/// template's lacks, an owned hero's adds "|" and its serial, and a fighter's "-" and its number.
struct HeroIdParts {
    std::string_view templateId;
    /// The id without its ".", serial included; empty for a hero that no player owns (no serial).
    std::string_view ownedId;
};
/// The views point into `id`, or into `buffer` when the id has a "." to take out; nothing is allocated otherwise.
HeroIdParts readHeroId(std::string_view id, std::string& buffer);
/// The template of a hero's id, as `readHeroId` gives it.
std::string heroTemplateOf(std::string_view id);
/// Empty for a template's id.
std::string instanceOf(std::string_view key);
int kindOf(std::string_view id);
int starOf(std::string_view id);
/// The same hero, and the same instance, with more stars.
std::string withMoreStars(std::string_view key, int steps = 1);

/// Heroes proper, as against the cards that serve as food or material.
inline constexpr int kHeroKind = 1;

}  // namespace Rules

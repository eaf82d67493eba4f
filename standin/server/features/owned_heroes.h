#pragma once

#include "rules/heroes/hero.h"
#include "server/features/economy.h"
#include "server/refusal.h"

namespace standin {

namespace HeroCode {

inline constexpr int kSpokenFor = 72601;
inline constexpr int kWrongMaterials = 72602;
inline constexpr int kCannotGrow = 72603;
inline constexpr int kUndecided = 72604;
inline constexpr int kNothingToDecide = 72605;
inline constexpr int kOverLeadership = 72606;

}  // namespace HeroCode

/// One of the caller's heroes, whose `mData` is the stored record itself. Refuses any other key.
inline Hero ownedHero(Request& request, const std::string& key) {
    const Value record = request.player()["avatars"][key];
    require(record.isObject(), Code::kNotOwned);
    return Hero(heroTablesOf(request), key, record);
}

}  // namespace standin

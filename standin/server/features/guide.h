#pragma once

#include <string_view>

#include "server/request.h"

namespace standin {

/// Gives a newly named character the team that the main guide ends with: the chosen hero and a companion. The guide
/// knows them by their instance numbers, 0 and 1.
void grantFirstHeroes(Context& context, Character& character, std::string_view chosenId);

}  // namespace standin

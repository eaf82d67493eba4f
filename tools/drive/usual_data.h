#pragma once

#include <any>
#include <string_view>

/// What the screen that normally leads to a screen leaves for it, so that a screen opened by its id looks as it does
/// when it is reached by playing. Only what nothing has set yet is filled in, so that a journey can set its own; the
/// same goes for the screen's input, which is given back, or made when `data` holds none.
std::any supplyUsualData(std::string_view screenId, const std::any& data);

#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The pictures that the line-up of a campaign stage shows first, for an entry that asks for them ahead
/// (`askAhead`) before the stage is chosen: the field's lanes, the numbers over the slots and the stage's grounds.
std::vector<std::string> campaignLineUpPictures(std::string_view stageId);

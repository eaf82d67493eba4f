#pragma once

#include <string>
#include <string_view>

#include "game/global/message_id.h"

namespace GlobalLanguageStr {

/// A text that the Chinese editions show as it is written, whatever their tables say; the English game shows the
/// text of `english` from the tables in its place.
std::string fixedOrEnglish(std::string_view fixed, MessageId english);

}  // namespace GlobalLanguageStr

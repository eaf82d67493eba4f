/*
 * Chooses at each call, by `$isEnglish`, between the text passed in and the tables, which are read
 * only for English.
 */
#include "game/global/fixed_texts.h"

#include "game/global/language.h"
#include "game/global/main_config.h"

namespace GlobalLanguageStr {

std::string fixedOrEnglish(std::string_view fixed, MessageId english) {
    return MainConfig::$isEnglish ? getLanguageStr(english) : std::string(fixed);
}

}  // namespace GlobalLanguageStr

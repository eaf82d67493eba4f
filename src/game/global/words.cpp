/*
 * Screens typed text through the word filter and the name rules, and fills the shuffled list of
 * tips.
 */
#include "game/global/words.h"

#include "core/random.h"
#include "game/global/app_state.h"
#include "game/global/language.h"
#include "game/global/main_config.h"
#include "rules/names.h"

namespace GlobalFunction {

namespace {

/// The ids of the tips, up to the first that has no text.
constexpr int RADIO_MIN = 46000;
constexpr int RADIO_MAX = 46099;

// Holds what the last `filterStringInit` built, so that must run before `filterString` can mask
// the configured words.
Rules::WordFilter gFilter;

}  // namespace

std::vector<std::string> ROLL_LIST;

void filterStringInit() {
    gFilter = Rules::WordFilter(GlobalData::sensitiveWords);
}

std::string filterString(std::string text) {
    return gFilter.apply(std::move(text));
}

std::string checkName(std::string_view name) {
    const Rules::NameFault fault = Rules::checkName(name, MainConfig::$isEnglish && !MainConfig::$isEA);
    // The enumerators of `NameFault` are themselves message ids, so a new fault needs a text under
    // its own value.
    return fault == Rules::NameFault::none ? "" : GlobalLanguageStr::getLanguageStr(static_cast<int>(fault));
}

bool checkNullString(std::string_view text) {
    return Rules::isBlank(text);
}

void resetRollInfo() {
    ROLL_LIST.clear();
    // The first gap ends the list: with no text at 46002, a tip at 46003 is never reached.
    for (int id = RADIO_MIN; id < RADIO_MAX; ++id) {
        std::string tip = GlobalLanguageStr::getStr(id);
        if (tip.empty()) break;
        ROLL_LIST.push_back(std::move(tip));
    }
    Random::shuffle(ROLL_LIST);
}

}  // namespace GlobalFunction

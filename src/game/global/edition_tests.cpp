/*
 * Answers screens' questions from a fixed list and the language setting, with `$isEnglish` read
 * again at each call.
 */
#include "game/global/edition_tests.h"

#include <algorithm>

#include "game/global/main_config.h"

namespace GlobalFunction {

bool check_isSysErrorTips(std::string_view method) {
    constexpr std::string_view kMethods[] = {"user.bind", "user.default_register", "user.llogin", "user.register",
                                             "user.get_reward_by_code"};
    // The whole name must match, case included: "user.bind" passes, "user.bind2" does not.
    return std::ranges::count(kMethods, method) > 0;
}

int getPF_Size(int size) {
    return MainConfig::$isEnglish ? size - 5 : size;
}

}  // namespace GlobalFunction

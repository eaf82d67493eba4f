#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/strings.h"

/// The log, on standard error. Arguments are joined as by `concat`. Never pass a password, session id or token.
namespace Log {

enum class Level { debug, info, warning, fault };

void write(Level level, std::string_view message);
/// Messages below this level are dropped. The default is `info`.
void setLevel(Level level);

void debug(const auto&... pieces) {
    write(Level::debug, concat(pieces...));
}

void info(const auto&... pieces) {
    write(Level::info, concat(pieces...));
}

/// Something outside the program went wrong, and the program deals with it.
void warn(const auto&... pieces) {
    write(Level::warning, concat(pieces...));
}

/// The program or its data is wrong: a bug, a missing texture, a missing text. The game goes on; a test fails.
void fault(const auto&... pieces) {
    write(Level::fault, concat(pieces...));
}

/// The faults logged since the last call (at most the first hundred).
std::vector<std::string> takeFaults();

/// Runs an action; an exception that escapes it becomes a logged fault.
template <class Action>
void guarded(std::string_view what, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        fault(what, ": ", error.what());
    }
}

}  // namespace Log

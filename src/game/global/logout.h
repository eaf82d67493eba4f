#pragma once

#include <functional>
#include <type_traits>

#include "core/value.h"

/// Whatever holds something of the logged-in player registers its own reset here, at file scope:
///
///     const Logout::Reset kHangUp{Logout::Step::chat, [] { SocketManager::getInstance().clear(); }};
///     int PanelChest::$tab = perPlayer($tab);
namespace Logout {

/// In the order in which they run.
enum class Step {
    requests,
    selections,
    battle,
    tables,
    chat,
    guide,
    overlay,
    /// A moment after the others: the screens make way for the login layer.
    screens,
    /// The music that goes with it.
    sound,
};

struct Reset {
    Reset(Step step, std::function<void()> action);
};

/// Runs the resets of the steps from `first` to `last`. The game logs out with `GlobalFunction::quitGame`.
void run(Step first, Step last);

}  // namespace Logout

/// The initial value of a variable that logout sets back to it.
template <class T>
T perPlayer(T& variable, std::type_identity_t<T> initial = {}) {
    const auto fresh = [initial]() -> T {
        if constexpr (std::is_same_v<T, Value>) {
            return initial.clone();
        } else {
            return initial;
        }
    };
    Logout::Reset(Logout::Step::selections, [&variable, fresh] { variable = fresh(); });
    return fresh();
}

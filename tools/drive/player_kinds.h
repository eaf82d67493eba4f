#pragma once

#include <functional>
#include <map>
#include <string>

#include "drive/driver.h"

/// The players that a session or a walk may begin as. A veteran of `--player veteran` has also done and met, through
/// the server's own operations and the acts of his zone's people, what a player of some days has: the others begin as
/// the driver makes them.
struct PlayerKind {
    Player player;
    /// Runs once the account is made and before the client starts.
    std::function<void(ServerProcess&)> prepare;
};

/// By the name that `--player` takes.
const std::map<std::string, PlayerKind>& playerKinds();

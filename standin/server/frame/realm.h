#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/sqlite.h"
#include "server/frame/options.h"
#include "server/frame/world.h"
#include "server/request.h"

namespace standin {

/// The state that operations work on.
struct Realm {
    Realm(Options commandLine, World loadedWorld);

    Options options;
    /// Known once the server listens.
    std::string address;
    /// The chat server's port on 127.0.0.1, once it listens; `client_config.chat_server` names it.
    int chatPort = 0;
    World world;
    ServerClock clock;
    Dice dice;
    /// What the simulated players do, apart so that their acts leave the players' own luck as it was.
    Dice actDice;
    /// The instant up to which the simulated players have acted.
    double actedUpToMs = 0;
    /// Under --clock the others act only when the control interface says so.
    bool othersAct = false;
    Sqlite database;
    /// What the simulated stores sign their notifications with. It is kept in the data folder, for whoever plays a
    /// store; without a folder nobody knows it.
    std::string storeKey;
    /// {`uid`, `sessionid`} of the latest login, for the control interface.
    Value lastLogin;
    /// For the same: runs between a transaction's writes and its commit.
    std::function<void()> beforeCommit;
    /// While a call stands still between its writes and its commit, the others wait for it, and the control interface
    /// reads the records as they were last committed.
    bool stalled = false;
    /// Readings of the people and the ledgers, by key, with the count of changes to them that they were made after.
    std::map<std::string, std::pair<std::uint64_t, Value>, std::less<>> keptReadings;
    std::uint64_t peopleOrLedgerChanges = 0;
};

}  // namespace standin

#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

class Driver;

/// Long runs of the monkey against a server that misbehaves. When the monkey quits the game, it is started again.
/// Whatever goes wrong throws `std::runtime_error`, with the last acts.
namespace Shake {

struct Reached {
    /// The classes of the screens and pop-ups, and their ids.
    std::set<std::string> screens;
    std::set<std::string> screenIds;
    /// Those that succeeded at least once.
    std::set<std::string> operations;
    /// The timed windows that the clocks were moved on to, in turn.
    std::vector<std::string> windows;
    int calls = 0;
    int fights = 0;
    /// Acts in the game, and those of them as the player whose account the walk began with.
    int actsInTheGame = 0;
    int actsAsItself = 0;
    /// How often the server and the client were killed.
    int serverKills = 0;
    int clientKills = 0;
    /// Of the server's kills, those that took a call before its commit, and after it before its reply went out.
    int serverKillsBeforeCommit = 0;
    int serverKillsAfterCommit = 0;
};
std::ostream& operator<<(std::ostream& out, const Reached& reached);

/// Where the client's record differs from the server's, a line each; empty while they may differ (in a fight, in the
/// first guide, while a request is under way).
std::string recordDrift(Driver& driver);

/// The server delays, drops and refuses. At even spaces the game is closed and the clocks move on to the next opening
/// of a boss, a tournament round or a guild war (`WalkCalendar`). No fault may be logged, no dead end be met, and
/// whenever no request is under way the client's record must agree with the server's.
Reached withTroubles(Driver& driver, int seed, int taps);

/// Opens every centre screen by its id in turn, and lets the monkey loose on each for a few acts. Meant for a driver
/// that closes screens before their replies: no fault may be logged, no dead end be met, and the records must agree
/// after each screen.
Reached throughEveryScreen(Driver& driver, int seed, int actsEach);

/// The server delays, drops and refuses as in `withTroubles`, and the server and the client are each killed `kills`
/// times with SIGKILL at moments drawn from the seed, most of them while a reply is held back. The client plays in
/// processes of its own (trilane-drive with `clientOptions`, see `ClientProcess`), each started on the storage that the
/// one before left, and the driver's own client takes over at the end. A restarted server must hold the records that
/// it had; after each start and each restart of the server, once no request is under way, the client's record must
/// be the server's, and a device must keep what it held when its client was killed; no fault may be logged, on the way
/// back into the game after a kill as anywhere else; at the end the server must have been paid for exactly the top-ups
/// that it accepted, and no fight may have ended differently on it.
Reached withKills(Driver& driver, int seed, int taps, int kills, const std::vector<std::string>& clientOptions);

/// Where a client's process takes up a run of `withKills`.
struct KilledClient {
    int seed = 0;
    int taps = 0;
    int kills = 0;
    /// The act at which the process before was killed, and the kill that comes next.
    int act = 0;
    int next = 0;
};

/// The client's side of `withKills`, in a process that it started: plays on from where the process before was killed,
/// and asks over `out` for the kills, a line each, that `withKills` carries out; the server's restarts are answered
/// over `in`.
void asKilledClient(Driver& driver, const KilledClient& run, std::istream& in, std::ostream& out);

/// Replies have fields missing or of the wrong kind, and the clocks move on as in `withTroubles`. No fault may be
/// logged (the client must take a damaged reply as bad input, not as its own fault), no dead end be met, and the device
/// must keep its account, its zone and its tables.
Reached withMangledReplies(Driver& driver, int seed, int taps);

}  // namespace Shake

#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "drive/shake.h"
#include "harness/server_process.h"

class Driver;
class Monkey;

/// The steps that the runs of `Shake` are made of.
namespace Shake {

constexpr double kTroubledShare = 0.15;
/// A run in which nothing leads back from a quit or a logout would end there.
constexpr int kActsPerRestart = 1500;
constexpr int kActsPerComparison = 10;

/// One act of the monkey, after a restart if it has quit the game, and now and then a picture. A dead end throws with
/// the last calls.
void playOne(Driver& driver, Monkey& monkey, int act);
/// `playOne`, failing on a logged fault, and every `kActsPerComparison` acts on records that differ for longer than a
/// fight's outcome takes to be stored.
void playAndCompare(Driver& driver, Monkey& monkey, int act);
[[noreturn]] void fail(Driver& driver, const Monkey& monkey, int act, const std::string& what);
/// As `recordDrift`, after a grace for a fight's outcome, which is stored only once its doors have closed.
std::string lastingDrift(Driver& driver);
/// The names of the things that the device holds and that neither a reply nor a kill may take from it: its account,
/// its zone and its tables.
std::set<std::string> possessions();
/// Lines that name each action that changed what the server keeps more than once, however often it was sent; empty
/// when there is none.
std::string appliedTwice(const std::vector<ServerProcess::Call>& calls);
/// A line that says that a fight the client fought ended otherwise on the server (the client reported it); empty when
/// none did.
std::string foughtOtherwise(const std::vector<ServerProcess::Call>& calls);
/// Fails when the server carried out an action, or a purchase that the player meant once, more than once.
void failIfDoubled(Driver& driver, const Monkey& monkey, int act);
/// What the player meant by the requests that a touch of his sent, by their action ids, and by the store's sales that
/// a touch of his asked for, by their receipts: "the touch N".
using Meant = std::map<std::string, std::string>;
/// The touches of the driver's requests and receipts; `process` tells those of several processes apart.
Meant touchesMeaning(const Driver& driver, std::string_view process = {});
/// The purchase that the player meant by a call: a desktop top-up by the touch that sent it (empty when none did), a
/// store's purchase by the touch that asked the store for it, or else by its receipt. None for a call that buys
/// nothing.
std::optional<std::string> purchaseOf(const ServerProcess::Call& call, const Meant& meant);
/// Lines that name each purchase that the player meant once and the server carried out more than once, under
/// whatever action ids, and each top-up that no touch asked for; empty when there is none.
std::string purchasedTwice(const std::vector<ServerProcess::Call>& calls, const Meant& meant);
/// Ends the mishaps and sends what is held back, and sums up the run. `before` holds the calls that a server which
/// was killed since had received.
Reached finish(const Monkey& monkey, Driver& driver, std::vector<ServerProcess::Call> before = {});

}  // namespace Shake

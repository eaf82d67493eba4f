#pragma once

#include <set>
#include <string>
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

/// One act of the monkey, after a restart if it has quit the game, and now and then a picture. A dead end throws with
/// the last calls.
void playOne(Driver& driver, Monkey& monkey, int act);
[[noreturn]] void fail(Driver& driver, const Monkey& monkey, int act, const std::string& what);
/// As `recordDrift`, after a grace for a fight's outcome, which is stored only once its doors have closed.
std::string lastingDrift(Driver& driver);
/// The names of the things that the device holds and that neither a reply nor a kill may take from it: its account,
/// its zone and its tables.
std::set<std::string> possessions();
/// Lines that name each action that changed what the server keeps more than once, however often it was sent; empty
/// when there is none.
std::string appliedTwice(const std::vector<ServerProcess::Call>& calls);
/// Ends the mishaps and sends what is held back, and sums up the run. `before` holds the calls that a server which
/// was killed since had received.
Reached finish(const Monkey& monkey, Driver& driver, std::vector<ServerProcess::Call> before = {});

}  // namespace Shake

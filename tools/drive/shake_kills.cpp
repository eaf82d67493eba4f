#include <algorithm>
#include <chrono>
#include <istream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <thread>

#include "core/json.h"
#include "core/log.h"
#include "core/strings.h"
#include "drive/client_process.h"
#include "drive/kill_checks.h"
#include "drive/monkey.h"
#include "drive/shake.h"
#include "drive/shake_steps.h"
#include "game/ui/router.h"
#include "net/request_layer.h"

namespace Shake {
namespace {

/// Plays on until the server holds back a reply that it has stored, so that the kill takes it, for at most a while.
void awaitHeldReply(Driver& driver, Monkey& monkey, int& act) {
    constexpr int kMostActsWaited = 100;
    for (int waited = 0; waited < kMostActsWaited && driver.server().heldCount() == 0; ++waited) {
        playAndCompare(driver, monkey, ++act);
    }
}

/// Once the client has sent again what it had under way, and come back into the game, it must hold what the server
/// does. It may need the player to get there: to log in again, or to have a request tried again.
void checkAfterKill(Driver& driver, Monkey& monkey, int& act, std::string_view killed) {
    // A restarted server may bring tables of another version (its chat server listens elsewhere), whose dialog leads
    // to a new login with the server's record.
    const auto recovered = [&driver] {
        return router() && router()->isOnStage() && SendAndSelect::pendingMethods().empty() && !driver.shows("@100002");
    };
    const auto failOnFaults = [&] {
        if (const auto faults = Log::takeFaults(); !faults.empty())
            fail(driver, monkey, act, concat("Coming back from a kill of the ", killed, ": ", faults.front()));
    };
    failOnFaults();
    for (int waited = 0; !recovered(); ++waited) {
        if (waited == kActsPerRestart)
            fail(driver, monkey, act, concat("The game does not recover from a kill of the ", killed));
        playOne(driver, monkey, ++act);
        failOnFaults();
    }
    if (const std::string lines = lastingDrift(driver); !lines.empty()) {
        fail(driver, monkey, act, concat("After a kill of the ", killed, " the records differ", lines));
    }
}

/// When the kills come, drawn from the seed alone, so that each of the client's processes knows them.
struct Kill {
    int act;
    bool ofServer;
    /// After the server has begun to hold back a reply that it has stored, so that the kill takes it.
    bool whileHeld;
    /// Where in the server's work a kill of it lands.
    enum class Moment {
        /// Between two calls, or while a reply that the mishaps delay is held back.
        between,
        /// In the middle of the next call: its changes written and not committed.
        beforeCommit,
        /// Once the next call is committed, before its reply goes out.
        afterCommit,
    } moment = Moment::between;
};

std::vector<Kill> killsOf(int seed, int taps, int kills) {
    std::mt19937_64 dice(seed);
    std::vector<Kill> schedule(std::size_t(2 * kills), Kill{0, false, false});
    for (int i = 0; i < kills; ++i) schedule[std::size_t(i)].ofServer = true;
    std::shuffle(schedule.begin(), schedule.end(), dice);
    const int spacing = taps / (2 * kills + 1);
    int act = 0;
    for (Kill& kill : schedule) {
        act += spacing / 2 + int(dice() % std::uint64_t(std::max(spacing, 1)));
        kill.act = act;
        kill.whileHeld = dice() % 4 != 0;
    }
    // Apart, so that the acts of the kills stay those that the seed always gave.
    std::mt19937_64 moments(std::uint64_t(seed) ^ 0x6b696c6cULL);
    for (Kill& kill : schedule) {
        if (kill.ofServer) kill.moment = Kill::Moment(moments() % 3);
    }
    return schedule;
}

// What the client's process and the run tell each other, a line each.
constexpr std::string_view kKillTheServer = "kill server";
/// Said before `kKillTheServer` when the kill takes a call that stands before its commit, or after it.
constexpr std::string_view kInACallBeforeCommit = "in a call before its commit";
constexpr std::string_view kInACallAfterCommit = "in a call after its commit";
constexpr std::string_view kServerRestarted = "restarted";
/// Followed by the act and the next kill that the process started after it resumes from.
constexpr std::string_view kKillTheClient = "kill client ";
constexpr std::string_view kPlayedOut = "done";
constexpr std::string_view kScreenReached = "screen ";
constexpr std::string_view kIdReached = "id ";
/// What the device held when its client was killed, a line each, and an empty line after them.
constexpr std::string_view kKept = "kept ";
/// What the monkey remembers of the game's places as its client is killed, for the next process's monkey: the player
/// who comes back knows where he has been. Among the lines of what the device held.
constexpr std::string_view kRemembered = "remembered ";

/// The requests and sales of touches since the last time.
void tellMeant(std::ostream& out, const Driver& driver, std::set<std::string>& told) {
    for (const auto* touches : {&driver.touchesOfRequests(), &driver.touchesOfReceipts()}) {
        for (const auto& [meant, touch] : *touches) {
            if (told.insert(meant).second) out << meantLine(meant, touch) << '\n';
        }
    }
    out.flush();
}

void tellReached(std::ostream& out, const Monkey& monkey) {
    for (const std::string& screen : monkey.screens()) out << kScreenReached << screen << '\n';
    for (const std::string& id : monkey.screenIds()) out << kIdReached << id << '\n';
}

/// Goes on until the kill comes: with frames and nothing else while a reply is held back, so that it stays held, or
/// else playing on.
/// What the touches of that play send is told as it goes, for the run to read once the process is gone.
[[noreturn]] void awaitKill(Driver& driver, Monkey& monkey, int& act, bool whileHeld, std::ostream& out,
                            std::set<std::string>& told) {
    constexpr int kMostSteps = 20'000;
    for (int step = 0; step < kMostSteps; ++step) {
        if (whileHeld) {
            driver.wait(Host::kStepSeconds);
            continue;
        }
        playOne(driver, monkey, ++act);
        tellMeant(out, driver, told);
    }
    fail(driver, monkey, act, "The client was not killed");
}

/// The kill of the server, by the process that started it, between two steps of the client. Its clock stands still
/// meanwhile, so the records of the players that called it must be just as they were: whatever it answered is kept.
/// The client's requests still reach it while it is read, so it is frozen first: a top-up carried out after its calls
/// were read would be kept, and never counted. A call that stands still before its commit leaves the records as the
/// last commit did.
void killServer(ServerProcess& server, std::vector<ServerProcess::Call>& before) {
    server.freeze();
    const ServerAtKill atKill = readBeforeKill(server);
    std::ranges::copy(atKill.calls, std::back_inserter(before));
    Log::debug("monkey: kill the server");
    server.kill();
    server.restart();
    if (const std::string lost = lostAtRestart(server, atKill); !lost.empty()) throw std::runtime_error(lost);
}

}  // namespace

Reached withKills(Driver& driver, int seed, int taps, int kills, const std::vector<std::string>& clientOptions) {
    TopUps topUps(driver.server(), SendAndSelect::$uid);
    // The client is killed a few milliseconds after it says so: mostly in the middle of a frame.
    constexpr int kMostDelayMs = 40;
    std::mt19937_64 dice(seed);
    std::vector<ServerProcess::Call> before;
    Reached reached;
    int act = 0;
    int next = 0;
    std::set<std::string> kept;
    std::string remembered;
    Meant meant;
    int process = 0;
    for (bool done = false; !done;) {
        ++process;
        // The client loads and finds its way back into the game without mishaps, as after a restart of the server.
        driver.server().setRandomMishaps({});
        ClientProcess client(driver, clientOptions);
        client.send(concat("resume ", seed, ' ', taps, ' ', kills, ' ', act, ' ', next));
        for (const std::string& name : std::exchange(kept, {})) client.send(concat(kKept, name));
        if (!remembered.empty()) client.send(concat(kRemembered, remembered));
        client.send("");
        while (true) {
            const std::optional<std::string> line = client.readLine();
            if (!line) {
                throw std::runtime_error(concat("The client's process ended at ", client.finish(), " after act ", act,
                                                "; its story is above"));
            }
            if (line->starts_with(kScreenReached)) reached.screens.insert(line->substr(kScreenReached.size()));
            if (line->starts_with(kIdReached)) reached.screenIds.insert(line->substr(kIdReached.size()));
            if (line->starts_with(kMeant)) noteMeant(meant, *line, process);
            if (*line == kInACallBeforeCommit) ++reached.serverKillsBeforeCommit;
            if (*line == kInACallAfterCommit) ++reached.serverKillsAfterCommit;
            if (*line == kKillTheServer) {
                killServer(driver.server(), before);
                ++reached.serverKills;
                client.send(kServerRestarted);
            } else if (line->starts_with(kKept)) {
                kept.insert(line->substr(kKept.size()));
            } else if (line->starts_with(kRemembered)) {
                remembered = line->substr(kRemembered.size());
            } else if (line->starts_with(kKillTheClient)) {
                std::istringstream(line->substr(kKillTheClient.size())) >> act >> next;
                std::this_thread::sleep_for(std::chrono::milliseconds(dice() % kMostDelayMs));
                Log::debug("monkey: kill the client at act ", act);
                client.kill();
                while (const std::optional<std::string> told = client.readLine()) {
                    if (told->starts_with(kMeant)) noteMeant(meant, *told, process);
                }
                ++reached.clientKills;
                break;
            } else if (*line == kPlayedOut) {
                if (const int code = client.finish(); code != 0) {
                    throw std::runtime_error(concat("The client's process ended at ", code, "; its story is above"));
                }
                done = true;
                break;
            }
        }
    }
    // Last, the client of this process starts on what the others left, and must hold what the server does.
    driver.server().setRandomMishaps({});
    driver.restartClient();
    driver.finishLoading();
    Monkey monkey(driver, seed);
    checkAfterKill(driver, monkey, act, "client");
    Reached whole = finish(monkey, driver, before);
    whole.screens.merge(reached.screens);
    whole.screenIds.merge(reached.screenIds);
    whole.serverKills = reached.serverKills;
    whole.serverKillsBeforeCommit = reached.serverKillsBeforeCommit;
    whole.serverKillsAfterCommit = reached.serverKillsAfterCommit;
    whole.clientKills = reached.clientKills;
    std::ranges::copy(driver.server().calls(), std::back_inserter(before));
    meant.merge(touchesMeaning(driver, "at the end "));
    topUps.note(driver.server(), before, meant);
    if (const std::string wrong = topUps.shortfall(driver.server()); !wrong.empty()) fail(driver, monkey, act, wrong);
    if (const std::string otherwise = foughtOtherwise(before); !otherwise.empty()) fail(driver, monkey, act, otherwise);
    if (const std::string twice = appliedTwice(before); !twice.empty()) fail(driver, monkey, act, twice);
    if (const std::string twice = purchasedTwice(before, meant); !twice.empty()) fail(driver, monkey, act, twice);
    return whole;
}

void asKilledClient(Driver& driver, const KilledClient& run, std::istream& in, std::ostream& out) {
    const ServerProcess::Mishaps troubles{.seed = run.seed, .troubled = kTroubledShare};
    // Each process walks its own way.
    Monkey monkey(driver, std::uint64_t(run.seed) * 1000 + std::uint64_t(run.next));
    int act = run.act;
    /// The requests sent by touches that the run has been told of.
    std::set<std::string> told;
    // A kill may come while a touch is handled, once its request has gone out: the run hears of it first.
    driver.onTouchOfRequest([&out, &told](const std::string& action, int touch) {
        if (told.insert(action).second) out << meantLine(action, touch) << std::endl;
    });
    std::set<std::string> kept;
    for (std::string line; std::getline(in, line) && !line.empty();) {
        if (line.starts_with(kRemembered)) {
            monkey.recall(Json::parse(std::string_view(line).substr(kRemembered.size())));
        } else {
            kept.insert(line.substr(kKept.size()));
        }
    }
    // A client finds its own way back into the game, as after any start, with what the device held.
    checkAfterKill(driver, monkey, act, "client");
    Log::debug("monkey: back with ", kept.size(), " things that the device held");
    if (const std::string lost = lostPossessions(kept); !lost.empty()) fail(driver, monkey, act, lost);
    driver.server().setRandomMishaps(troubles);
    const std::vector<Kill> schedule = killsOf(run.seed, run.taps, run.kills);
    for (std::size_t next = std::size_t(run.next); next < schedule.size(); ++next) {
        const Kill& kill = schedule[next];
        while (act < kill.act) playAndCompare(driver, monkey, ++act);
        // The kill takes the server in the middle of whichever call comes next, so that what the client sends again
        // after the restart is answered by what it had committed, once.
        if (kill.moment == Kill::Moment::beforeCommit) driver.server().stallNext("");
        if (kill.moment == Kill::Moment::afterCommit) driver.server().holdNext("");
        if (kill.whileHeld || kill.moment != Kill::Moment::between) awaitHeldReply(driver, monkey, act);
        if (!kill.ofServer) {
            Log::debug("monkey: to be killed with ", driver.server().heldCount(), " replies held back and ",
                       SendAndSelect::pendingMethods().size(), " requests under way");
            tellReached(out, monkey);
            tellMeant(out, driver, told);
            for (const std::string& name : possessions()) out << kKept << name << '\n';
            out << kRemembered << Json::stringify(monkey.remembered()) << '\n';
            out << kKillTheClient << act << ' ' << next + 1 << std::endl;
            awaitKill(driver, monkey, act, kill.whileHeld, out, told);
        }
        if (kill.moment != Kill::Moment::between && driver.server().heldCount() > 0) {
            out << (kill.moment == Kill::Moment::beforeCommit ? kInACallBeforeCommit : kInACallAfterCommit) << '\n';
        }
        out << kKillTheServer << std::endl;
        std::string answer;
        if (!std::getline(in, answer) || answer != kServerRestarted) fail(driver, monkey, act, "The server is gone");
        driver.server().setRandomMishaps({});
        checkAfterKill(driver, monkey, act, "server");
        driver.server().setRandomMishaps(troubles);
    }
    while (act < run.taps) playAndCompare(driver, monkey, ++act);
    driver.server().setRandomMishaps({});
    tellReached(out, monkey);
    tellMeant(out, driver, told);
    out << kPlayedOut << std::endl;
    driver.onTouchOfRequest(nullptr);
}

}  // namespace Shake

#include "drive/shake.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <random>

#include "core/log.h"
#include "drive/monkey.h"
#include "drive/walk_calendar.h"
#include "game/global/app_state.h"
#include "game/global/local_store.h"
#include "game/global/player.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/request_layer.h"
#include "rules/player_record.h"

namespace Shake {
namespace {

constexpr double kTroubledShare = 0.15;
constexpr double kMangledShare = 0.4;
/// Drawing takes longer than many acts, but has faults of its own to find.
constexpr int kActsPerPicture = 50;
constexpr int kActsPerComparison = 10;
constexpr int kActsPerRestart = 1500;
/// Only a start brings the tables, and they are to be mangled too.
constexpr int kActsPerNewTables = 300;

/// What lists note in the records of the heroes and pieces that they show.
constexpr std::string_view kClientsNotes[] = {"id",          "i",        "index", "indexID_s",
                                              "index_fight", "position", "type",  "star"};

void restart(Driver& driver) {
    Log::debug("monkey: restart");
    driver.server().release();
    driver.restartClient();
}

/// Closes the game, moves the clocks on to the next opening of the calendar's next window, and starts the game again.
void moveOn(Driver& driver, Monkey& monkey, WalkCalendar& calendar, std::vector<std::string>& windows) {
    driver.server().release();
    const auto [window, ms] = calendar.next(driver.server().tables(), driver.server().clockMs());
    Log::debug("monkey: on to ", window, ", ", std::round(ms / Clock::kMinuteMs), " minutes later");
    if (ms > 0) windows.emplace_back(window);
    driver.skipTime(ms);
    driver.restartClient();
    monkey.lookAgain();
}

/// Its codes tell refusals and faults apart; delays and drops do not show.
std::string lastCalls(Driver& driver) {
    constexpr std::size_t kCallsShown = 12;
    const std::vector<ServerProcess::Call> calls = driver.server().calls();
    std::string lines = "Last calls, with their codes:\n";
    for (std::size_t i = calls.size() - std::min(calls.size(), kCallsShown); i < calls.size(); ++i) {
        lines += concat("  ", calls[i].method, ' ', calls[i].code, '\n');
    }
    return lines;
}

void playOne(Driver& driver, Monkey& monkey, int act) {
    if (driver.host().hasQuit()) restart(driver);
    try {
        monkey.act();
    } catch (const std::runtime_error& deadEnd) {
        throw std::runtime_error(concat("At act ", act, ": ", deadEnd.what(), lastCalls(driver)));
    }
    if (act % kActsPerPicture == 0) Log::guarded("drawing", [&] { driver.host().render(); });
}

[[noreturn]] void fail(Driver& driver, const Monkey& monkey, int act, const std::string& what) {
    throw std::runtime_error(concat("At act ", act, ": ", what, '\n', monkey.lastActs(), lastCalls(driver)));
}

std::string differences(const Value& client, const Value& server, const std::string& path) {
    // The guide goes on when a report of its progress is refused.
    if (path == "records.guide") return {};
    if (client == server || (!client && !server)) return {};
    if (!client.identity() || !server.identity()) {
        return client.looseEquals(server) ? "" : concat("\n  ", path, ": ", client, " here, ", server, " there");
    }
    std::string lines;
    for (const auto& [key, kept] : server.members()) lines += differences(client[key], kept, concat(path, '.', key));
    for (const auto& [key, held] : client.members()) {
        if (server.has(key) || std::ranges::count(kClientsNotes, key) > 0) continue;
        lines += differences(held, {}, concat(path, '.', key));
    }
    return lines;
}

/// Empty while the two records may differ: in a fight, in the first guide, and while a request is under way.
std::string drift(Driver& driver) {
    if (!router() || !router()->isOnStage() || GlobalData::isInSandbox()) return {};
    if (SendAndSelect::$uid.empty() || !SendAndSelect::pendingMethods().empty()) return {};
    // A gateway fault forgets requests that may yet succeed. Its dialog leads only to a new login, with a new record.
    if (driver.shows("@100003")) return {};
    const Value kept = driver.server().player(SendAndSelect::$uid);
    std::string lines;
    for (const auto& [field, value] : kept.members()) lines += differences(driver.player()[field], value, field);
    return lines;
}

/// A fight's outcome is stored only once its doors have closed.
std::string lastingDrift(Driver& driver) {
    constexpr double kGraceSeconds = 3;
    if (drift(driver).empty()) return {};
    driver.wait(kGraceSeconds);
    return drift(driver);
}

/// The names of the things that the device holds and that no reply may take from it.
std::set<std::string> possessions() {
    using namespace GlobalLocalStore;
    std::set<std::string> names;
    const bool hasGuest = !getQuickUID().empty() && !getQuickPW().empty();
    if (hasGuest || (!getTulnarUID().empty() && !getTulnarPW().empty())) names.insert("the account");
    if (!getServiceId().empty()) names.insert("the zone");
    for (const auto& [name, table] : getConfig_obj().members()) {
        if (table.identity()) names.insert("the table " + name);
    }
    return names;
}

/// `before` holds the calls that a server which was killed since had received.
Reached finish(const Monkey& monkey, Driver& driver, std::vector<ServerProcess::Call> before = {}) {
    driver.server().setRandomMishaps({});
    driver.server().release();
    Reached reached{.screens = monkey.screens(),
                    .screenIds = monkey.screenIds(),
                    .actsInTheGame = monkey.actsInTheGame(),
                    .actsAsItself = monkey.actsAsItself()};
    std::ranges::move(driver.server().calls(), std::back_inserter(before));
    for (const ServerProcess::Call& call : before) {
        ++reached.calls;
        if (call.code != 0) continue;
        reached.operations.insert(call.method);
        if (call.method.starts_with("user.pk_combat") && !call.method.ends_with("errlog")) ++reached.fights;
    }
    return reached;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Reached& reached) {
    for (const std::string& screen : reached.screens) out << "screen " << screen << '\n';
    for (const std::string& id : reached.screenIds) out << "id " << id << '\n';
    for (const std::string& operation : reached.operations) out << "operation " << operation << '\n';
    for (const std::string& window : reached.windows) out << "window " << window << '\n';
    out << "calls " << reached.calls << "\nfights " << reached.fights;
    out << "\nin the game " << reached.actsInTheGame << " acts, as its own player " << reached.actsAsItself;
    if (reached.serverKills + reached.clientKills == 0) return out;
    return out << "\nkills " << reached.serverKills << " of the server, " << reached.clientKills << " of the client";
}

Reached withTroubles(Driver& driver, int seed, int taps) {
    driver.server().setRandomMishaps({.seed = seed, .troubled = kTroubledShare});
    Monkey monkey(driver, seed);
    WalkCalendar calendar(taps);
    std::vector<std::string> windows;
    for (int act = 1; act <= taps; ++act) {
        if (calendar.isDue(act)) {
            moveOn(driver, monkey, calendar, windows);
        } else if (act % kActsPerRestart == 0) {
            restart(driver);
        }
        playOne(driver, monkey, act);
        if (const auto faults = Log::takeFaults(); !faults.empty()) fail(driver, monkey, act, faults.front());
        if (act % kActsPerComparison != 0) continue;
        if (const std::string lines = lastingDrift(driver); !lines.empty())
            fail(driver, monkey, act, "The records differ" + lines);
    }
    if (!driver.server().calls("user.pk_combat_errlog").empty()) {
        throw std::runtime_error("A fight ended differently on the server");
    }
    Reached reached = finish(monkey, driver);
    reached.windows = std::move(windows);
    return reached;
}

Reached throughEveryScreen(Driver& driver, int seed, int actsEach) {
    Monkey monkey(driver, seed);
    int act = 0;
    for (const std::string_view id : ScreenTable::ids()) {
        // Pop-ups are reached from the centre screens with what leads to them, as a player would.
        if (ScreenTable::find(id)->place != Screen::Place::centre) continue;
        // A fight is waited out; a logout or a quit is followed by the player's return.
        for (int waited = 0; waited < kActsPerRestart && router() && !router()->isOnStage(); ++waited) {
            playOne(driver, monkey, ++act);
        }
        if (!router() || !router()->isOnStage() || driver.host().hasQuit()) {
            restart(driver);
            driver.finishLoading();
            // The monkey may have changed the password or the account on the way; it then finds its own way in
            // before the next screen.
            try {
                driver.logInAgain();
            } catch (const std::runtime_error&) {
                continue;
            }
        }
        // A screen that the player's state refuses, or that needs data which only the screen leading there has, is
        // passed over.
        try {
            driver.open(std::string(id));
        } catch (const std::runtime_error&) {
            continue;
        }
        if (!Log::takeFaults().empty()) {
            driver.closeTopScreen();
            continue;
        }
        for (int done = 0; done < actsEach; ++done) {
            playOne(driver, monkey, ++act);
            if (const auto faults = Log::takeFaults(); !faults.empty()) fail(driver, monkey, act, faults.front());
        }
        if (const std::string lines = lastingDrift(driver); !lines.empty())
            fail(driver, monkey, act, concat("The records differ after ", id, lines));
        driver.closeTopScreen();
    }
    return finish(monkey, driver);
}

namespace {

/// What the players' top-ups were worth, by what the server answered; each once, however often it was sent. A
/// character that the run made started with nothing paid.
class TopUps {
public:
    explicit TopUps(Driver& driver) {
        if (!SendAndSelect::$uid.empty()) mPaidBefore[SendAndSelect::$uid] = paid(driver, SendAndSelect::$uid);
    }

    void note(Driver& driver, const std::vector<ServerProcess::Call>& calls) {
        const Value packages = driver.server().tables()["pay_config"];
        for (const ServerProcess::Call& call : calls) {
            if (call.method != "user.local_pay_test" || call.code != 0) continue;
            if (mActions.insert(call.params["actionID"].text()).second) {
                mMoney[call.uid] += packages[call.params["pid"].text()][0].number();
            }
        }
    }

    /// Empty when the server holds what it was paid.
    std::string shortfall(Driver& driver) const {
        std::string lines;
        for (const auto& [uid, money] : mMoney) {
            const auto before = mPaidBefore.find(uid);
            const double counted = paid(driver, uid) - (before == mPaidBefore.end() ? 0 : before->second);
            if (counted != money) lines += concat("\n  ", uid, " paid ", counted, " for top-ups worth ", money);
        }
        return lines.empty() ? "" : "The server counts other top-ups than it accepted" + lines;
    }

private:
    static double paid(Driver& driver, const std::string& uid) {
        return driver.server().player(uid)[PlayerRecord::attrs][PlayerRecord::pay_money].number();
    }

    std::map<std::string, double> mPaidBefore;
    std::set<std::string> mActions;
    std::map<std::string, double> mMoney;
};

/// Plays on until the server holds back a reply that it has stored, so that the kill takes it, for at most a while.
void awaitHeldReply(Driver& driver, Monkey& monkey, int& act) {
    constexpr int kMostActsWaited = 100;
    for (int waited = 0; waited < kMostActsWaited && driver.server().heldCount() == 0; ++waited) {
        playOne(driver, monkey, ++act);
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
    for (int waited = 0; !recovered(); ++waited) {
        if (waited == kActsPerRestart)
            fail(driver, monkey, act, concat("The game does not recover from a kill of the ", killed));
        playOne(driver, monkey, ++act);
    }
    if (const std::string lines = lastingDrift(driver); !lines.empty()) {
        fail(driver, monkey, act, concat("After a kill of the ", killed, " the records differ", lines));
    }
}

}  // namespace

Reached withKills(Driver& driver, int seed, int taps, int kills) {
    const ServerProcess::Mishaps troubles{.seed = seed, .troubled = kTroubledShare};
    driver.server().setRandomMishaps(troubles);
    Monkey monkey(driver, seed);
    TopUps topUps(driver);
    // The moments of the kills, the server's first, in an order drawn from the seed.
    std::mt19937_64 dice(seed);
    std::vector<char> killsServer(std::size_t(2 * kills), false);
    std::fill_n(killsServer.begin(), kills, true);
    std::shuffle(killsServer.begin(), killsServer.end(), dice);
    const int spacing = taps / (2 * kills + 1);

    std::vector<ServerProcess::Call> before;
    Reached tally;
    int act = 0;
    for (const bool server : killsServer) {
        const int next = act + spacing / 2 + int(dice() % std::uint64_t(std::max(spacing, 1)));
        while (act < next) {
            playOne(driver, monkey, ++act);
            if (const auto faults = Log::takeFaults(); !faults.empty()) fail(driver, monkey, act, faults.front());
        }
        if (dice() % 4 != 0) awaitHeldReply(driver, monkey, act);
        if (server) {
            const std::vector<ServerProcess::Call> calls = driver.server().calls();
            topUps.note(driver, calls);
            std::ranges::copy(calls, std::back_inserter(before));
            Log::debug("monkey: kill the server");
            driver.server().kill();
            driver.server().restart();
            driver.server().setRandomMishaps(troubles);
            ++tally.serverKills;
        } else {
            Log::debug("monkey: kill the client");
            driver.restartClient();
            ++tally.clientKills;
        }
        // A client that was killed finds its own way back into the game, as after any start.
        driver.server().setRandomMishaps({});
        checkAfterKill(driver, monkey, act, server ? "server" : "client");
        driver.server().setRandomMishaps(troubles);
        Log::takeFaults();
    }
    while (act < taps) playOne(driver, monkey, ++act);
    Reached reached = finish(monkey, driver, before);
    topUps.note(driver, driver.server().calls());
    if (const std::string wrong = topUps.shortfall(driver); !wrong.empty()) fail(driver, monkey, act, wrong);
    reached.serverKills = tally.serverKills;
    reached.clientKills = tally.clientKills;
    return reached;
}

Reached withMangledReplies(Driver& driver, int seed, int taps) {
    driver.server().setRandomMishaps({.seed = seed, .mangled = kMangledShare});
    Monkey monkey(driver, seed);
    WalkCalendar calendar(taps);
    std::vector<std::string> windows;
    std::set<std::string> before = possessions();
    for (int act = 1; act <= taps; ++act) {
        if (calendar.isDue(act)) moveOn(driver, monkey, calendar, windows);
        playOne(driver, monkey, act);
        if (act % kActsPerNewTables != 0 && act != taps) continue;
        const std::set<std::string> now = possessions();
        for (const std::string& name : std::exchange(before, now)) {
            if (!now.contains(name)) fail(driver, monkey, act, "The device has lost " + name);
        }
        if (act == taps) break;
        driver.server().setConfigVersion(concat("after act ", act));
        restart(driver);
    }
    Log::takeFaults();
    Reached reached = finish(monkey, driver);
    reached.windows = std::move(windows);
    return reached;
}

std::string recordDrift(Driver& driver) {
    return drift(driver);
}

}  // namespace Shake

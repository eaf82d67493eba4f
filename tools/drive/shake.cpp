#include "drive/shake.h"
#include "drive/shake_steps.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <ostream>

#include "core/log.h"
#include "core/strings.h"
#include "drive/monkey.h"
#include "drive/walk_calendar.h"
#include "game/global/app_state.h"
#include "game/global/local_store.h"
#include "game/global/player.h"
#include "game/ui/router.h"
#include "game/ui/screen_table.h"
#include "net/operations.h"
#include "net/request_layer.h"
#include "rules/player_record.h"

namespace Shake {
namespace {

constexpr double kMangledShare = 0.4;
/// How the action ids of calls that are made without the client begin.
constexpr std::string_view kDirectCall = "direct";
/// Drawing takes longer than many acts, but has faults of its own to find.
constexpr int kActsPerPicture = 50;
/// Only a start brings the tables, and they are to be mangled too.
constexpr int kActsPerNewTables = 300;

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

/// Where the client's copy of the record lawfully differs from the server's, field by field ("" is the record itself,
/// "*" any one key). Everywhere else the two hold the same kinds and values: 0 is not absent, and "5" is not 5.
struct Leeway {
    std::string_view field;
    /// None: the field is not compared at all. Else the members that the client adds and the server does not keep.
    std::vector<std::string_view> clientsOwn;
};
const Leeway kLeeway[] = {
    // The guide goes on when a report of its progress is refused.
    {"records.guide", {}},
    // The login's reply brings the session, of which the server keeps only a digest.
    {"sessionid", {}},
    // What screens leave in the record for the screens after them: the peak's attack set-up, and whether the fight
    // to come is the guild war's, and by which entry.
    {"", {"otherPlayerName", "sendFightData", "isAttTeam15v15", "isGuildWarSaiCheng", "BMtype"}},
    // What lists note in the records of the heroes and pieces that they show, an exploration's army among them.
    {"avatars.*", {"id", "i", "index", "indexID_s", "index_fight", "position", "type", "star"}},
    {"my_equips.*", {"id", "i", "index", "indexID_s", "index_fight", "position", "type", "star"}},
    {"exploration.army.*", {"id", "i", "index", "indexID_s", "index_fight", "position", "type", "star"}},
};

const Leeway* leewayOf(const std::vector<std::string>& path) {
    const auto matches = [&path](const Leeway& leeway) {
        if (leeway.field.empty()) return path.empty();
        const std::vector<std::string> pattern = split(leeway.field, ".");
        return std::ranges::equal(
            pattern, path, [](const std::string& want, const std::string& key) { return want == "*" || want == key; });
    };
    const auto found = std::ranges::find_if(kLeeway, matches);
    return found == std::end(kLeeway) ? nullptr : &*found;
}

std::string differences(const Value& client, const Value& server, std::vector<std::string>& path) {
    const Leeway* leeway = leewayOf(path);
    if ((leeway && leeway->clientsOwn.empty()) || client == server) return {};
    if (!client.identity() || !server.identity() || client.kind() != server.kind()) {
        return concat("\n  ", join(path, "."), ": ", client, " here, ", server, " there");
    }
    std::string lines;
    const auto compare = [&](const std::string& key, const Value& held, const Value& kept) {
        path.push_back(key);
        lines += differences(held, kept, path);
        path.pop_back();
    };
    for (const auto& [key, kept] : server.members()) compare(key, client[key], kept);
    for (const auto& [key, held] : client.members()) {
        if (server.has(key) || (leeway && std::ranges::count(leeway->clientsOwn, key) > 0)) continue;
        compare(key, held, {});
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
    std::vector<std::string> path;
    return differences(driver.player(), kept, path);
}

}  // namespace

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

void playOne(Driver& driver, Monkey& monkey, int act) {
    if (driver.host().hasQuit()) restart(driver);
    try {
        monkey.act();
    } catch (const std::runtime_error& deadEnd) {
        throw std::runtime_error(concat("At act ", act, ": ", deadEnd.what(), lastCalls(driver)));
    }
    if (act % kActsPerPicture == 0) Log::guarded("drawing", [&] { driver.host().render(); });
}

void playAndCompare(Driver& driver, Monkey& monkey, int act) {
    playOne(driver, monkey, act);
    if (const auto faults = Log::takeFaults(); !faults.empty()) fail(driver, monkey, act, faults.front());
    if (act % kActsPerComparison != 0) return;
    if (const std::string lines = lastingDrift(driver); !lines.empty())
        fail(driver, monkey, act, "The records differ" + lines);
}

[[noreturn]] void fail(Driver& driver, const Monkey& monkey, int act, const std::string& what) {
    throw std::runtime_error(concat("At act ", act, ": ", what, '\n', monkey.lastActs(), lastCalls(driver)));
}

std::string lastingDrift(Driver& driver) {
    constexpr double kGraceSeconds = 3;
    if (drift(driver).empty()) return {};
    driver.wait(kGraceSeconds);
    return drift(driver);
}

std::string appliedTwice(const std::vector<ServerProcess::Call>& calls) {
    std::map<std::string, int> times;
    std::string lines;
    for (const ServerProcess::Call& call : calls) {
        const std::string action = concat(call.method, ' ', call.params["actionID"].text());
        if (call.carriedOut && ++times[action] == 2) lines += "\n  " + action;
    }
    return lines.empty() ? "" : "The server carried out more than once" + lines;
}

std::string foughtOtherwise(const std::vector<ServerProcess::Call>& calls) {
    const bool reported = std::ranges::any_of(calls, [](const ServerProcess::Call& call) {
        return call.method == SendServiceAMFFun::send_user_pk_combat_errlog.method;
    });
    return reported ? "A fight ended differently on the server" : "";
}

void failIfDoubled(Driver& driver, const Monkey& monkey, int act) {
    const std::vector<ServerProcess::Call> calls = driver.server().calls();
    if (const std::string twice = appliedTwice(calls); !twice.empty()) fail(driver, monkey, act, twice);
    if (const std::string twice = purchasedTwice(calls, touchesMeaning(driver)); !twice.empty())
        fail(driver, monkey, act, twice);
}

Reached finish(const Monkey& monkey, Driver& driver, std::vector<ServerProcess::Call> before) {
    driver.server().setRandomMishaps({});
    driver.server().release();
    Reached reached{.screens = monkey.screens(),
                    .screenIds = monkey.screenIds(),
                    .actsInTheGame = monkey.actsInTheGame(),
                    .actsAsItself = monkey.actsAsItself()};
    std::ranges::move(driver.server().calls(), std::back_inserter(before));
    for (const ServerProcess::Call& call : before) {
        // What the walk's player had done before it began is not what the walk reached.
        if (call.params["actionID"].text().starts_with(kDirectCall)) continue;
        ++reached.calls;
        if (call.code != 0) continue;
        reached.operations.insert(call.method);
        if (call.method.starts_with("user.pk_combat") && !call.method.ends_with("errlog")) ++reached.fights;
    }
    return reached;
}

std::ostream& operator<<(std::ostream& out, const Reached& reached) {
    for (const std::string& screen : reached.screens) out << "screen " << screen << '\n';
    for (const std::string& id : reached.screenIds) out << "id " << id << '\n';
    for (const std::string& operation : reached.operations) out << "operation " << operation << '\n';
    for (const std::string& window : reached.windows) out << "window " << window << '\n';
    out << "calls " << reached.calls << "\nfights " << reached.fights;
    out << "\nin the game " << reached.actsInTheGame << " acts, as its own player " << reached.actsAsItself;
    if (reached.serverKills + reached.clientKills == 0) return out;
    return out << "\nkills " << reached.serverKills << " of the server (" << reached.serverKillsBeforeCommit
               << " in a call before its commit, " << reached.serverKillsAfterCommit << " after it), "
               << reached.clientKills << " of the client";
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
        playAndCompare(driver, monkey, act);
    }
    if (const std::string otherwise = foughtOtherwise(driver.server().calls()); !otherwise.empty())
        fail(driver, monkey, taps, otherwise);
    Reached reached = finish(monkey, driver);
    failIfDoubled(driver, monkey, taps);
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
        if (const auto faults = Log::takeFaults(); !faults.empty())
            fail(driver, monkey, act, concat("Opening ", id, ": ", faults.front()));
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

Reached withMangledReplies(Driver& driver, int seed, int taps) {
    driver.server().setRandomMishaps({.seed = seed, .mangled = kMangledShare});
    Monkey monkey(driver, seed);
    WalkCalendar calendar(taps);
    std::vector<std::string> windows;
    std::set<std::string> before = possessions();
    for (int act = 1; act <= taps; ++act) {
        if (calendar.isDue(act)) moveOn(driver, monkey, calendar, windows);
        playOne(driver, monkey, act);
        // A damaged reply is the server's fault; a fault logged is the game's.
        if (const auto faults = Log::takeFaults(); !faults.empty()) fail(driver, monkey, act, faults.front());
        if (act % kActsPerNewTables != 0 && act != taps) continue;
        const std::set<std::string> now = possessions();
        for (const std::string& name : std::exchange(before, now)) {
            if (!now.contains(name)) fail(driver, monkey, act, "The device has lost " + name);
        }
        if (act == taps) break;
        driver.server().setConfigVersion(concat("after act ", act));
        restart(driver);
    }
    Reached reached = finish(monkey, driver);
    failIfDoubled(driver, monkey, taps);
    reached.windows = std::move(windows);
    return reached;
}

std::string recordDrift(Driver& driver) {
    return drift(driver);
}

}  // namespace Shake

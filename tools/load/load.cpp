// Plays a crowd against a stand-in server of its own on 127.0.0.1, and says what held.
//
//     trilane-load [SESSIONS] [SECONDS] [BURST]
//
// First every session's account is made, all at once. Then all sessions arrive at once: each logs in and, until the
// time is up, fights, pays on the desktop and asks for its coins, logging in again every half minute, at moments spread
// over the crowd. Meanwhile a burst of BURST
// connections arrives at once every five seconds. It fails on a reset, a failed call, a login slower than a second at
// the 99th percentile, or a record that differs from what the server last answered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <latch>
#include <mutex>
#include <thread>

#include "core/strings.h"
#include "harness/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

/// A player logs in when they arrive and again when they come back or the game lost them: minutes apart. Twice a
/// minute is more than a crowd does, and keeps logins coming while everything else goes on.
constexpr auto kLoginAgainEvery = std::chrono::seconds(30);

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Tally {
    std::mutex mutex;
    std::vector<double> registerMs, arrivalMs, loginAgainMs, loginMs, callMs;
    std::vector<std::string> failures;
    std::atomic<int> calls = 0, failed = 0, tired = 0, resets = 0, connections = 0, mismatches = 0;

    void fail(std::string what, bool isCall = true) {
        if (isCall) ++failed;
        const std::scoped_lock lock(mutex);
        if (failures.size() < 20) failures.push_back(std::move(what));
    }
};

/// "p50 A ms, p99 B ms, slowest C ms" of the sorted times.
std::string percentiles(std::vector<double>& ms) {
    std::ranges::sort(ms);
    const auto at = [&](double share) { return ms.empty() ? 0 : ms[std::size_t(share * double(ms.size() - 1))]; };
    char text[96];
    std::snprintf(text, sizeof text, "p50 %.0f ms, p99 %.0f ms, slowest %.0f ms", at(0.5), at(0.99), at(1));
    return text;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return concat(one, " ", five, " ", fifteen);
}

const char* const kCompared[] = {"coin", "gold", "vip_lv", "vip_time", "lv", "exp"};

const std::string kPassword = "secret1";

std::string nameOf(int number) {
    return concat("load", number);
}

/// Makes the account of each player, all at once.
void registerAll(ServerProcess& server, int sessions, Tally& tally) {
    std::vector<std::thread> registering;
    for (int i = 0; i < sessions; ++i) {
        registering.emplace_back([&, i] {
            const auto started = Clock::now();
            const Value reply =
                server.call("user.register",
                            Value::object({{"session_key", nameOf(i)}, {"sessionid", kPassword}, {"pf", "local"}}));
            const std::scoped_lock lock(tally.mutex);
            tally.registerMs.push_back(msSince(started));
            if (reply["return_code"].integerOr(-1) != 0)
                tally.failures.push_back(concat("user.register answered ", reply["return_code"]));
        });
    }
    for (std::thread& one : registering) one.join();
}

void play(ServerProcess& server, int number, int sessions, std::latch& arriving, Clock::time_point end, Tally& tally) {
    const std::string name = nameOf(number);
    const std::string& password = kPassword;
    ServerProcess::Account account{.name = name, .password = password};
    const auto call = [&](std::string_view method, const Value& params) {
        ++tally.calls;
        const auto started = Clock::now();
        try {
            const Value reply = server.callAs(account, method, params);
            {
                const std::scoped_lock lock(tally.mutex);
                tally.callMs.push_back(msSince(started));
            }
            // Out of energy for the day is the game's rule, not a failure.
            if (method == "user.pk_combat" && reply["return_code"] == 72004) {
                ++tally.tired;
            } else if (reply["return_code"].integerOr(-1) != 0)
                tally.fail(concat(method, " answered ", reply["return_code"]));
            return reply;
        } catch (const std::exception& error) {
            tally.fail(concat(method, ": ", error.what()));
            return Value();
        }
    };
    const auto logIn = [&](std::vector<double>& times) {
        const auto started = Clock::now();
        const Value reply =
            call("user.login",
                 Value::object({{"session_key", name}, {"sessionid", password}, {"pf", "local"}, {"zone", "1-01"}}));
        {
            const std::scoped_lock lock(tally.mutex);
            tally.loginMs.push_back(msSince(started));
            times.push_back(msSince(started));
        }
        account.uid = reply["data"]["uid"].text();
        account.sessionId = reply["data"]["sessionid"].text();
        return reply["data"];
    };

    arriving.arrive_and_wait();
    Value last = logIn(tally.arrivalMs);
    const Value team = Value::array();
    for (const Value& hero : last["team"][0].elements()) team.push(hero ? Value::array({hero, 0, 0.2}) : Value(""));
    auto nextLogin = Clock::now() + kLoginAgainEvery * (number + 1) / sessions;
    while (Clock::now() < end) {
        call("user.pk_combat", Value::object({{"cid", "M_001_1"}, {"diff", 0}, {"team_num", 0}, {"team", team}}));
        call("user.local_pay_test", Value::object({{"pid", "coin6"}}));
        last = call("user.get_coin", {})["data"]["user"];
        if (Clock::now() >= nextLogin) {
            last = logIn(tally.loginAgainMs);
            nextLogin += kLoginAgainEvery;
        }
    }
    const Value stored = server.player(account.uid);
    for (const char* key : kCompared) {
        if (last.has(key) && stored[key] != last[key]) {
            ++tally.mismatches;
            tally.fail(concat(name, ": ", key, " is ", stored[key], " but was answered as ", last[key]), false);
        }
    }
}

/// Opens `count` connections at once, each asking for a page, and counts those that break.
void burst(int port, int count, Tally& tally) {
    std::vector<std::thread> crowd;
    for (int i = 0; i < count; ++i) {
        crowd.emplace_back([&] {
            ++tally.connections;
            const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
            const timeval patience{.tv_sec = 30};
            setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
            constexpr std::string_view kAsk = "GET /notice/ HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
            char answer[16] = {};
            const bool held = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                              send(socket, kAsk.data(), kAsk.size(), MSG_NOSIGNAL) == ssize_t(kAsk.size()) &&
                              recv(socket, answer, sizeof answer - 1, MSG_WAITALL) > 0 &&
                              std::string_view(answer).starts_with("HTTP/1.1 200");
            if (!held) ++tally.resets;
            close(socket);
        });
    }
    for (std::thread& one : crowd) one.join();
}

}  // namespace

int main(int argc, char** argv) {
    const int sessions = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 500) : 50;
    const int seconds = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 600) : 60;
    const int burstSize = argc > 3 ? std::clamp(std::atoi(argv[3]), 0, 1000) : 200;

    ServerProcess server({.veteran = true, .clockMs = double(std::time(nullptr)) * 1000, .fullHashes = true});
    const int port = std::stoi(field(server.url(), ":", 2));
    Tally tally;
    const std::string loadBefore = loadAverage();
    registerAll(server, sessions, tally);
    tally.failed += int(tally.failures.size());
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::latch arriving(sessions);
    std::vector<std::thread> players;
    for (int i = 0; i < sessions; ++i) {
        players.emplace_back(play, std::ref(server), i, sessions, std::ref(arriving), end, std::ref(tally));
    }
    int bursts = 0;
    while (burstSize > 0 && Clock::now() + std::chrono::seconds(5) < end) {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        burst(port, burstSize, tally);
        ++bursts;
    }
    for (std::thread& player : players) player.join();

    const std::string loadAfter = loadAverage();

    const std::size_t logins = tally.loginMs.size();
    const std::string loginTimes = percentiles(tally.loginMs);
    const double loginP99 = tally.loginMs.empty() ? 0 : tally.loginMs[std::size_t(0.99 * double(logins - 1))];
    std::printf("sessions %d for %d s: %d calls, %s\n", sessions, seconds, tally.calls.load(),
                percentiles(tally.callMs).c_str());
    std::printf("%zu logins: %s\n", logins, loginTimes.c_str());
    std::printf("  on arrival: %s; later: %s\n", percentiles(tally.arrivalMs).c_str(),
                percentiles(tally.loginAgainMs).c_str());
    std::printf("%d registrations at once before: %s\n", sessions, percentiles(tally.registerMs).c_str());
    std::printf("fights refused for want of energy: %d\n", tally.tired.load());
    std::printf("bursts %d of %d: %d resets; failed calls and faults %d; records unlike their last answer %d\n", bursts,
                burstSize, tally.resets.load(), tally.failed.load(), tally.mismatches.load());
    std::printf("the machine's load average before %s, after %s\n", loadBefore.c_str(), loadAfter.c_str());
    for (const std::string& failure : tally.failures) std::printf("  %s\n", failure.c_str());
    const bool held = tally.failed == 0 && tally.resets == 0 && tally.mismatches == 0 && loginP99 < 1000;
    std::printf("%s\n", held ? "held" : "did not hold");
    return held ? 0 : 1;
}

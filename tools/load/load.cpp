// Plays a crowd against a stand-in server of its own on 127.0.0.1, and says what held.
//
//     trilane-load [SESSIONS] [SECONDS] [BURST]
//
// Each session registers, logs in and then, until the time is up, fights, pays on the desktop and asks for its coins,
// logging in again every tenth round. Meanwhile a burst of BURST connections arrives at once every five seconds.
// It fails on a reset, a failed call, a login slower than a second at the 99th percentile, or a record that differs
// from what the server last answered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/strings.h"
#include "harness/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Tally {
    std::mutex mutex;
    std::vector<double> loginMs;
    std::vector<std::string> failures;
    std::atomic<int> calls = 0, fights = 0, tired = 0, resets = 0, connections = 0, mismatches = 0;

    void fail(std::string what) {
        const std::scoped_lock lock(mutex);
        if (failures.size() < 20) failures.push_back(std::move(what));
    }
};

const char* const kCompared[] = {"coin", "gold", "vip_lv", "vip_time", "lv", "exp"};

void play(ServerProcess& server, int number, Clock::time_point end, Tally& tally) {
    const std::string name = concat("load", number);
    const std::string password = "secret1";
    ServerProcess::Account account{.name = name, .password = password};
    const auto call = [&](std::string_view method, const Value& params) {
        ++tally.calls;
        try {
            const Value reply = server.callAs(account, method, params);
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
    const auto logIn = [&] {
        const auto started = Clock::now();
        const Value reply =
            call("user.login",
                 Value::object({{"session_key", name}, {"sessionid", password}, {"pf", "local"}, {"zone", "1-01"}}));
        {
            const std::scoped_lock lock(tally.mutex);
            tally.loginMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
        account.uid = reply["data"]["uid"].text();
        account.sessionId = reply["data"]["sessionid"].text();
        return reply["data"];
    };

    call("user.register", Value::object({{"session_key", name}, {"sessionid", password}, {"pf", "local"}}));
    Value last = logIn();
    const Value team = Value::array();
    for (const Value& hero : last["team"][0].elements()) team.push(hero ? Value::array({hero, 0, 0.2}) : Value(""));
    for (int round = 1; Clock::now() < end; ++round) {
        call("user.pk_combat", Value::object({{"cid", "M_001_1"}, {"diff", 0}, {"team_num", 0}, {"team", team}}));
        call("user.local_pay_test", Value::object({{"pid", "coin6"}}));
        last = call("user.get_coin", {})["data"]["user"];
        if (round % 10 == 0) last = logIn();
    }
    const Value stored = server.player(account.uid);
    for (const char* key : kCompared) {
        if (last.has(key) && stored[key] != last[key]) {
            ++tally.mismatches;
            tally.fail(concat(name, ": ", key, " is ", stored[key], " but was answered as ", last[key]));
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
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::vector<std::thread> players;
    for (int i = 0; i < sessions; ++i) players.emplace_back(play, std::ref(server), i, end, std::ref(tally));
    int bursts = 0;
    while (burstSize > 0 && Clock::now() + std::chrono::seconds(5) < end) {
        std::this_thread::sleep_for(std::chrono::seconds(5));
        burst(port, burstSize, tally);
        ++bursts;
    }
    for (std::thread& player : players) player.join();

    std::ranges::sort(tally.loginMs);
    const auto percentile = [&](double share) {
        return tally.loginMs.empty() ? 0 : tally.loginMs[std::size_t(share * double(tally.loginMs.size() - 1))];
    };
    const std::size_t failed = tally.failures.size();
    std::printf("sessions %d for %d s: %d calls, %zu logins; p50 %.0f ms, p99 %.0f ms, slowest %.0f ms\n", sessions,
                seconds, tally.calls.load(), tally.loginMs.size(), percentile(0.5), percentile(0.99), percentile(1));
    std::printf("fights refused for want of energy: %d\n", tally.tired.load());
    std::printf("bursts %d of %d: %d resets; failed calls and faults %zu; records unlike their last answer %d\n",
                bursts, burstSize, tally.resets.load(), failed, tally.mismatches.load());
    for (const std::string& failure : tally.failures) std::printf("  %s\n", failure.c_str());
    const bool held = failed == 0 && tally.resets == 0 && percentile(0.99) < 1000;
    std::printf("%s\n", held ? "held" : "did not hold");
    return held ? 0 : 1;
}

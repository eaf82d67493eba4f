/*
 * Turns the command line into options, loads and checks the world, then runs the chat server and
 * the HTTP server in one process. The chat server listens first, because its port goes into the
 * tables that the game server hands out. The two are joined by a pointer that is set once the game
 * server is ready, and the HTTP loop then holds the main thread.
 */
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>

#include "core/files.h"
#include "core/log.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "server/chat/chat_server.h"
#include "server/frame/server.h"

namespace {

int run(const standin::Options& options, int port, bool checkOnly, double chatSilence) {
    // The world's day comes from the same clock option as the server's, so with --clock the
    // relative dates count from the stopped time.
    standin::World world(options.worldFolder, options.english, options.traditional,
                         standin::ServerClock(options.clockMs).nowMs());
    const std::vector<std::string> problems = world.problems();
    for (const std::string& problem : problems) Log::warn("world: ", problem);
    // Problems fail only a --check run, with status 1; a normal start logs them and goes on.
    if (checkOnly) return problems.empty() ? 0 : 1;

    std::atomic<standin::Server*> reachable{nullptr};
    standin::ChatServer chat(
        [&reachable](const std::string& uid, const std::string& key) {
            // Read once, so the test and the call see the same pointer. Until the game server is
            // set, a client gets an absent identity.
            standin::Server* server = reachable;
            return server ? server->chatIdentity(uid, key) : Value();
        },
        std::chrono::milliseconds(std::llround(chatSilence * 1000)));
    // The port is part of the tables' version, so a restart keeps it when it can, and clients keep their tables.
    const std::string portFile = options.dataFolder.empty() ? std::string() : options.dataFolder + "/chat.port";
    // Without a data folder, a port file or readable content this asks for port 0.
    const int chatPort = chat.listen(
        portFile.empty() || !Files::exists(portFile) ? 0 : cutToInt(textToNumber(Files::read(portFile).value_or("0"))));
    // Written after listening, so the file holds the port really in use, even when the remembered
    // one could not be had.
    if (!portFile.empty()) Files::writePrivate(portFile, concat(chatPort));
    standin::Server server(options, std::move(world));
    // Must come before serving, or the first clients would get tables and a version without the
    // chat port.
    server.placeChatServer(chatPort);
    reachable = &server;
    standin::serveHttp(
        port,
        [&server](int bound) {
            const std::string address = concat("http://127.0.0.1:", bound);
            // Runs before any request is answered, and uses the bound port because `port` may be
            // 0.
            server.setAddress(address);
            // Flushes as well, so a program that reads this through a pipe sees the address at
            // once.
            std::cout << "listening " << address << std::endl;
        },
        [&server](const standin::HttpRequest& request) { return server.answer(request); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    standin::Options options{.worldFolder = Files::shareFolder() + "/world"};
    int port = 0;
    std::string start = "new";
    bool checkOnly = false;
    bool fullHashes = false;
    double chatSilence = 30;

    CLI::App app("Trilane's stand-in game server");
    app.add_option("--port", port, "The port on 127.0.0.1; 0 picks a free one")->check(CLI::Range(0, 65535));
    app.add_option("--data", options.dataFolder, "Where accounts and players are kept; without it, nowhere");
    app.add_option("--world", options.worldFolder, "The folder of tables, texts and pages");
    app.add_option("--start", start, "What a new character begins as")->check(CLI::IsMember({"new", "veteran"}));
    // Kept in a variable so that --traditional can name it as the option it excludes; giving both
    // is a parsing error.
    CLI::Option* english = app.add_flag("--english", options.english, "Serve the English texts");
    app.add_flag("--traditional", options.traditional, "Serve the Chinese texts in traditional characters")
        ->excludes(english);
    app.add_option("--seed", options.seed, "Make the server's luck repeatable");
    app.add_option("--clock", options.clockMs, "Stop the clock at this time, in milliseconds since 1970");
    app.add_flag("--control", options.control, "Accept the tests' commands under /control/");
    app.add_flag("--full-hashes", fullHashes, "Hash passwords at full strength under --control too");
    app.add_option("--chat-silence", chatSilence, "Seconds without a heartbeat after which the chat drops a client")
        ->check(CLI::PositiveNumber);
    app.add_flag("--check", checkOnly, "Check the world and exit");
    // Returns from `main` by itself after --help or a wrong argument, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);
    options.startVeteran = start == "veteran";
    // Only --control without --full-hashes makes hashing cheap; --full-hashes alone changes
    // nothing.
    options.cheapPasswords = options.control && !fullHashes;

    try {
        // A missing world folder or a port that is taken arrives here as an exception, and ends
        // with the same status 1 as a failed --check.
        return run(options, port, checkOnly, chatSilence);
    } catch (const std::exception& error) {
        std::cerr << "trilane-server: " << error.what() << '\n';
        return 1;
    }
}

/*
 * Turns command-line options into a windowless play session, then obeys one text command a line
 * from standard input until it ends. `main` fills the driver's options and builds a Session, which
 * either begins as a chosen kind of player or resumes on a running server. `execute` hands each
 * command to the driver, the shaking runs, the line-up or a printer, and answers go to standard
 * output. After the last line `finish` gathers the problems that decide the exit code. The
 * arguments of a fresh session are kept, since `kill` passes them on to the clients it starts.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>

#include "core/json.h"
#include "core/log.h"
#include "drive/driver.h"
#include "drive/line_up.h"
#include "drive/player_kinds.h"
#include "drive/posing.h"
#include "drive/scene_search.h"
#include "drive/shake.h"
#include "game/ui/screen_table.h"

namespace {

void printScreens() {
    std::vector<std::string_view> ids = ScreenTable::ids();
    std::ranges::sort(ids);
    // The ids come from the table itself, so `find` is dereferenced without a check.
    for (const std::string_view id : ids) {
        std::cout << id << (ScreenTable::find(id)->place == Screen::Place::popUp ? "  pop-up" : "  centre");
        if (const std::string_view feature = ScreenTable::featureOf(id); !feature.empty()) std::cout << "  " << feature;
        std::cout << '\n';
    }
    std::cout.flush();
}

// Only the footer of the help text: `execute` does not read it, so a new command has to be added
// in both places.
constexpr char kCommands[] = R"(Commands on standard input, one a line:
  tap X Y | tap NAME     NAME is a name or shown words; "@20021", "list/buy" and "buy#2" work too
  drag X1 Y1 X2 Y2
  scroll NAME            wheel the list until NAME can be reached
  type TEXT
  key back|enter|backspace|home
  wait SECONDS | until NAME
  later MINUTES          close the game, move the clocks on, start it again and log in
  open SCREEN_ID [JSON]   with what the screen before it would leave; "screens" lists the ids
  screens                the screen ids that open takes, where each is shown, and the feature of each
  fight STAGE_ID         with the first team, placed at random; a fight still on is first seen out, its results
                         closed
  leave                  see the fight out and close its results, as a player leaves it
  shot FILE.png
  tree                   what is shown, and where
  crowding               words that run off their box or the stage, or lie over other words
  calls                  what the server has received
  player [FIELD]         the client's copy of the player's record
  monkey SEED TAPS       act at random, mostly on controls
  shake SEED TAPS        the same while the server delays, drops and refuses; prints what was reached
  mangle SEED TAPS       the same while replies have fields missing or of the wrong kind
  kill SEED TAPS [KILLS] shake, and kill the server and the client KILLS times each (10); the records must hold;
                         the client plays in processes of its own, each with this one's options and --resume
  login                  as the account that the device holds
  resume SEED TAPS KILLS ACT NEXT
                         with --resume: a client's process of kill, from ACT and its NEXTth kill)";

constexpr int kKillsOfEach = 10;

class Session : public Driver {
public:
    Session(Player player, const Options& options, std::vector<std::string> arguments)
        : Driver(player, options), mArguments(std::move(arguments)) {}
    // A resumed session leaves `mArguments` empty; only the other constructor fills it.
    Session(const Resumption& resumption, const Options& options) : Driver(resumption, options) {}
    using Driver::finish;

    // The first word picks the command and the remainder stays one string with its inner spaces,
    // so "type two words" types both words.
    void execute(const std::string& line) {
        std::istringstream words(line);
        std::string command, rest;
        words >> command >> std::ws;
        std::getline(words, rest);
        if (command.empty() || command.starts_with('#')) return;

        std::istringstream numbers(rest);
        double a = 0, b = 0, c = 0, d = 0;
        // Both numbers must parse for a point: "tap 120 300" taps there, while "tap buy#2" fails
        // at the first number and takes the whole remainder as a name.
        if (command == "tap") return numbers >> a >> b ? tapAt({a, b}) : tap(rest);
        // A command whose numbers are missing or malformed matches no branch: "drag 10 20 30"
        // falls through to the exception at the end.
        if (command == "drag" && numbers >> a >> b >> c >> d) return drag({a, b}, {c, d});
        if (command == "scroll") return scrollTo(rest);
        if (command == "type") return type(rest);
        if (command == "key") return press(keyNamed(rest));
        if (command == "wait" && numbers >> a) return wait(a);
        if (command == "until") return waitFor(rest, 300);
        if (command == "later" && numbers >> a) return later(a);
        if (command == "open") return openWithData(rest);
        if (command == "fight") {
            // A player starts no fight from another: he sees the one before out and closes its results.
            leaveFight();
            // `diff` keeps its default of 0, so a campaign stage is taken as normal unless a type
            // is already set. The cast drops the returned map, as `execute` returns nothing.
            return void(startFightWithFirstTeam(rest));
        }
        if (command == "leave") return leaveFight();
        if (command == "shot") return shot(rest);
        if (command == "monkey" && numbers >> a >> b) return monkey(std::uint64_t(a), int(b));
        if (command == "shake" && numbers >> a >> b) return print(Shake::withTroubles(*this, int(a), int(b)));
        if (command == "mangle" && numbers >> a >> b) return print(Shake::withMangledReplies(*this, int(a), int(b)));
        if (command == "kill" && numbers >> a >> b) {
            // "kill 7 400" finds no third number and kills 10 times each; "kill 7 400 3" does so 3
            // times.
            return print(Shake::withKills(*this, int(a), int(b), numbers >> c ? int(c) : kKillsOfEach, mArguments));
        }
        if (command == "login") return logInAgain();
        if (command == "resume") {
            Shake::KilledClient run;
            // All five numbers are needed, else the line ends at the exception below. The run gets
            // the same input stream that `main` reads, so what it consumes there is no longer
            // executed as commands.
            if (numbers >> run.seed >> run.taps >> run.kills >> run.act >> run.next)
                return Shake::asKilledClient(*this, run, std::cin, std::cout);
        }
        if (command == "screens") return printScreens();
        if (command == "tree") return print(tree());
        if (command == "crowding") return print(SceneSearch::crowding());
        if (command == "calls") return printCalls();
        if (command == "player") return print(rest.empty() ? player() : player()[rest]);
        // This ends the whole run: `main` catches it outside its loop, so later lines are not
        // executed and `finish` is not called.
        throw std::runtime_error("Not understood: " + line);
    }

private:
    /// Those of this process, for the clients that `kill` starts.
    std::vector<std::string> mArguments;

    // Flushes after each answer, so that a program at the other end of a pipe can read it before
    // sending the next command.
    static void print(const auto& thing) { std::cout << thing << std::endl; }

    static Key keyNamed(const std::string& name) {
        const std::map<std::string, Key> keys{
            {"back", Key::back}, {"enter", Key::enter}, {"backspace", Key::backspace}, {"home", Key::home}};
        if (!keys.contains(name)) throw std::runtime_error("There is no key " + name);
        return keys.at(name);
    }

    void later(double minutes) {
        // The clocks move before the restart, so the client starts up in the later time. Logging
        // in waits until loading is done, and is left out when there is no account.
        skipTime(minutes * Clock::kMinuteMs);
        restartClient();
        finishLoading();
        if (account()) logInAgain();
    }

    void openWithData(const std::string& arguments) {
        // Splits at the first space only, so the JSON may hold spaces: in `bag {"tab": 2}` the id
        // is the first three characters and the rest is parsed.
        const std::size_t space = arguments.find(' ');
        if (space == std::string::npos) return open(arguments);
        open(arguments.substr(0, space), Json::parse(arguments.substr(space)));
    }

    void printCalls() {
        for (const ServerProcess::Call& call : server().calls()) {
            // Fields are erased from a copy, so the recorded call keeps its own. A shallow one is
            // enough, as only top-level keys are removed.
            const Value params = call.params.shallowCopy();
            for (const char* unshown : {"actionID", "sessionid", "password", "old_password", "new_password"})
                params.erase(unshown);
            std::cout << call.method << ' ' << params << " -> " << call.code << std::endl;
        }
    }
};

}  // namespace

// Returns 0 when `finish` reports nothing, 1 when it reports problems, and 2 when an exception
// ended the run.
int main(int argc, char** argv) {
    std::vector<std::string> players;
    // These names are what `--player` accepts, so the lookup by `at` further down finds whichever
    // one was given.
    for (const auto& [name, kind] : playerKinds()) players.push_back(name);
    std::string player = "new", platform, record;
    std::vector<std::string> resumption;
    Driver::Options options;
    CLI::App command("Steers the client without a window, against a server of its own.");
    command.footer(kCommands);
    command.add_option("--player", player, "Where to begin")->check(CLI::IsMember(players));
    command.add_flag("--english", options.english);
    command.add_flag("--guided", options.guided, "With guides, stories and hints");
    // Kept for its count, which tells whether a height was given; the value in the options alone
    // could not.
    CLI::Option* height = command.add_option("--height", options.height, "Of the stage, on a phone too");
    command.add_option("--platform", platform)->check(CLI::IsMember({"ios", "android"}));
    command.add_option("--edition", options.edition);
    command.add_option("--override", options.overrides, "More elements for the override file");
    command.add_option("--record", record, "JSON to merge into the player's record");
    command.add_option("--resume", resumption, "Start the client on the storage HOME against a running server")
        ->expected(3)
        ->type_name("URL DATA HOME");
    command.add_flag_callback(
        "--closing", [&options] { options.closesScreensBeforeReplies = Driver::Closing::beforeFirstReplyToEachScreen; },
        "Closes the screen on top before its first reply of each operation");
    // The callback runs while the arguments are parsed, so the list is printed and the process
    // gone before a session is made.
    command.add_flag_callback(
        "--screens",
        [] {
            printScreens();
            std::exit(0);
        },
        "List the screen ids that open takes, and exit");
    command.add_flag_callback(
        "--verbose", [] { Log::setLevel(Log::Level::debug); }, "Log requests and random taps");
    // On `--help` or a bad option this macro returns from `main` itself, with the parser's own
    // exit code.
    CLI11_PARSE(command, argc, argv);

    try {
        if (!platform.empty()) {
            const auto kind = platform == "ios" ? Device::Platform::ios : Device::Platform::android;
            // Without a height the phone is a typical one, with a stage as tall as its screen makes it.
            options.device = height->count() ? phoneWithStageHeight(kind, options.height) : Device::typical(kind);
        }
        if (!record.empty()) options.record = Json::parse(record);
        const PlayerKind& kind = playerKinds().at(player);
        // Has to be set before the session is built, since the options are handed over in its
        // constructor.
        options.prepare = kind.prepare;
        // Declared inside the try block, so an exception destroys the session before the handler
        // prints the message.
        std::unique_ptr<Session> started;
        if (resumption.empty()) {
            started = std::make_unique<Session>(kind.player, options, std::vector<std::string>(argv + 1, argv + argc));
        } else {
            // The three values arrive in the order URL, DATA, HOME; the parser insists on exactly
            // three, which the indexing relies on.
            started = std::make_unique<Session>(
                Driver::Resumption{.server = {.url = resumption[0], .folder = resumption[1]}, .home = resumption[2]},
                options);
        }
        Session& session = *started;
        for (std::string line; std::getline(std::cin, line);) session.execute(line);
        const std::vector<std::string> problems = session.finish();
        // Problems go to the error stream, apart from the answers on standard output.
        for (const std::string& problem : problems) std::cerr << "FAULT: " << problem << '\n';
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}

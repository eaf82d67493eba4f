/*
 * Launches the server program, learns its address from its first line of output, and then drives
 * it over HTTP: `control` posts JSON commands, and `callAs` posts AMF packets to the gateway as a
 * player would. `State` keeps what outlives one server process: the folder, address, clock,
 * configuration version and last login. A restart therefore has to run `noteForRestart` before
 * `end`, and `start` hands the kept values to the new process. A handle on another process's
 * server has no pid, so the signalling methods do nothing to it.
 */
#include "harness/server_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>

#include "core/amf.h"
#include "core/files.h"
#include "core/json.h"
#include "core/strings.h"

namespace {

constexpr std::string_view kGreeting = "listening ";
// Bounds each wait for a reply. A reply held longer than this looks like a broken connection, with
// status 0.
constexpr std::chrono::seconds kPatience{120};

/// Starts a program that is killed when this process ends, and waits for its first line of output.
std::pair<pid_t, std::string> launch(std::vector<std::string> command) {
    // The pointers lead into `command`'s own strings, which must live until `execv`. The list is
    // built before the fork, because allocating in the child could deadlock if another thread held
    // the allocator's lock.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int output[2];
    // Close-on-exec keeps both ends out of started programs. The copy that `dup2` makes on
    // standard output does not inherit the flag, so the server can still write there.
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(output[1], STDOUT_FILENO);
        // If the parent died before `prctl` took effect, no death signal would ever come. The
        // child then has another parent, and exits in place of running on as an orphan.
        if (getppid() == parent) execv(arguments[0], arguments.data());
        // Reached when the parent is gone or `execv` failed. `_exit` skips the exit handlers and
        // stream buffers copied from the parent.
        _exit(EXIT_FAILURE);
    }
    // With the parent's writing end closed, the read below meets the end of the stream if the
    // child exits without a greeting; otherwise it would wait forever.
    close(output[1]);
    std::string line;
    for (char next = 0; read(output[0], &next, 1) == 1 && next != '\n';) line += next;
    close(output[0]);
    // A failed fork gives -1, which becomes 0, the mark for "no process". Passing -1 to `kill`
    // would signal every process it may reach.
    return {std::max(child, 0), line};
}

httplib::Client clientFor(const std::string& url) {
    httplib::Client client(url);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(kPatience);
    return client;
}

ServerProcess::HttpReply replyOf(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, result->body};
}

// A null `amount` is meaningful: `holdNext` and `delayNext` both send "delay", and only the latter
// gives a time.
Value mishap(std::string_view method, const char* kind, Value amount = {}) {
    return Value::object({{"method", method}, {"kind", kind}, {"amount", std::move(amount)}});
}

}  // namespace

// The constructor that starts a server fills the first two members by position, so `options` and
// `clockMs` must stay first and in this order.
struct ServerProcess::State {
    Options options;
    double clockMs;
    // The initializer runs only when no folder is given, so a handle on a running server creates
    // no temporary one.
    std::string folder = Files::makeTemporaryFolder("server");
    std::string url;
    pid_t pid = 0;
    bool paused = false;
    /// What a restarted server has forgotten.
    Account lastLogin;
    // Empty until a version is set, and again after `redateWorld`; `start` then leaves the
    // server's own version alone.
    std::string configVersion;
    std::atomic<int> actionCount = 0;
    /// Whether this handle started it, and so ends it and removes its data.
    bool owned = true;

    ~State() {
        // `~ServerProcess` has ended and reaped the process by now, so nothing writes to the
        // folder while it is removed.
        if (!owned) return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

ServerProcess::ServerProcess() : ServerProcess(Options{}) {}

ServerProcess::ServerProcess(Options options) : mState(std::make_unique<State>(options, options.clockMs)) {
    start();
}

ServerProcess::ServerProcess(const Running& running)
    : mState(new State{.clockMs = 0, .folder = running.folder, .url = running.url, .owned = false}) {
    // The 0 above only fills the place until the server can be asked, which needs `url` to be set.
    mState->clockMs = control("clock").number();
    mMayHold = true;
}

ServerProcess::~ServerProcess() {
    end(SIGKILL);
}

void ServerProcess::start() {
    const Options& options = mState->options;
    const std::string port = url().empty() ? "0" : field(url(), ":", 2);
    // It starts at the first time, so that the world keeps its dates.
    std::vector<std::string> command{Files::programFolder() + "/trilane-server",
                                     "--control",
                                     "--port=" + port,
                                     "--data=" + mState->folder,
                                     "--seed=" + std::to_string(options.seed),
                                     concat("--clock=", options.clockMs),
                                     options.veteran ? "--start=veteran" : "--start=new"};
    if (options.english) command.push_back("--english");
    if (options.traditional) command.push_back("--traditional");
    if (!options.world.empty()) command.push_back("--world=" + options.world);
    if (options.fullHashes) command.push_back("--full-hashes");
    if (options.chatSilenceSeconds != 30) command.push_back(concat("--chat-silence=", options.chatSilenceSeconds));

    const auto [pid, line] = launch(command);
    // Stored before the greeting is checked, so that `end` can reach a process that started but
    // printed something else.
    mState->pid = pid;
    mState->paused = false;
    if (!line.starts_with(kGreeting)) {
        end(SIGKILL);
        throw std::runtime_error("the stand-in server did not start");
    }
    mState->url = line.substr(kGreeting.size());
    // Moves on from the first time to the kept one: after an advance of 60'000 ms from
    // 1'700'000'000'000, a restarted server begins at the latter and is then set to
    // 1'700'000'060'000.
    if (clockMs() != options.clockMs) setClock(clockMs());
    if (!mState->configVersion.empty()) setConfigVersion(mState->configVersion);
}

void ServerProcess::noteForRestart() {
    if (!mState->owned) throw std::runtime_error("the server is another process's to end");
    // On a server already stopped this gives back the login noted earlier, so `restart` also works
    // after `stop` or `kill`.
    mState->lastLogin = currentPlayer();
    // Another process may have moved its clock.
    if (isRunning() && !isPaused()) mState->clockMs = control("clock").number();
}

void ServerProcess::end(int signal) {
    if (mState->pid == 0) return;
    ::kill(mState->pid, signal);
    // A paused process would hold an ending signal until it went on.
    ::kill(mState->pid, SIGCONT);
    // Zeroing the pid makes a second `end` do nothing, and keeps later signals from a pid that the
    // system may have reused. The wait returns once the process is gone, so its port and folder
    // are free for the next one.
    waitpid(std::exchange(mState->pid, 0), nullptr, 0);
}

const std::string& ServerProcess::url() const {
    return mState->url;
}

void ServerProcess::stop() {
    noteForRestart();
    end(SIGTERM);
}

void ServerProcess::kill() {
    noteForRestart();
    end(SIGKILL);
}

void ServerProcess::restart() {
    stop();
    start();
}

bool ServerProcess::isRunning() const {
    // A handle on another process's server has pid 0 too, so ownership tells it from a stopped
    // one.
    return mState->pid != 0 || !mState->owned;
}

void ServerProcess::pause() {
    if (mState->pid != 0) ::kill(mState->pid, SIGSTOP);
    mState->paused = mState->pid != 0;
}

void ServerProcess::resume() {
    if (mState->pid != 0) ::kill(mState->pid, SIGCONT);
    mState->paused = false;
}

bool ServerProcess::isPaused() const {
    return mState->paused;
}

void ServerProcess::freeze() {
    mMayHold = true;
    control("freeze");
}

const std::string& ServerProcess::folder() const {
    return mState->folder;
}

std::string ServerProcess::storeKey() const {
    // Read from the folder, not asked of the server, so it also works while that is stopped.
    // Without the file the key is empty.
    return Files::read(mState->folder + "/store.key").value_or("");
}

double ServerProcess::clockMs() const {
    return mState->clockMs;
}

void ServerProcess::setClock(double epochMs) {
    // Kept even when no server runs; the next `start` then applies it.
    mState->clockMs = epochMs;
    if (isRunning()) control("set_clock", Value::object({{"ms", epochMs}}));
}

void ServerProcess::advanceClock(double ms) {
    setClock(clockMs() + ms);
}

std::string ServerProcess::dice() {
    return control("dice").text();
}

void ServerProcess::setDice(const std::string& state) {
    control("set_dice", Value::object({{"state", state}}));
}

void ServerProcess::redateWorld() {
    // A restart must begin at the new first time, or the world's dates would be relative to the
    // old one. The kept version is cleared because redating changes it, and `start` would put the
    // old one back.
    mState->options.clockMs = clockMs();
    mState->configVersion.clear();
    control("redate");
}

Value ServerProcess::act(std::string_view act, const std::string& uid, const std::string& zone) {
    return control("act", Value::object({{"act", act}, {"uid", uid}, {"zone", zone}}));
}

int ServerProcess::chatPort() {
    return tables()["client_config"]["chat_server"]["default"][1].integer();
}

void ServerProcess::cutChat() {
    control("chat_cut");
}

void ServerProcess::settleChat() {
    control("chat_settle");
}

void ServerProcess::setConfigVersion(const std::string& version) {
    mState->configVersion = version;
    control("set_version", Value::object({{"version", version}}));
}

Value ServerProcess::tables() {
    return control("tables");
}

void ServerProcess::holdNext(std::string_view method) {
    mMayHold = true;
    control("mishap", mishap(method, "delay"));
}

void ServerProcess::delayNext(std::string_view method, double ms) {
    mMayHold = true;
    control("mishap", mishap(method, "delay", ms));
}

void ServerProcess::stallNext(std::string_view method) {
    mMayHold = true;
    control("mishap", mishap(method, "stall"));
}

void ServerProcess::dropNext(std::string_view method) {
    control("mishap", mishap(method, "drop"));
}

void ServerProcess::faultNext(std::string_view method) {
    control("mishap", mishap(method, "fault"));
}

void ServerProcess::refuseNext(std::string_view method, int code) {
    control("mishap", mishap(method, "refuse", code));
}

void ServerProcess::mangleNext(std::string_view method, int seed) {
    control("mishap", mishap(method, "mangle", seed));
}

void ServerProcess::setRandomMishaps(const Mishaps& mishaps) {
    // Troubled calls include delayed ones, so they may hold replies; mangled ones do not. Once
    // set, the flag stays, since earlier mishaps may still be holding something.
    mMayHold = mMayHold || mishaps.troubled > 0;
    control("random_mishaps",
            Value::object({{"seed", mishaps.seed}, {"troubled", mishaps.troubled}, {"mangled", mishaps.mangled}}));
}

void ServerProcess::release() {
    control("release");
}

int ServerProcess::heldCount() {
    return mMayHold && isRunning() ? control("held").integer() : 0;
}

std::vector<ServerProcess::Call> ServerProcess::calls(std::string_view method) {
    std::vector<Call> calls;
    for (const Value& call : control("calls", Value::object({{"method", method}})).elements()) {
        calls.push_back({call["method"].text(), call["params"], call["uid"].text(), call["cfg_version"].text(),
                         call["code"].integerOr(-1), call["carried_out"].truthy()});
    }
    return calls;
}

ServerProcess::Account ServerProcess::makeAccount(Start start, const std::string& characterName) {
    const char* startName = start == Start::veteran ? "veteran" : start == Start::named ? "named" : "unnamed";
    const Value made = control("account", Value::object({{"start", startName}, {"name", characterName}}));
    // Filled by position, in the order of `Account`'s members: the session key becomes `name`.
    return {made["session_key"].text(), made["password"].text(), made["zone"].text(), made["uid"].text(),
            made["sessionid"].text()};
}

ServerProcess::Account ServerProcess::moveToStoreAccount(const Account& own, const std::string& edition,
                                                         const std::string& user, const std::string& token) {
    control("store_account", Value::object({{"name", own.name}, {"edition", edition}, {"user", user}}));
    // The uid, zone and session stay, as the character is the same; only what a login sends
    // changes.
    Account moved = own;
    moved.name = user;
    moved.password = token;
    return moved;
}

Value ServerProcess::player(const std::string& uid) {
    return control("player", Value::object({{"uid", uid.empty() ? currentPlayer().uid : uid}}));
}

void ServerProcess::editPlayer(const Value& changes, const std::string& uid) {
    control("player", Value::object({{"uid", uid.empty() ? currentPlayer().uid : uid}, {"changes", changes}}));
}

void ServerProcess::forget(std::string_view fact, const Value& which, const std::string& uid) {
    control("forget",
            Value::object({{"uid", uid.empty() ? currentPlayer().uid : uid}, {"fact", fact}, {"which", which}}));
}

Value ServerProcess::call(std::string_view method, const Value& params) {
    return callAs(currentPlayer(), method, params);
}

Value ServerProcess::callAs(const Account& account, std::string_view method, const Value& params) {
    // Works on a copy, so that the caller's object gains no `actionID`. A generated one reads like
    // "direct4321.7", from the process id and a counter. It must be new each time, because a
    // repeated action is answered with the reply of the earlier call.
    const Value sent = params.isObject() ? params.shallowCopy() : Value::object();
    // Other processes may call the same server.
    if (!sent.has("actionID")) sent.set("actionID", concat("direct", getpid(), '.', ++mState->actionCount));
    const Value envelope =
        Value::object({{"method", method}, {"params", sent}, {"uid", account.uid}, {"sessionid", account.sessionId}});
    const HttpReply reply = post("/gateway/", Amf::encodePacket({{"http_api", "/1", Value::array({envelope})}}));
    // A broken connection arrives here as status 0, so a call hit by `dropNext` throws, although
    // the server carried it out.
    if (reply.status != 200) throw std::runtime_error(concat(method, " got HTTP status ", reply.status));
    return Amf::decodePacket(reply.body).at(0).body;
}

ServerProcess::HttpReply ServerProcess::get(const std::string& path) {
    return replyOf(clientFor(url()).Get(path));
}

ServerProcess::HttpReply ServerProcess::post(const std::string& path, const std::string& body) {
    return replyOf(clientFor(url()).Post(path, body, "application/octet-stream"));
}

ServerProcess::Account ServerProcess::currentPlayer() {
    const Value login = isRunning() ? control("last_login") : Value();
    // Nobody has logged in since this server process started, so the player from before the
    // restart still counts as current.
    if (!login) return mState->lastLogin;
    // Only the uid and session are known here, which is all that `callAs` uses; the other members
    // stay empty.
    return {.uid = login["uid"].text(), .sessionId = login["sessionid"].text()};
}

Value ServerProcess::control(std::string_view command, const Value& arguments) {
    const HttpReply reply = post(concat("/control/", command), Json::stringify(arguments));
    if (reply.status != 200) throw std::runtime_error(concat("server command ", command, " failed: ", reply.body));
    return Json::parse(reply.body);
}

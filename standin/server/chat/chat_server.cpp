/*
 * Serves chat over loopback TCP on one thread, exchanging lines of JSON with its clients. `push`
 * stores a line in its history and an outbox, then wakes the thread through a pipe; the thread's
 * next round copies it into the buffers of the clients that should hear it, and sends these. The
 * client list belongs to that thread until the destructor has joined it, while `mMutex` guards
 * what other threads share: histories, outbox, listening entries, cut flag and round count.
 * `listen` starts the thread and publishes the server in `running`, where the functions of `Chat`
 * find it.
 */
#include "server/chat/chat_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "core/json.h"
#include "core/log.h"
#include "core/strings.h"
#include "server/chat.h"

namespace standin {
namespace {

/// A longer line, or a client that keeps this much unread, is dropped: no real client writes one.
constexpr std::size_t kLongestLine = 4096;
/// What a channel's history keeps.
constexpr std::size_t kHistoryKept = 50;
/// How many clients wait for their turn to be accepted.
constexpr int kBacklog = 64;
// Wakes the thread without any traffic too, so a silent client is noticed at most about this long
// after its time is up.
constexpr int kPollMs = 1000;

std::atomic<ChatServer*> running{nullptr};

using Steady = std::chrono::steady_clock;

std::string idText(const Value& id) {
    return id.text();
}

void setNonBlocking(int descriptor) {
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL, 0) | O_NONBLOCK);
}

}  // namespace

// One connection, with buffers for an incomplete incoming line and for bytes the socket has not
// taken yet. `uid` and `zone` count only while `loggedIn` is set.
struct ChatServer::Client {
    int socket = -1;
    std::string unread;
    std::string unsent;
    std::string uid;
    std::string zone;
    bool loggedIn = false;
    /// A refused login is answered, and the connection then closed.
    bool closeWhenSent = false;
    // Starts at the connection, so a client that never logs in is dropped after the silence as
    // well.
    Steady::time_point lastHeard = Steady::now();
    // Only a mark: clients are removed in one place at the end of a round, so no loop over them
    // loses its place.
    bool dropped = false;
};

ChatServer::ChatServer(ChatIdentify identify, std::chrono::milliseconds silence)
    : mIdentify(std::move(identify)), mSilence(silence) {}

ChatServer::~ChatServer() {
    // Cleared first, so that `Chat`'s functions find no server from here on.
    running = nullptr;
    if (mThread.joinable()) {
        // Set before the wake, so that the woken thread sees it when its round ends. The sockets
        // are closed only after the join, because the thread uses them until then.
        mStopping = true;
        wake();
        mThread.join();
    }
    for (Client& client : mClients) close(client.socket);
    for (int descriptor : {mListener, mWakeRead, mWakeWrite}) {
        if (descriptor >= 0) close(descriptor);
    }
}

ChatServer* ChatServer::current() {
    return running;
}

int ChatServer::listen(int preferred) {
    mListener = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(preferred));
    bool bound = bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    // A preferred port that is taken is no failure: port 0 lets the system choose one. That is why
    // the bound address is read back below and its port returned.
    if (!bound && preferred != 0) {
        address.sin_port = 0;
        bound = bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    if (!bound || ::listen(mListener, kBacklog) != 0) {
        throw std::runtime_error("the chat server cannot listen");
    }
    socklen_t length = sizeof address;
    getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
    setNonBlocking(mListener);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("the chat server has no pipe");
    mWakeRead = pipeEnds[0];
    mWakeWrite = pipeEnds[1];
    // The serving thread empties the pipe until a read fails, which would block forever on a
    // blocking end. On the writing end, a full pipe must not hold up the thread that pushes.
    setNonBlocking(mWakeRead);
    setNonBlocking(mWakeWrite);
    running = this;
    mThread = std::thread([this] { Log::guarded("chat server", [this] { serve(); }); });
    return ntohs(address.sin_port);
}

void ChatServer::wake() {
    const char byte = 1;
    // A failed write to a full pipe loses nothing, as the bytes already in it wake the thread.
    [[maybe_unused]] const auto written = write(mWakeWrite, &byte, 1);
}

// The caller must hold `mMutex`. The 51st line of a channel pushes out its oldest.
void ChatServer::keep(const std::string& channel, const Value& line) {
    std::vector<Value>& kept = mHistory[channel];
    if (kept.size() >= kHistoryKept) kept.erase(kept.begin());
    kept.push_back(line);
}

void ChatServer::push(const Value& line, const std::string& guild, const std::set<std::string>& members) {
    {
        // History and outbox change under one lock, so a reader of the history never finds a line
        // there that is not yet queued for delivery.
        const std::lock_guard lock(mMutex);
        const std::string method = line["method"].text();
        if (method == "chat_zone") keep(concat(method, "|", idText(line["zone"])), line);
        if (method == "chat_all_zone") keep(method, line);
        if (method == "chat_guild") keep(concat(method, "|", guild), line);
        if (method == "chat_private") {
            keep(concat(method, "|", idText(line["uid"])), line);
            // Both sides of a private talk keep the line, but somebody writing to himself gets it
            // once.
            if (!line["tuid"].looseEquals(line["uid"])) keep(concat(method, "|", idText(line["tuid"])), line);
        }
        mOutbox.push_back({line, members});
    }
    wake();
}

Value ChatServer::history(const std::string& uid, const std::string& zone, const std::string& guild) {
    const std::lock_guard lock(mMutex);
    const auto list = [this](const std::string& channel) {
        Value result = Value::array();
        if (const auto found = mHistory.find(channel); found != mHistory.end()) {
            for (const Value& line : found->second) result.push(line);
        }
        return result;
    };
    Value record = Value::object({{"chat_all_zone", list("chat_all_zone")},
                                  {"chat_private", list(concat("chat_private|", uid))},
                                  {"chat_zone", list(concat("chat_zone|", zone))}});
    // Without a guild the list is left out, not empty.
    if (!guild.empty()) record.set("chat_guild", list(concat("chat_guild|", guild)));
    return record;
}

bool ChatServer::listening(const std::string& uid, const std::string& zone) {
    const std::lock_guard lock(mMutex);
    return mListening.contains(concat(uid, "|", zone));
}

void ChatServer::cutAll() {
    {
        const std::lock_guard lock(mMutex);
        mCutAll = true;
    }
    wake();
}

void ChatServer::settle() {
    std::unique_lock lock(mMutex);
    // The round under way may have polled before the call; the next one reads what was sent before it.
    const std::uint64_t wanted = mRounds + 2;
    lock.unlock();
    wake();
    lock.lock();
    // The limit keeps a stuck server from blocking the caller for good, so returning does not
    // prove that the rounds took place.
    mRoundDone.wait_for(lock, std::chrono::seconds(5), [&] { return mRounds >= wanted || mStopping; });
}

void ChatServer::serve() {
    while (!mStopping) {
        std::vector<pollfd> watched{{mListener, POLLIN, 0}, {mWakeRead, POLLIN, 0}};
        for (const Client& client : mClients) {
            // Writability is watched only while something is unsent. An idle socket is nearly
            // always writable, and would make `poll` return at once, round after round.
            watched.push_back({client.socket, short(POLLIN | (client.unsent.empty() ? 0 : POLLOUT)), 0});
        }
        poll(watched.data(), watched.size(), kPollMs);
        char drained[64];
        while (read(mWakeRead, drained, sizeof drained) > 0) {
        }
        accept();

        std::vector<Outgoing> outbox;
        bool cut = false;
        {
            const std::lock_guard lock(mMutex);
            // Swapping keeps the lock short: delivery then works on its own list while others go
            // on pushing.
            outbox.swap(mOutbox);
            cut = std::exchange(mCutAll, false);
        }
        // Delivery comes before reading, so a client that logs in during this round does not get
        // the lines taken from the outbox above; they are in the history by then.
        for (const Outgoing& outgoing : outbox) deliver(outgoing);
        // Every socket is read, whatever the poll said: none blocks, and each round then answers all that came before
        // it began.
        for (Client& client : mClients) {
            if (!receive(client)) client.dropped = true;
            if (!client.dropped && !client.unsent.empty()) {
                // `MSG_NOSIGNAL` turns a closed connection into an error, where SIGPIPE would end
                // the whole process. What the socket does not take stays in `unsent` for a later
                // round.
                const ssize_t sent = send(client.socket, client.unsent.data(), client.unsent.size(), MSG_NOSIGNAL);
                if (sent > 0) client.unsent.erase(0, std::size_t(sent));
                if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) client.dropped = true;
            }
            if (client.closeWhenSent && client.unsent.empty()) client.dropped = true;
            // Only a heartbeat or a login moves `lastHeard`; other lines do not keep a client
            // connected.
            if (Steady::now() - client.lastHeard > mSilence) client.dropped = true;
        }
        // Done after accepting and reading, so that clients who arrived in this very round are cut
        // off too.
        if (cut) {
            for (Client& client : mClients) client.dropped = true;
        }
        {
            const std::lock_guard lock(mMutex);
            std::erase_if(mClients, [this](const Client& client) {
                if (!client.dropped) return false;
                close(client.socket);
                // Erasing by iterator takes out a single entry, not all that share the key.
                if (client.loggedIn) mListening.erase(mListening.find(concat(client.uid, "|", client.zone)));
                return true;
            });
            // Counted under the lock that `settle` waits with, so its waiter cannot miss the
            // change between its test and its sleep.
            ++mRounds;
        }
        mRoundDone.notify_all();
    }
}

void ChatServer::accept() {
    while (true) {
        const int socket = ::accept(mListener, nullptr, nullptr);
        // The listener does not block, so this is the usual way out, once nobody is waiting.
        if (socket < 0) return;
        setNonBlocking(socket);
        mClients.push_back(Client{.socket = socket});
    }
}

bool ChatServer::receive(Client& client) {
    char bytes[4096];
    while (true) {
        const ssize_t count = recv(client.socket, bytes, sizeof bytes, 0);
        if (count == 0) return false;
        // An empty socket is the normal end of reading and keeps the client; other errors drop it.
        if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
        client.unread.append(bytes, std::size_t(count));
        // Client lines end in CR LF LF; cutting at each LF leaves empty lines, which are skipped.
        std::size_t end;
        while ((end = client.unread.find('\n')) != std::string::npos) {
            std::string line = client.unread.substr(0, end);
            client.unread.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > kLongestLine) return false;
            if (!line.empty()) handleLine(client, line);
        }
        // Bounds a line whose end has not come yet, so a client cannot make the buffer grow
        // without limit by never sending LF.
        if (client.unread.size() > kLongestLine) return false;
    }
}

void ChatServer::handleLine(Client& client, const std::string& text) {
    const Value line = Json::tryParse(text);
    // Text that is not a JSON object is skipped, as are unknown methods below; neither costs the
    // client its connection.
    if (!line.isObject()) return;
    const std::string method = line["method"].text();
    if (method == "heartbeat") {
        client.lastHeard = Steady::now();
    } else if (method == "login") {
        client.lastHeard = Steady::now();
        // Checked against the game server's sessions, which take their own lock: none of ours is held here.
        const Value identity = mIdentify(line["uid"].text(), line["key"].text());
        const std::lock_guard lock(mMutex);
        // A second login on the same connection first withdraws the former entry, while `uid` and
        // `zone` still name it. If the new login is refused, the client is no longer listening.
        if (client.loggedIn) mListening.erase(mListening.find(concat(client.uid, "|", client.zone)));
        client.loggedIn = identity.isObject();
        client.closeWhenSent = !client.loggedIn;
        if (client.loggedIn) {
            // Taken from the identity found for the session, not from what the client claims in
            // its line.
            client.uid = identity["uid"].text();
            client.zone = identity["zone"].text();
            mListening.insert(concat(client.uid, "|", client.zone));
        }
        const Value answer = Value::object({{"method", "login"}, {"status", client.loggedIn ? "ok" : "refused"}});
        client.unsent += concat(Json::stringify(answer), "\r\n");
    }
}

void ChatServer::deliver(const Outgoing& outgoing) {
    const Value& line = outgoing.line;
    const std::string method = line["method"].text();
    const std::string bytes = concat(Json::stringify(line), "\r\n");
    for (Client& client : mClients) {
        if (!client.loggedIn) continue;
        // Stays false for an unknown method, so such a line reaches nobody.
        bool hears = method == "chat_all_zone";
        if (method == "chat_zone") hears = client.zone == idText(line["zone"]);
        if (method == "chat_guild") {
            // Uses the members as they were given with the push, so somebody who joins the guild
            // later does not hear this line.
            hears = client.zone == idText(line["zone"]) && outgoing.members.contains(client.uid);
        }
        if (method == "chat_private") {
            // The sender hears his own line as well. Uid and zone must both match, for either
            // side.
            hears = (client.uid == idText(line["uid"]) && client.zone == idText(line["zone"])) ||
                    (client.uid == idText(line["tuid"]) && client.zone == idText(line["tzone"]));
        }
        if (!hears) continue;
        client.unsent += bytes;
        // The limit is 4096 * 50 * 4 = 819,200 bytes. A client that stops reading is dropped in
        // place of filling memory.
        if (client.unsent.size() > kLongestLine * kHistoryKept * 4) client.dropped = true;
    }
}

void Chat::push(const Value& line, const std::string& guild, const std::set<std::string>& members) {
    // With no server running the line is lost, and is kept in no history either.
    if (ChatServer* server = ChatServer::current()) server->push(line, guild, members);
}

bool Chat::listening(const std::string& uid, const std::string& zone) {
    ChatServer* server = ChatServer::current();
    return server && server->listening(uid, zone);
}

void Chat::cutAll() {
    if (ChatServer* server = ChatServer::current()) server->cutAll();
}

void Chat::settle() {
    if (ChatServer* server = ChatServer::current()) server->settle();
}

Value Chat::history(const std::string& uid, const std::string& zone, const std::string& guild) {
    if (ChatServer* server = ChatServer::current()) return server->history(uid, zone, guild);
    // Callers get the same shape without a server, with empty lists.
    return Value::object(
        {{"chat_all_zone", Value::array()}, {"chat_private", Value::array()}, {"chat_zone", Value::array()}});
}

}  // namespace standin

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/value.h"

namespace standin {

/// Who a login line's key belongs to: {`uid`, `zone`}, or absent for a key that is not the session's.
using ChatIdentify = std::function<Value(const std::string& uid, const std::string& key)>;

/// The chat server: TCP on 127.0.0.1, one JSON object a line. It accepts a login line whose key is the game session's,
/// and closes the connection once it has answered any other; it pushes what `push` hands it to the receivers, answers
/// nothing else, and drops a client that has been silent for `silence` (30 s unless a test asks for less). It runs on a
/// thread of its own.
class ChatServer {
public:
    static constexpr std::chrono::milliseconds kSilenceAllowed{30'000};

    explicit ChatServer(ChatIdentify identify, std::chrono::milliseconds silence = kSilenceAllowed);
    ~ChatServer();

    /// Binds the port asked for, or a free one when that is taken or 0, and starts serving. Throws when it cannot.
    int listen(int preferred = 0);

    void push(const Value& line, const std::string& guild, const std::set<std::string>& members);
    Value history(const std::string& uid, const std::string& zone, const std::string& guild);
    /// Whether a client is logged in as this player.
    bool listening(const std::string& uid, const std::string& zone);
    /// Hangs up on every client, as a crash of the chat server would.
    void cutAll();
    /// Returns once the server has read what its clients had sent before the call, and has written out what it had
    /// to send them, so that a client that polls next finds every answer and line. For tests on a virtual clock.
    void settle();

    /// The one that `Chat::push` reaches, while it runs.
    static ChatServer* current();

private:
    struct Client;
    struct Outgoing {
        Value line;
        /// The uids that hear a guild line, in its sender's zone.
        std::set<std::string> members;
    };

    void serve();
    void accept();
    /// False when the client is to be dropped.
    bool receive(Client& client);
    void handleLine(Client& client, const std::string& text);
    void deliver(const Outgoing& outgoing);
    void wake();
    void keep(const std::string& channel, const Value& line);

    ChatIdentify mIdentify;
    std::chrono::milliseconds mSilence;
    int mListener = -1;
    int mWakeRead = -1;
    int mWakeWrite = -1;
    bool mStopping = false;
    std::thread mThread;
    std::vector<Client> mClients;

    std::mutex mMutex;
    std::vector<Outgoing> mOutbox;
    bool mCutAll = false;
    /// Rounds of the serving loop, which `settle` waits on.
    std::uint64_t mRounds = 0;
    std::condition_variable mRoundDone;
    std::map<std::string, std::vector<Value>, std::less<>> mHistory;
    /// "uid|zone" of each logged-in client, for other threads.
    std::multiset<std::string> mListening;
};

}  // namespace standin

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

/// A real `trilane-server` on a free port, with a temporary data folder and its control interface on. It ends with
/// this object, or with the process that made it. Everything here blocks, and throws `std::runtime_error` on failure.
class ServerProcess {
public:
    enum class Start {
        unnamed,  ///< As after the very first login: the guide and the naming screen are still to come.
        named,    ///< Level 1, with a name and a starting hero.
        veteran,  ///< Every function is open.
    };

    struct Options {
        /// What a character starts as when it is made by logging in.
        bool veteran = false;
        bool english = false;
        /// The Chinese texts in traditional characters.
        bool traditional = false;
        std::uint64_t seed = 1;
        /// The server's clock starts here and stands still until it is moved. The world's dates are relative to it.
        double clockMs = 1'700'000'000'000;
        /// Another world folder than the project's.
        std::string world;
        /// Passwords are hashed at full strength, as without the control interface, in place of quickly.
        bool fullHashes = false;
        /// How long the chat server waits for a heartbeat before it drops a client.
        double chatSilenceSeconds = 30;
    };

    /// An own account with one character, already logged in.
    struct Account {
        /// What a login sends as `session_key` and `sessionid`.
        std::string name;
        std::string password;
        std::string zone;
        std::string uid;
        std::string sessionId;
    };

    struct Call {
        std::string method;
        Value params;
        std::string uid;
        std::string cfgVersion;
        /// The return code; -1 while there is none, and for a call that was dropped or faulted.
        int code = -1;
        /// It changed what the server keeps, even if its reply was lost: it was neither refused, nor answered with the
        /// reply of an earlier call of its action, nor did it only read.
        bool carriedOut = false;
    };

    /// A server that another process started and ends: the handle neither stops it nor removes its data.
    struct Running {
        std::string url;
        std::string folder;
    };

    ServerProcess();
    explicit ServerProcess(Options options);
    explicit ServerProcess(const Running& running);
    ~ServerProcess();

    /// The server's root address, which stays the same after a restart.
    const std::string& url() const;
    void stop();
    /// Gives it no chance to tidy up.
    void kill();
    /// Starts it again with its data and clock, stopping it first if need be. None of these work on a `Running` one.
    void restart();
    /// A `Running` one counts as running.
    bool isRunning() const;
    /// Stops the process in its tracks, so that it neither accepts nor answers, until `resume`.
    void pause();
    void resume();
    bool isPaused() const;
    /// From now on until it ends, it answers the control interface alone: players' calls and pages wait unanswered,
    /// and change nothing, so that what is read of it stays what it keeps when it is killed. `heldCount` counts them.
    void freeze();
    /// Its data folder.
    const std::string& folder() const;
    /// What a simulated store signs its notifications with.
    std::string storeKey() const;

    /// Where the server's dice stand, to be set back there with `setDice` so that it draws the same again.
    std::string dice();
    void setDice(const std::string& state);
    double clockMs() const;
    void setClock(double epochMs);
    void advanceClock(double ms);
    /// Makes the world's dates relative to the clock's present day, which changes the configuration version.
    void redateWorld();
    void setConfigVersion(const std::string& version);
    /// The chat server's port on 127.0.0.1.
    int chatPort();
    /// Hangs up on every client of the chat server.
    void cutChat();
    /// Returns once the chat server has answered its clients and written out every line pushed so far.
    void settleChat();
    /// Has one of the simulated people act now: the one with this uid, or anyone.
    Value act(std::string_view act, const std::string& uid = {}, const std::string& zone = {});
    /// Every table, as the handlers see them.
    Value tables();

    // Each of these waits for one call of `method`; several for one method apply in turn.

    /// The call is carried out, but its reply waits for `release`. An empty method names whichever call comes next,
    /// here and for the other mishaps.
    void holdNext(std::string_view method);
    /// The call is carried out, but its reply waits until the server's clock has moved on by `ms`.
    void delayNext(std::string_view method, double ms);
    /// The call is carried out up to the point where its changes would be kept, and waits there; `heldCount` counts it.
    /// The other calls wait for it, and `player` reads the records as they were last committed.
    void stallNext(std::string_view method);
    /// The call is carried out, but the connection breaks in place of the reply.
    void dropNext(std::string_view method);
    /// The call is answered by a gateway fault, or by a return code, and is not carried out.
    void faultNext(std::string_view method);
    void refuseNext(std::string_view method, int code);
    /// The call is carried out, but fields of its reply, chosen by the seed, are missing or of the wrong kind.
    void mangleNext(std::string_view method, int seed);

    /// From now on, these shares of all calls meet a mishap chosen by the seed.
    struct Mishaps {
        int seed = 0;
        /// Delayed, dropped, refused or faulted.
        double troubled = 0;
        double mangled = 0;
    };
    void setRandomMishaps(const Mishaps& mishaps);

    /// Sends every held and delayed reply.
    void release();
    /// How many replies are being held or delayed right now.
    int heldCount();
    /// Whether any may be: once a mishap that holds was asked for or it was frozen, or when another process started it.
    bool mayHold() const { return mMayHold; }

    /// The gateway calls received since the server last started, oldest first; with a method, only those.
    std::vector<Call> calls(std::string_view method = {});

    /// Makes an account whose character becomes the current player. An empty name is made up.
    Account makeAccount(Start start, const std::string& characterName = {});
    /// Hands the characters of an own account to the one by which the store of `edition` logs `user` in: a login of
    /// that edition's with `user` and `token` enters them from then on, and the own account no longer does.
    Account moveToStoreAccount(const Account& own, const std::string& edition, const std::string& user,
                               const std::string& token);
    /// A copy of a player record. An empty uid means the current player: the one who last logged in.
    Value player(const std::string& uid = {});
    /// Merges `changes` into a player record, object by object. A null removes a member.
    void editPlayer(const Value& changes, const std::string& uid = {});
    /// Makes the server forget something that it keeps of a player and the record does not show, by the name that its
    /// feature gives it: "timed_free_draw", the last free draw of the timed hero draw, or "collected" with a list of
    /// templates, that he ever had them, which the heroes' handbook shows of those he no longer has.
    void forget(std::string_view fact, const Value& which = {}, const std::string& uid = {});

    /// Calls an operation through the gateway as the current player, and returns the whole reply or the fault object.
    /// `params` gets a fresh `actionID` unless it has one.
    Value call(std::string_view method, const Value& params = {});
    Value callAs(const Account& account, std::string_view method, const Value& params = {});

    struct HttpReply {
        /// 0 when the connection broke.
        int status = 0;
        std::string body;
    };
    HttpReply get(const std::string& path);
    HttpReply post(const std::string& path, const std::string& body);

private:
    struct State;
    Value control(std::string_view command, const Value& arguments = {});
    Account currentPlayer();
    void start();
    /// Takes what a restart must know from the server while it still runs.
    void noteForRestart();
    void end(int signal);

    std::unique_ptr<State> mState;
    /// Whether a reply may have been held or delayed: only a mishap that was asked for holds one, and until one is,
    /// the count is not asked of the server at each wait for a reply.
    bool mMayHold = false;
};

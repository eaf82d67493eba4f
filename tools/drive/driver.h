#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "core/clock.h"
#include "harness/server_process.h"
#include "platform/host/host.h"

class Application;

/// Where a journey begins.
enum class Player {
    /// At the first logo: nothing has run yet.
    launching,
    /// At the login screen, on a device that has never played.
    visitor,
    /// In the hub, at level 1, with a name and a first hero.
    beginner,
    /// In the hub, with every function open.
    veteran,
};

/// The real client without a window, on a virtual clock, against a real server process of its own.
///
/// Virtual time stands still while a reply is on its way, unless the server holds it. Whatever cannot be done as asked
/// throws `std::runtime_error`. Queries are explained in scene_search.h.
class Driver {
public:
    enum class Closing {
        never,
        /// Before every reply: the screens that ask while they open are never seen to ask more.
        beforeEveryReply,
        /// Before the first reply of each operation to each screen that is on top when it arrives, so that a run can
        /// go on to deeper screens and have every one of them lose its first reply of each kind.
        beforeFirstReplyToEachScreen,
    };

    struct Options {
        bool english = false;
        int height = 960;
        /// Whether the player meets guides, stories and hints. Without them a newcomer goes straight to the naming.
        bool guided = false;
        /// A window of the system's video driver (such as SDL's off-screen one) instead of none, drawn as the
        /// desktop game draws it; for measuring what drawing into a window costs.
        bool windowed = false;
        std::optional<Device::Facts> device;
        std::string edition;
        /// More elements for the override file, such as "<isTest>1</isTest>".
        std::string overrides;
        /// Merged into the player's record before the login.
        Value record;
        /// Whether a journey of a player with an account logs in. Without it, it stands at the login screen, and
        /// `logInAgain` or `sendLogInAgain` enters.
        bool logsIn = true;
        /// Whether a journey that does not begin at the first logo waits out the logos and the loading screen. Without
        /// it, it stands at the first logo with its account made and does not log in, and `finishLoading` goes on.
        bool waitsOutLoading = true;
        /// A character that is made by logging in skips the guide.
        bool newcomersAreVeterans = false;
        /// Runs before the client starts.
        std::function<void(ServerProcess&)> prepare;
        /// Closes the topmost pop-up, or else leaves the centre screen for the hub, as a reply arrives and before it
        /// is handled: a screen that asked is then gone, and its reply must still be stored and draw nothing. A
        /// fight's reply is left alone. See `Closing`.
        Closing closesScreensBeforeReplies = Closing::never;
    };

    /// Storage that another process's client left behind, and that process's server.
    struct Resumption {
        ServerProcess::Running server;
        std::string home;
    };

    Driver(Player player, Options options);
    explicit Driver(Player player) : Driver(player, Options()) {}
    /// Starts the client on `home` as far as the login screen; `logInAgain` logs in as the account that the device
    /// holds. Neither the server nor the storage is removed at the end.
    Driver(const Resumption& resumption, Options options);
    ~Driver();

    ServerProcess& server();
    /// The client's own copy of the player's record.
    Value player() const;
    Host& host();
    /// The addresses that the game has opened in the browser.
    const std::vector<std::string>& openedUrls() const { return mOpenedUrls; }
    /// "screen operation" for each reply before which its screen was closed.
    const std::set<std::string>& closedBeforeReplies() const { return mClosedBeforeReplies; }
    /// The player's touch (taps, drags and keys, counted from 1 over the driver's life) within whose handling a request
    /// first went out, by the request's action id. What went out on its own, after a reply, a timer or a store's
    /// answer, is not among them.
    const std::map<std::string, int>& touchesOfRequests() const { return mTouchOfRequest; }
    /// Is told of each of those as it is noted, before the request goes out, so that a process killed at any moment
    /// has told of every request of a touch that the server may have received.
    void onTouchOfRequest(std::function<void(const std::string& action, int touch)> tell) {
        mTellTouchOfRequest = std::move(tell);
    }
    /// The touch within whose handling a store asked the player to pay, by each receipt that his yes to it made.
    const std::map<std::string, int>& touchesOfReceipts() const { return mTouchOfReceipt; }
    /// What the notes above hold on the heap.
    std::size_t notesBytes() const;
    /// The folder that stands for the device's storage.
    const std::string& home() const { return mHome; }

    // Time

    void wait(double seconds);
    /// One step of virtual time, as `wait` takes them, without waiting afterwards for the replies to what it sent: for
    /// timing what one step does.
    void stepOnce() { step(); }
    /// Moves the server's clock and the device's on at once, with no frame between, as over hours in which the game
    /// was closed. Meant for between an end of the client and its next start.
    void skipTime(double ms);
    /// Long enough for replies to come and pop-ups to grow in or shrink away.
    void settle();
    void waitUntil(const std::function<bool()>& condition, double maxSeconds = 30);
    void waitFor(std::string_view query, double maxSeconds = 30);

    // What a player does. Each settles afterwards.

    /// Taps the topmost match that a finger can reach; fails when all are covered or off the screen.
    void tap(std::string_view query);
    void tap(DisplayObject* object);
    void tapAt(Point point);
    /// The same without settling, to act again before a reply or an animation is through.
    void quickTap(std::string_view query);
    void quickTapAt(Point point);
    void drag(Point from, Point to, double seconds = 0.3);
    /// Wheels the lists on the screen until a match can be reached.
    void scrollTo(std::string_view query);
    void type(std::string_view text);
    void press(Key key);
    /// Taps, drags and types at random, mostly on controls; see monkey.h. If that takes it from the game's screens into
    /// a fight or to the login, it goes on until it is back.
    void monkey(std::uint64_t seed, int taps);
    /// Leaves a fight on the stage as its player does: waits for its end, taps the veil, and taps through its results,
    /// which take the fight's reply into the player's record, until the screens are back. Nothing without a fight.
    void leaveFight();

    /// Closes the topmost pop-up at once, or else opens the hub in place of another centre screen.
    void closeTopScreen();
    /// Opens a screen or a pop-up by its id, as the game's own buttons would, with what the screen that leads there
    /// would have left for it (usual_data.h).
    void open(const std::string& screenId, const std::any& data = {});
    /// Ends the client and starts it again with what it has stored, as far as the first logo.
    void restartClient();
    /// Ends the client, so that another process may start one on its storage; `restartClient` starts it again.
    void endClient();
    /// Waits out the logos and the loading screen.
    void finishLoading();
    /// From the login screen, enters the game again as the player that the journey began with.
    void logInAgain() { logIn(mAccount.value()); }
    /// That player's account; none for a journey that began before the login.
    const std::optional<ServerProcess::Account>& account() const { return mAccount; }
    /// The same as another player.
    void logIn(const ServerProcess::Account& account);
    /// Sends the login screen's request as the player that the journey began with, in his zone, and returns at once.
    void sendLogInAgain();
    /// Takes the password of that player's account that the device holds, if it holds his: it stores one whenever a
    /// login, a registration or a change of password succeeds, so the newest is kept even after another account's.
    void keepNewPassword();
    /// Takes the name and password that the player's guest account was bound to, if it was: the guest's own no longer
    /// open it.
    void keepBoundAccount();

    // What a player sees

    bool shows(std::string_view query) const;
    /// The topmost match.
    DisplayObject* find(std::string_view query) const;
    std::string textOf(std::string_view query) const { return find(query)->shownText(); }
    std::vector<std::string> texts() const;
    std::string tree() const;
    void shot(const std::string& file);
    /// The id of the current centre screen; empty before login.
    std::string screen() const;
    /// The name of the topmost pop-up panel, which is its id; empty when none is open.
    std::string popUp() const;

protected:
    /// Ends the client, and gives the faults that were logged and the objects that were left behind.
    std::vector<std::string> finish();

private:
    void startClient();
    /// On an edition that logs in through its store alone, the player's characters become those of the store's
    /// account, as for a player who has always played through it; his login is then the store's.
    void playThroughTheStore();
    void sendLogIn(const ServerProcess::Account& account);
    void step();
    void awaitReplies();
    /// Holds virtual time until the sockets' traffic of this step has been answered and read.
    void settleSockets(bool repliesCame);
    /// The end of a touch, or a key, whose handlers are what the player meant.
    void handleTouch(const std::function<void()>& dispatch);
    Point pointOf(std::string_view query) const;

    Options mOptions;
    std::string mHome;
    bool mOwnsHome = true;
    ManualTime mTime;
    ServerProcess mServer;
    std::optional<ServerProcess::Account> mAccount;
    bool mThroughTheStore = false;
    /// Virtual time that the server has not been told of yet.
    double mServerLagMs = 0;
    /// Socket traffic up to the last time the sockets were settled.
    unsigned long mSocketTraffic = 0;
    std::vector<std::string> mOpenedUrls;
    std::set<std::string> mClosedBeforeReplies;
    int mTouches = 0;
    bool mTouching = false;
    std::map<std::string, int> mTouchOfRequest;
    std::function<void(const std::string& action, int touch)> mTellTouchOfRequest;
    std::map<std::string, int> mTouchOfReceipt;
    int mObjectsAtStart;
    int mTexturesAtStart;
    std::unique_ptr<Application> mApplication;
};

#pragma once

#include <map>

#include "server/frame/realm.h"

namespace standin {

/// What a test has ordered to befall one call.
struct Mishap {
    /// A stall stops a call with its changes written but not committed, so that the server can be killed there.
    enum class Kind { none, delay, drop, fault, refuse, stall };
    Kind kind = Kind::none;
    /// A delay's milliseconds on the server's clock, or a refusal's code.
    double amount = 0;
};

/// The tests' interface, which `ServerProcess` speaks.
class Control {
public:
    explicit Control(Realm& realm) : mRealm(realm) {}

    /// Throws for an unknown command.
    Value command(std::string_view name, const Value& arguments);

    /// Notes a call. Returns its entry in the list, where the outcome is to be written as `code`.
    Value record(const Value& envelope);
    Mishap takeMishap(const std::string& method);

    /// Begins to hold a reply back, and returns its ticket.
    int hold(double delayMs);
    bool isHeld(int ticket);

private:
    void releaseWhatIsDue();
    void orderMishap(const Value& arguments);
    Value makeAccount(const Value& arguments);
    Value editPlayer(const Value& arguments);

    Realm& mRealm;
    std::vector<Value> mCalls;
    std::multimap<std::string, Mishap> mMishaps;
    /// Ticket to the time at which it is due.
    std::map<int, double> mHeld;
    int mLastTicket = 0;
};

}  // namespace standin

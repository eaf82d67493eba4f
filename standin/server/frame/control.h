#pragma once

#include <map>

#include "server/frame/mishaps.h"
#include "server/frame/realm.h"

namespace standin {

/// The tests' interface, which `ServerProcess` speaks.
class Control {
public:
    explicit Control(Realm& realm) : mRealm(realm) {}

    /// Throws for an unknown command.
    Value command(std::string_view name, const Value& arguments);

    /// Notes a call. Returns its entry in the list, where the outcome is to be written as `code`.
    Value record(const Value& envelope);
    Mishap takeMishap(const Value& envelope);

    /// Begins to hold a reply back, and returns its ticket.
    int hold(double delayMs);
    bool isHeld(int ticket);

    /// After "freeze", players' calls and pages wait unanswered until the server ends, so that what the tests read of
    /// it stays what it keeps until they kill it.
    bool isFrozen() const { return mFrozen; }
    /// A call or page that waits for the end of a freeze, or of a stalled call, counts among the replies held back.
    void countFrozenOut(int change) { mFrozenOut += change; }

private:
    void releaseWhatIsDue();
    void orderMishap(const Value& arguments);
    Value makeAccount(const Value& arguments);
    Value editPlayer(const Value& arguments);
    Value forget(const Value& arguments);
    Value moveToStoreAccount(const Value& arguments);

    Realm& mRealm;
    std::vector<Value> mCalls;
    std::multimap<std::string, Mishap> mMishaps;
    RandomMishaps mRandomMishaps;
    /// Ticket to the time at which it is due.
    std::map<int, double> mHeld;
    int mLastTicket = 0;
    bool mFrozen = false;
    int mFrozenOut = 0;
};

}  // namespace standin

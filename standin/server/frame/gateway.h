#pragma once

#include "server/frame/registry.h"
#include "server/frame/transaction.h"

namespace standin {

/// Carries out the client's envelopes, each once.
class Gateway {
public:
    explicit Gateway(Realm& realm) : mRealm(realm) {}

    /// The reply. Throws for an unknown operation, and when a handler breaks.
    Value call(const Value& envelope);
    /// A reply that only refuses.
    Value refusal(const Value& envelope, int code) const;
    /// Whether the last call changed what the server keeps: it was neither refused, nor answered with the reply that a
    /// call of the same action had, nor did it only read.
    bool carriedOut() const { return mCarriedOut; }

private:
    /// What an operation answered, and when.
    struct Answer {
        Value data;
        double nowMs;
    };

    /// An action that was answered before gets that answer again, with the instant that it was carried out at, which
    /// is what the client records as the instant of a claim.
    Answer runForPlayer(const Handler& handler, const Value& envelope);
    Value runOpen(const Handler& handler, const Value& envelope);
    void checkVersions(const Value& envelope) const;
    Value reply(const Value& envelope, int code, const Value& data) const;
    Value reply(const Value& envelope, int code, const Answer& answer) const;

    Realm& mRealm;
    bool mCarriedOut = false;
};

}  // namespace standin

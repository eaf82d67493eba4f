/*
 * Looks an envelope's method up among the registered operations, runs the handler in a transaction
 * and wraps the outcome in a reply. Both kinds of operation first search the database for an
 * answer already given to the same call, and keep a new answer along with the handler's changes,
 * so that a call sent again does not act again. A refusal travels as an exception from wherever it
 * arises to `call`, which turns it into a reply with a return code. It is not kept, so a refused
 * call that is sent again is tried afresh. Other exceptions pass through to the caller.
 */
#include "server/frame/gateway.h"

#include "core/amf.h"
#include "core/log.h"
#include "server/frame/characters.h"
#include "server/frame/secrets.h"

namespace standin {
namespace {

/// A handler that logged a fault has not done what it meant to, so it must not be committed.
Value runChecked(const Handler& handler, Transaction& transaction) {
    // Drops the faults logged before this handler began, which would otherwise be blamed on it.
    Log::takeFaults();
    Value data = handler(transaction);
    if (const auto faults = Log::takeFaults(); !faults.empty()) throw std::runtime_error(faults.front());
    return data;
}

// The key under which a player's answer is kept: method "a.b" with the id 7 gives "a.b 7". Without
// an id a repeat could not be recognised, so such a call is refused.
std::string actionOf(const Value& envelope) {
    const std::string id = envelope["params"]["actionID"].text();
    require(!id.empty());
    return concat(envelope["method"], ' ', id);
}

// A plain INSERT suffices, since `runForPlayer` has found no row for this pair of player and
// action. The DELETE keeps the 64 newest rows of this player: the 65th pushes out the oldest.
// `LIMIT -1` means no limit, and is there because SQLite takes no OFFSET without a LIMIT.
void remember(Sqlite& database, const std::string& uid, const std::string& action, const Value& data, double nowMs) {
    const Value answer = Value::object({{"data", data}, {"server_now", Value::date(nowMs)}});
    database.run("INSERT INTO replies VALUES (?, ?, ?)", {uid, action, Amf::encode(answer)});
    // Far more than a client ever has pending.
    database.run(
        "DELETE FROM replies WHERE rowid IN "
        "(SELECT rowid FROM replies WHERE uid = ? ORDER BY rowid DESC LIMIT -1 OFFSET 64)",
        {uid});
}

}  // namespace

Value Gateway::call(const Value& envelope) {
    const auto& operations = Registry::get().operations;
    const auto found = operations.find(envelope["method"].text());
    if (found == operations.end()) throw std::runtime_error("no such operation");
    const auto& [handler, needsLogin] = found->second;
    // Cleared first, because a refusal and a repeated answer both leave without setting it.
    mCarriedOut = false;
    try {
        // This answer brings its own instant, which for a repeat is the earlier one; an open
        // operation's reply is stamped with the present time.
        if (needsLogin) return reply(envelope, 0, runForPlayer(handler, envelope));
        return reply(envelope, 0, runOpen(handler, envelope));
    } catch (const Refusal& refused) {
        const Value answer = refusal(envelope, refused.code);
        // A code without a text still reaches the client, only with an empty `msg`.
        if (!answer["data"]["msg"]) Log::warn("server: return code ", refused.code, " has no text");
        return answer;
    }
}

Value Gateway::refusal(const Value& envelope, int code) const {
    return reply(envelope, code, Value::object({{"msg", mRealm.world.tables()["return_msg_config"][code]}}));
}

Gateway::Answer Gateway::runForPlayer(const Handler& handler, const Value& envelope) {
    Transaction transaction(mRealm, envelope);
    // Must come first: the search for an earlier answer needs the caller's uid.
    authenticate(transaction);
    Character& caller = transaction.caller();
    const std::string action = actionOf(envelope);
    const auto earlier =
        mRealm.database.run("SELECT content FROM replies WHERE uid = ? AND action = ?", {caller.uid, action});
    if (!earlier.empty()) {
        const Value answer = Amf::decode(earlier[0][0]);
        return {answer["data"], answer["server_now"].number()};
    }

    // Checked after the search, so that a call already carried out still gets its answer when the
    // tables have changed since. The new day and the settling then precede the handler, which
    // works on what they leave.
    checkVersions(envelope);
    beginDay(transaction, caller);
    runHooks(Registry::get().settle, transaction);
    Value data = runChecked(handler, transaction);
    // Read once, so that the first reply and each repeat name the same instant.
    const double nowMs = mRealm.clock.nowMs();
    remember(mRealm.database, caller.uid, action, data, nowMs);
    mCarriedOut = transaction.commit();
    return {data, nowMs};
}

/// Answers hold sessions and guests' passwords, so each is sealed with its call: credentials and all. Knowing a login's
/// id is then not enough to be given its session, not even to someone who reads the database.
Value Gateway::runOpen(const Handler& handler, const Value& envelope) {
    // The parameters belong to the key, so the same id with any other parameter counts as a new
    // call.
    const std::string call = actionOf(envelope) + Amf::encode(envelope["params"]);
    const std::string digest = Secrets::digest(call);
    const auto earlier = mRealm.database.run("SELECT content FROM open_replies WHERE call = ?", {digest});
    if (!earlier.empty()) {
        // A row that does not open under this call is passed over, and the operation runs again
        // and replaces it.
        if (const auto answer = Secrets::unseal(earlier[0][0], call)) return Amf::decode(*answer);
    }

    // Without the exception, a client with an outdated `cfg_version` would be refused this call
    // too.
    if (envelope["method"] != "sys.get_config") checkVersions(envelope);
    Transaction transaction(mRealm, envelope);
    Value data = runChecked(handler, transaction);
    // The answer is written inside the commit, to stand or fall with the handler's changes. A
    // replaced row gets a new rowid and so counts as the latest; with 300 as the highest, rows up
    // to 44 go.
    mCarriedOut = transaction.commit([&] {
        mRealm.database.run("INSERT OR REPLACE INTO open_replies VALUES (?, ?)",
                            {digest, Secrets::seal(Amf::encode(data), call)});
        // The latest 256: a client resends within minutes.
        mRealm.database.run("DELETE FROM open_replies WHERE rowid <= (SELECT max(rowid) FROM open_replies) - 256");
    });
    return data;
}

/// A caller that names no version holds nothing that could be out of date.
void Gateway::checkVersions(const Value& envelope) const {
    const Value accepted = mRealm.world.tables()["client_config"]["app_version"];
    const Value client = envelope["app_version"];
    // An empty list of accepted versions lets every client in.
    require(!client || accepted.empty() || accepted.indexOf(client) >= 0, Code::kClientTooOld);
    const Value config = envelope["cfg_version"];
    require(!config || config.text() == mRealm.world.version(), Code::kConfigChanged);
}

Value Gateway::reply(const Value& envelope, int code, const Value& data) const {
    return reply(envelope, code, Answer{data, mRealm.clock.nowMs()});
}

Value Gateway::reply(const Value& envelope, int code, const Answer& answer) const {
    return Value::object({{"method", envelope["method"]},
                          {"params", envelope["params"]},
                          {"return_code", code},
                          {"data", answer.data},
                          {"server_now", Value::date(answer.nowMs)}});
}

}  // namespace standin

/*
 * Routes HTTP requests to a page, the gateway or a control command, and carries them out under one
 * mutex that guards the realm and the control state. A gateway packet is decoded and its calls are
 * carried out in order, each with the mishap ordered for it. The lock is passed down by reference
 * because some steps give it up for a while: the waits on `mControlled` and the hashing of
 * passwords. Whatever was read from the realm before such a step may have changed after it.
 */
#include "server/frame/server.h"

#include "core/json.h"
#include "core/log.h"
#include "server/frame/acts.h"
#include "server/frame/registry.h"
#include "server/frame/secrets.h"
#include "server/frame/transaction.h"

namespace standin {
namespace {

constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kBroken = 500;
constexpr std::string_view kRemoteFunction = "http_api";
constexpr std::string_view kControlFolder = "/control/";

Value envelopeOf(const Amf::Message& call) {
    return call.body[0];
}

// The call's own response name comes first, as the client tells by it which of its calls the
// answer belongs to.
Amf::Message fault(const Amf::Message& call, std::string_view description) {
    return {concat(call.response, Amf::kOnStatus), "null",
            Value::object({{"level", "error"}, {"code", "Server.Processing"}, {"description", description}})};
}

}  // namespace

// An exception from `populate` leaves before the commit, so its transaction is rolled back and no
// server is made.
Server::Server(Options options, World world) : mRealm(std::move(options), std::move(world)) {
    if (const auto& populate = Registry::get().populate) {
        Transaction transaction(mRealm);
        populate(transaction);
        transaction.commit();
    }
    mRealm.actedUpToMs = mRealm.clock.nowMs();
}

// A page that is not found, a POST to an unknown path and a control path while control is off all
// fall through to the 404 at the end.
HttpReply Server::answer(const HttpRequest& request) {
    Lock lock(mMutex);
    if (!request.isPost) {
        // A page may pay an order.
        waitWhileStalled(lock);
        waitWhileFrozen(lock);
        if (auto html = page(request.path)) {
            return {.contentType = "text/html; charset=utf-8", .body = std::move(*html)};
        }
    } else if (request.path == "/gateway/") {
        return answerGateway(request.body, lock);
    } else if (mRealm.options.control && request.path.starts_with(kControlFolder)) {
        // Control commands wait for neither a stall nor a freeze, as a command may be what ends
        // it. For `/control/chat_settle` the view holds `chat_settle`; it points into
        // `request.path`, which outlives it.
        const std::string_view command = std::string_view(request.path).substr(kControlFolder.size());
        // The chat server checks each login against the sessions under this lock, so its rounds are waited for
        // without it.
        if (command == "chat_settle") lock.unlock();
        return answerControl(command, request.body);
    }
    return {.status = kNotFound, .body = "not found"};
}

// The transaction is left uncommitted, so a record that `character` makes here for a simulated
// person is rolled back. The session is kept as a digest, so the key is hashed before it is
// compared.
Value Server::chatIdentity(const std::string& uid, const std::string& key) {
    Lock lock(mMutex);
    waitWhileStalled(lock);
    Transaction transaction(mRealm);
    const Character* character = transaction.character(uid);
    if (!character || key.empty() || character->hidden["session"] != Secrets::digest(key)) return {};
    return Value::object({{"uid", character->uid}, {"zone", character->zone}});
}

void Server::placeChatServer(int port) {
    const Lock lock(mMutex);
    mRealm.chatPort = port;
    mRealm.world.placeChatServer(port);
}

// The first folder that the path starts with decides: after a refusal neither a later folder nor
// the world's own pages are tried. What the handler changed is kept only if it returns.
std::optional<std::string> Server::page(const std::string& path) {
    for (const auto& [folder, handler] : Registry::get().pages) {
        if (!path.starts_with(folder)) continue;
        try {
            Transaction transaction(mRealm);
            std::string html = handler(transaction, path.substr(folder.size()));
            transaction.commit();
            return html;
        } catch (const Refusal&) {
            return std::nullopt;
        }
    }
    return mRealm.world.page(path);
}

HttpReply Server::answerGateway(const std::string& packet, Lock& lock) {
    try {
        const std::vector<Amf::Message> calls = Amf::decodePacket(packet);
        if (calls.empty()) throw Amf::Error("no call in the packet");
        waitWhileStalled(lock);
        waitWhileFrozen(lock);
        Log::guarded("others' acts", [this] { Acts::catchUp(mRealm); });
        HttpReply reply{.contentType = std::string(Amf::kContentType)};
        std::vector<Amf::Message> answers;
        for (const Amf::Message& call : calls) {
            if (!envelopeOf(call)["params"].isObject()) throw Amf::Error("no envelope in the call");
            const Mishap mishap = mControl.takeMishap(envelopeOf(call));
            // The hold is asked for when this runs, not when the mishap is taken, so it starts at
            // the stall or once the answer is ready.
            const auto waitAsOrdered = [&] { waitForRelease(mControl.hold(mishap.amount), lock); };
            if (mishap.kind == Mishap::Kind::stall) {
                // `Transaction::commit` runs this with its changes written but `COMMIT` still to
                // come. The flag must be set before the wait gives up the lock, or another request
                // would try to begin a transaction inside the open one.
                mRealm.beforeCommit = [&] {
                    mRealm.stalled = true;
                    waitAsOrdered();
                    mRealm.stalled = false;
                    mControlled.notify_all();
                };
            }
            answers.push_back(answerCall(call, mishap, lock));
            // A call that ended without a commit has left the hook in place. The hook refers to
            // variables of this turn of the loop, so it must not outlive it.
            mRealm.beforeCommit = nullptr;
            if (mishap.kind == Mishap::Kind::drop) reply.broken = true;
            // The wait comes after the call, so it holds back the answer and the rest of the
            // packet, not the call's own changes.
            if (mishap.kind == Mishap::Kind::delay) waitAsOrdered();
        }
        reply.body = Amf::encodePacket(answers);
        return reply;
    } catch (const Amf::Error& error) {
        return {.status = kBadRequest, .body = error.what()};
    }
}

Amf::Message Server::answerCall(const Amf::Message& call, const Mishap& mishap, Lock& lock) {
    const Value envelope = envelopeOf(call);
    // With control off the entry is a throwaway object, so the lines that set its fields need no
    // test of their own.
    const Value entry = mRealm.options.control ? mControl.record(envelope) : Value::object();
    if (call.target != kRemoteFunction) return fault(call, "no such function");
    if (mishap.kind == Mishap::Kind::fault) return fault(call, "a fault was ordered");
    try {
        // An ordered refusal takes the place of the call, which is then not carried out.
        const Value reply = mishap.kind == Mishap::Kind::refuse ? mGateway.refusal(envelope, cutToInt(mishap.amount))
                                                                : callHashingApart(envelope, lock);
        if (mishap.kind != Mishap::Kind::drop) entry.set("code", reply["return_code"]);
        if (mishap.kind != Mishap::Kind::refuse && mGateway.carriedOut()) entry.set("carried_out", true);
        // Only what is sent gets mangled; the entry already has the code of the true reply.
        return {concat(call.response, Amf::kOnResult), "null",
                mishap.kind == Mishap::Kind::mangle ? mangled(reply, cutToInt(mishap.amount)) : reply};
    } catch (const std::exception& error) {
        Log::warn("server: ", envelope["method"], ": ", error.what());
        return fault(call, error.what());
    }
}

/// Every other call goes on while this one's passwords are hashed. The call is then carried out anew, as what it
/// reads may have changed in the meantime.
Value Server::callHashingApart(const Value& envelope, Lock& lock) {
    // Each try may want one hash more than the last; one that wants more than a handler ever has hashes in place.
    constexpr int kTries = 4;
    Secrets::PasswordSheet sheet;
    // Three tries use the sheet. A handler that needs two hashes throws for one on the first try,
    // for the other on the second, and finishes on the third, as the sheet outlives the tries and
    // keeps what was worked out.
    for (int tries = 1; tries < kTries; ++tries) {
        try {
            const Secrets::PasswordSheet::Use use(sheet);
            return mGateway.call(envelope);
        } catch (const Secrets::PasswordSheet::Wanted& wanted) {
            // `use` ended with the try block, so the sheet is out of use here. A freeze may begin
            // while the lock is given up, hence the wait once it is back.
            lock.unlock();
            sheet.workOut(wanted);
            lock.lock();
            waitWhileFrozen(lock);
        }
    }
    return mGateway.call(envelope);
}

HttpReply Server::answerControl(std::string_view command, const std::string& json) {
    try {
        const Value result = mControl.command(command, Json::tryParse(json));
        // The command may have released a hold or ended a freeze, so all waiting requests test
        // their conditions again.
        mControlled.notify_all();
        return {.contentType = "application/json", .body = Json::stringify(result)};
    } catch (const Refusal& refusal) {
        return {.status = kBadRequest, .body = concat("refused with ", refusal.code)};
    } catch (const std::exception& error) {
        return {.status = kBroken, .body = error.what()};
    }
}

// Waiting gives up the lock, so that commands can get in and release the ticket. The hold is
// tested at least every 50 ms, so one that the clock ends is noticed about that late.
void Server::waitForRelease(int ticket, Lock& lock) {
    // A running clock ends a delay without any command.
    constexpr std::chrono::milliseconds kRecheck{50};
    while (mControl.isHeld(ticket)) mControlled.wait_for(lock, kRecheck);
    // A stalled call goes on to commit, and the calls of its packet after a delayed one are still to come.
    waitWhileFrozen(lock);
}

/// The database holds one transaction at a time, and a stalled call's is open.
void Server::waitWhileStalled(Lock& lock) {
    if (!mRealm.stalled) return;
    // Both changes of the count are made with the lock held: before the wait gives it up and after
    // it has come back.
    mControl.countFrozenOut(1);
    mControlled.wait(lock, [this] { return !mRealm.stalled; });
    mControl.countFrozenOut(-1);
}

void Server::waitWhileFrozen(Lock& lock) {
    if (!mControl.isFrozen()) return;
    mControl.countFrozenOut(1);
    mControlled.wait(lock, [this] { return !mControl.isFrozen(); });
    mControl.countFrozenOut(-1);
}

}  // namespace standin

/*
 * Carries out the commands of the control interface and keeps the state by which calls are
 * recorded, held or made to go wrong. command picks the action by name; those that change accounts
 * or characters open a transaction and commit as their last step, so a refusal on the way commits
 * nothing. Ordered mishaps wait until takeMishap hands them to a call, and held calls are tickets
 * with a due time on the realm's clock.
 */
#include "server/frame/control.h"

#include "server/chat.h"

#include "core/amf.h"
#include "core/sqlite.h"
#include "core/strings.h"
#include "server/frame/accounts.h"
#include "server/frame/acts.h"
#include "server/frame/registry.h"
#include "server/refusal.h"

namespace standin {
namespace {

// Merges the changes into the target: a null erases the key, an object is merged member by member,
// and anything else replaces the old value. {a: 1, b: {c: 2, d: 3}} changed by {a: null, b: {c:
// 5}} becomes {b: {c: 5, d: 3}}.
void applyChanges(const Value& target, const Value& changes) {
    for (const auto& [key, change] : changes.members()) {
        if (change.isNull()) {
            target.erase(key);
        } else if (change.isObject()) {
            applyChanges(target[key].identity() ? target[key] : target.ensureObject(key), change);
        } else {
            target.set(key, change);
        }
    }
}

/// What the database holds of a record since its last commit: while a call is stalled before its own, its writes are
/// seen by no other reader.
Value committedRecord(const Realm& realm, const std::string& uid) {
    // Without a data folder there is no file that a second connection could read.
    require(!realm.options.dataFolder.empty(), Code::kNoSuchPlayer);
    Sqlite reader(realm.options.dataFolder + "/server.db");
    const auto rows = reader.run("SELECT content FROM characters WHERE uid = ?", {uid});
    require(!rows.empty(), Code::kNoSuchPlayer);
    return rows[0][0].empty() ? Value::object() : Amf::decode(rows[0][0])[0];
}

}  // namespace

Value Control::command(std::string_view name, const Value& arguments) {
    if (name == "account") return makeAccount(arguments);
    if (name == "player") {
        // Only plain reading takes this way around the stalled call; a command with changes still
        // needs a transaction.
        if (mRealm.stalled && !arguments.has("changes")) return committedRecord(mRealm, arguments["uid"].text());
        return editPlayer(arguments);
    }
    if (name == "store_account") return moveToStoreAccount(arguments);
    if (name == "last_login") return mRealm.lastLogin;
    if (name == "clock") return mRealm.clock.nowMs();
    // As a text, since a number would round the state.
    if (name == "dice") return std::to_string(mRealm.dice.state());
    if (name == "tables") return mRealm.world.tables();
    if (name == "calls") {
        const Value calls = Value::array();
        for (const Value& call : mCalls) {
            // Without a method in the arguments, all recorded calls are given.
            if (!arguments["method"] || call["method"] == arguments["method"]) calls.push(call);
        }
        return calls;
    }
    if (name == "act") {
        return Acts::happen(mRealm, arguments["act"].text(), arguments["zone"].text(), arguments["uid"].text());
    }
    if (name == "acts") return Acts::done(mRealm, arguments["zone"].text());
    if (name == "forget") return forget(arguments);
    if (name == "held") {
        // Calls whose delay has run out are dropped first, so that they are not counted.
        releaseWhatIsDue();
        return int(mHeld.size()) + mFrozenOut;
    }

    // The commands from here on have no answer of their own and share the empty one at the end.
    if (name == "mishap") {
        orderMishap(arguments);
    } else if (name == "random_mishaps") {
        mRandomMishaps =
            RandomMishaps(arguments["seed"].integer(), arguments["troubled"].number(), arguments["mangled"].number());
    } else if (name == "freeze") {
        mFrozen = true;
    } else if (name == "release") {
        // Also frees calls held without a time limit, which never come due by themselves.
        mHeld.clear();
    } else if (name == "others_act") {
        mRealm.othersAct = arguments["on"].truthy();
        // Starts the count from now in either case, so that time passed before the switch is not
        // made up for by catchUp.
        mRealm.actedUpToMs = mRealm.clock.nowMs();
    } else if (name == "set_dice") {
        // Takes the text that the `dice` command gives, so a saved state can be put back exactly.
        mRealm.dice = Dice(std::stoull(arguments["state"].text()));
    } else if (name == "set_clock") {
        mRealm.clock.set(arguments["ms"].number());
    } else if (name == "redate") {
        mRealm.world =
            World(mRealm.options.worldFolder, mRealm.options.english, mRealm.options.traditional, mRealm.clock.nowMs());
        // The world was just built anew from its folder and does not know the running chat server
        // until it is told again.
        if (mRealm.chatPort != 0) mRealm.world.placeChatServer(mRealm.chatPort);
    } else if (name == "chat_cut") {
        Chat::cutAll();
    } else if (name == "chat_settle") {
        Chat::settle();
    } else if (name == "set_version") {
        mRealm.world.setVersion(arguments["version"].text());
    } else {
        throw std::runtime_error(concat("no such command: ", name));
    }
    return {};
}

Value Control::record(const Value& envelope) {
    // The session is erased from a copy, since the envelope itself is still needed to authenticate
    // the call.
    const Value call = envelope.shallowCopy();
    call.erase("sessionid");
    return mCalls.emplace_back(call);
}

Mishap Control::takeMishap(const Value& envelope) {
    const std::string method = envelope["method"].text();
    // Drawn even when an ordered one takes its place, so that the sending counts: a call held as ordered has been
    // carried out, and when the client sends it again it must meet what any resend meets, never a refusal.
    const Mishap drawn = mRandomMishaps.next(envelope["params"]["actionID"].text());
    // One ordered for no method befalls whichever call comes next.
    for (const std::string& key : {method, std::string()}) {
        // One ordered for this very method goes before one ordered for any. Extracting it uses it
        // up, so each order befalls a single call.
        if (const auto first = mMishaps.lower_bound(key); first != mMishaps.end() && first->first == key) {
            return mMishaps.extract(first).mapped();
        }
    }
    return drawn;
}

// Gives a ticket to ask isHeld about. With the clock at 5000 and a delay of 300, it is due at
// 5300; an infinite delay gives an infinite due time.
int Control::hold(double delayMs) {
    mHeld[++mLastTicket] = mRealm.clock.nowMs() + delayMs;
    return mLastTicket;
}

// False once the ticket is due or was cleared by `release`; the two cannot be told apart.
bool Control::isHeld(int ticket) {
    releaseWhatIsDue();
    return mHeld.contains(ticket);
}

void Control::releaseWhatIsDue() {
    // Goes by the realm's clock, so setting that forward can free calls at once. A delay of 0 is
    // already due at the next look.
    std::erase_if(mHeld, [this](const auto& held) { return held.second <= mRealm.clock.nowMs(); });
}

void Control::orderMishap(const Value& arguments) {
    // A kind that is not in this map makes at() throw, and no mishap is ordered.
    static const std::map<std::string, Mishap::Kind> kKinds{
        {"delay", Mishap::Kind::delay},   {"drop", Mishap::Kind::drop},     {"fault", Mishap::Kind::fault},
        {"mangle", Mishap::Kind::mangle}, {"refuse", Mishap::Kind::refuse}, {"stall", Mishap::Kind::stall}};
    // A delay without an amount lasts until it is released.
    mMishaps.emplace(arguments["method"].text(),
                     Mishap{kKinds.at(arguments["kind"].text()), arguments["amount"].numberOr(kInfinity)});
}

Value Control::makeAccount(const Value& arguments) {
    static const std::map<std::string, Start> kStarts{
        {"unnamed", Start::unnamed}, {"named", Start::named}, {"veteran", Start::veteran}};
    Transaction transaction(mRealm);
    // An unknown start throws here, before anything is committed. A `named` or `veteran` start
    // with an empty name gets one made up by createCharacter.
    Value account = createLoggedInAccount(transaction, kStarts.at(arguments["start"].text()), arguments["name"].text());
    transaction.commit();
    return account;
}

Value Control::moveToStoreAccount(const Value& arguments) {
    Transaction transaction(mRealm);
    // The qualification is needed because this member hides the free function of the same name.
    standin::moveToStoreAccount(transaction, arguments["name"].text(), arguments["edition"].text(),
                                arguments["user"].text());
    transaction.commit();
    return Value::object();
}

Value Control::forget(const Value& arguments) {
    const auto& forgettable = Registry::get().forgettable;
    // Features register what can be forgotten, each with the function that removes it; an unknown
    // fact throws before a transaction is opened.
    const auto fact = forgettable.find(arguments["fact"].text());
    if (fact == forgettable.end())
        throw std::runtime_error(concat("nothing to forget called ", arguments["fact"].text()));
    Transaction transaction(mRealm);
    Character* character = transaction.character(arguments["uid"].text());
    require(character, Code::kNoSuchPlayer);
    fact->second(*character, arguments["which"]);
    transaction.commit();
    return {};
}

// Without changes this merges nothing and simply gives the record, which is how the `player`
// command reads one when no call is stalled.
Value Control::editPlayer(const Value& arguments) {
    Transaction transaction(mRealm);
    // The character is const, yet its record can be changed, because a Value is a handle to shared
    // content.
    const Character* character = transaction.character(arguments["uid"].text());
    require(character, Code::kNoSuchPlayer);
    applyChanges(character->record, arguments["changes"]);
    transaction.commit();
    return character->record;
}

}  // namespace standin

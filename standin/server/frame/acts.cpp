/*
 * Lets simulated people play, as time passes or on order. catchUp works out how many acts are due,
 * happen picks an actor and runs one act in a transaction of its own, and done reads the list of
 * past acts. An act sees an ActingRequest, which answers as the actor and passes nearly everything
 * else to the act's transaction; through perform it can carry out a client's operation in that
 * same transaction. The random choices made here use the realm's separate actDice. An act that is
 * refused is listed with its code, while one that fails otherwise throws out of happen and is not
 * listed.
 */
#include "server/frame/acts.h"

#include "core/clock.h"
#include "core/log.h"
#include "server/feature.h"
#include "server/frame/characters.h"
#include "server/frame/registry.h"

namespace standin {
namespace {

/// However long the server was left alone, this many acts at most happen before a call is answered.
constexpr int kMostActsAtOnce = 8;
// Fewer than the 1000 entries that happen keeps in the table, so done shows only the newest of
// them.
constexpr int kActsListed = 200;

/// The view of one operation that an act carries out as its actor: the act's transaction with its own parameters.
class ActingRequest : public Request {
public:
    // Transaction and actor are held by reference and must outlive this view; the parameters are
    // its own.
    ActingRequest(Transaction& transaction, Character& actor, Value params)
        : mTransaction(transaction), mActor(actor), mParams(std::move(params)) {}

    Transaction& transaction() { return mTransaction; }

    const Value& params() const override { return mParams; }
    Character& caller() override { return mActor; }
    const Value& tables() const override { return mTransaction.tables(); }
    std::string localized(const std::string& text, std::string_view language) const override {
        return mTransaction.localized(text, language);
    }
    const std::string& address() const override { return mTransaction.address(); }
    double nowMs() const override { return mTransaction.nowMs(); }
    // Rolls made through an act leave realm.dice alone, so the state that the control interface
    // reads and sets does not depend on how many such rolls others made.
    Dice& dice() override { return mTransaction.realm().actDice; }
    Character* character(std::string_view uid) override { return mTransaction.character(uid); }
    Character* characterNamed(std::string_view zone, std::string_view name) override {
        return mTransaction.characterNamed(zone, name);
    }
    std::vector<Character*> characters(std::string_view zone) override { return mTransaction.characters(zone); }
    Value shared(const std::string& key) override { return mTransaction.shared(key); }
    std::vector<Person> people(std::string_view zone, Ranking by, int count) override {
        return mTransaction.people(zone, by, count);
    }
    std::vector<Person> simulatedInGuilds(std::string_view zone, Ranking by) override {
        return mTransaction.simulatedInGuilds(zone, by);
    }
    std::vector<Person> simulatedOfGuild(std::string_view zone, std::string_view guild, Ranking by, int among,
                                         int count) override {
        return mTransaction.simulatedOfGuild(zone, guild, by, among, count);
    }
    std::optional<Person> person(std::string_view uid) override { return mTransaction.person(uid); }
    std::vector<Person> people(const std::vector<std::string>& uids) override { return mTransaction.people(uids); }
    std::vector<Person> peopleWithTeams(const std::vector<std::string>& uids) override {
        return mTransaction.peopleWithTeams(uids);
    }
    void noteCoinSpent(const Character& character, double amount) override {
        mTransaction.noteCoinSpent(character, amount);
    }
    std::vector<std::pair<std::string, double>> coinSpent(std::string_view zone, double fromMs, double toMs,
                                                          int count) override {
        return mTransaction.coinSpent(zone, fromMs, toMs, count);
    }
    void noteTopUp(const Character& character, double money, std::string_view window) override {
        mTransaction.noteTopUp(character, money, window);
    }
    double toppedUp(std::string_view uid, std::string_view window) override {
        return mTransaction.toppedUp(uid, window);
    }
    Value keptReading(const std::string& key, const std::function<Value()>& read) override {
        return mTransaction.keptReading(key, read);
    }
    std::string storeFight(const Value& fight) override { return mTransaction.storeFight(fight); }
    Value storedFight(std::string_view id) override { return mTransaction.storedFight(id); }

private:
    Transaction& mTransaction;
    Character& mActor;
    Value mParams;
};

// An ActingRequest is not itself a Transaction, so it is unwrapped first. Nested calls of perform
// thus end at the same Transaction. Any other kind of request makes the reference cast throw
// std::bad_cast.
Transaction& transactionOf(Request& request) {
    if (auto* acting = dynamic_cast<ActingRequest*>(&request)) return acting->transaction();
    return dynamic_cast<Transaction&>(request);
}

// Grouping leaves out zones without simulated people, so each count is at least 1 and can be used
// as a bound for the dice. The order by zone makes "the first zone" the same one each time.
std::vector<std::pair<std::string, int>> populatedZones(Realm& realm) {
    std::vector<std::pair<std::string, int>> zones;
    for (const auto& row :
         realm.database.run("SELECT zone, count(*) FROM people WHERE simulated = 1 GROUP BY zone ORDER BY zone")) {
        zones.emplace_back(row[0], cutToInt(textToNumber(row[1])));
    }
    return zones;
}

// Picks a row by a random offset below the zone's count, which comes from populatedZones. Gives an
// empty uid if no row is found there, and happen then refuses.
std::string someoneOf(Realm& realm, const std::string& zone, int count) {
    const auto rows =
        realm.database.run("SELECT uid FROM people WHERE zone = ? AND simulated = 1 LIMIT 1 OFFSET CAST(? AS INTEGER)",
                           {zone, concat(realm.actDice.below(count))});
    return rows.empty() ? std::string() : rows[0][0];
}

// Reads by position: the columns must stay in the order in which happen inserts them and done
// selects them.
Value entryOf(const Sqlite::Row& row) {
    return Value::object({{"time", Value::date(textToNumber(row[0]))},
                          {"zone", row[1]},
                          {"uid", row[2]},
                          {"act", row[3]},
                          {"method", row[4]},
                          {"code", textToNumber(row[5])}});
}

/// Through the same steps as a client's login, but for the session, which nobody holds.
Value logInAgain(Request& request) {
    Realm& realm = transactionOf(request).realm();
    // The control interface's latest login is a real player's.
    const Value latest = realm.lastLogin;
    // The answer holds the whole record and the new session, but only the login time is passed on,
    // so that neither ends up in the `data` of the act's entry.
    const Value sent = logIn(transactionOf(request), request.caller());
    realm.lastLogin = latest;
    return Value::object({{"login_time", sent["login_time"]}});
}

// Counted per thousand simulated people of a zone: 500 people are expected to log in 200 times a
// day.
constexpr double kLoginsADay = 400;
const Feature kLogins = Feature("logins").act("log_in", kLoginsADay, logInAgain);

}  // namespace

// Carries out a registered operation as the request's caller. A refusal by the operation goes
// through to the act and, unless the act catches it, ends that act too.
Value perform(Request& request, std::string_view method, const Value& params) {
    const auto& operations = Registry::get().operations;
    const auto found = operations.find(std::string(method));
    // Not a Refusal, so happen does not list it as an ordinary outcome but lets it through to its
    // own caller.
    if (found == operations.end()) throw std::logic_error(concat("an act performs an unknown operation: ", method));
    Transaction& transaction = transactionOf(request);
    // happen reads this name for the entry, so an act that performs several operations is listed
    // under the last one.
    transaction.setMethod(std::string(method));
    // The parameters are cloned so that changes an operation makes to them do not reach the act's
    // own value.
    ActingRequest acting(transaction, request.caller(), params.clone());
    // The hooks run before the handler, as the same actor, so the operation finds whatever they
    // have changed.
    runHooks(Registry::get().settle, acting);
    return found->second.handler(acting);
}

namespace Acts {

Value happen(Realm& realm, const std::string& act, const std::string& zone, const std::string& uid) {
    const auto found = Registry::get().acts.find(act);
    if (found == Registry::get().acts.end()) throw std::runtime_error("no such act: " + act);

    // A given uid decides alone, and the zone is then not looked at. Without one, a random person
    // of the zone acts, or of the first populated zone when no zone is given.
    std::string actor = uid;
    if (actor.empty()) {
        const auto zones = populatedZones(realm);
        const auto chosen =
            std::ranges::find_if(zones, [&](const auto& entry) { return zone.empty() || entry.first == zone; });
        if (chosen == zones.end()) throw std::runtime_error("nobody lives in zone " + zone);
        actor = someoneOf(realm, chosen->first, chosen->second);
    }

    Value entry;
    {
        // The enclosing block ends this transaction before the one for the list begins.
        Transaction transaction(realm, Value::object({{"method", act}}));
        Character* character = transaction.character(actor);
        // Outside the try below, so this refusal reaches the caller and leaves no entry.
        require(character, Code::kNoSuchPlayer);
        transaction.setCaller(*character);
        // The daily resets come before the act, so that it meets today's state. They belong to its
        // transaction, so a refused act does not commit them either.
        beginDay(transaction, *character);
        ActingRequest acting(transaction, *character, Value::object());
        entry = Value::object(
            {{"time", transaction.now()}, {"zone", character->zone}, {"uid", character->uid}, {"act", act}});
        try {
            // Drops faults that were logged earlier, so that the check after the handler sees only
            // those of this act.
            Log::takeFaults();
            const Value data = found->second.handler(acting);
            // A fault that was merely logged still counts as a failure. It is thrown before the
            // commit and is not a Refusal, so the act's changes are not committed and no entry is
            // made.
            if (const auto faults = Log::takeFaults(); !faults.empty()) throw std::runtime_error(faults.front());
            entry.set("method", transaction.method());
            entry.set("code", 0);
            entry.set("data", data);
            transaction.commit();
        } catch (const Refusal& refused) {
            entry.set("code", refused.code);
        }
    }
    // The list is kept whatever the act came to.
    Transaction listing(realm);
    // A transaction of its own, since that of a refused act is never committed. Such an entry has
    // a code but neither `method` nor `data`.
    realm.database.run("INSERT INTO acts VALUES (?, ?, ?, ?, ?, ?)",
                       {concat(entry["time"].number()), entry["zone"].text(), entry["uid"].text(), act,
                        entry["method"].text(), entry["code"].text()});
    // Keeps the newest 1000 entries: with 1500 as the highest rowid, those up to 500 go. Up to
    // 1000 the bound is at most 0 and nothing is deleted.
    realm.database.run("DELETE FROM acts WHERE rowid <= (SELECT max(rowid) FROM acts) - 1000");
    listing.commit();
    return entry;
}

void catchUp(Realm& realm) {
    const double now = realm.clock.nowMs();
    // The mark moves before any of the checks, so the same time is never counted twice. The first
    // call only sets it, and after the clock is set back, counting starts again from the earlier
    // time.
    const double since = std::exchange(realm.actedUpToMs, now);
    if (since == 0 || now <= since || (realm.options.clockMs && !realm.othersAct)) return;

    // At most one day is made up for, however long the gap was.
    const double days = std::min(1.0, (now - since) / Clock::kDayMs);
    int left = kMostActsAtOnce;
    for (const auto& [zone, count] : populatedZones(realm)) {
        for (const auto& [name, act] : Registry::get().acts) {
            // For example, 400 a day for 250 people over half a day gives 400 * 250 / 1000 * 0.5 =
            // 50.
            const double expected = act.perDay * count / 1000 * days;
            // The random fraction rounds up as often as the remainder asks: 2.3 becomes 3 when the
            // draw is at least 0.7, and otherwise 2. Without it, the short spans between calls
            // would nearly always round down to nothing. `left` is shared by all zones and acts,
            // and what goes beyond it is dropped, not put off.
            for (int times = cutToInt(expected + realm.actDice.unit()); times > 0 && left > 0; --times, --left) {
                Log::guarded("act", [&] { happen(realm, name, zone); });
            }
        }
    }
}

Value done(Realm& realm, const std::string& zone) {
    const Value list = Value::array();
    // The inner query takes the newest entries and the outer one turns them back to oldest first.
    // The rowid needs a name because the outer query sorts by it; it comes last, so entryOf's
    // positions still hold.
    for (const auto& row : realm.database.run(
             "SELECT * FROM (SELECT time, zone, uid, act, method, code, rowid AS number FROM acts WHERE ?1 IN (zone, "
             "x'') ORDER BY rowid DESC LIMIT CAST(?2 AS INTEGER)) ORDER BY number",
             {zone, concat(kActsListed)})) {
        list.push(entryOf(row));
    }
    return list;
}

}  // namespace Acts
}  // namespace standin

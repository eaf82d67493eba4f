/*
 * Registers, checks and logs in accounts, and keeps for them which character they have in which
 * zone. An account is found by its name and password or, for a store's edition, by the user that
 * the edition names. Login then looks up the requested zone in the account's characters, creates a
 * character there if none exists, and passes it to logIn for a session. Account values are shared
 * handles, so setting or erasing a key on one changes the account itself within the running
 * transaction. The two functions outside the unnamed namespace serve the control interface and use
 * the same helpers.
 */
#include "server/frame/accounts.h"

#include <algorithm>

#include "core/strings.h"
#include "rules/names.h"
#include "rules/player_record.h"
#include "server/feature.h"
#include "server/frame/secrets.h"

// An account is a shared value: {`password` (a hash), `guest`, `characters` (zone to uid)}.
// In parameters, `session_key` is the account's name and `sessionid` its password.

namespace standin {
namespace {

constexpr int kWrongCredentials = 72101;
// Also refuses a move to a store account that already has a character in one of the zones.
constexpr int kAccountExists = 72102;
constexpr int kBadAccountName = 72103;
constexpr int kBadPassword = 72104;
constexpr int kNotAGuest = 72105;
constexpr int kZoneClosed = 72106;
constexpr int kPlatformLoginMissing = 72107;

// Counted in bytes, so a name in three-byte UTF-8 characters can have at most 21 of them.
constexpr std::size_t kLongestName = 64;
// A guest's random password passes through setPassword as well, so a longer token here would make
// every guest registration fail.
constexpr std::size_t kLongestPassword = 16;

// The name is lowered for the key, so "Alice" and "alice" are one account. A name that nobody has
// registered gives an empty value, which is how callers tell that it is free.
Value ownAccount(Context& context, std::string_view name) {
    return context.shared("account/" + toLower(name));
}

/// The same code for an unknown name and a wrong password, so that names cannot be probed.
Value checkedAccount(Request& request, std::string_view nameParam = "session_key",
                     std::string_view passwordParam = "sessionid") {
    const Value account = ownAccount(request, request.textParam(nameParam));
    // bindGuest and moveToStoreAccount close an account by erasing its hash, so a missing hash
    // must match no password here.
    require(Secrets::isPassword(request.textParam(passwordParam), account["password"].text()), kWrongCredentials);
    return account;
}

Value storeAccount(Context& context, std::string_view edition, std::string_view user) {
    // The prefix keeps store users apart from own accounts: user "x" of a store and the own
    // account "x" never share characters. No password is kept for a store account.
    return context.shared(concat("platform/", edition, '/', Secrets::digest(user)));
}

/// The client says only which edition it is, and some editions use own accounts. So a name that is registered here
/// always needs its password. Otherwise the edition's SDK is believed: there is no platform to ask.
Value accountOfLogin(Request& request) {
    const Value& params = request.params();
    const std::string edition = request.textParam("pf");
    if (edition == "local" || !ownAccount(request, params["session_key"].text()).empty())
        return checkedAccount(request);

    // The user is looked for in this order, so a request with a `userid` and no `session_key` is
    // known by the `userid`, whatever its `sessionid` says.
    const std::string user = params["session_key"].orElse(params["userid"]).orElse(params["sessionid"]).text();
    require(!user.empty(), kPlatformLoginMissing);
    return storeAccount(request, edition, user);
}

void setPassword(Transaction& transaction, const Value& account, const std::string& password) {
    // The byte is taken as unsigned because std::isalnum is undefined for negative values, which a
    // plain char can give outside ASCII. all_of holds for an empty password, so emptiness is
    // tested separately below.
    const bool isPlain = std::ranges::all_of(password, [](unsigned char byte) { return std::isalnum(byte); });
    require(isPlain && !password.empty() && password.size() <= kLongestPassword, kBadPassword);
    account.set("password", Secrets::hashPassword(password, transaction.realm().options.cheapPasswords));
}

// Gives the new account back, so that callers can add to it, as registerGuest does with its flag
// and bindGuest with the characters.
Value createAccount(Transaction& transaction, const std::string& name, const std::string& password) {
    require(!name.empty() && name.size() <= kLongestName && !Rules::hasHiddenCharacters(name), kBadAccountName);
    const Value account = ownAccount(transaction, name);
    // Must come before setPassword, which would otherwise replace the password of the account that
    // already has this name.
    require(account.empty(), kAccountExists);
    setPassword(transaction, account, password);
    return account;
}

Value registerAccount(Transaction& transaction) {
    createAccount(transaction, transaction.textParam("session_key"), transaction.textParam("sessionid"));
    return Value::object();
}

// The answer is the one place where the guest's password appears in plain, since the account keeps
// only a hash. Its keys are the parameter names that checkedAccount reads, so a client can send
// them back unchanged.
Value registerGuest(Transaction& transaction) {
    const std::string name = "guest" + Secrets::randomToken(12);
    const std::string password = Secrets::randomToken(kLongestPassword);
    createAccount(transaction, name, password).set("guest", true);
    return Value::object({{"session_key", name}, {"sessionid", password}});
}

Value checkPassword(Request& request) {
    checkedAccount(request);
    return Value::object();
}

// The guest proves itself with the `def_` parameters, while the usual two hold the name and
// password of the account to be made. Binding a guest to its own name is refused, since that
// account exists.
Value bindGuest(Transaction& transaction) {
    const Value guest = checkedAccount(transaction, "def_session_key", "def_sessionid");
    require(guest["guest"].truthy(), kNotAGuest);
    createAccount(transaction, transaction.textParam("session_key"), transaction.textParam("sessionid"))
        .set("characters", guest["characters"]);
    // The name stays taken, but no password opens it any more.
    guest.erase("password");
    // The `guest` flag stays behind on purpose: it keeps the account from being empty, and so
    // createAccount goes on refusing the name.
    guest.erase("characters");
    return Value::object();
}

Value changePassword(Transaction& transaction) {
    // The old password is checked first, as `sessionid`; only then is the new one tested and
    // stored.
    setPassword(transaction, checkedAccount(transaction), transaction.textParam("new_sessionid"));
    return Value::object();
}

// The comparison is strict, so a zone whose opening date is exactly now is still closed.
// checkZones makes sure that the column holds a date.
bool isOpen(const Context& context, const Value& zoneRow) {
    constexpr int kOpeningDate = 1;
    return zoneRow[kOpeningDate].number() < context.nowMs();
}

Value login(Transaction& transaction) {
    // On a first login this puts an empty object into the account, so that the new character's uid
    // set below is kept there.
    const Value characters = accountOfLogin(transaction).ensureObject("characters");
    const std::string zone = transaction.textParam("zone");
    require(isOpen(transaction, transaction.table("zone_config")[zone]), kZoneClosed);
    if (!characters.has(zone)) {
        const Start start = transaction.realm().options.startVeteran ? Start::veteran : Start::unnamed;
        characters.set(zone, createCharacter(transaction, zone, start).uid);
    }
    // Relies on each uid in the account naming a stored character, so a character must not be
    // removed without its entry here.
    return logIn(transaction, *transaction.character(characters[zone].text()));
}

Value listZones(Request& request) {
    const Value zones = Value::array();
    for (const auto& [zone, uid] : accountOfLogin(request)["characters"].members()) {
        // A character created by a first login may not have a name yet, and is then left out of
        // the list.
        const Value& record = request.character(uid.text())->record;
        if (record["name"])
            zones.push(Value::object({{"zone", zone}, {"level", record[PlayerRecord::lv]}, {"name", record["name"]}}));
    }
    return zones;
}

Value getConfig(Transaction& transaction) {
    World& world = transaction.realm().world;
    const Value data = Value::object({{"cfg_version", world.version()}});
    // The tables are sent only when the client's version differs; a client that is up to date gets
    // the version alone.
    if (transaction.envelope()["cfg_version"].text() != world.version()) {
        data.set("cfg", world.clientTables(transaction.params()["lan_type"].text()));
    }
    return data;
}

// isOpen reads the opening date by its position in the row, so the shape of each row is checked
// here.
void checkZones(WorldCheck& check) {
    for (const auto& [zone, row] : check.tables()["zone_config"].members()) {
        check.expectList("zone_config/" + zone, 3);
        if (!row[1].isDate()) check.report("zone_config/" + zone, "has no opening date");
    }
}

/// These operations are the frame's own, and reach further than a feature's.
Handler withRealm(Value (*handler)(Transaction&)) {
    // The cast is unchecked, so the request must really be a Transaction. The ActingRequest that
    // perform gives to an operation is not one, so an act must not perform an operation wrapped
    // this way.
    return [handler](Request& request) { return handler(static_cast<Transaction&>(request)); };
}

// None of these handlers uses the request's caller: they go by the account in the parameters, or
// need none, since a client calls them before it has a character's session.
const Feature kAccounts = Feature("accounts")
                              .openOperation("sys.get_config", withRealm(getConfig))
                              .openOperation("sys.get_user_zone", listZones)
                              .openOperation("user.register", withRealm(registerAccount))
                              .openOperation("user.default_register", withRealm(registerGuest))
                              .openOperation("user.llogin", checkPassword)
                              .openOperation("user.bind", withRealm(bindGuest))
                              .openOperation("user.change_password", withRealm(changePassword))
                              .openOperation("user.login", withRealm(login))
                              .checkWorld(checkZones);

}  // namespace

Value createLoggedInAccount(Transaction& transaction, Start start, const std::string& characterName) {
    // Kept in a local because `open` points into it until the character is created.
    const auto zones = transaction.table("zone_config").members();
    const auto open = std::ranges::find_if(zones, [&](const auto& zone) { return isOpen(transaction, zone.second); });
    require(open != zones.end(), kZoneClosed);

    const Value guest = registerGuest(transaction);
    const Value account = ownAccount(transaction, guest["session_key"].text());
    Character& character = createCharacter(transaction, open->first, start, characterName);
    // Without this entry, a later login with the returned name and password would create a second
    // character in the zone.
    account.ensureObject("characters").set(character.zone, character.uid);
    // The names change meaning here: registerGuest's `sessionid` is the account's password and
    // goes out as `password`, while `sessionid` is now the character's session.
    return Value::object({{"session_key", guest["session_key"]},
                          {"password", guest["sessionid"]},
                          {"zone", character.zone},
                          {"uid", character.uid},
                          {"sessionid", logIn(transaction, character)["sessionid"]}});
}

void moveToStoreAccount(Transaction& transaction, const std::string& name, const std::string& edition,
                        const std::string& user) {
    const Value own = ownAccount(transaction, name);
    // An unknown name and an account without characters are both refused here, before the store
    // account is touched.
    require(own["characters"].isObject(), kWrongCredentials);
    const Value characters = storeAccount(transaction, edition, user).ensureObject("characters");
    for (const auto& [zone, uid] : own["characters"].members()) {
        // The zones are moved one by one, so a clash can come after some are already set: with own
        // zones 1 and 2 and a store account in 2, zone 1 is set before the refusal. The caller
        // must therefore not commit after one.
        require(!characters.has(zone), kAccountExists);
        characters.set(zone, uid);
    }
    // As with a bound guest, the name stays taken, but no password opens it any more.
    own.erase("password");
    own.erase("characters");
}

}  // namespace standin

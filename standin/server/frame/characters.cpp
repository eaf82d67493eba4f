/*
 * Creates characters, logs them in, and checks the sessions of those who send calls. What a record
 * contains is mostly left to the features, whose hooks run at fixed points here. logIn stores the
 * digest of a new session, and authenticate compares it with what a later envelope sends.
 */
#include "server/frame/characters.h"

#include "core/strings.h"
#include "rules/player_record.h"
#include "server/frame/registry.h"
#include "server/frame/secrets.h"

namespace standin {
namespace {

constexpr std::size_t kSessionIdLength = 32;

}  // namespace

Character& createCharacter(Transaction& transaction, const std::string& zone, Start start, std::string name) {
    Character& character = transaction.addCharacter(zone);
    character.record =
        Value::object({{"uid", character.uid}, {"zone", zone}, {"name", ""}, {"add_time", transaction.now()}});
    // These hooks run while the name is still empty; hooks that need it belong to namedCharacter.
    runHooks(Registry::get().newCharacter, transaction, character);
    if (start == Start::unnamed) return character;

    if (name.empty()) name = concat(transaction.table("_accounts")["name_prefix"], character.uid);
    // The character has been added by now, so after this refusal the caller must not commit.
    require(!transaction.characterNamed(zone, name), Code::kNameTaken);
    character.record.set("name", name);
    runHooks(Registry::get().namedCharacter, transaction, character);
    if (start == Start::veteran) runHooks(Registry::get().veteran, transaction, character);
    return character;
}

Value logIn(Transaction& transaction, Character& character) {
    const std::string sessionId = Secrets::randomToken(kSessionIdLength);
    // Only the digest is kept, and it replaces the earlier one.
    character.hidden.set("session", Secrets::digest(sessionId));
    // Comes before the login hooks, so that they meet a day that has already begun.
    beginDay(transaction, character);
    character.record.set(PlayerRecord::login_time, transaction.now());
    runHooks(Registry::get().login, transaction, character);
    transaction.realm().lastLogin = Value::object({{"uid", character.uid}, {"sessionid", sessionId}});

    // A copy, so that the session stays out of the record and the reward erased below is still
    // sent.
    const Value sent = character.record.shallowCopy();
    sent.set("sessionid", sessionId);
    // The rewards that were waiting to be announced are announced once.
    character.record.erase("reward");
    return sent;
}

void authenticate(Transaction& transaction) {
    const Value& envelope = transaction.envelope();
    Character* sender = transaction.character(envelope["uid"].text());
    require(sender && sender->hidden["session"] == Secrets::digest(envelope["sessionid"].text()),
            Code::kSessionExpired);
    transaction.setCaller(*sender);
}

void beginDay(Transaction& transaction, Character& character) {
    const double today = startOfDay(transaction.nowMs());
    // Also returns when the clock was set back to an earlier day.
    if (character.hidden["day"].number() >= today) return;
    // Marked before the hooks run, so a nested call would not start the day twice.
    character.hidden.set("day", today);
    runHooks(Registry::get().newDay, transaction, character);
}

}  // namespace standin

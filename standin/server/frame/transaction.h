#pragma once

#include <functional>
#include <map>

#include "server/frame/realm.h"

namespace standin {

/// One operation's view of the realm. It loads what the handler asks for, and `commit` saves what has changed;
/// without that, nothing is kept.
class Transaction : public Request {
public:
    /// `envelope` is what the client sent.
    explicit Transaction(Realm& realm, Value envelope = {});
    ~Transaction() override;

    /// True when anything had changed. `whenChanged` then runs just before the commit, to write what goes with it.
    bool commit(const std::function<void()>& whenChanged = {});

    Realm& realm() const { return mRealm; }
    const Value& envelope() const { return mEnvelope; }
    void setCaller(Character& caller) { mCaller = &caller; }
    /// A character with a new uid and an empty record.
    Character& addCharacter(const std::string& zone);

    const Value& tables() const override { return mRealm.world.tables(); }
    std::string localized(const std::string& text, std::string_view language) const override;
    const std::string& address() const override { return mRealm.address; }
    double nowMs() const override { return mNowMs; }
    Dice& dice() override { return mRealm.dice; }
    Character* character(std::string_view uid) override;
    Character* characterNamed(std::string_view zone, std::string_view name) override;
    std::vector<Character*> characters(std::string_view zone) override;
    Value shared(const std::string& key) override;
    std::vector<Person> people(std::string_view zone, Ranking by, int count) override;
    std::vector<Person> simulatedInGuilds(std::string_view zone, Ranking by) override;
    std::vector<Person> simulatedOfGuild(std::string_view zone, std::string_view guild, Ranking by, int among,
                                         int count) override;
    std::optional<Person> person(std::string_view uid) override;
    std::vector<Person> people(const std::vector<std::string>& uids) override;
    std::vector<Person> peopleWithTeams(const std::vector<std::string>& uids) override;
    void noteCoinSpent(const Character& character, double amount) override;
    std::vector<std::pair<std::string, double>> coinSpent(std::string_view zone, double fromMs, double toMs,
                                                          int count) override;
    void noteTopUp(const Character& character, double money, std::string_view window) override;
    double toppedUp(std::string_view uid, std::string_view window) override;
    Value keptReading(const std::string& key, const std::function<Value()>& read) override;
    std::string storeFight(const Value& fight) override;
    Value storedFight(std::string_view id) override;
    const Value& params() const override { return mParams; }

    /// Adds simulated people whose records are made only when an operation first reads them.
    void addPeople(const std::vector<Person>& people);
    /// Adds to the ledger of coin spent: [uid, zone, time, amount, method] for each entry.
    void addSpending(const Value& entries);
    /// Sets the operation that the ledgers name, for the acts of simulated players.
    void setMethod(std::string method) { mMethod = std::move(method); }
    const std::string& method() const { return mMethod; }
    Character& caller() override;

private:
    /// Something loaded, beside the bytes that it was loaded from.
    template <class Content>
    struct Loaded {
        Content content;
        std::string stored;
    };

    Character* embodied(std::string_view uid);
    /// The lines of these uids, in their order, `team` read as their heroes.
    std::vector<Person> linesOf(const std::vector<std::string>& uids, std::string_view team);
    /// Before a write to the people or the ledgers: what was read of them is read anew.
    void changingPeopleOrLedgers();

    Realm& mRealm;
    Value mEnvelope;
    Value mParams;
    double mNowMs;
    Character* mCaller = nullptr;
    std::string mMethod;
    std::map<std::string, Loaded<Character>, std::less<>> mCharacters;
    std::map<std::string, Loaded<Value>> mShared;
    bool mCommitted = false;
    bool mChangedPeopleOrLedgers = false;
};

}  // namespace standin

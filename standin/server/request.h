#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace standin {

/// One account's progress in one zone.
struct Character {
    std::string uid;
    std::string zone;
    /// The player record, exactly as a login sends it.
    Value record;
    /// An object for what the server keeps about the player and the client never sees.
    Value hidden;
};

/// A line of the summary that lists of players are read from: every character with a name, simulated or not. It is
/// made again from the record whenever an operation changes that.
struct Person {
    std::string uid;
    std::string zone;
    std::string name;
    int lv = 1;
    int vipLv = 0;
    double power = 0;
    double loginMs = 0;
    /// The guild's id; empty without one.
    std::string guild;
    /// The rank in the zone's arena; 0 without one.
    int arenaRank = 0;
    /// The first team as the lists show it: a compact hero row for each member, leader first.
    Value heroes;
    bool simulated = false;
};

/// What a list of people is ordered by, best first.
enum class Ranking { level, power, lastLogin };

/// True when a uid or a zone that the client sent, as a number or as a text, names `id`.
bool sameId(const Value& sent, std::string_view id);

/// The server's randomness, repeatable with --seed.
class Dice {
public:
    explicit Dice(std::uint64_t seed) : mState(seed) {}

    /// From 0 up to, but not including, 1.
    double unit();
    /// From 0 up to, but not including, `count`.
    int below(int count);
    /// Both ends included.
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    bool chance(double probability) { return unit() < probability; }
    /// One of an array's elements or an object's values; absent when there are none.
    Value pick(const Value& choices);
    /// A position, each as likely as its weight.
    int weighted(const std::vector<double>& weights);
    /// Where it stands: dice made with this as their seed draw on as these would.
    std::uint64_t state() const { return mState; }

private:
    std::uint64_t mState;
};

/// What handlers and hooks can reach. Every character and shared value taken from it is saved when the operation
/// succeeds, and only then: change them in place.
class Context {
public:
    virtual ~Context() = default;

    /// All tables by name, in simplified Chinese or, with --english, in English. Never change or store a part of
    /// them: `clone` it first.
    virtual const Value& tables() const = 0;
    Value table(std::string_view name) const { return tables()[name]; }
    /// The text of a message id.
    std::string text(int id) const { return table("return_msg_config")[id].text(); }
    /// A text of the tables in the client's `lan_type`: converted when that is "tw".
    virtual std::string localized(const std::string& text, std::string_view language) const = 0;

    /// The root of the server's own pages, without a trailing slash.
    virtual const std::string& address() const = 0;
    /// The server's clock, which stands still during an operation.
    virtual double nowMs() const = 0;
    Value now() const { return Value::date(nowMs()); }
    virtual Dice& dice() = 0;

    /// Null when there is no such character.
    virtual Character* character(std::string_view uid) = 0;
    virtual Character* characterNamed(std::string_view zone, std::string_view name) = 0;
    /// The players' characters of a zone, or with "" of every zone, that have a name; oldest first. The simulated
    /// people are not among them, not even once their records have been made: they are found through `people`.
    virtual std::vector<Character*> characters(std::string_view zone) = 0;
    /// An object that belongs to no one player, such as "guilds/1-01". It starts empty.
    virtual Value shared(const std::string& key) = 0;

    /// The people of a zone, or with "" of every zone, ordered; at most `count`.
    virtual std::vector<Person> people(std::string_view zone, Ranking by, int count) = 0;
    /// The people of a zone whom the server plays and who are in a guild, ordered, without their teams (`heroes` is
    /// absent), whose reading would take most of the time.
    virtual std::vector<Person> simulatedInGuilds(std::string_view zone, Ranking by) = 0;
    /// Of the first `among` people of a zone, ordered, those of a guild whom the server plays, in that order; at most
    /// `count`, without their teams.
    virtual std::vector<Person> simulatedOfGuild(std::string_view zone, std::string_view guild, Ranking by, int among,
                                                 int count) = 0;
    virtual std::optional<Person> person(std::string_view uid) = 0;
    /// The lines of these uids, in their order, as a ranking shows them: `heroes` holds the leader alone. A uid that
    /// nobody has is left out.
    virtual std::vector<Person> people(const std::vector<std::string>& uids) = 0;
    /// The same with their whole teams.
    virtual std::vector<Person> peopleWithTeams(const std::vector<std::string>& uids) = 0;

    // Ledgers that several features read. Each entry is kept with the operation's transaction.

    /// Notes coin spent, with the instant and the operation that spent it.
    virtual void noteCoinSpent(const Character& character, double amount) = 0;
    /// The coin that the people of a zone spent from one instant up to another, by uid, most first; at most `count`.
    virtual std::vector<std::pair<std::string, double>> coinSpent(std::string_view zone, double fromMs, double toMs,
                                                                  int count) = 0;
    /// Notes money topped up, under the key of the window that it counts for, such as a zone's top-up period.
    virtual void noteTopUp(const Character& character, double money, std::string_view window) = 0;
    /// What a character has topped up within a window.
    virtual double toppedUp(std::string_view uid, std::string_view window) = 0;

    /// What `read` makes of the people and the ledgers, such as a ranking, kept under `key` until either changes.
    virtual Value keptReading(const std::string& key, const std::function<Value()>& read) = 0;

    /// Keeps a fight for its replays, and gives its id.
    virtual std::string storeFight(const Value& fight) = 0;
    /// Absent when there is no such fight.
    virtual Value storedFight(std::string_view id) = 0;
};

/// One call of an operation.
class Request : public Context {
public:
    /// The parameters as sent. The client may send anything, so prefer the checked readers below.
    virtual const Value& params() const = 0;
    /// The caller. An open operation has none.
    virtual Character& caller() = 0;
    const Value& player() { return caller().record; }

    // These refuse with `Code::kBadRequest` when the parameter is missing, of another kind or out of range.
    std::string textParam(std::string_view name) const;
    int intParam(std::string_view name, int lowest = 0, int highest = std::numeric_limits<int>::max()) const;
    std::vector<Value> listParam(std::string_view name) const;

    /// An object of the named members of the player record, for a reply: `request.fields({"gold", "avatars"})`.
    Value fields(std::initializer_list<std::string_view> names);
};

/// Takes an amount from the number under `key`, or refuses with `code` when that is smaller.
void spend(const Value& holder, const Value::Key& key, double amount, int code);

}  // namespace standin

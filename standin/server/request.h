#pragma once

#include <cstdint>
#include <limits>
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
    /// The characters of a zone, or with "" of every zone, that have a name; oldest first.
    virtual std::vector<Character*> characters(std::string_view zone) = 0;
    /// An object that belongs to no one player, such as "guilds/1-01". It starts empty.
    virtual Value shared(const std::string& key) = 0;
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

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "server/refusal.h"
#include "server/request.h"

namespace standin {

/// Carries out one operation and returns the reply's `data`.
using Handler = std::function<Value(Request&)>;
/// Makes the HTML of a page from the rest of its path.
using PageHandler = std::function<std::string(Context&, const std::string& path)>;
/// Fills in or changes a character.
using CharacterHook = std::function<void(Context&, Character&)>;
/// Makes the server forget something that it keeps of a character; `which` names the parts of it, where it has any.
using Forgetting = std::function<void(Character&, const Value& which)>;

/// Something that simulated people do now and then, on the server's clock.
struct Act {
    /// How often it happens in a zone: times a day for each thousand people.
    double perDay = 0;
    /// Runs with the actor as the request's caller, and refuses when the actor cannot act so now. What it gives is
    /// listed with the act.
    Handler handler;
};

/// Carries out an operation as the request's caller, through the same handler that a client's call reaches, and gives
/// its `data`. A refusal refuses the whole act.
Value perform(Request& request, std::string_view method, const Value& params = Value::object());

/// When a character hook runs among the others of its kind. Within a step, features run in the order of their names.
enum class Step { record, heroes, equipment, teams, other };

/// Collects what is wrong with the world's tables.
class WorldCheck {
public:
    virtual ~WorldCheck() = default;
    virtual const Value& tables() const = 0;
    /// `path` leads to the entry at fault, as in "avatar/A_1001_1/skill". The report names the file that holds it.
    virtual void report(std::string_view path, std::string_view problem) = 0;

    /// Reports the entry at `path` unless `table` has a row called `id`.
    void expectRow(std::string_view path, std::string_view table, const Value& id);
    /// Reports the entry at `path` unless it is a list of at least `length` elements.
    void expectList(std::string_view path, int length);
    /// Reports the entry at `path` unless the message `id` has a text.
    void expectText(std::string_view path, const Value& id);
};

/// Registers what one feature adds to the server. Each file of features/ ends with one:
///
///     const Feature kEnergy = Feature("energy")
///                                 .operation("user.full_energy", buyEnergy)
///                                 .newCharacter(Step::other, startWithFullEnergy);
class Feature {
public:
    explicit Feature(std::string name) : mName(std::move(name)) {}

    /// An operation of a logged-in player. The session is checked before the handler runs.
    Feature& operation(std::string method, Handler handler);
    /// An operation that needs no login, and so has no player.
    Feature& openOperation(std::string method, Handler handler);

    /// Serves the pages below a folder such as "/pay/". Each is one transaction, like an operation.
    Feature& page(std::string folder, PageHandler handler);

    /// Runs for every character at its first login. The record already holds `uid`, `zone`, `name` ("") and `add_time`.
    Feature& newCharacter(Step step, CharacterHook hook);
    /// Stands in for the naming screen, for characters that are made with a name: gives the starting hero.
    Feature& namedCharacter(Step step, CharacterHook hook);
    /// Runs after both of those, and turns the character into one to whom every function is open.
    Feature& veteran(Step step, CharacterHook hook);
    /// Runs before a character's first operation of each UTC day, the first login included: resets daily counters.
    Feature& newDay(CharacterHook hook);
    /// Runs at every login, just before the record is sent.
    Feature& login(CharacterHook hook);
    /// Runs before every operation of a player and of an act: hands out what the clock has passed since, such as the
    /// rewards of an hour of the day, before anything that the operation changes.
    Feature& settle(std::function<void(Request&)> hook);

    /// Adds to the tables what depends on the date. `dayMs` is the start of the server's UTC day.
    Feature& datedTables(std::function<void(const Value& tables, double dayMs)> hook);
    Feature& checkWorld(std::function<void(WorldCheck&)> hook);

    /// An act of simulated people, named for the control interface. Acts whose operations a later feature brings
    /// are registered in that feature's file.
    Feature& act(std::string name, double perDay, Handler handler);

    /// Something that the server keeps of a character, out of the record, and that the control interface's `forget`
    /// makes it forget, by this name: for tests and benchmarks that do again what the server allows only once in a
    /// while, such as a free draw, without moving the clock, which would move every timer, or that take back what an
    /// operation left. The game's own requests reach none of these.
    Feature& forgetting(std::string fact, Forgetting hook);

private:
    std::string mName;
};

}  // namespace standin

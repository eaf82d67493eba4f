#pragma once

#include <map>
#include <vector>

#include "server/feature.h"

namespace standin {

/// Hooks of one kind, in the order in which they run.
template <class Hook>
using Hooks = std::multimap<std::pair<Step, std::string>, Hook>;

/// Everything that the features have registered.
struct Registry {
    struct Operation {
        Handler handler;
        bool needsLogin;
    };

    static Registry& get();

    std::map<std::string, Operation> operations;
    std::map<std::string, PageHandler> pages;
    /// Operations that a second feature tried to register.
    std::vector<std::string> repeatedOperations;
    Hooks<CharacterHook> newCharacter, namedCharacter, veteran, newDay, login;
    Hooks<std::function<void(Request&)>> settle;
    Hooks<std::function<void(const Value&, double)>> datedTables;
    Hooks<std::function<void(WorldCheck&)>> worldChecks;

    /// What simulated players do, by name.
    std::map<std::string, Act> acts;
    /// What the control interface can make the server forget of a character, by name.
    std::map<std::string, Forgetting> forgettable;
    /// Set by the population: a character's line in the lists, and the record of a simulated person.
    std::function<Person(Context&, const Character&)> summarise;
    std::function<void(Context&, Character&, const Person&)> embody;
    /// Makes the simulated people of every zone that has none yet.
    std::function<void(Context&)> populate;
};

template <class Hook>
void runHooks(const Hooks<Hook>& hooks, auto&&... arguments) {
    for (const auto& [order, hook] : hooks) hook(arguments...);
}

}  // namespace standin

/*
 * Files everything that the features declare in one registry for the whole process. Each method of
 * `Feature` adds one entry and returns the feature, so that declarations can be chained. Hooks are
 * sorted by step and then by the feature's name, so `runHooks` does not depend on which feature
 * registered first.
 */
#include "server/frame/registry.h"

namespace standin {
namespace {

void addOperation(const std::string& method, Registry::Operation operation) {
    Registry& registry = Registry::get();
    // The first registration stays in force; a repeated one is only noted by its method.
    if (!registry.operations.emplace(method, std::move(operation)).second)
        registry.repeatedOperations.push_back(method);
}

}  // namespace

Registry& Registry::get() {
    // Made at the first call, so it is ready even for a static object elsewhere that registers
    // before `main`.
    static Registry registry;
    return registry;
}

Feature& Feature::operation(std::string method, Handler handler) {
    addOperation(method, {std::move(handler), true});
    return *this;
}

Feature& Feature::openOperation(std::string method, Handler handler) {
    addOperation(method, {std::move(handler), false});
    return *this;
}

Feature& Feature::page(std::string folder, PageHandler handler) {
    Registry::get().pages.emplace(std::move(folder), std::move(handler));
    return *this;
}

Feature& Feature::newCharacter(Step step, CharacterHook hook) {
    // Two hooks of one feature at the same step are both kept, and run in the order they were
    // added.
    Registry::get().newCharacter.emplace(std::pair(step, mName), std::move(hook));
    return *this;
}

Feature& Feature::namedCharacter(Step step, CharacterHook hook) {
    Registry::get().namedCharacter.emplace(std::pair(step, mName), std::move(hook));
    return *this;
}

Feature& Feature::veteran(Step step, CharacterHook hook) {
    Registry::get().veteran.emplace(std::pair(step, mName), std::move(hook));
    return *this;
}

Feature& Feature::newDay(CharacterHook hook) {
    // This kind takes no step from the feature. With the same step for all, the hooks run in the
    // order of the features' names.
    Registry::get().newDay.emplace(std::pair(Step::other, mName), std::move(hook));
    return *this;
}

Feature& Feature::login(CharacterHook hook) {
    Registry::get().login.emplace(std::pair(Step::other, mName), std::move(hook));
    return *this;
}

Feature& Feature::settle(std::function<void(Request&)> hook) {
    Registry::get().settle.emplace(std::pair(Step::other, mName), std::move(hook));
    return *this;
}

Feature& Feature::datedTables(std::function<void(const Value&, double)> hook) {
    Registry::get().datedTables.emplace(std::pair(Step::other, mName), std::move(hook));
    return *this;
}

Feature& Feature::checkWorld(std::function<void(WorldCheck&)> hook) {
    Registry::get().worldChecks.emplace(std::pair(Step::other, mName), std::move(hook));
    return *this;
}

Feature& Feature::act(std::string name, double perDay, Handler handler) {
    Registry::get().acts.emplace(std::move(name), Act{perDay, std::move(handler)});
    return *this;
}

Feature& Feature::forgetting(std::string fact, Forgetting hook) {
    Registry::get().forgettable.emplace(std::move(fact), std::move(hook));
    return *this;
}

}  // namespace standin

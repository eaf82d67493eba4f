/*
 * Keeps a factory and at most one live instance for each SDK name, and hands SDK events to the
 * single handler that is set at the moment. Instances are made on the first `find`, and again on
 * the first one after a `reset`.
 */
#include "editions/native_sdk.h"

#include <map>

namespace {

struct Entry {
    SdkRegistry::Factory factory;
    Ref<NativeSdk> instance;
};

std::map<std::string, Entry, std::less<>>& entries() {
    // Made on first use, so that `add` may already run while other files' static objects are being
    // set up.
    static std::map<std::string, Entry, std::less<>> byName;
    return byName;
}

}  // namespace

void SdkRegistry::add(std::string name, Factory factory) {
    // Adding a name again replaces its factory and lets go of the instance held so far.
    entries()[std::move(name)] = {std::move(factory)};
}

NativeSdk* SdkRegistry::find(std::string_view name) {
    const auto found = entries().find(name);
    if (found == entries().end()) return nullptr;
    Entry& entry = found->second;
    if (!entry.instance) entry.instance = entry.factory(found->first);
    return entry.instance;
}

void SdkRegistry::reset() {
    for (auto& [name, entry] : entries()) discard(entry.instance);
    // Otherwise the flow that waited last would still receive the events of the next instances.
    EventDispatcherANE::$callBack = nullptr;
}

std::function<void(const Event&)> EventDispatcherANE::$callBack;

void EventDispatcherANE::callBack(const Event& event) {
    // A copy, because the handler may replace itself.
    if (const auto handler = $callBack) handler(event);
}

#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/events.h"

/// An SDK of a store, carrier or publisher. It is called by function name and answers with events.
class NativeSdk : public EventDispatcher {
public:
    /// `arguments` is an array, or absent when there are none.
    virtual Value call(std::string_view function, const Value& arguments = {}) = 0;
};

/// The SDKs that this build contains, by the names under which the edition table looks for them.
namespace SdkRegistry {

using Factory = std::function<Ref<NativeSdk>(const std::string& name)>;

void add(std::string name, Factory factory);
/// The SDK's one instance, made on first use. Null when the build lacks it.
NativeSdk* find(std::string_view name);
/// Disposes the instances. The factories stay.
void reset();

}  // namespace SdkRegistry

/// Routes SDK events to the one flow that is waiting for them.
namespace EventDispatcherANE {

extern std::function<void(const Event&)> $callBack;
/// The listener to put on an SDK.
void callBack(const Event& event);

}  // namespace EventDispatcherANE

#pragma once

#include "editions/simulated/simulated_sdk.h"

/// How the SDKs of each edition answer, as far as the game can tell.
namespace Dialects {

/// Sets off the events that a call leads to.
void react(SimulatedSdk& sdk, std::string_view function, const Value& arguments);
/// What the call itself returns.
Value resultOf(const SimulatedSdk& sdk, std::string_view function);

}  // namespace Dialects

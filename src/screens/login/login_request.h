#pragma once

#include <optional>

#include "core/value.h"

/// The operation "user.login", which every edition fills in its own way.
namespace LoginRequest {

/// The parameters for the current edition, credentials and zone. Where the edition's SDK has not handed over what they
/// need, it is asked to log the player in, and there are none.
std::optional<Value> prepare();

/// Makes the record of a reply the player's, and stores what the device keeps of a login.
void accept(const Value& record);

}  // namespace LoginRequest

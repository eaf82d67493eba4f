#pragma once

#include <string>

#include "server/request.h"

/// The guilds of the zones, for the features that go with them.
namespace standin {

/// A zone's guilds by their ids as texts, made at the first look from the people whom the population put in them:
/// {id, name, level, icon, members: {uid: {rank, since}}, ...}. Change them in place.
Value guildsOf(Context& context, const std::string& zone);

}  // namespace standin

#pragma once

#include <functional>

#include "core/value.h"
#include "net/request_layer.h"

namespace GlobalFunction {

/// Replaces whole tables of `config` by the given ones, and removes none. An absent `config` counts as empty.
Value formateConfig(Value config, const Value& tables);

}  // namespace GlobalFunction

/// The game's tables: fetched from the server, and cached on the device under their version.
namespace Configuration {

/// Whether a reply's tables may be taken. Whatever is taken stays in the cache until the version changes, so a damaged
/// reply is not taken at all: a table keeps its kind (the texts, a map, that come back as a list have lost every text),
/// each skill that a hero's template or a book names is still there, each text that the code names is among the texts,
/// and each hero that another table or the player's `record` names is among the heroes.
bool isUsable(const Value& data, const Value& cached, const Value& record = {});

/// Asks for the tables in the game's language, applies the reply and calls back. With `whole`, as if none were cached.
/// `refused` runs instead when the server will not give them.
void fetch(OnStage<> applied, bool whole = false, Undo refused = {});

}  // namespace Configuration

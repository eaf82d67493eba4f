#pragma once

#include "server/frame/transaction.h"

namespace standin {

enum class Start { unnamed, named, veteran };

/// Has every feature fill in a new character. One that needs a name and is given none gets one made up.
Character& createCharacter(Transaction& transaction, const std::string& zone, Start start, std::string name = {});

/// Ends the character's earlier session, and returns the record with the new `sessionid`.
Value logIn(Transaction& transaction, Character& character);

/// Makes the envelope's sender the caller, or refuses when its session is not the character's current one.
void authenticate(Transaction& transaction);

/// Runs the features' daily resets, when they have not run for the character today.
void beginDay(Transaction& transaction, Character& character);

}  // namespace standin

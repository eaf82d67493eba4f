#pragma once

#include "server/frame/characters.h"

namespace standin {

/// Makes a guest account with a character in the first open zone, logs it in, and returns
/// {`session_key`, `password`, `zone`, `uid`, `sessionid`}.
Value createLoggedInAccount(Transaction& transaction, Start start, const std::string& characterName);

/// Hands the characters of the own account `name` to the account by which the store of `edition` logs `user` in, as
/// for a player who has always played through that store.
void moveToStoreAccount(Transaction& transaction, const std::string& name, const std::string& edition,
                        const std::string& user);

}  // namespace standin

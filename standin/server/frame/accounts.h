#pragma once

#include "server/frame/characters.h"

namespace standin {

/// Makes a guest account with a character in the first open zone, logs it in, and returns
/// {`session_key`, `password`, `zone`, `uid`, `sessionid`}.
Value createLoggedInAccount(Transaction& transaction, Start start, const std::string& characterName);

}  // namespace standin

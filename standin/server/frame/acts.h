#pragma once

#include "server/frame/realm.h"

/// The acts of simulated people: on the server's clock, or when the control interface orders one.
namespace standin::Acts {

/// Lets the people of every zone do what they would have done since the last call, a few acts at most.
void catchUp(Realm& realm);

/// Makes an act happen now: by `uid`, or by someone of `zone`, or of the first zone with people. Gives its entry of
/// the list, with `data` or the refusal's `code`. Throws for an unknown act.
Value happen(Realm& realm, const std::string& act, const std::string& zone = {}, const std::string& uid = {});

/// What others did, latest last; with a zone, only there.
Value done(Realm& realm, const std::string& zone = {});

}  // namespace standin::Acts

#pragma once

#include "battle/sim/battlefield.h"

// How client and server make sure that they fought the same fight.

/// The fighter records of a team, as it starts.
Value startRecords(const Fighters& team);
/// Each fighter's template, hit points and place, as a team ends.
Value endRecords(const Fighters& team);

/// Whether the server's value has everything that the client's has. Numbers and texts compare loosely, and a 0 or ""
/// matches nothing at all; flags and nulls are not compared.
/// The first difference goes to the debug log, under the label.
bool compareData(const Value& client, const Value& server, std::string_view label = {});

/// Whether a reply's data starts with these fighters. A team that it does not give is not compared.
/// Like `matchesEndState`, it traces every fighter in the debug log.
bool matchesStartState(const Battlefield& field, const Value& data);

/// Whether a reply's data gives this winner and these fighters' end. Entries beyond the client's teams are ignored,
/// and a reply without both end states always matches.
bool matchesEndState(const Battlefield& field, const Value& data);

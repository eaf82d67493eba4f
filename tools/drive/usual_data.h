#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "net/request_layer.h"

/// What the screen that normally leads to a screen leaves for it, so that a screen opened by its id looks as it does
/// when it is reached by playing. Only what nothing has set yet is filled in, so that a journey can set its own; the
/// same goes for the screen's input, which is given back, or made when `data` holds none.
std::any supplyUsualData(std::string_view screenId, const std::any& data);

/// Asks the server as the player: an operation and its parameters give the whole reply.
using AskServer = std::function<Value(std::string_view method, const Value& params)>;

/// The request that a screen's caller sends at the player's tap, and how the caller makes the screen's input of its
/// reply, as the caller's handler does before it opens the screen.
struct TapRequest {
    std::string method;
    Value params;
    std::function<std::any(const Value& reply)> input;
    /// What the caller keeps of the reply in the record, whether or not the screen opens; none where it only reads.
    RecordHalf record;
};

/// For a screen that its caller opens with the reply to a tap, that tap's request; `askBefore` fetches what the caller
/// shows before the tap, such as the ranking whose row is tapped. None for a screen opened without a request.
std::optional<TapRequest> tapRequest(std::string_view screenId, const AskServer& askBefore);

/// What a screen that its caller opens with a reply, or with what it shows, is opened with, asked for as the caller
/// asks; empty for a screen whose caller opens it with neither.
std::any usualReply(std::string_view screenId, const AskServer& ask);

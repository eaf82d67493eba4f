#pragma once

#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "net/request_layer.h"

/// While it lives, every request is answered on the spot with the data given for its method, and nothing reaches the
/// server: for operations that the server lacks, and for replies that it never gives.
class CannedReplies {
public:
    explicit CannedReplies(std::string_view json) : CannedReplies(Json::parse(json)) {}
    /// The data by method as values, for figures that JSON cannot write, such as NaN.
    template <std::same_as<Value> Replies>
    explicit CannedReplies(Replies replies) : mHooks(SendAndSelect::hooks) {
        SendAndSelect::hooks.isForcedGuide = [] { return true; };
        SendAndSelect::hooks.guideData = [this, replies = std::move(replies)](std::string_view method) {
            methods.emplace_back(method);
            return replies[method];
        };
    }
    ~CannedReplies() { SendAndSelect::hooks = mHooks; }
    CannedReplies(const CannedReplies&) = delete;
    CannedReplies& operator=(const CannedReplies&) = delete;

    /// The methods asked, in order.
    std::vector<std::string> methods;

private:
    SendAndSelect::Hooks mHooks;
};

/// What a spoilt reply may give where a figure is read: no number, an infinite one, a text, null, a record, a list.
inline std::vector<Value> spoiltFigures() {
    return {std::nan(""),
            HUGE_VAL,
            -HUGE_VAL,
            "<b>&x",
            nullptr,
            Value::object({{"x", 1}}),
            Value::array({nullptr, 7, "x"})};
}

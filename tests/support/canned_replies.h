#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "net/request_layer.h"

/// While it lives, every request is answered on the spot with the data given for its method, and nothing reaches the
/// server: for operations that the server lacks, and for replies that it never gives.
class CannedReplies {
public:
    explicit CannedReplies(std::string_view json) : mHooks(SendAndSelect::hooks) {
        SendAndSelect::hooks.isForcedGuide = [] { return true; };
        SendAndSelect::hooks.guideData = [this, replies = Json::parse(json)](std::string_view method) {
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

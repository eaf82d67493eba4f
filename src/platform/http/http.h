#pragma once

#include <functional>
#include <string>
#include <string_view>

class Owner;

/// HTTP and HTTPS requests that never block. Certificates are checked, and no other scheme is ever fetched.
namespace Http {

struct Response {
    /// 0 when no answer came.
    int status = 0;
    std::string body;
    /// Why the request failed, for the log; empty when `ok`.
    std::string error;
    /// The address that answered, after any redirects.
    std::string url;

    bool ok() const { return error.empty(); }
};

/// Runs once, from `poll`, unless the owner is gone by then.
using Handler = std::function<void(const Response&)>;

/// Follows redirects.
void get(const Owner* owner, const std::string& url, Handler handler);
void post(const Owner* owner, const std::string& url, std::string_view contentType, std::string body, Handler handler);

/// Moves the transfers on and runs the handlers of those that ended. Call it every frame.
void poll();
/// How many requests have not had their handler run yet.
int inFlight();
/// Blocks until a transfer can move on, but at most for this much real time. For callers without frames to draw.
void wait(int maxMs);
/// Abandons every request.
void reset();

}  // namespace Http

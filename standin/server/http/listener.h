#pragma once

#include <functional>
#include <string>

namespace standin {

struct HttpRequest {
    bool isPost = false;
    /// Without the query.
    std::string path;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    /// The connection is cut in place of the body.
    bool broken = false;
};

/// Serves on 127.0.0.1 for ever; port 0 picks a free one. `answer` runs on several threads at once.
/// Throws when the port cannot be had.
void serveHttp(int port, const std::function<void(int port)>& onListening,
               const std::function<HttpReply(const HttpRequest&)>& answer);

}  // namespace standin

#include "server/http/listener.h"

#include <httplib.h>
#include <sys/socket.h>

namespace standin {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kLargestRequest = 8 << 20;
/// Each held reply, and each call that waits for a password's hash, occupies a thread; the hashing itself takes few.
constexpr std::size_t kThreads = 64;
/// A crowd arriving at once waits in the queue instead of being turned away; the library's own is 5.
constexpr int kBacklog = 1024;

/// The library's default would also let a second server share the port unnoticed.
void allowRestartOnSamePort(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

void send(const HttpReply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.broken) {
        response.set_content_provider(1, reply.contentType, [](std::size_t, std::size_t, auto&) { return false; });
    } else {
        response.set_content(reply.body, reply.contentType);
    }
}

}  // namespace

void serveHttp(int port, const std::function<void(int)>& onListening,
               const std::function<HttpReply(const HttpRequest&)>& answer) {
    httplib::Server server;
    server.new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kThreads).release(); };
    int listening = -1;
    server.set_socket_options([&listening](int socket) {
        listening = socket;
        allowRestartOnSamePort(socket);
    });
    server.set_tcp_nodelay(true);
    // An idle connection would keep a thread, and a new one costs nothing on loopback.
    server.set_keep_alive_max_count(1);
    server.set_payload_max_length(kLargestRequest);

    const auto route = [&answer](const httplib::Request& request, httplib::Response& response) {
        send(answer({request.method == "POST", request.path, request.body}), response);
    };
    server.Get(".*", route);
    server.Post(".*", route);

    const int bound = port == 0 ? server.bind_to_any_port(kLoopback) : server.bind_to_port(kLoopback, port) ? port : -1;
    if (bound < 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
    // Listening again on the same socket only changes its queue.
    if (::listen(listening, kBacklog) != 0) throw std::runtime_error("cannot lengthen the queue of connections");
    onListening(bound);
    server.listen_after_bind();
}

}  // namespace standin

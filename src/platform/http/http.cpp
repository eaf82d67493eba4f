/*
 * Runs HTTP requests side by side on one libcurl multi handle. `get` and `post` build a `Transfer`
 * and queue it in the shared state; nothing is sent until `poll`, which drops the transfers whose
 * owner is gone, moves the others on and lets each ended one call its handler. The state has no
 * lock, so these functions must be called from one thread.
 */
#include "platform/http/http.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/log.h"
#include "core/owner.h"
#include "platform/http/curl_library.h"

namespace Http {
namespace {

// 64 MiB, counted after decompression, since libcurl decodes before it calls `receive`.
constexpr std::size_t kMaxBodyBytes = 64 << 20;
constexpr long kConnectTimeoutSeconds = 30;
/// A transfer that has been silent for this long is given up. Callers time out sooner, on the game's clock.
constexpr long kSilenceSeconds = 300;

template <auto release>
struct Releaser {
    void operator()(auto* handle) const { (curl().*release)(handle); }
};

class Transfer;

/// The library is opened with the first transfer, not before.
struct Transfers {
    /// Declared first, so that it is released last.
    std::unique_ptr<CURLM, Releaser<&CurlLibrary::multi_cleanup>> multi;
    std::vector<std::unique_ptr<Transfer>> running;
};

Transfers& state() {
    static Transfers transfers;
    return transfers;
}

CURLM* multi() {
    if (!state().multi) state().multi.reset(curl().multi_init());
    return state().multi.get();
}

class Transfer {
public:
    // `owner` must not be null, since its lifetime is taken here. libcurl keeps `this` for
    // `receive`, so a transfer must stay at one address; the `unique_ptr` that holds it sees to
    // that.
    Transfer(const Owner* owner, const std::string& url, Handler handler)
        : mOwner(owner->lifetime()), mHandler(std::move(handler)), mEasy(curl().easy_init()) {
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        // What was asked for in secret is not fetched in the clear.
        if (toLower(url).starts_with("https:")) set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
    }
    // The easy handle leaves the multi handle before `mEasy`, the last member and so the first
    // released, is cleaned up. The headers and the upload that it points to go after it.
    ~Transfer() { curl().multi_remove_handle(multi(), mEasy.get()); }

    void followRedirects() {
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, 8L);
    }

    // libcurl copies neither the header list nor the body, so both stay in members. The size is
    // given separately, because a body may hold zero bytes.
    void setBody(std::string_view contentType, std::string body) {
        mUpload = std::move(body);
        mHeaders.reset(curl().slist_append(nullptr, concat("Content-Type: ", contentType).c_str()));
        // Spares large bodies a round trip.
        curl().slist_append(mHeaders.get(), "Expect:");
        set(CURLOPT_HTTPHEADER, mHeaders.get());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mUpload.size()));
        set(CURLOPT_POSTFIELDS, mUpload.data());
    }

    CURL* easy() const { return mEasy.get(); }
    bool isWanted() const { return mOwner.alive(); }

    // A transport error wins over the status. Otherwise 204 / 100 = 2 counts as success, while a
    // 302 after `post`, which follows no redirects, becomes "HTTP 302".
    void finish(CURLcode outcome) {
        long status = 0;
        const char* url = nullptr;
        curl().easy_getinfo(easy(), CURLINFO_RESPONSE_CODE, &status);
        curl().easy_getinfo(easy(), CURLINFO_EFFECTIVE_URL, &url);
        mResponse.status = static_cast<int>(status);
        mResponse.url = url ? url : "";
        if (outcome != CURLE_OK) {
            mResponse.error = curl().easy_strerror(outcome);
        } else if (status / 100 != 2) {
            mResponse.error = concat("HTTP ", status);
        }
        if (isWanted() && mHandler) Log::guarded("HTTP handler", [this] { mHandler(mResponse); });
    }

private:
    // `easy_setopt` is variadic and converts nothing, so numbers must come as `long` or
    // `curl_off_t`, whichever the option takes; hence `1L`.
    void set(CURLoption option, auto value) { curl().easy_setopt(easy(), option, value); }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        std::string& body = static_cast<Transfer*>(transfer)->mResponse.body;
        // Returning less than `count` makes libcurl end the transfer with a write error, so an
        // oversized body reaches the handler as a failed response.
        if (body.size() + count > kMaxBodyBytes) return 0;
        body.append(bytes, count);
        return count;
    }

    Lifetime mOwner;
    Handler mHandler;
    std::string mUpload;
    Response mResponse;
    std::unique_ptr<curl_slist, Releaser<&CurlLibrary::slist_free_all>> mHeaders;
    std::unique_ptr<CURL, Releaser<&CurlLibrary::easy_cleanup>> mEasy;
};

std::vector<std::unique_ptr<Transfer>>& transfers() {
    return state().running;
}

void start(std::unique_ptr<Transfer> transfer) {
    curl().multi_add_handle(multi(), transfer->easy());
    transfers().push_back(std::move(transfer));
}

}  // namespace

void get(const Owner* owner, const std::string& url, Handler handler) {
    auto transfer = std::make_unique<Transfer>(owner, url, std::move(handler));
    transfer->followRedirects();
    start(std::move(transfer));
}

void post(const Owner* owner, const std::string& url, std::string_view contentType, std::string body, Handler handler) {
    auto transfer = std::make_unique<Transfer>(owner, url, std::move(handler));
    transfer->setBody(contentType, std::move(body));
    start(std::move(transfer));
}

void poll() {
    std::erase_if(transfers(), [](const auto& transfer) { return !transfer->isWanted(); });
    if (transfers().empty()) return;
    int count = 0;
    curl().multi_perform(multi(), &count);
    while (const CURLMsg* message = curl().multi_info_read(multi(), &count)) {
        const auto found = std::ranges::find(transfers(), message->easy_handle, &Transfer::easy);
        if (message->msg != CURLMSG_DONE || found == transfers().end()) continue;
        // Taken off the list before the handler runs, because the handler may call `get`, `post`
        // or `reset` and change the list. `ended` keeps the transfer alive until `finish` returns.
        const std::unique_ptr<Transfer> ended = std::move(*found);
        transfers().erase(found);
        ended->finish(message->data.result);
    }
}

int inFlight() {
    return static_cast<int>(std::ranges::count_if(transfers(), &Transfer::isWanted));
}

void wait(int maxMs) {
    // Without this test an idle call would open the library and sleep for the whole of `maxMs`.
    if (inFlight() > 0) curl().multi_poll(multi(), nullptr, 0, maxMs, nullptr);
}

void reset() {
    transfers().clear();
}

}  // namespace Http

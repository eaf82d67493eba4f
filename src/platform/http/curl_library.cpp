/*
 * Fills one table with the addresses of libcurl's functions and hands it out through `curl()`. The
 * first call opens the library; later calls return the same table.
 */
#include "platform/http/curl_library.h"

#include <stdexcept>

#include "core/strings.h"
#include "platform/loaded_library.h"

namespace {

CurlLibrary open() {
    LoadedLibrary library("libcurl.so.4");
    CurlLibrary functions{};
    library.find(functions.easy_init, "curl_easy_init");
    library.find(functions.easy_cleanup, "curl_easy_cleanup");
    library.find(functions.easy_setopt, "curl_easy_setopt");
    library.find(functions.easy_getinfo, "curl_easy_getinfo");
    library.find(functions.easy_strerror, "curl_easy_strerror");
    library.find(functions.multi_init, "curl_multi_init");
    library.find(functions.multi_cleanup, "curl_multi_cleanup");
    library.find(functions.multi_add_handle, "curl_multi_add_handle");
    library.find(functions.multi_remove_handle, "curl_multi_remove_handle");
    library.find(functions.multi_perform, "curl_multi_perform");
    library.find(functions.multi_info_read, "curl_multi_info_read");
    library.find(functions.multi_poll, "curl_multi_poll");
    library.find(functions.slist_append, "curl_slist_append");
    library.find(functions.slist_free_all, "curl_slist_free_all");
    library.find(functions.url, "curl_url");
    library.find(functions.url_cleanup, "curl_url_cleanup");
    library.find(functions.url_set, "curl_url_set");
    library.find(functions.url_get, "curl_url_get");
    library.find(functions.free, "curl_free");
    // One check after the look-ups is enough, because `failure` keeps the first problem, for
    // example "libcurl has no curl_url". The pointers outlive the local `library`, which never
    // closes what it opened.
    if (!library.failure().empty()) throw std::runtime_error(concat("libcurl ", library.failure()));
    return functions;
}

}  // namespace

const CurlLibrary& curl() {
    // Set once, even when several threads call at the same time. When `open` throws, it stays
    // unset and the next call tries again.
    static const CurlLibrary functions = open();
    return functions;
}

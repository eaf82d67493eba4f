#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <stdexcept>

#include "core/strings.h"

namespace {

CurlLibrary open() {
    // Its own libraries stay out of the program's scope, where every later look-up would pass them.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) throw std::runtime_error(concat("libcurl cannot be opened: ", dlerror()));
    const auto find = [library]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        if (!function) throw std::runtime_error(concat("libcurl has no ", name));
    };
    CurlLibrary functions{};
    find(functions.easy_init, "curl_easy_init");
    find(functions.easy_cleanup, "curl_easy_cleanup");
    find(functions.easy_setopt, "curl_easy_setopt");
    find(functions.easy_getinfo, "curl_easy_getinfo");
    find(functions.easy_strerror, "curl_easy_strerror");
    find(functions.multi_init, "curl_multi_init");
    find(functions.multi_cleanup, "curl_multi_cleanup");
    find(functions.multi_add_handle, "curl_multi_add_handle");
    find(functions.multi_remove_handle, "curl_multi_remove_handle");
    find(functions.multi_perform, "curl_multi_perform");
    find(functions.multi_info_read, "curl_multi_info_read");
    find(functions.multi_poll, "curl_multi_poll");
    find(functions.slist_append, "curl_slist_append");
    find(functions.slist_free_all, "curl_slist_free_all");
    find(functions.url, "curl_url");
    find(functions.url_cleanup, "curl_url_cleanup");
    find(functions.url_set, "curl_url_set");
    find(functions.url_get, "curl_url_get");
    find(functions.free, "curl_free");
    // The library stays open to the end, for the handles that static objects still release then.
    return functions;
}

}  // namespace

const CurlLibrary& curl() {
    static const CurlLibrary functions = open();
    return functions;
}

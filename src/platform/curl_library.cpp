/*
 * Opens libcurl at run time and fills a table of function pointers that callers use in place of
 * linked symbols. OpenCurl runs Load once, and Load binds each name through Bind before it
 * initialises the library.
 */
#include "platform/curl_library.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/log.h"

namespace pibbet {
namespace {

// F is deduced from the table's field, so the untyped address from dlsym gets the signature
// declared in curl's header.
template <class F>
bool Bind(void* handle, const char* name, F& fn) {
    fn = reinterpret_cast<F>(dlsym(handle, name));
    if (!fn) Log("http: libcurl lacks {}", name);
    return fn != nullptr;
}

bool Load(CurlLibrary& l) {
    // Stays loaded for the rest of the run.
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        Log("http: cannot open libcurl ({}); the game plays off line", dlerror());
        return false;
    }
    decltype(&curl_global_init) globalInit = nullptr;
    // The chain stops at the first missing name, and global initialisation comes last, so it runs
    // only with a complete table.
    return Bind(h, "curl_global_init", globalInit) && Bind(h, "curl_multi_init", l.multi_init) &&
           Bind(h, "curl_multi_cleanup", l.multi_cleanup) &&
           Bind(h, "curl_multi_add_handle", l.multi_add_handle) &&
           Bind(h, "curl_multi_remove_handle", l.multi_remove_handle) &&
           Bind(h, "curl_multi_perform", l.multi_perform) &&
           Bind(h, "curl_multi_info_read", l.multi_info_read) &&
           Bind(h, "curl_easy_init", l.easy_init) && Bind(h, "curl_easy_cleanup", l.easy_cleanup) &&
           Bind(h, "curl_easy_setopt", l.easy_setopt) &&
           Bind(h, "curl_easy_getinfo", l.easy_getinfo) &&
           Bind(h, "curl_easy_strerror", l.easy_strerror) &&
           Bind(h, "curl_slist_append", l.slist_append) &&
           Bind(h, "curl_slist_free_all", l.slist_free_all) &&
           globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

const CurlLibrary* OpenCurl() {
    static CurlLibrary library;
    static bool open = false;
    static std::once_flag once;
    // Threads that arrive together wait for the one attempt. A failure is kept for the whole run
    // and not retried.
    std::call_once(once, [] {
        open = Load(library);
        Log("http: libcurl opened");
    });
    return open ? &library : nullptr;
}

}  // namespace pibbet

// libcurl, opened when the game first goes on line rather than by the loader before main:
// with the thirty libraries it pulls in, it cost a quarter of the start-up.
#pragma once

#include <curl/curl.h>

namespace pibbet {

struct CurlLibrary {
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// The library, opened and initialised on the first call; nullptr (logged once) when it
// cannot be opened, and the game then plays off line.
const CurlLibrary* OpenCurl();

}  // namespace pibbet

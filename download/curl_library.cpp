#include "download/curl_library.h"

#include <dlfcn.h>

namespace {

template <typename Function> bool resolve(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
}

const CurlLibrary* load()
{
    // The soname of the libcurl4 package's library, the one the headers belong to.
    void* handle = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    static CurlLibrary library;
    const bool complete =
        resolve(handle, "curl_global_init", library.global_init) &&
        resolve(handle, "curl_easy_init", library.easy_init) &&
        resolve(handle, "curl_easy_setopt", library.easy_setopt) &&
        resolve(handle, "curl_easy_getinfo", library.easy_getinfo) &&
        resolve(handle, "curl_easy_cleanup", library.easy_cleanup) &&
        resolve(handle, "curl_multi_init", library.multi_init) &&
        resolve(handle, "curl_multi_add_handle", library.multi_add_handle) &&
        resolve(handle, "curl_multi_remove_handle", library.multi_remove_handle) &&
        resolve(handle, "curl_multi_perform", library.multi_perform) &&
        resolve(handle, "curl_multi_poll", library.multi_poll) &&
        resolve(handle, "curl_multi_info_read", library.multi_info_read) &&
        resolve(handle, "curl_multi_cleanup", library.multi_cleanup);
    // Kept loaded until exit: curl's global state lives in it.
    return complete ? &library : nullptr;
}

} // namespace

const CurlLibrary* curlLibrary()
{
    static const CurlLibrary* const library = load();
    return library;
}

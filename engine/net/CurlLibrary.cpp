// Each libcurl function the program calls, forwarded to the library opened on first use.
#define CURL_DISABLE_TYPECHECK   // the type-checking macros would rename the definitions below
#include "engine/net/CurlLibrary.h"

#include <curl/curl.h>

#include <cstdarg>

#include "engine/base/LazyLibrary.h"

namespace engine {

// Calls to libcurl land on the functions defined here, which look up the real function of the same
// name through library() and pass their arguments on. The address found is kept in a static inside
// the forwarder, so later calls cost little more than a null test. When there is no address, a
// forwarder with a result returns a failure value of its own type and a void one does nothing, so
// callers meet errors they already handle. Two variadic functions are written out by hand, since
// C++ has no way to pass an ellipsis on.
LazyLibrary& CurlLibrary::library() {
    // Never destroyed: detached transfer threads may still call in while the program exits.
    static LazyLibrary* s_library = new LazyLibrary("libcurl", {"libcurl.so.4"});
    return *s_library;
}

}  // namespace engine

namespace {

// Function is the pointer type of the declaration in <curl/curl.h>, so the untyped symbol address
// gets called with the right signature. A null address stays null through the cast, and that is
// what the forwarders test.
template <typename Function>
Function curlFunction(const char* name) {
    return reinterpret_cast<Function>(engine::CurlLibrary::library().symbol(name));
}

// Stands in for null in the strerror forwarders, because callers build a std::string from the
// result.
const char kNotLoaded[] = "libcurl could not be loaded";

}  // namespace

// The static is set on the forwarder's first call, and threads arriving meanwhile wait for it. A
// null result is remembered as well, so a failed lookup is not repeated. args must name the
// parameters in order, inside its own parentheses, as it becomes the call's argument list.
#define MARIVEL_CURL_FORWARD(ret, name, failed, params, args)                      \
    extern "C" ret name params {                                                   \
        static const auto function = curlFunction<decltype(&name)>(#name);         \
        if (!function) return failed;                                              \
        return function args;                                                      \
    }
#define MARIVEL_CURL_FORWARD_VOID(name, params, args)                              \
    extern "C" void name params {                                                  \
        static const auto function = curlFunction<decltype(&name)>(#name);         \
        if (function) function args;                                               \
    }

// The third argument decides what a caller sees without the library: curl_multi_init yields
// nullptr, for one, upon which HttpClient answers its requests with "HTTP client unavailable".
MARIVEL_CURL_FORWARD(CURLcode, curl_global_init, CURLE_FAILED_INIT, (long flags), (flags))
MARIVEL_CURL_FORWARD(CURL*, curl_easy_init, nullptr, (void), ())
MARIVEL_CURL_FORWARD(CURLcode, curl_easy_perform, CURLE_FAILED_INIT, (CURL * easy), (easy))
MARIVEL_CURL_FORWARD_VOID(curl_easy_cleanup, (CURL * easy), (easy))
MARIVEL_CURL_FORWARD(const char*, curl_easy_strerror, kNotLoaded, (CURLcode code), (code))
MARIVEL_CURL_FORWARD(char*, curl_easy_escape, nullptr, (CURL * easy, const char* text, int length),
                     (easy, text, length))
MARIVEL_CURL_FORWARD_VOID(curl_free, (void* pointer), (pointer))
MARIVEL_CURL_FORWARD(CURLM*, curl_multi_init, nullptr, (void), ())
MARIVEL_CURL_FORWARD(CURLMcode, curl_multi_add_handle, CURLM_INTERNAL_ERROR, (CURLM * multi, CURL* easy),
                     (multi, easy))
MARIVEL_CURL_FORWARD(CURLMcode, curl_multi_remove_handle, CURLM_INTERNAL_ERROR, (CURLM * multi, CURL* easy),
                     (multi, easy))
MARIVEL_CURL_FORWARD(CURLMcode, curl_multi_perform, CURLM_INTERNAL_ERROR, (CURLM * multi, int* running),
                     (multi, running))
MARIVEL_CURL_FORWARD(CURLMcode, curl_multi_poll, CURLM_INTERNAL_ERROR,
                     (CURLM * multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs, int* ready),
                     (multi, extra, count, timeoutMs, ready))
MARIVEL_CURL_FORWARD(CURLMcode, curl_multi_wakeup, CURLM_INTERNAL_ERROR, (CURLM * multi), (multi))
MARIVEL_CURL_FORWARD(CURLMcode, curl_multi_cleanup, CURLM_INTERNAL_ERROR, (CURLM * multi), (multi))
MARIVEL_CURL_FORWARD(CURLMsg*, curl_multi_info_read, nullptr, (CURLM * multi, int* left), (multi, left))
MARIVEL_CURL_FORWARD(struct curl_slist*, curl_slist_append, nullptr, (struct curl_slist * list, const char* text),
                     (list, text))
MARIVEL_CURL_FORWARD_VOID(curl_slist_free_all, (struct curl_slist * list), (list))
MARIVEL_CURL_FORWARD(CURLU*, curl_url, nullptr, (void), ())
MARIVEL_CURL_FORWARD_VOID(curl_url_cleanup, (CURLU * url), (url))
MARIVEL_CURL_FORWARD(CURLUcode, curl_url_get, CURLUE_OUT_OF_MEMORY,
                     (CURLU * url, CURLUPart part, char** out, unsigned int flags), (url, part, out, flags))
MARIVEL_CURL_FORWARD(CURLUcode, curl_url_set, CURLUE_OUT_OF_MEMORY,
                     (CURLU * url, CURLUPart part, const char* text, unsigned int flags), (url, part, text, flags))
MARIVEL_CURL_FORWARD(const char*, curl_url_strerror, kNotLoaded, (CURLUcode code), (code))

// The two variadic ones take exactly one more argument, whose type the option's number range
// says (as libcurl itself reads it): long, object pointer, function pointer, curl_off_t, blob.
extern "C" CURLcode curl_easy_setopt(CURL* easy, CURLoption option, ...) {
    static const auto function = curlFunction<decltype(&curl_easy_setopt)>("curl_easy_setopt");
    // Leaves before va_start, so no argument list is open on this path.
    if (!function) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, option);
    CURLcode result = CURLE_BAD_FUNCTION_ARGUMENT;
    // The bounds rise, so the first match gives the type: CURLOPT_TIMEOUT (13) is read as long,
    // CURLOPT_WRITEFUNCTION (20011) as a function pointer. Callers must pass exactly that type,
    // hence 1L and not 1 for a long option.
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        result = function(easy, option, va_arg(args, long));
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
        result = function(easy, option, va_arg(args, void*));
    } else if (option < CURLOPTTYPE_OFF_T) {
        result = function(easy, option, va_arg(args, void (*)(void)));
    } else if (option < CURLOPTTYPE_BLOB) {
        // Needs its own branch because curl_off_t is 64 bits wide even where long has 32.
        result = function(easy, option, va_arg(args, curl_off_t));
    } else {
        result = function(easy, option, va_arg(args, void*));
    }
    va_end(args);
    return result;
}

// Every info is written through the one pointer that follows.
extern "C" CURLcode curl_easy_getinfo(CURL* easy, CURLINFO info, ...) {
    static const auto function = curlFunction<decltype(&curl_easy_getinfo)>("curl_easy_getinfo");
    if (!function) return CURLE_FAILED_INIT;
    va_list args;
    va_start(args, info);
    // The pointer travels untyped; libcurl writes through it as the info demands, so the caller's
    // variable must have the matching type, such as long for CURLINFO_RESPONSE_CODE.
    void* out = va_arg(args, void*);
    va_end(args);
    return function(easy, info, out);
}

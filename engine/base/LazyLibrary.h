// A shared library opened the first time one of its functions is called, not before main: a
// program that never decodes a sound or sends a request never maps the decoder or libcurl (and
// the dozens of libraries they bring), and starts that much sooner.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class LazyLibrary {
public:
    // `what` names it in the log; the sonames are opened in order (dependencies first) and all
    // must open.
    LazyLibrary(const char* what, std::vector<std::string> sonames);

    // Opens it once, whichever thread asks first; the others wait for that one. False (logged
    // once) when a soname cannot be opened.
    bool load();
    // Whether it has been opened (without opening it).
    bool isLoaded() const { return m_bLoaded.load(); }
    // The function of the name from any of the sonames, opening them if need be; null when the
    // library or the function is missing.
    void* symbol(const char* name);
    // Opens it on a thread of its own, so that the first call on the main thread finds it open.
    void loadInBackground();

private:
    const char* m_pWhat;
    std::vector<std::string> m_sonames;
    std::vector<void*> m_handles;
    std::once_flag m_once;
    std::atomic<bool> m_bLoaded{false};
};

}  // namespace engine

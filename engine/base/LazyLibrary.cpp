// dlopen behind a once flag; the handles stay open for the life of the process.
#include "engine/base/LazyLibrary.h"

#include <dlfcn.h>

#include <system_error>
#include <thread>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

LazyLibrary::LazyLibrary(const char* what, std::vector<std::string> sonames)
    : m_pWhat(what), m_sonames(std::move(sonames)) {}

bool LazyLibrary::load() {
    std::call_once(m_once, [this] {
        for (const std::string& soname : m_sonames) {
            void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                const char* reason = dlerror();
                log(LogLevel::Error, "%s: cannot open %s (%s)", m_pWhat, soname.c_str(), reason ? reason : "unknown");
                return;
            }
            m_handles.push_back(handle);
        }
        m_bLoaded = true;
    });
    return m_bLoaded.load();
}

void* LazyLibrary::symbol(const char* name) {
    if (!load()) return nullptr;
    // The library that defines it comes last in the list: its dependencies are opened first.
    for (auto it = m_handles.rbegin(); it != m_handles.rend(); ++it) {
        if (void* found = dlsym(*it, name)) return found;
    }
    log(LogLevel::Error, "%s: no function %s", m_pWhat, name);
    return nullptr;
}

void LazyLibrary::loadInBackground() {
    try {
        std::thread([this] { load(); }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the first call opens it instead.
    }
}

}  // namespace engine

// A fresh folder under /tmp for one test, removed with its contents afterwards.
#pragma once

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

// The constructor has mkdtemp create a uniquely named directory and the destructor walks it with
// nftw; copying is deleted because two owners would both remove the same tree.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/marivel-test-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        m_sPath = made ? std::string(made) + "/" : std::string();
    }
    ~TempFolder() {
        // The path is empty when mkdtemp failed, and then there is nothing to remove.
        if (m_sPath.empty()) return;
        ::nftw(m_sPath.c_str(), [](const char* p, const struct stat*, int, struct FTW*) {
            ::chmod(p, 0700);
            // FTW_DEPTH visits a folder after its contents, so remove finds it already emptied;
            // FTW_PHYS reports links themselves instead of following them.
            return ::remove(p);
        }, 16, FTW_DEPTH | FTW_PHYS);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with '/'.
    const std::string& path() const { return m_sPath; }
    std::string operator/(const std::string& name) const { return m_sPath + name; }

    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_sPath;
};

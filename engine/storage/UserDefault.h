// The game's key-value store: one SQLite file, "UserDefault.sqlite", in the writable folder.
//
// Any text is a key. Setters write into an open transaction that flush() commits, so a burst
// of setters costs one commit; getters see writes not yet flushed; destroying the instance
// commits. A committed flush survives a process kill (WAL, synchronous=FULL).
//
// Each value keeps the kind it was written with. Reading it as another kind converts:
//   - bool, int, float and double read as each other by value (true is 1; a real read as an
//     int is truncated toward zero; any non-zero number reads as true);
//   - a number read as a string gives its shortest decimal text, a bool "true"/"false";
//   - a string read as a number must hold exactly one number (surrounding spaces allowed);
//     read as a bool it may also be true/false/yes/no (any case);
//   - a value that does not convert, or does not fit (an int out of range), gives the default
//     and a log line. A missing key gives the default silently.
// A damaged file is renamed "UserDefault.sqlite.damaged-<UTC time>", one line is logged and a
// fresh store starts. A file that may only be read (or whose folder takes no new files) is read
// into memory: its values load, writes are kept until the instance goes, and each one logs
// that it is not saved. When no file can be opened at all the store lives in memory (logged).
#pragma once

#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Commits and closes; the next getInstance opens the file again.
    static void destroyInstance();
    // The folder the next instance opens its file in; "" (default) is FileUtils'
    // writable path. Closes (and commits) the current instance.
    static void setStoreFolder(const std::string& folder);
    // Full path of the store file the next (or current) instance uses.
    static std::string getStoreFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    // NaN cannot be stored: refused with a log line, the old value kept.
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    // Commits every write since the last flush. False (logged) when the commit failed.
    bool flush();
    // False when the store fell back to memory and nothing will be kept.
    bool isPersistent() const { return m_bPersistent; }
    // True when the values came from a file that cannot be written (see above).
    bool isReadOnly() const { return m_bReadOnly; }

    ~UserDefault();

private:
    struct Stored;  // one row as read back

    explicit UserDefault(const std::string& path);
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Opens and checks the file; the text says what failed. True when usable.
    bool openFile(const std::string& path, int& errorCode, std::string& why);
    bool openMemory();
    // The file's rows copied into a store in memory; false (logged) when it cannot be read.
    bool openReadOnlyCopy(const std::string& path);
    // Copies the file into the open memory store; "" or what failed.
    std::string copyFrom(const std::string& path, bool immutable);
    void notSaved(const std::string& key);
    bool prepare();                      // schema and statements on the open m_pDb
    void close();
    void moveAside(const std::string& path, const std::string& why);

    bool read(const std::string& key, Stored& out);
    void write(const std::string& key, const char* kind, int type, long long i, double d,
               const std::string* s);
    bool beginIfNeeded();

    std::mutex m_mutex;
    std::string m_sPath;
    sqlite3* m_pDb = nullptr;
    sqlite3_stmt* m_pSelect = nullptr;
    sqlite3_stmt* m_pUpsert = nullptr;
    sqlite3_stmt* m_pDelete = nullptr;
    bool m_bPersistent = false;
    bool m_bReadOnly = false;
};

}  // namespace engine

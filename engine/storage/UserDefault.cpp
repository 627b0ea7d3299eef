// The key-value store on SQLite: typed rows, one open transaction, recovery from damage.
#include "engine/storage/UserDefault.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/LogText.h"

namespace engine {

namespace {

// Keeps typed key-value pairs in one SQLite table and picks the best storage it can open: the file
// itself, a memory copy of a file it may only read, or an empty memory store. The constructor
// makes that choice, and from then on getters and setters run on three prepared statements without
// caring which one was taken. Setters pass through one write path that opens a transaction when
// none is open; flush commits it, and the destructor flushes before closing. One mutex guards the
// instance's connection, while a separate recursive one guards the singleton and its folder.
constexpr const char* kFileName = "UserDefault.sqlite";
constexpr const char* kKindBool = "bool";
constexpr const char* kKindInt = "int";
constexpr const char* kKindFloat = "float";
constexpr const char* kKindDouble = "double";
constexpr const char* kKindString = "string";

UserDefault* g_pInstance = nullptr;
std::string g_sStoreFolder;
std::recursive_mutex g_instanceMutex;

// Uses lstat, so a symbolic link counts as existing even when its target is gone. That matters
// when moveAside looks for a free name.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Both ends are inclusive positions, hence the + 1: for "  42 " b is 2 and e is 3, giving
// substr(2, 2), "42". Text of blanks alone gives an empty string, which both parsers then reject.
std::string trimmed(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return std::string();
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

// The whole text must be one number; from_chars never looks at the locale.
bool parseInteger(const std::string& text, long long& out) {
    std::string t = trimmed(text);
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars accepts a minus sign but no plus, so a leading '+' is stepped over by hand.
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    auto r = std::from_chars(b, e, out);
    // Requiring r.ptr to reach the end rejects trailing text: "12abc" stops at 'a' and fails. A
    // number too large for long long fails through r.ec.
    return r.ec == std::errc() && r.ptr == e;
}

bool parseReal(const std::string& text, double& out) {
    std::string t = trimmed(text);
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    if (b == e) return false;
    auto r = std::from_chars(b, e, out, std::chars_format::general);
    // from_chars also reads "inf" and "nan"; the finite check turns these away. "1e3" gives 1000,
    // while "0x10" stops at 'x' and fails.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Without a precision to_chars writes the fewest digits that read back as the same value of type
// T. The type therefore matters: 0.1f gives "0.1", but the same value widened to double gives
// "0.10000000149011612".
template <class T>
std::string shortest(T value) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// Separates errors that say nothing about the file's content from those that count as damage. The
// constructor moves an existing file aside for a code not listed here, so adding or removing a
// case decides whether a player's file is renamed. The mask reduces an extended code to its
// primary one: 526 & 0xff is 14, SQLITE_CANTOPEN.
bool isTransientOpenError(int code) {
    switch (code & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

}  // namespace

// One row as read() fills it. The type field holds SQLite's storage class and tells which of i, d
// or s is set; for NULL none is. The kind is the setter's own label, needed because a bool and an
// int are both stored as SQLITE_INTEGER.
struct UserDefault::Stored {
    std::string kind;
    int type = SQLITE_NULL;
    long long i = 0;
    double d = 0.0;
    std::string s;
};

// --- Instance --------------------------------------------------------------------------------

UserDefault* UserDefault::getInstance() {
    // The mutex must be recursive: getStoreFilePath, called while it is held, locks it again, as
    // destroyInstance does under setStoreFolder.
    std::lock_guard<std::recursive_mutex> lock(g_instanceMutex);
    if (!g_pInstance) g_pInstance = new UserDefault(getStoreFilePath());
    return g_pInstance;
}

// Deleting runs the destructor, which commits and closes. Pointers handed out by earlier
// getInstance calls are invalid afterwards.
void UserDefault::destroyInstance() {
    std::lock_guard<std::recursive_mutex> lock(g_instanceMutex);
    delete g_pInstance;
    g_pInstance = nullptr;
}

void UserDefault::setStoreFolder(const std::string& folder) {
    std::lock_guard<std::recursive_mutex> lock(g_instanceMutex);
    // The old instance has to go first, since getStoreFilePath answers with a live instance's path
    // and would ignore the new folder.
    destroyInstance();
    g_sStoreFolder = folder;
    // getStoreFilePath joins folder and file name as they are, so the slash must be there:
    // "/data/save" becomes "/data/save/". An empty folder stays empty, as that selects the
    // writable path.
    if (!g_sStoreFolder.empty() && g_sStoreFolder.back() != '/') g_sStoreFolder += '/';
}

std::string UserDefault::getStoreFilePath() {
    std::lock_guard<std::recursive_mutex> lock(g_instanceMutex);
    if (g_pInstance) return g_pInstance->m_sPath;
    std::string folder = g_sStoreFolder.empty() ? FileUtils::getInstance()->getWritablePath()
                                                : g_sStoreFolder;
    return folder + kFileName;
}

// Tries in order: the file itself; a memory copy when access is the problem; a fresh file once a
// damaged one is out of the way; plain memory. An existing file is renamed only for an error that
// isTransientOpenError does not list.
UserDefault::UserDefault(const std::string& path) : m_sPath(path) {
    // Keeps the trailing slash. For a bare file name find_last_of gives npos, npos + 1 wraps to 0,
    // and the empty folder skips the directory step.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!folder.empty() && !FileUtils::getInstance()->isDirectoryExist(folder)) {
        FileUtils::getInstance()->createDirectory(folder);
    }
    int code = SQLITE_OK;
    std::string why;
    if (openFile(path, code, why)) return;
    // A file the player may not write still holds the player's progress: read it.
    if (isTransientOpenError(code) && fileExists(path) && openReadOnlyCopy(path)) return;
    if (!isTransientOpenError(code) && fileExists(path)) {
        moveAside(path, why);
        if (openFile(path, code, why)) return;
    }
    log(LogLevel::Error, "UserDefault: cannot open store '%s' (%s); values live in memory only",
        logText(path, 240).c_str(), why.c_str());
    openMemory();
}

// The order matters: close() does not commit, so a transaction still open at that point would be
// rolled back.
UserDefault::~UserDefault() {
    flush();
    close();
}

// On failure the connection is closed again and errorCode and why are set, which lets the
// constructor choose its next step and moveAside rename a file this instance no longer holds open.
bool UserDefault::openFile(const std::string& path, int& errorCode, std::string& why) {
    close();
    int rc = sqlite3_open_v2(path.c_str(), &m_pDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    // sqlite3_open_v2 usually leaves a handle even when it fails, and the message belongs to that
    // handle. It is therefore copied into why before close() releases it.
    auto fail = [&](int code) {
        errorCode = code;
        why = m_pDb ? sqlite3_errmsg(m_pDb) : sqlite3_errstr(code);
        close();
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // SQLite opens a file it may not write for reading only, and every write would then fail.
    if (sqlite3_db_readonly(m_pDb, "main") == 1) {
        errorCode = SQLITE_READONLY;
        why = "the file is read-only";
        close();
        return false;
    }
    sqlite3_extended_result_codes(m_pDb, 1);
    // Waits up to 2000 ms for another connection's lock before reporting SQLITE_BUSY.
    sqlite3_busy_timeout(m_pDb, 2000);
    // The first statements read the header and every page: damage shows here, not later.
    rc = sqlite3_exec(m_pDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_exec(m_pDb, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_stmt* check = nullptr;
    // The argument 1 stops the check at the first problem. A sound file gives a single row with
    // the text "ok".
    rc = sqlite3_prepare_v2(m_pDb, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    rc = sqlite3_step(check);
    bool healthy = rc == SQLITE_ROW &&
                   std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    // Copied now because the column text is gone once the statement is finalized.
    std::string report = rc == SQLITE_ROW
                             ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                             : std::string();
    sqlite3_finalize(check);
    if (!healthy) {
        // A row other than "ok" means the check ran and found damage, though SQLite itself
        // returned no error. SQLITE_CORRUPT is set by hand so that the constructor moves the file
        // aside. Without a row the step's own code is passed on, and that may be a mere access
        // error.
        if (rc == SQLITE_ROW) {
            errorCode = SQLITE_CORRUPT;
            why = "integrity check: " + logText(report);
            close();
            return false;
        }
        return fail(rc);
    }
    // A sound database whose entries table lacks a needed column fails here, since the statements
    // cannot be prepared. That gives SQLITE_ERROR, which is not on the transient list, so such a
    // file is moved aside too.
    if (!prepare()) return fail(sqlite3_errcode(m_pDb));
    // Set last, after every check has passed. The memory stores never set it, and close() clears
    // it.
    m_bPersistent = true;
    return true;
}

// Fills a memory database from the file and checks the copy, so later reads and writes never touch
// the file. A copy without the entries table still works, because prepare() creates the table in
// memory.
bool UserDefault::openReadOnlyCopy(const std::string& path) {
    close();
    // Stands as the reason if sqlite3_open fails; otherwise copyFrom replaces it, with an empty
    // string meaning success. The check below runs only on that empty string.
    std::string why = "out of memory";
    if (sqlite3_open(":memory:", &m_pDb) == SQLITE_OK) {
        why = copyFrom(path, false);
        // In a folder that takes no new files SQLite cannot make its shared-memory file; with no
        // log file beside it the main file holds everything, so it may be read as unchanging.
        if (!why.empty() && !fileExists(path + "-wal")) why = copyFrom(path, true);
    }
    sqlite3_stmt* check = nullptr;
    bool healthy = why.empty() && sqlite3_prepare_v2(m_pDb, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
                   sqlite3_step(check) == SQLITE_ROW &&
                   std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    sqlite3_finalize(check);
    if (why.empty() && !healthy) why = "integrity check failed";
    if (!healthy || !prepare()) {
        log(LogLevel::Error, "UserDefault: store '%s' is read-only and cannot be read (%s)", logText(path, 240).c_str(),
            why.empty() ? sqlite3_errmsg(m_pDb) : why.c_str());
        close();
        return false;
    }
    // Has to follow the last close(), which clears the flag.
    m_bReadOnly = true;
    log(LogLevel::Error, "UserDefault: store '%s' is read-only: its values are read, but nothing written in this run "
        "is saved", logText(path, 240).c_str());
    return true;
}

// Needs m_pDb open as the destination. The source connection is local and closed on each path out,
// so a second call with the other immutable value starts afresh.
std::string UserDefault::copyFrom(const std::string& path, bool immutable) {
    sqlite3* file = nullptr;
    std::string uri = "file:";
    // The unsigned type keeps bytes from 0x80 up positive, as isalnum and the two-digit %02X both
    // need. "/save data/a#1" becomes "/save%20data/a%231"; unescaped, '#' would end the path.
    for (unsigned char c : path) {
        // A URI path: '%', '?' and '#' (and anything unusual) are written as escapes.
        if (std::isalnum(c) || std::strchr("/._-~", c)) {
            uri += static_cast<char>(c);
        } else {
            // Room for '%', two hex digits and the closing NUL.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    std::string why;
    if (sqlite3_open_v2(uri.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(file, 2000);
        sqlite3_backup* copy = sqlite3_backup_init(m_pDb, "main", file, "main");
        // A step of -1 copies all pages in one go, so success is SQLITE_DONE, not SQLITE_OK. When
        // the backup cannot start, SQLite puts the error on the destination connection, hence
        // m_pDb.
        const int rc = copy ? sqlite3_backup_step(copy, -1) : sqlite3_errcode(m_pDb);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE) why = sqlite3_errstr(rc);
    } else {
        why = file ? sqlite3_errmsg(file) : "out of memory";
    }
    sqlite3_close_v2(file);
    return why;
}

// The last resort. If even this fails no statements exist: reads then act as if the key were
// missing, and writes log and return.
bool UserDefault::openMemory() {
    close();
    if (sqlite3_open(":memory:", &m_pDb) != SQLITE_OK || !prepare()) {
        close();
        return false;
    }
    return true;
}

// The value column has no declared type on purpose to the getters' benefit: SQLite then converts
// nothing, so the text "42" stays text and 3.0 stays a real. The primary key is what lets the
// upsert replace a row. If a statement fails to prepare, the ones already made are left for the
// caller's close().
bool UserDefault::prepare() {
    const char* schema =
        "CREATE TABLE IF NOT EXISTS entries("
        "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
    if (sqlite3_exec(m_pDb, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    return sqlite3_prepare_v2(m_pDb, "SELECT kind, value FROM entries WHERE key = ?1", -1,
                              &m_pSelect, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_pDb,
                              "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)",
                              -1, &m_pUpsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(m_pDb, "DELETE FROM entries WHERE key = ?1", -1, &m_pDelete,
                              nullptr) == SQLITE_OK;
}

// Works from any half-open state, since finalizing a null statement does nothing. Statements go
// before their connection, and everything is reset so that a following open starts clean.
void UserDefault::close() {
    sqlite3_finalize(m_pSelect);
    sqlite3_finalize(m_pUpsert);
    sqlite3_finalize(m_pDelete);
    m_pSelect = m_pUpsert = m_pDelete = nullptr;
    if (m_pDb) sqlite3_close_v2(m_pDb);
    m_pDb = nullptr;
    m_bPersistent = false;
    m_bReadOnly = false;
}

void UserDefault::moveAside(const std::string& path, const std::string& why) {
    time_t now = static_cast<time_t>(Clock::nowMillis() / 1000);
    struct tm utc {};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string target = path + ".damaged-" + stamp;
    // Two moves within one second would share a stamp, so a taken name gets "-1", "-2" and so on,
    // up to "-999".
    for (int n = 1; fileExists(target) && n < 1000; ++n) {
        target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    }
    // On failure the companion files are left alone, as they still belong to the file in place.
    // The constructor tries the path once more and then falls back to memory.
    if (::rename(path.c_str(), target.c_str()) != 0) {
        log(LogLevel::Error, "UserDefault: store '%s' is damaged (%s) and cannot be moved aside: %s",
            logText(path, 240).c_str(), why.c_str(), std::strerror(errno));
        return;
    }
    // A log left from the old file must not be replayed into the fresh one.
    if (fileExists(path + "-wal")) ::rename((path + "-wal").c_str(), (target + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    ::unlink((path + "-journal").c_str());
    log(LogLevel::Error, "UserDefault: store '%s' is damaged (%s); moved aside to '%s', fresh store started",
        logText(path, 240).c_str(), why.c_str(), logText(target, 240).c_str());
}

// --- Rows ------------------------------------------------------------------------------------

bool UserDefault::read(const std::string& key, Stored& out) {
    if (!m_pSelect) return false;
    sqlite3_reset(m_pSelect);
    // The key is bound with its length, so a NUL inside it does not cut it short.
    sqlite3_bind_text64(m_pSelect, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    int rc = sqlite3_step(m_pSelect);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        const unsigned char* kind = sqlite3_column_text(m_pSelect, 0);
        out.kind = kind ? reinterpret_cast<const char*>(kind) : "";
        out.type = sqlite3_column_type(m_pSelect, 1);
        if (out.type == SQLITE_INTEGER) {
            out.i = sqlite3_column_int64(m_pSelect, 1);
        } else if (out.type == SQLITE_FLOAT) {
            out.d = sqlite3_column_double(m_pSelect, 1);
        } else if (out.type == SQLITE_TEXT || out.type == SQLITE_BLOB) {
            const void* p = out.type == SQLITE_TEXT ? sqlite3_column_text(m_pSelect, 1)
                                                    : sqlite3_column_blob(m_pSelect, 1);
            // Asked after the text or blob has been fetched, so the byte count matches that form.
            // A zero-length blob comes back as a null pointer, which the next line replaces with
            // "".
            int n = sqlite3_column_bytes(m_pSelect, 1);
            out.s.assign(static_cast<const char*>(p ? p : ""), static_cast<size_t>(n));
        }
    } else if (rc != SQLITE_DONE) {
        log(LogLevel::Error, "UserDefault: read of '%s' failed: %s", logText(key).c_str(),
            sqlite3_errmsg(m_pDb));
    }
    // Ends the read at once; a statement left on its row would keep a read transaction open.
    sqlite3_reset(m_pSelect);
    sqlite3_clear_bindings(m_pSelect);
    return found;
}

void UserDefault::notSaved(const std::string& key) {
    log(LogLevel::Warning, "UserDefault: '%s' not saved: the store file is read-only (kept until the game ends)",
        logText(key).c_str());
}

bool UserDefault::beginIfNeeded() {
    // Autocommit is off exactly while a transaction is open. Of ten setters in a row the first
    // issues BEGIN, the other nine return here, and flush() commits all ten. Asking the connection
    // also stays right when SQLite rolls back by itself after an error, which a flag of our own
    // would miss.
    if (!sqlite3_get_autocommit(m_pDb)) return true;
    if (sqlite3_exec(m_pDb, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log(LogLevel::Error, "UserDefault: cannot start a transaction: %s", sqlite3_errmsg(m_pDb));
        return false;
    }
    return true;
}

// The type chooses which of i, d and s is stored; the others are ignored. For SQLITE_TEXT s must
// not be null.
void UserDefault::write(const std::string& key, const char* kind, int type, long long i, double d,
                        const std::string* s) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pUpsert) {
        log(LogLevel::Error, "UserDefault: no store open; '%s' not written", logText(key).c_str());
        return;
    }
    // Only a notice: the write goes on into the memory copy, so getters see the new value during
    // this run.
    if (m_bReadOnly) notSaved(key);
    beginIfNeeded();
    sqlite3_reset(m_pUpsert);
    sqlite3_bind_text64(m_pUpsert, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // SQLITE_STATIC makes no copy, so kind must outlive the step. The setters pass string
    // literals, which do.
    sqlite3_bind_text(m_pUpsert, 2, kind, -1, SQLITE_STATIC);
    if (type == SQLITE_INTEGER) {
        sqlite3_bind_int64(m_pUpsert, 3, i);
    } else if (type == SQLITE_FLOAT) {
        sqlite3_bind_double(m_pUpsert, 3, d);
    } else {
        sqlite3_bind_text64(m_pUpsert, 3, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (sqlite3_step(m_pUpsert) != SQLITE_DONE) {
        log(LogLevel::Error, "UserDefault: write of '%s' failed: %s", logText(key).c_str(),
            sqlite3_errmsg(m_pDb));
    }
    sqlite3_reset(m_pUpsert);
    sqlite3_clear_bindings(m_pUpsert);
}

// --- Getters ---------------------------------------------------------------------------------

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stored v;
    if (!read(key, v)) return defaultValue;
    if (v.type == SQLITE_INTEGER) return v.i != 0;
    if (v.type == SQLITE_FLOAT) return v.d != 0.0;
    if (v.type == SQLITE_TEXT) {
        std::string t = trimmed(v.s);
        if (strcasecmp(t.c_str(), "true") == 0 || strcasecmp(t.c_str(), "yes") == 0) return true;
        if (strcasecmp(t.c_str(), "false") == 0 || strcasecmp(t.c_str(), "no") == 0) return false;
        double d = 0.0;
        // Numeric text counts by value: "0.0" is false and "2" is true. Empty text does not parse
        // and ends at the default.
        if (parseReal(t, d)) return d != 0.0;
    }
    log(LogLevel::Warning, "UserDefault: value of '%s' is not a bool; default used",
        logText(key).c_str());
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stored v;
    if (!read(key, v)) return defaultValue;
    long long i = 0;
    double d = 0.0;
    bool whole = false;
    bool real = false;
    if (v.type == SQLITE_INTEGER) {
        i = v.i;
        whole = true;
    } else if (v.type == SQLITE_FLOAT) {
        d = v.d;
        real = true;
    } else if (v.type == SQLITE_TEXT) {
        whole = parseInteger(v.s, i);
        // Tried only when the text is not a plain integer: "3.7" fails parseInteger, parses as 3.7
        // and gives 3.
        real = !whole && parseReal(v.s, d);
    }
    // The open bounds admit each real whose truncation fits an int: 2147483647.9 gives 2147483647,
    // while 2147483648.0 is refused. Checking before the cast is necessary, since converting an
    // out-of-range double to int is undefined.
    if (real && std::isfinite(d) && d > static_cast<double>(INT_MIN) - 1.0 &&
        d < static_cast<double>(INT_MAX) + 1.0) {
        return static_cast<int>(d);  // truncates toward zero
    }
    bool ok = whole;
    // Text or a stored integer such as 5000000000 parses as whole but fails this range check, so
    // it ends at the default with a log line.
    if (ok && i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    log(LogLevel::Warning, "UserDefault: value of '%s' is not an int; default used",
        logText(key).c_str());
    return defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stored v;
    if (!read(key, v)) return defaultValue;
    double d = 0.0;
    if (v.type == SQLITE_INTEGER) return static_cast<double>(v.i);
    if (v.type == SQLITE_FLOAT) return v.d;
    if (v.type == SQLITE_TEXT && parseReal(v.s, d)) return d;
    log(LogLevel::Warning, "UserDefault: value of '%s' is not a number; default used",
        logText(key).c_str());
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    // NaN serves as the mark for "no value": the setters refuse it and parseReal rejects it, so it
    // cannot be a stored number. m_mutex is not recursive and getDoubleForKey takes it, so it must
    // not be held here.
    double d = getDoubleForKey(key, std::nan(""));
    if (std::isnan(d)) return defaultValue;  // missing, or already logged
    // The limit is the largest finite float, so 1e39 gives the default. A stored infinity skips
    // the test and becomes a float infinity.
    if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38) {
        log(LogLevel::Warning, "UserDefault: value of '%s' does not fit a float; default used",
            logText(key).c_str());
        return defaultValue;
    }
    return static_cast<float>(d);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stored v;
    if (!read(key, v)) return defaultValue;
    switch (v.type) {
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            return v.s;
        case SQLITE_INTEGER:
            // The storage class cannot tell a bool from an int, so the kind decides: a stored 1
            // reads as "true" or as "1".
            if (v.kind == kKindBool) return v.i != 0 ? "true" : "false";
            return std::to_string(v.i);
        case SQLITE_FLOAT:
            // Casting back to float recovers the value that was set, so 0.1f reads as "0.1" and
            // not with the digits that widening added.
            if (v.kind == kKindFloat) return shortest(static_cast<float>(v.d));
            return shortest(v.d);
        default:
            return defaultValue;
    }
}

// --- Setters ---------------------------------------------------------------------------------

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    write(key, kKindBool, SQLITE_INTEGER, value ? 1 : 0, 0.0, nullptr);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    write(key, kKindInt, SQLITE_INTEGER, value, 0.0, nullptr);
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // SQLite stores a NaN as NULL, so writing it would replace the old value with nothing
    // readable.
    if (std::isnan(value)) {
        log(LogLevel::Warning, "UserDefault: refused NaN for '%s'", logText(key).c_str());
        return;
    }
    write(key, kKindFloat, SQLITE_FLOAT, 0, static_cast<double>(value), nullptr);
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    if (std::isnan(value)) {
        log(LogLevel::Warning, "UserDefault: refused NaN for '%s'", logText(key).c_str());
        return;
    }
    write(key, kKindDouble, SQLITE_FLOAT, 0, value, nullptr);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    write(key, kKindString, SQLITE_TEXT, 0, 0.0, &value);
}

// Tells only whether a row exists; its value may still fail to convert in a getter.
bool UserDefault::hasKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Stored v;
    return read(key, v);
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pDelete) return;
    // The row leaves the memory copy only, so the key is back when the file is next loaded.
    if (m_bReadOnly) notSaved(key);
    beginIfNeeded();
    sqlite3_reset(m_pDelete);
    sqlite3_bind_text64(m_pDelete, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    // Deleting an absent key also ends in SQLITE_DONE and logs nothing.
    if (sqlite3_step(m_pDelete) != SQLITE_DONE) {
        log(LogLevel::Error, "UserDefault: delete of '%s' failed: %s", logText(key).c_str(),
            sqlite3_errmsg(m_pDb));
    }
    sqlite3_reset(m_pDelete);
    sqlite3_clear_bindings(m_pDelete);
}

bool UserDefault::flush() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // With nothing pending there is nothing to commit, which counts as success. A memory store
    // returns true as well, so isPersistent() is what tells whether values reach the file.
    if (!m_pDb || sqlite3_get_autocommit(m_pDb)) return true;
    if (sqlite3_exec(m_pDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log(LogLevel::Error, "UserDefault: flush failed: %s", sqlite3_errmsg(m_pDb));
        return false;
    }
    return true;
}

}  // namespace engine

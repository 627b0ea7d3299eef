// Optional diagnostic log files: off unless switched on; files are private (0600) and live
// in a folder inside the writable folder.
#pragma once

#include <string>

class ReleaseLog {
public:
    static void setEnabled(bool on);
    static bool isEnabled();
    // The log folder, a relative path inside the writable folder ("log" by default); a name
    // that would leave the writable folder is refused (logged) and the old one kept.
    static bool setLogFolder(const std::string& relativeFolder);
    // Ends with "/"; "" when the folder setting cannot be resolved.
    static std::string getLogFolder();

    // Appends "[h:mm:ss] message\r\n" (local time of day) to "<folder><name>.txt"; the
    // folder is made first. Nothing is written when off, when the name is not a plain file
    // name, or when the file cannot be opened.
    static void logFile(const char* message, const char* name);
    // The number in standard stream form, under the name "log".
    static void logFile(int number);
    static void logFile(long long number);
    static void logFile(double number);

    // Makes each level of the path in turn (0700); an empty path logs
    // "strlen(dir) is 0 or dir is NULL." and does nothing.
    static bool mkdirs(const char* path);
};

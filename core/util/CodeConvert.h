// Number, date-stamp and duration texts, and GB2312 conversion. The buffer forms take a
// character array, so its size is known and the text is always cut to fit.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace engine {
class String;
}

class CodeConvert {
public:
    // "%d" in an autoreleased engine string.
    static engine::String* intToString(int n);
    // n with thousands separators: 1234567 -> "1,234,567", -1500 -> "-1,500".
    static std::string intToCStr(int n);
    // A digit text (an optional leading "-") with a comma before every group of three
    // from the right.
    static std::string insertCommaToNum(const std::string& digits);
    // "Lv.%04d-%02d-%02d" of a day stamp: years since 1900 x 10000 + month 0-11 x 100 + day.
    static std::string dateToCStr(int stamp);
    // "%02d:%02d:%02ds" with hours, "%02d:%02ds" with minutes, else "%02ds"; a negative
    // duration shows as 0.
    static std::string timeToCStr(int seconds);

    template <size_t N> static const char* intToString(int n, char (&buffer)[N]) {
        return copy(std::to_string(n), buffer, N);
    }
    template <size_t N> static const char* intToCStr(char (&buffer)[N], int n) {
        return copy(intToCStr(n), buffer, N);
    }
    template <size_t N> static const char* insertCommaToNum(char (&buffer)[N], const char* digits) {
        return copy(insertCommaToNum(std::string(digits ? digits : "")), buffer, N);
    }
    template <size_t N> static const char* dateToCStr(char (&buffer)[N], int stamp) {
        return copy(dateToCStr(stamp), buffer, N);
    }
    template <size_t N> static const char* timeToCStr(char (&buffer)[N], int seconds) {
        return copy(timeToCStr(seconds), buffer, N);
    }

    // Through the C library's iconv; false (logged, out emptied) for text that is not valid
    // in the source encoding or has no form in the target.
    static bool Utf8ToGB2312(const std::string& utf8, std::string& out);
    static bool GB2312ToUtf8(const std::string& gb2312, std::string& out);

private:
    static const char* copy(const std::string& text, char* buffer, size_t size) {
        static_assert(sizeof(char) == 1);
        if (size == 0) return buffer;
        const size_t n = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
        return buffer;
    }
};

// Number and duration texts; GB2312 through iconv, which every C library here carries.
#include "core/util/CodeConvert.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/String.h"

namespace {

bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        engine::log(engine::LogLevel::Error, "CodeConvert: no converter from %s to %s", from, to);
        return false;
    }
    std::string result;
    char buffer[1024];
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    bool ok = true;
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        const size_t r = iconv(cd, &src, &left, &dst, &room);
        result.append(buffer, static_cast<size_t>(dst - buffer));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    if (ok) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        if (iconv(cd, nullptr, nullptr, &dst, &room) == static_cast<size_t>(-1)) ok = false;
        result.append(buffer, static_cast<size_t>(dst - buffer));
    }
    iconv_close(cd);
    if (!ok) {
        engine::log(engine::LogLevel::Warning, "CodeConvert: %s text at byte %zu has no %s form", from,
                    in.size() - left, to);
        return false;
    }
    out.swap(result);
    return true;
}

}  // namespace

engine::String* CodeConvert::intToString(int n) { return engine::String::createWithFormat("%d", n); }

std::string CodeConvert::intToCStr(int n) {
    // Widened first so that the magnitude of INT_MIN is representable.
    const long long v = n;
    const long long a = std::llabs(v);
    const char* sign = v < 0 ? "-" : "";
    char buf[32];
    if (a < 1000LL) {
        std::snprintf(buf, sizeof buf, "%s%lld", sign, a);
    } else if (a < 1000000LL) {
        std::snprintf(buf, sizeof buf, "%s%lld,%03lld", sign, a / 1000, a % 1000);
    } else if (a < 1000000000LL) {
        std::snprintf(buf, sizeof buf, "%s%lld,%03lld,%03lld", sign, a / 1000000, a / 1000 % 1000, a % 1000);
    } else {
        std::snprintf(buf, sizeof buf, "%s%lld,%03lld,%03lld,%03lld", sign, a / 1000000000,
                      a / 1000000 % 1000, a / 1000 % 1000, a % 1000);
    }
    return buf;
}

std::string CodeConvert::insertCommaToNum(const std::string& digits) {
    const size_t first = !digits.empty() && digits[0] == '-' ? 1 : 0;
    const size_t count = digits.size() - first;
    std::string out;
    out.reserve(digits.size() + count / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > first && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string CodeConvert::dateToCStr(int stamp) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Lv.%04d-%02d-%02d", stamp / 10000 + 1900, stamp / 100 % 100 + 1,
                  stamp % 100);
    return buf;
}

std::string CodeConvert::timeToCStr(int seconds) {
    const int s = seconds < 0 ? 0 : seconds;
    char buf[48];
    if (s >= 3600) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02ds", s / 3600, s / 60 % 60, s % 60);
    } else if (s >= 60) {
        std::snprintf(buf, sizeof buf, "%02d:%02ds", s / 60, s % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%02ds", s);
    }
    return buf;
}

bool CodeConvert::Utf8ToGB2312(const std::string& utf8, std::string& out) {
    return convert("GB2312", "UTF-8", utf8, out);
}

bool CodeConvert::GB2312ToUtf8(const std::string& gb2312, std::string& out) {
    return convert("UTF-8", "GB2312", gb2312, out);
}

// MD5 as RFC 1321 defines it.
#include "core/util/MDFive.h"

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

uint32_t rotl(uint32_t x, int n) { return x << n | x >> (32 - n); }

}  // namespace

MDFive::MDFive() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
}

MDFive::MDFive(const std::string& text) : MDFive() {
    update(text);
    finalize();
}

void MDFive::transform(const unsigned char block[64]) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<uint32_t>(block[i * 4]) | static_cast<uint32_t>(block[i * 4 + 1]) << 8 |
               static_cast<uint32_t>(block[i * 4 + 2]) << 16 | static_cast<uint32_t>(block[i * 4 + 3]) << 24;
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = 7 * i % 16;
        }
        const uint32_t next = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MDFive::update(const void* bytes, size_t length) {
    if (m_bFinalized) {
        engine::log(engine::LogLevel::Warning, "MDFive: update after finalize ignored");
        return;
    }
    if (!bytes || length == 0) return;
    const auto* p = static_cast<const unsigned char*>(bytes);
    size_t used = static_cast<size_t>(m_nBitCount / 8 % 64);
    m_nBitCount += static_cast<uint64_t>(length) * 8;
    while (length > 0) {
        const size_t take = length < 64 - used ? length : 64 - used;
        std::memcpy(m_buffer + used, p, take);
        used += take;
        p += take;
        length -= take;
        if (used == 64) {
            transform(m_buffer);
            used = 0;
        }
    }
}

void MDFive::update(const std::string& text) { update(text.data(), text.size()); }

void MDFive::finalize(unsigned char* out) {
    if (!m_bFinalized) {
        const uint64_t bits = m_nBitCount;
        unsigned char length[8];
        for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bits >> (8 * i));
        static const unsigned char kPadding[64] = {0x80};
        const size_t used = static_cast<size_t>(bits / 8 % 64);
        update(kPadding, used < 56 ? 56 - used : 120 - used);
        update(length, 8);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) m_digest[i * 4 + j] = static_cast<unsigned char>(m_state[i] >> (8 * j));
        }
        m_bFinalized = true;
        std::memset(m_buffer, 0, sizeof m_buffer);
    }
    if (out) std::memcpy(out, m_digest, sizeof m_digest);
}

std::string MDFive::hexdigest() const {
    if (!m_bFinalized) return "";
    char hex[33];
    for (int i = 0; i < 16; ++i) std::snprintf(hex + i * 2, 3, "%02x", m_digest[i]);
    return std::string(hex, 32);
}

std::string MDFive::md5(const std::string& text) { return MDFive(text).hexdigest(); }

std::string MDFive::FileMD5(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        engine::log(engine::LogLevel::Warning, "MDFive: cannot open '%s'", path.c_str());
        return "";
    }
    MDFive digest;
    unsigned char block[1024];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) digest.update(block, n);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        engine::log(engine::LogLevel::Warning, "MDFive: read error in '%s'", path.c_str());
        return "";
    }
    digest.finalize();
    return digest.hexdigest();
}

std::ostream& operator<<(std::ostream& out, const MDFive& digest) { return out << digest.hexdigest(); }

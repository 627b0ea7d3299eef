// MD5 digest; names downloaded pictures after the digest of their address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

class MDFive {
public:
    // An empty digest, open for update.
    MDFive();
    // Digests the whole text and finalises.
    explicit MDFive(const std::string& text);

    // Adds bytes; ignored (logged) once the digest is finalised.
    void update(const void* bytes, size_t length);
    void update(const std::string& text);
    // The first call pads and closes the digest; every call copies the 16 bytes to out
    // when out is given.
    void finalize(unsigned char* out = nullptr);
    // 32 lower-case hex digits; "" before finalize.
    std::string hexdigest() const;

    static std::string md5(const std::string& text);
    // Of a file's bytes, read in blocks of 1,024; "" when it cannot be opened.
    static std::string FileMD5(const std::string& path);

private:
    void transform(const unsigned char block[64]);

    uint32_t m_state[4];
    uint64_t m_nBitCount = 0;
    unsigned char m_buffer[64];
    unsigned char m_digest[16];
    bool m_bFinalized = false;
};

std::ostream& operator<<(std::ostream& out, const MDFive& digest);

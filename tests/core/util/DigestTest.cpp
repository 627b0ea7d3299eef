// MD5 against the RFC 1321 vectors, the base64 codec, and the memory probe.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "support/TempFolder.h"
#include "core/util/CBase64.h"
#include "core/util/KMemWatcher.h"
#include "core/util/MDFive.h"
#include "engine/base/Log.h"

namespace {

// Compares digests and base64 texts with known answers, and reads memory figures from small files
// written for the purpose. Each digest is computed in one call and again from pieces, which
// exercises the buffering between blocks. The base64 cases use the size argument in both
// directions: it carries the room in and the number of bytes or characters out. The memory readers
// take a path, so prepared files can stand in for the system's own, and they answer 0 when the
// figure cannot be read.
TEST(MDFive, KnownVectorsOfRfc1321) {
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MDFive::md5(c.text), c.digest) << c.text;
        // The same bytes fed in uneven pieces across block boundaries.
        MDFive pieces;
        const size_t n = std::strlen(c.text);
        // The steps run 1, 3, 7, 15, 31, so the 80-character text is cut at 1, 4, 11, 26 and 57,
        // and the last piece of 23 bytes crosses the 64-byte block edge. The offset moves by the
        // old step before the step grows. For the empty text no update happens at all.
        for (size_t at = 0, step = 1; at < n; at += step, step = step * 2 + 1) {
            pieces.update(c.text + at, std::min(step, n - at));
        }
        pieces.finalize();
        EXPECT_EQ(pieces.hexdigest(), c.digest) << c.text;
    }
}

TEST(MDFive, FinalizeIsIdempotentAndLaterUpdatesAreRefused) {
    MDFive digest;
    // Before finalize there is no digest to show, and the text is empty rather than the digest of
    // no bytes.
    EXPECT_EQ(digest.hexdigest(), "");
    digest.update(std::string("abc"));
    unsigned char first[16], second[16];
    digest.finalize(first);
    engine::ScopedLogCapture log;
    // The refused update must leave the stored digest untouched, so the second finalize hands out
    // the same 16 bytes. Running the padding again would change them.
    digest.update("more", 4);
    digest.finalize(second);
    EXPECT_EQ(std::memcmp(first, second, 16), 0);
    EXPECT_EQ(digest.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(log.count("after finalize"), 1u);
    std::ostringstream out;
    out << digest;
    EXPECT_EQ(out.str(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MDFive, FileDigestMatchesTheTextDigest) {
    TempFolder folder;
    std::string bytes;
    // The cast keeps the low byte of i * 7. As 7 is odd, the first 256 steps go through every byte
    // value, NUL included, so reading the file as text or stopping at a NUL would show.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7);
    TempFolder::write(folder / "pic.bin", bytes);
    EXPECT_EQ(MDFive::FileMD5(folder / "pic.bin"), MDFive::md5(bytes));
    TempFolder::write(folder / "empty", "");
    EXPECT_EQ(MDFive::FileMD5(folder / "empty"), "d41d8cd98f00b204e9800998ecf8427e");
    engine::ScopedLogCapture log;
    // A file that cannot be read gives an empty string, which a caller can tell from the digest of
    // an empty file above.
    EXPECT_EQ(MDFive::FileMD5(folder / "missing"), "");
    EXPECT_EQ(MDFive::FileMD5(folder.path()), "");  // a folder reads as an error
}

// Builds the string byte by byte, so NUL and values above 127 can be listed as plain numbers.
std::string bytesOf(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// Returns the bytes that were written even if the decoder reports failure, because the size then
// still holds their count. The room must not be above 64, the size of the local buffer.
std::string decode(const std::string& text, size_t room = 64, bool* ok = nullptr) {
    unsigned char out[64];
    size_t size = room;
    const bool r = CBase64::Decode(text, out, &size);
    if (ok) *ok = r;
    return std::string(reinterpret_cast<char*>(out), size);
}

TEST(CBase64, EncodesWithItsOwnAlphabetAndRoundTrips) {
    struct Case { std::string bytes; const char* text; };
    // The alphabet has _ for 62 and - for 63, the reverse of the common URL-safe one. Bytes 251,
    // 255 split into 62, 63 and 60, which gives _-8 and one padding sign.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foobar", "Zm9vYmFy"},
        {bytesOf({251, 255}), "_-8="},
        {bytesOf({0xFB, 0xEF, 0xBE}), "____"},
        {bytesOf({0xFF, 0xFF, 0xFF}), "----"},
        {bytesOf({0, 0, 0, 0}), "AAAAAA=="},
    };
    for (const Case& c : cases) {
        const auto* p = reinterpret_cast<const unsigned char*>(c.bytes.data());
        EXPECT_EQ(CBase64::Encode(p, c.bytes.size()), c.text);
        EXPECT_EQ(decode(c.text), c.bytes) << c.text;
    }
    // All 256 byte values in one text. 256 is 85 groups of three and one byte over, so the last
    // group is padded, and the output buffer has exactly the room needed.
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const std::string text = CBase64::Encode(reinterpret_cast<const unsigned char*>(all.data()), all.size());
    unsigned char out[256];
    size_t size = sizeof out;
    ASSERT_TRUE(CBase64::Decode(text, out, &size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size), all);
}

TEST(CBase64, EncodeChecksTheBufferSize) {
    const unsigned char bytes[] = {'f', 'o', 'o', 'b'};
    char out[16];
    memset(out, '#', sizeof out);
    size_t size = 8;  // needs 4 * 2 + 1
    EXPECT_FALSE(CBase64::Encode(bytes, 4, out, &size));
    // Too small a buffer is refused before anything is written.
    EXPECT_EQ(out[0], '#');
    size = 9;
    ASSERT_TRUE(CBase64::Encode(bytes, 4, out, &size));
    // On success the size becomes the text length without the closing NUL, so 9 goes in and 8
    // comes out.
    EXPECT_EQ(size, 8u);
    EXPECT_STREQ(out, "Zm9vYg==");
    EXPECT_FALSE(CBase64::Encode(bytes, 4, nullptr, &size));
    EXPECT_FALSE(CBase64::Encode(bytes, 4, out, nullptr));
}

TEST(CBase64, DamagedTextDecodesWhatItCanAndNeverPassesTheRoom) {
    struct Case { const char* text; std::string bytes; };
    const Case cases[] = {
        {"Zm 9v\r\n", "foo"},           // outside the alphabet: skipped
        {"Zm9v+/Zm9v", "foofoo"},       // the other alphabet's signs are not ours
        {"Zm8", "fo"},                   // padding missing
        {"Zg", "f"},
        {"Z", ""},                       // a lone character makes no byte
        {"Zg==Zm9v", "f"},               // padding ends the text
        {"====", ""},
        {"Z=g=", "f"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.text), c.bytes) << c.text;

    unsigned char out[8];
    memset(out, 0xAA, sizeof out);
    size_t size = 4;
    EXPECT_FALSE(CBase64::Decode("Zm9vYmFy", out, &size));  // room for one group only
    // The first group makes three bytes and the second would need six in all. Decoding stops
    // between groups, so the fourth byte stays untouched although the room of 4 would have held
    // it.
    EXPECT_EQ(size, 3u);
    EXPECT_EQ(out[3], 0xAA);
    EXPECT_FALSE(CBase64::Decode("Zm9v", nullptr, &size));
}

TEST(KMemWatcher, TotalMemoryComesOnlyFromAMemTotalFirstLineInKilobytes) {
    TempFolder folder;
    struct Case { const char* contents; long total; };
    // The label and the unit match in either case, but the label has to be on the first line and
    // the number and its kB on the same line. A negative number, a word or another unit gives 0,
    // the same answer as for a missing file.
    const Case cases[] = {
        {"MemTotal:       16318588 kB\nMemFree:         1000 kB\n", 16318588},
        {"memtotal: 100 KB\n", 100},
        {"MemFree: 5 kB\nMemTotal: 9 kB\n", 0},
        {"MemTotal: 5 MB\n", 0},
        {"MemTotal: abc kB\n", 0},
        {"MemTotal: 123\nkB\n", 0},
        {"MemTotal: -5 kB\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        TempFolder::write(folder / "meminfo", c.contents);
        EXPECT_EQ(KMemWatcher::getTotalMemFrom(folder / "meminfo"), c.total) << c.contents;
    }
    EXPECT_EQ(KMemWatcher::getTotalMemFrom(folder / "missing"), 0);
    EXPECT_GT(KMemWatcher::getTotalMem(), 0);  // this machine's own file
}

TEST(KMemWatcher, ProcessMemoryFromStatmPages) {
    TempFolder folder;
    TempFolder::write(folder / "statm", "100 20 5 1 0 30 0\n");
    // The statm file counts pages, and the results are in kilobytes. With pages of 4096 bytes the
    // factor is 4, so 20 pages become 80. The first field goes to size, the second is the return
    // value and the third goes to shared.
    const long page = sysconf(_SC_PAGESIZE) / 1024;
    long size = -1, shared = -1;
    EXPECT_EQ(KMemWatcher::getMemUsedFrom(folder / "statm", &size, &shared), 20 * page);
    EXPECT_EQ(size, 100 * page);
    EXPECT_EQ(shared, 5 * page);
    EXPECT_EQ(KMemWatcher::getMemUsedFrom(folder / "statm", nullptr, nullptr), 20 * page);
    size = -1;
    EXPECT_EQ(KMemWatcher::getMemUsedFrom(folder / "missing", &size, nullptr), 0);
    // When reading fails the output arguments keep what the caller had in them.
    EXPECT_EQ(size, -1);
    TempFolder::write(folder / "short", "100\n");
    EXPECT_EQ(KMemWatcher::getMemUsedFrom(folder / "short", nullptr, nullptr), 0);
    EXPECT_GT(KMemWatcher::getMemUsed(nullptr, nullptr), 0);
}

}  // namespace

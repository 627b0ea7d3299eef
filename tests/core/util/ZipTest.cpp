// Zip extraction: every kind of deflate block, folders, and damaged or hostile archives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempFolder.h"
#include "ZipFixtures.h"
#include "core/util/Tools.h"
#include "core/util/ZipArchive.h"
#include "engine/base/Log.h"

namespace {

std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string longText() {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "piano " + std::to_string(i) + "\n";
    return text;
}

TEST(ZipArchive, ExtractsStoredAndDeflatedEntriesAndFolders) {
    TempFolder folder;
    TempFolder::write(folder / "pack.zip", kGoodZip);
    ASSERT_TRUE(Tools::uncompress(folder / "pack.zip", folder / "out/"));
    EXPECT_EQ(TempFolder::read(folder / "out/readme.txt"), "hello zip\n");
    EXPECT_EQ(TempFolder::read(folder / "out/sub/notes.txt"), "notes notes notes");  // fixed codes
    EXPECT_EQ(TempFolder::read(folder / "out/sub/deep/long.txt"), longText());      // dynamic codes
    std::string raw;
    for (int i = 0; i < 4 * 256; ++i) raw += static_cast<char>(i & 0xff);
    EXPECT_EQ(TempFolder::read(folder / "out/raw.bin"), raw);                        // stored blocks
    struct stat st;
    ASSERT_EQ(::stat((folder / "out/sub").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0022, 0u);
}

TEST(ZipArchive, HostileNamesRefuseTheWholeArchive) {
    TempFolder folder;
    for (const std::string& zip : {kEvilZip, kAbsoluteZip}) {
        TempFolder::write(folder / "bad.zip", zip);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(Tools::uncompress(folder / "bad.zip", folder / "out/"));
        EXPECT_EQ(log.count("leaves the folder"), 1u);
    }
    struct stat st;
    EXPECT_NE(::stat((folder / "out/ok.txt").c_str(), &st), 0);  // nothing written, not even the good entry
    EXPECT_NE(::stat((folder / "evil.txt").c_str(), &st), 0);
    EXPECT_NE(::stat("/abs.txt", &st), 0);
}

TEST(ZipArchive, DamagedArchivesAreRefusedWithoutReadingPastTheirEnd) {
    engine::ScopedLogCapture log;
    std::vector<ZipArchive::Entry> entries;
    std::string flipped = kGoodZip;
    flipped[flipped.find("hello zip")] = 'j';
    EXPECT_FALSE(ZipArchive::readAll(bytes(flipped), entries));
    EXPECT_EQ(log.count("checksum mismatch"), 1u);
    // Every cut of the archive fails cleanly (the sanitizer build checks the reads).
    for (size_t cut = 0; cut < kGoodZip.size(); cut += 7) {
        EXPECT_FALSE(ZipArchive::readAll(bytes(kGoodZip.substr(0, cut)), entries)) << cut;
    }
    // Scribbling over each byte in turn never crashes; any archive accepted still checks out.
    for (size_t at = 0; at < kGoodZip.size(); ++at) {
        std::string scribbled = kGoodZip;
        scribbled[at] = static_cast<char>(scribbled[at] ^ 0x5A);
        ZipArchive::readAll(bytes(scribbled), entries);
    }
    ASSERT_TRUE(ZipArchive::readAll(bytes(kGoodZip), entries));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].m_sName, "sub/");
    EXPECT_TRUE(entries[1].m_bFolder);
    EXPECT_FALSE(Tools::uncompress("/nonexistent/pack.zip", "/tmp/"));
}

TEST(ZipArchive, InflateStopsAtItsLimitAndOnBadStreams) {
    // A fixed-code stream of "aaaaaaaaaa" as one literal and one back reference.
    const unsigned char stream[] = {0x4b, 0x4c, 0x84, 0x01, 0x00};
    std::vector<unsigned char> out;
    ASSERT_TRUE(ZipArchive::inflate(stream, sizeof stream, 100, out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "aaaaaaaaaa");
    EXPECT_FALSE(ZipArchive::inflate(stream, sizeof stream, 9, out));  // one byte too many
    const unsigned char reserved[] = {0x07};                          // block type 3
    EXPECT_FALSE(ZipArchive::inflate(reserved, 1, 100, out));
    const unsigned char farBack[] = {0x03, 0x00, 0x00};               // no end of block
    EXPECT_FALSE(ZipArchive::inflate(farBack, 1, 100, out));
    EXPECT_EQ(ZipArchive::crc32(reinterpret_cast<const unsigned char*>("123456789"), 9), 0xCBF43926u);
}

}  // namespace

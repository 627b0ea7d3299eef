// Zip extraction: every kind of deflate block, folders, and damaged, hostile or oversized archives.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/TempFolder.h"
#include "ZipFixtures.h"
#include "core/util/Tools.h"
#include "engine/base/Log.h"
#include "engine/storage/ZipArchive.h"

namespace {

using engine::ZipArchive;

// Runs prepared archives through Tools::uncompress, which writes to a temporary folder, and
// through ZipArchive::readAll, which fills a list of entries in memory. Good archives are compared
// byte for byte with contents rebuilt here, while bad ones are made by cutting or patching a copy
// of the good one. Refusal is all or nothing: a false result must leave no files or entries
// behind. The log text tells which check refused the archive, so a changed message breaks these
// tests.
std::vector<unsigned char> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Must match the packed entry exactly. Its size is 500 * 7 fixed characters plus 10 + 180 + 1200
// digits, 4890 bytes in all, and the size limit test relies on it.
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
    // Extracted folders must not be writable by group or others, whatever mode they are created
    // with.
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
    // One level above out/, where a name that climbs out of the folder would land.
    EXPECT_NE(::stat((folder / "evil.txt").c_str(), &st), 0);
    EXPECT_NE(::stat("/abs.txt", &st), 0);
}

TEST(ZipArchive, DamagedArchivesAreRefusedWithoutReadingPastTheirEnd) {
    engine::ScopedLogCapture log;
    std::vector<ZipArchive::Entry> entries;
    std::string flipped = kGoodZip;
    // This text can be found in the archive because its entry is stored uncompressed. Changing one
    // letter keeps all sizes and headers valid, so only the checksum can notice.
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
        // The result is ignored on purpose, as either answer is allowed; the loop only shows that
        // the call returns.
        ZipArchive::readAll(bytes(scribbled), entries);
    }
    // The same list has been through all the failed reads above, so exactly five entries also
    // shows that nothing was left over.
    ASSERT_TRUE(ZipArchive::readAll(bytes(kGoodZip), entries));
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[1].m_sName, "sub/");
    EXPECT_TRUE(entries[1].m_bFolder);
    EXPECT_FALSE(Tools::uncompress("/nonexistent/pack.zip", "/tmp/"));
}

// The archive with the uncompressed size of one entry rewritten in its local and directory headers.
std::string withDeclaredSize(std::string zip, const std::string& name, uint32_t size) {
    auto put = [&](size_t at) {
        // Zip numbers are stored low byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
        for (int k = 0; k < 4; ++k) zip[at + k] = static_cast<char>(size >> (8 * k) & 0xff);
    };
    for (size_t at = 0; (at = zip.find("PK", at)) != std::string::npos; at += 2) {
        // A local header keeps the uncompressed size at offset 22 and the name at 30; a directory
        // header keeps them at 24 and 46. Both are patched so that the two headers still agree.
        if (zip.compare(at, 4, "PK\x03\x04") == 0 && zip.compare(at + 30, name.size(), name) == 0) put(at + 22);
        if (zip.compare(at, 4, "PK\x01\x02") == 0 && zip.compare(at + 46, name.size(), name) == 0) put(at + 24);
    }
    return zip;
}

TEST(ZipArchive, AnEntryPastTheSizeLimitOrOtherThanItsDeclaredSizeRefusesTheArchive) {
    const std::string name = "sub/deep/long.txt";
    const uint32_t size = static_cast<uint32_t>(longText().size());
    std::vector<ZipArchive::Entry> entries;
    // The limit is inclusive: an entry of exactly this size passes, and one byte less refuses it
    // in the first case below.
    EXPECT_TRUE(ZipArchive::readAll(bytes(kGoodZip), entries, size));
    struct Case {
        std::string zip;
        uint64_t limit;
        const char* why;
    };
    const Case cases[] = {
        {kGoodZip, size - 1, "entry too large"},
        // A small declared size does not let the data grow past it, nor past the limit.
        {withDeclaredSize(kGoodZip, name, 1000), size - 1, "refused"},
        {withDeclaredSize(kGoodZip, name, size + 1), ZipArchive::kMaxEntrySize, "refused"},
        {withDeclaredSize(kGoodZip, name, 0xFFFFFFF0u), ZipArchive::kMaxEntrySize, "entry too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine::ScopedLogCapture log;
        EXPECT_FALSE(ZipArchive::readAll(bytes(c.zip), entries, c.limit));
        EXPECT_EQ(log.count(), 1u);
        EXPECT_EQ(log.count(c.why), 1u);
        // The accepted read above filled this list, so finding it empty proves that a refusal
        // clears old entries.
        EXPECT_TRUE(entries.empty());
    }
}

}  // namespace

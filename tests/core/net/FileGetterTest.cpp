// Downloads into the writable folder: storing, reuse without a second request, refused tags.
#include <atomic>
#include <filesystem>

#include "LocalServer.h"
#include "NetTestKit.h"
#include "core/net/FileGetter.h"
#include "core/net/VHttpFileLib.h"
#include "engine/base/Log.h"

using namespace corenettest;
using nettest::LocalServer;

namespace {

// Runs FileGetter against a local HTTP server and checks what ends up in the test's own writable
// folder and in the UserDefault store, where a finished download leaves its address under its tag.
// The server's routes count their hits, so a test can tell a reused file from a new request.
// Results come back through Recorder::onFile as pairs of tag and path, some inside the call itself
// and others while pumpUntil runs frames. An empty path means that no file was stored for the tag.
std::string readFile(const std::string& path) { return engine::FileUtils::getInstance()->getStringFromFile(path); }

class FileGetterTest : public NetTest {
protected:
    // The base SetUp comes first because it creates the folder and points FileUtils and
    // UserDefault at it; the getter is created only after that.
    void SetUp() override {
        NetTest::SetUp();
        // The word from the address is echoed in the body, so /pic/two yields "picture two" and a
        // file's contents show which address filled it.
        m_server.routes().Get(R"(/pic/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            ++m_nHits;
            response.set_content("picture " + std::string(request.matches[1]), "image/png");
        });
        // The request itself succeeds here, with status 200 and no bytes, which is a different
        // path from the 404 below.
        m_server.routes().Get("/empty", [this](const httplib::Request&, httplib::Response& response) {
            ++m_nHits;
            response.set_content("", "image/png");
        });
        m_server.routes().Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            ++m_nHits;
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
        ASSERT_TRUE(m_server.start());
        m_pGetter = FileGetter::create();
        m_pRecorder = adopt(new Recorder());
    }
    // The getter is let go while the folder and the store still exist, since the base teardown
    // destroys both.
    void TearDown() override {
        m_pGetter.reset();
        NetTest::TearDown();
    }
    // Downloads and runs frames until the handler has been called once more.
    std::pair<std::string, std::string> download(const std::string& path, const std::string& tag, bool force = false) {
        // The size has to be read before the call: a tag whose file can be reused is answered
        // inside downloadImage, and a later reading would already include that answer.
        size_t before = m_pRecorder->m_files.size();
        m_pGetter->downloadImage(m_server.url(path), tag, m_pRecorder.get(), httpfile_selector(Recorder::onFile), force);
        EXPECT_TRUE(pumpUntil([&] { return m_pRecorder->m_files.size() > before; })) << tag;
        // back() on an empty vector is undefined, so an empty pair is returned if no handler call
        // was ever recorded.
        return m_pRecorder->m_files.empty() ? std::pair<std::string, std::string>() : m_pRecorder->m_files.back();
    }
    std::vector<std::string> folderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_sFolder)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 matches only at the start of the name, so this leaves out the
            // store's database, which lives in the same folder, and any side file whose name
            // begins the same way.
            if (name.rfind("UserDefault.sqlite", 0) != 0) names.push_back(name);
        }
        // A directory iterator gives entries in no fixed order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    LocalServer m_server;
    // Atomic because the route handlers run on the server's threads while the test reads the count
    // on its own.
    std::atomic<int> m_nHits{0};
    engine::RefPtr<FileGetter> m_pGetter;
    engine::RefPtr<Recorder> m_pRecorder;
};

}  // namespace

// Follows one tag through five answers, with the hit count going 1, 1, 2, 3, 4: first download,
// reuse, forced download, file removed, new address.
TEST_F(FileGetterTest, DownloadIsStoredRecordedAndThenReusedWithoutASecondRequest) {
    const std::string expectedPath = m_sFolder + "pic_1.png";
    EXPECT_EQ(m_pGetter->getFullName("pic_1.png"), expectedPath);
    auto first = download("/pic/one", "pic_1.png");
    EXPECT_EQ(first, std::make_pair(std::string("pic_1.png"), expectedPath));
    EXPECT_EQ(readFile(expectedPath), "picture one");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("pic_1.png"), m_server.url("/pic/one"));
    EXPECT_EQ(m_nHits.load(), 1);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"pic_1.png"});  // no temporary file left

    // Answered at once from the file, before any frame.
    m_pGetter->downloadImage(m_server.url("/pic/one"), "pic_1.png", m_pRecorder.get(),
                             httpfile_selector(Recorder::onFile), false);
    ASSERT_EQ(m_pRecorder->m_files.size(), 2u);
    EXPECT_EQ(m_pRecorder->m_files.back().second, expectedPath);
    EXPECT_EQ(m_nHits.load(), 1);

    download("/pic/one", "pic_1.png", true);
    EXPECT_EQ(m_nHits.load(), 2);

    // The store still holds the address for this tag, so the next download shows that a record
    // without its file is not enough for reuse.
    std::filesystem::remove(expectedPath);
    EXPECT_EQ(download("/pic/one", "pic_1.png").second, expectedPath);
    EXPECT_EQ(m_nHits.load(), 3);

    download("/pic/two", "pic_1.png");  // a new address for the tag
    EXPECT_EQ(m_nHits.load(), 4);
    EXPECT_EQ(readFile(expectedPath), "picture two");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("pic_1.png"), m_server.url("/pic/two"));

    m_pGetter->downloadImage("", "pic_1.png", m_pRecorder.get(), httpfile_selector(Recorder::onFile), true);
    // The five are the answers to the steps above. The empty address adds none, not even a failure
    // with an empty path, although force is set.
    EXPECT_EQ(m_pRecorder->m_files.size(), 5u);  // an empty address does nothing
}

TEST_F(FileGetterTest, TagsThatAreNoSafeFileNameAreRefusedWithAnEmptyPath) {
    // With a real "sub" folder, the tag "sub/../y" would resolve to a valid place if it were used
    // as a path.
    std::filesystem::create_directory(m_sFolder + "sub");
    // The 65 letters are one more than the longest tag accepted below. "a..b" would stay inside
    // the folder and is still refused, and the last tag holds the two UTF-8 bytes of an accented
    // letter.
    const std::string tags[] = {"../x", "..", ".hidden", "a/b", "", std::string(65, 'a'), "a..b",
                                "x y", "/abs", "sub/../y", "tab\tname", "caf\xc3\xa9"};
    for (const std::string& tag : tags) {
        engine::ScopedLogCapture logs;
        size_t before = m_pRecorder->m_files.size();
        m_pGetter->downloadImage(m_server.url("/pic/bad"), tag, m_pRecorder.get(), httpfile_selector(Recorder::onFile),
                                 false);
        // A refusal is reported inside the call, before any frame: the handler gets the tag back
        // with an empty path.
        ASSERT_EQ(m_pRecorder->m_files.size(), before + 1) << tag;
        EXPECT_EQ(m_pRecorder->m_files.back(), std::make_pair(tag, std::string())) << tag;
        EXPECT_GE(logs.count(), 1u) << tag;
        EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey(tag)) << tag;
    }
    // Frames run before the counter is read, so a request left for the scheduler would have had
    // its turn.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(m_nHits.load(), 0);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"sub"});
    // 64 letters is the upper bound that still passes; the second tag shows that capitals, digits,
    // a dash, an underscore and a single dot are allowed.
    EXPECT_TRUE(VHttpFileLib::isSafeTag(std::string(64, 'a')));
    EXPECT_TRUE(VHttpFileLib::isSafeTag("Card-3_v2.png"));
}

TEST_F(FileGetterTest, FailedOrEmptyDownloadReportsNoFileAndKeepsTheOldOne) {
    const std::string kept = m_sFolder + "keep.bin";
    ASSERT_EQ(download("/pic/old", "keep.bin").second, kept);
    // The tag is on record with another address, so this goes to the server instead of being
    // answered from the file. After the 404, the old contents and the old address both stay and
    // still belong together.
    EXPECT_EQ(download("/missing", "keep.bin").second, "");
    EXPECT_EQ(readFile(kept), "picture old");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("keep.bin"), m_server.url("/pic/old"));

    // A successful answer without bytes counts as a failed download: no empty file is created and
    // the tag gets no record.
    EXPECT_EQ(download("/empty", "empty.bin").second, "");
    EXPECT_FALSE(std::filesystem::exists(m_sFolder + "empty.bin"));
    EXPECT_FALSE(engine::UserDefault::getInstance()->hasKey("empty.bin"));
}

TEST_F(FileGetterTest, TwoTagsOfOneAddressShareTheFirstDownload) {
    const std::string url = m_server.url("/pic/shared");
    m_pGetter->downloadImage(url, "one.png", m_pRecorder.get(), httpfile_selector(Recorder::onFile), false);
    m_pGetter->downloadImage(url, "two.png", m_pRecorder.get(), httpfile_selector(Recorder::onFile), false);
    // The second request has the same address as the first, so it waits instead of going out
    // beside it.
    EXPECT_EQ(m_pGetter->getFileLib()->getWaitingCount(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return m_pRecorder->m_files.size() == 2; }));
    const std::string path = m_sFolder + "one.png";
    // The waiting tag is answered before the one whose request ran, and both get the path of
    // one.png. A handler must therefore open the path it is given and not build one from the tag.
    EXPECT_EQ(m_pRecorder->m_files[0], std::make_pair(std::string("two.png"), path));
    EXPECT_EQ(m_pRecorder->m_files[1], std::make_pair(std::string("one.png"), path));
    EXPECT_EQ(m_nHits.load(), 1);
    EXPECT_EQ(m_pGetter->getFileLib()->getWaitingCount(), 0u);
}

TEST_F(FileGetterTest, SwitchDownloadGoesIntoTheStoreInsteadOfAFile) {
    m_pGetter->getFileLib()->requestFile(m_server.url("/pic/switches"), "100", m_pRecorder.get(),
                                         httpfile_selector(Recorder::onFile));
    ASSERT_TRUE(pumpUntil([&] { return m_pRecorder->m_files.size() == 1; }));
    // The empty path is no failure here: the body was stored under a key of its own, so there is
    // no file to name.
    EXPECT_EQ(m_pRecorder->m_files[0], std::make_pair(std::string("100"), std::string()));
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("qx2_swith2"), "picture switches");
    EXPECT_FALSE(std::filesystem::exists(m_sFolder + "100"));
}

// Downloads: the body goes to a temporary file, is checked and renamed, and only then recorded.
#include "core/net/VHttpFileLib.h"

#include <vector>

#include "core/net/VHttpRequest.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

// Turns finished downloads into files named after their tags and tells the handlers where they
// are. requestFile checks the tag, attaches the handler and queues the GET; requestFinished saves
// the body, records the url in the store, and answers both the request and the identical ones
// still waiting. One reserved tag is kept as text in the store instead of a file.
constexpr size_t kMaxTagLength = 64;
const char* const kSwitchTag = "100";
const char* const kSwitchKey = "qx2_swith2";

}  // namespace

// No slash or backslash gets through, so a tag cannot name another folder: "icon-1.png" passes,
// while "a/b", "a..b" and ".hid" are refused.
bool VHttpFileLib::isSafeTag(const std::string& tag) {
    if (tag.empty() || tag.size() > kMaxTagLength || tag[0] == '.') return false;
    if (tag.find("..") != std::string::npos) return false;
    for (char c : tag) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

VHttpRequest* VHttpFileLib::requestFile(const std::string& url, const std::string& tag, engine::Ref* target,
                                        SEL_HttpFileHandler handler) {
    // Made before the checks, so a refusal reaches the handler the same way as a finished
    // download.
    VHttpExtraInfo* info = VHttpExtraInfo::create();
    info->setTag(tag);
    info->setRequestTime(engine::Clock::nowSeconds());
    info->setFileHandler(target, handler);
    if (!isSafeTag(tag)) {
        engine::log(engine::LogLevel::Warning, "VHttpFileLib: download refused: the tag is not a safe file name");
        info->callFileHandler(tag, "");
        return nullptr;
    }
    VHttpRequest* request = createHttpRequest(url, VHttpRequest::kMethodGet);
    if (!request) {
        info->callFileHandler(tag, "");
        return nullptr;
    }
    // The time-out and the info are set before sendRequest, which may start the request at once.
    request->setTimeout(kDownloadTimeoutSeconds);
    request->setExtraInfo(info);
    sendRequest(request);
    return request;
}

void VHttpFileLib::requestFinished(VHttpRequest* request) {
    if (!request) return;
    // Handlers and finishRequest can drop the last reference to the request while it is still in
    // use here.
    engine::RefPtr<VHttpRequest> held(request);
    engine::RefPtr<VHttpExtraInfo> info(request->getExtraInfo());
    if (info) {
        const std::string tag = info->getTag();
        std::string path;
        if (request->isSucceed() && tag == kSwitchTag) {
            engine::UserDefault* store = engine::UserDefault::getInstance();
            store->setStringForKey(kSwitchKey, request->getResponseString());
            store->flush();
            // For this tag an empty path does not mean failure, since the body went to the store.
            info->callFileHandler(tag, "");
            finishRequest(request);
            return;
        }
        if (request->isSucceed()) {
            // The tag may have been changed since requestFile checked it.
            std::string target = isSafeTag(tag) ? engine::FileUtils::getInstance()->resolveInWritable(tag) : "";
            size_t saved = target.empty() ? 0 : request->saveResponseData(target);
            // An empty body saves 0 bytes and counts as no file; otherwise the size on disk must
            // equal the number of bytes saved.
            if (saved > 0 && engine::FileUtils::getInstance()->getFileSize(target) == static_cast<int64_t>(saved)) {
                engine::UserDefault* store = engine::UserDefault::getInstance();
                // Recorded only once the file is in place, because FileGetter takes a matching url
                // as proof that it need not download again.
                store->setStringForKey(tag, request->getRequestUrl());
                store->flush();
                path = target;
                // Identical GETs held back behind this one share its file.
                std::vector<engine::RefPtr<VHttpRequest>> same;
                for (auto it = m_pWaiting->data().rbegin(); it != m_pWaiting->data().rend(); ++it) {
                    auto* waiting = static_cast<VHttpRequest*>(*it);
                    if (waiting->isSameRequest(request) && waiting->getExtraInfo()) same.emplace_back(waiting);
                }
                // All of them leave the queue before any handler runs, so a handler that sends or
                // cancels requests cannot meet them there. If the save failed they stay queued and
                // run on their own.
                for (const auto& waiting : same) m_pWaiting->removeObject(waiting.get());
                for (const auto& waiting : same) {
                    engine::RefPtr<VHttpExtraInfo> other(waiting->getExtraInfo());
                    other->callFileHandler(other->getTag(), path);
                }
            } else if (target.empty()) {
                engine::log(engine::LogLevel::Warning, "VHttpFileLib: download not stored: the tag is not a safe file name");
            }
        }
        info->callFileHandler(tag, path);
    }
    // Reached without an info as well, so the request still gives up its place in the queue.
    finishRequest(request);
}

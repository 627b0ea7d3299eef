// Each record goes to the file downloader in turn; its answer decides a retry or the next one.
#include "core/online/RecommendRequest.h"

#include "core/app/Sharer.h"
#include "core/net/FileGetter.h"
#include "engine/base/Log.h"

namespace {

bool isWebAddress(const std::string& url) {
    auto starts = [&url](const char* scheme) {
        const std::string s(scheme);
        if (url.size() <= s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != s[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace

RecommendRequest* RecommendRequest::getInstance() {
    // Never released: the queue lives as long as the process.
    static RecommendRequest* s_queue = new RecommendRequest();
    return s_queue;
}

RecommendRequest::~RecommendRequest() = default;

void RecommendRequest::downloadImage(const std::string& url, const std::string& name, engine::Ref* target,
                                     SEL_HttpFileHandler callback, bool, int retryLimit) {
    if (!isWebAddress(url)) {
        engine::log(engine::LogLevel::Warning, "RecommendRequest: a picture address that is not http or https; dropped");
        return;
    }
    auto info = std::make_unique<RequestInfo>();
    info->url = url;
    info->name = name;
    info->target = target;
    info->callback = callback;
    info->retryLimit = retryLimit < 1 ? 1 : retryLimit;
    m_queue.push_back(std::move(info));
    if (!m_bRunning) startRequest();
}

void RecommendRequest::startRequest() {
    if (m_queue.empty()) {
        m_bRunning = false;
        return;
    }
    m_bRunning = true;
    const RequestInfo& first = *m_queue.front();
    // Held across the call: an at-once answer may run the next record before this returns.
    engine::RefPtr<RecommendRequest> self(this);
    Sharer::shareApp()->shareFileGetter()->downloadImage(first.url, first.name, this,
                                                         httpfile_selector(RecommendRequest::responseCallBack), false);
}

void RecommendRequest::responseCallBack(const std::string& name, const std::string& path) {
    if (m_queue.empty()) return;
    RequestInfo* first = m_queue.front().get();
    if (first->target && first->callback) {
        engine::RefPtr<engine::Ref> target = first->target;
        (target.get()->*(first->callback))(name, path);
    }
    if (name.empty() || path.empty()) {
        m_nRetryCount += 1;
        if (m_nRetryCount < first->retryLimit) {
            startRequest();
            return;
        }
    }
    m_nRetryCount = 0;
    requestNext();
}

void RecommendRequest::requestNext() {
    if (!m_queue.empty()) m_queue.pop_front();
    startRequest();
}

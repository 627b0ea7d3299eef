// The card pictures' download queue: one picture at a time, first in first out, each tried at
// most its retry limit of times.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "core/net/VHttpExtraInfo.h"
#include "engine/base/Ref.h"

class RecommendRequest : public engine::Ref {
public:
    static constexpr int kRetryLimit = 2;

    // A queued picture; the target is retained while the record waits.
    struct RequestInfo {
        std::string url;
        std::string name;
        engine::RefPtr<engine::Ref> target;
        SEL_HttpFileHandler callback = nullptr;
        int retryLimit = kRetryLimit;
    };

    static RecommendRequest* getInstance();

    // Only http and https addresses are queued (others are dropped with a log line).
    void downloadImage(const std::string& url, const std::string& name, engine::Ref* target,
                       SEL_HttpFileHandler callback, bool unused, int retryLimit);
    // Downloads go on during games.
    void onDownLoadPause() {}
    void onDownLoadResume() {}

    bool isRunning() const { return m_bRunning; }
    size_t queuedCount() const { return m_queue.size(); }

    ~RecommendRequest() override;

private:
    RecommendRequest() = default;
    void startRequest();
    void requestNext();
    void responseCallBack(const std::string& name, const std::string& path);

    std::deque<std::unique_ptr<RequestInfo>> m_queue;
    bool m_bRunning = false;
    int m_nRetryCount = 0;
};

// A queue of requests with a limit on how many run at once; decodes each answer into an engine
// dictionary for the caller's handler. Main thread only.
#pragma once

#include <string>

#include "core/net/VHttpRequestDelegate.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}

class VHttpLib : public VHttpRequestDelegate {
public:
    explicit VHttpLib(int limit);
    // Cancels whatever is still queued or running, so no request reports to a dead queue.
    ~VHttpLib() override;

    // Autoreleased; this queue is its delegate.
    VHttpRequest* createHttpRequest(const std::string& url, int method);
    // Starts the request or queues it. False for a null request, one whose delegate is another
    // object, or one that was already sent (logged).
    bool sendRequest(VHttpRequest* request);
    // While places are free, starts the newest waiting request.
    void doNextAction();
    // Cancels waiting requests with this extra-info tag (and running ones when alsoRunning);
    // each handler gets the cancel dictionary at once. An empty tag does nothing.
    void cancelRequestByTag(const std::string& tag, bool alsoRunning);

    void requestFinished(VHttpRequest* request) override;
    // What decoding reads of a finished request; a cancelled request's worker may still be
    // writing, so for it nothing else is read.
    struct Answer {
        bool canceled = false;
        bool succeeded = false;
        int status = 0;
        int errorCode = 0;
        std::string errorMessage;
        std::string body;
        std::string headers;
    };
    // Autoreleased; never nullptr. Always holds "error_code_base", "error_message_base",
    // "response_headers" and "header_Location".
    engine::Dictionary* decodeResponse(VHttpRequest* request);
    // The same from the answer alone, so it can be checked without a transfer.
    static engine::Dictionary* decodeAnswer(const Answer& answer);
    // The value after "name:" on the first line that starts with the name (any case), up to the
    // line feed and at most 100 characters; "" for empty headers, "1111" when absent.
    static std::string getHeaderStr(const std::string& headers, const std::string& name);
    // A member read as an int whether the server sent a number or a text ("%d" values are texts).
    static int answerInt(const engine::Dictionary* answer, const std::string& key, int fallback);

    int getLimit() const { return m_nLimit; }
    size_t getRunningCount() const;
    size_t getWaitingCount() const;

protected:
    // Takes a finished request off the running list and fills the free places.
    void finishRequest(VHttpRequest* request);

    engine::RefPtr<engine::Array> m_pRunning;
    engine::RefPtr<engine::Array> m_pWaiting;

private:
    int m_nLimit = 1;
};

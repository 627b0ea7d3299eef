// The request queue for downloads into the writable folder, one file per tag.
#pragma once

#include <string>

#include "core/net/VHttpExtraInfo.h"
#include "core/net/VHttpLib.h"

class VHttpFileLib : public VHttpLib {
public:
    static constexpr int kDownloadTimeoutSeconds = 60;

    explicit VHttpFileLib(int limit) : VHttpLib(limit) {}

    // A GET queued with a 60 s time-out whose extra info holds the tag, the time and the handler.
    // A tag that is not a safe file name is refused: the handler gets (tag, "") at once and the
    // answer is nullptr.
    VHttpRequest* requestFile(const std::string& url, const std::string& tag, engine::Ref* target,
                              SEL_HttpFileHandler handler);
    // Saves the body under the tag and tells the handlers (an empty path: no file).
    void requestFinished(VHttpRequest* request) override;

    // Tags become file names and store keys: 1 to 64 of [A-Za-z0-9._-], no leading '.', no "..".
    static bool isSafeTag(const std::string& tag);
};

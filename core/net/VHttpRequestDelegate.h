// Told on the main thread when a request it sent has finished.
#pragma once

class VHttpRequest;

class VHttpRequestDelegate {
public:
    virtual ~VHttpRequestDelegate() = default;

    // Not called for a cancelled request (cancel forgets the delegate).
    virtual void requestFinished(VHttpRequest* request) { (void)request; }
};

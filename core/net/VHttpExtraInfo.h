// What a caller attaches to a request: its tag, when it was made and whom to tell.
#pragma once

#include <ctime>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
// Defines the record that travels with a request and the three handler shapes it can carry. The
// code that makes a request fills in the record, the queue finds requests by its tag, and the call
// methods deliver the result to the stored targets.
class Dictionary;
}

// Declared early because the success handler's type names the class before its definition.
class VHttpExtraInfo;

using SEL_HttpFileHandler = void (engine::Ref::*)(const std::string& tag, const std::string& path);
using SEL_HttpSuccessHandler = void (engine::Ref::*)(VHttpExtraInfo* info, engine::Dictionary* answer);
using SEL_HttpFailureHandler = void (engine::Ref::*)(const std::string& tag, engine::Dictionary* answer);

// The cast turns a derived class's method into a method of Ref. A wrong signature does not
// compile, but the target passed along must really be of that class, which nothing checks at run
// time.
#define httpfile_selector(_SELECTOR) static_cast<SEL_HttpFileHandler>(&_SELECTOR)
#define httpsuccess_selector(_SELECTOR) static_cast<SEL_HttpSuccessHandler>(&_SELECTOR)
#define httpfailure_selector(_SELECTOR) static_cast<SEL_HttpFailureHandler>(&_SELECTOR)

class VHttpExtraInfo : public engine::Ref {
public:
    // Autoreleased.
    static VHttpExtraInfo* create();
    ~VHttpExtraInfo() override;

    const std::string& getTag() const { return m_sTag; }
    void setTag(const std::string& tag) { m_sTag = tag; }
    // The request builders set this when the request is made, so time spent waiting in the queue
    // counts.
    time_t getRequestTime() const { return m_nRequestTime; }
    void setRequestTime(time_t seconds) { m_nRequestTime = seconds; }

    // Targets are retained until replaced or until the info dies.
    void setFileHandler(engine::Ref* target, SEL_HttpFileHandler handler);
    void setSuccessHandler(engine::Ref* target, SEL_HttpSuccessHandler handler);
    void setFailureHandler(engine::Ref* target, SEL_HttpFailureHandler handler);
    engine::Ref* getFileTarget() const { return m_pFileTarget; }
    engine::Ref* getSuccessTarget() const { return m_pSuccessTarget; }
    engine::Ref* getFailureTarget() const { return m_pFailureTarget; }

    // Each does nothing when its target or handler is missing.
    void callFileHandler(const std::string& tag, const std::string& path);
    void callSuccessHandler(engine::Dictionary* answer);
    void callFailureHandler(engine::Dictionary* answer);

private:
    VHttpExtraInfo() = default;

    std::string m_sTag;
    time_t m_nRequestTime = 0;
    // Holds a counted reference, so change it only through its setter or the destructor's release
    // no longer balances.
    engine::Ref* m_pFileTarget = nullptr;
    SEL_HttpFileHandler m_fileHandler = nullptr;
    engine::Ref* m_pSuccessTarget = nullptr;
    SEL_HttpSuccessHandler m_successHandler = nullptr;
    engine::Ref* m_pFailureTarget = nullptr;
    SEL_HttpFailureHandler m_failureHandler = nullptr;
};

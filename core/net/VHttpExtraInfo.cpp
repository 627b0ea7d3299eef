// Tag, time and handlers of one request; handlers run on the main thread.
#include "core/net/VHttpExtraInfo.h"

#include "engine/base/Dictionary.h"

// Keeps the targets and member-function handlers of one request and calls them when the queue has
// an answer. The setters take a reference to each target and the destructor gives it back, so a
// target outlives the wait for its answer. Each call holds the objects it needs until the handler
// returns.
VHttpExtraInfo* VHttpExtraInfo::create() {
    auto* info = new VHttpExtraInfo();
    info->autorelease();
    return info;
}

// Gives back the references the three setters took; a target that was never set is still null
// here.
VHttpExtraInfo::~VHttpExtraInfo() {
    engine::safeRelease(m_pFileTarget);
    engine::safeRelease(m_pSuccessTarget);
    engine::safeRelease(m_pFailureTarget);
}

void VHttpExtraInfo::setFileHandler(engine::Ref* target, SEL_HttpFileHandler handler) {
    engine::assignRetained(m_pFileTarget, target);
    m_fileHandler = handler;
}

void VHttpExtraInfo::setSuccessHandler(engine::Ref* target, SEL_HttpSuccessHandler handler) {
    engine::assignRetained(m_pSuccessTarget, target);
    m_successHandler = handler;
}

void VHttpExtraInfo::setFailureHandler(engine::Ref* target, SEL_HttpFailureHandler handler) {
    engine::assignRetained(m_pFailureTarget, target);
    m_failureHandler = handler;
}

// A handler may drop the last reference to this info or to its own target while it runs.
void VHttpExtraInfo::callFileHandler(const std::string& tag, const std::string& path) {
    if (!m_pFileTarget || !m_fileHandler) return;
    engine::RefPtr<engine::Ref> self(this), target(m_pFileTarget);
    // The arguments may refer to strings the handler changes or frees, so it gets copies.
    const std::string tagCopy = tag, pathCopy = path;
    (target.get()->*m_fileHandler)(tagCopy, pathCopy);
}

void VHttpExtraInfo::callSuccessHandler(engine::Dictionary* answer) {
    if (!m_pSuccessTarget || !m_successHandler) return;
    // The answer is held too, as the handler may let go of it while still reading it.
    engine::RefPtr<engine::Ref> self(this), target(m_pSuccessTarget), held(answer);
    (target.get()->*m_successHandler)(this, answer);
}

void VHttpExtraInfo::callFailureHandler(engine::Dictionary* answer) {
    if (!m_pFailureTarget || !m_failureHandler) return;
    engine::RefPtr<engine::Ref> self(this), target(m_pFailureTarget), held(answer);
    // Copied because the handler could change m_sTag through setTag while it holds the reference.
    const std::string tag = m_sTag;
    (target.get()->*m_failureHandler)(tag, answer);
}

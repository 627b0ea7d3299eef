// The download cache: the store's text under a tag is the url of the file of that name.
#include "core/net/FileGetter.h"

#include "core/net/VHttpFileLib.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

// Answers a request for a file either from the writable folder or by queuing a download in its own
// VHttpFileLib. The two share the key-value store: the library records the url under the tag once
// a file is saved, and downloadImage compares that record with the url it is given.
FileGetter* FileGetter::create() {
    auto* getter = new FileGetter();
    getter->autorelease();
    return getter;
}

FileGetter::FileGetter() : m_pFileLib(std::make_unique<VHttpFileLib>(kQueueLimit)) {}

FileGetter::~FileGetter() = default;

std::string FileGetter::getFullName(const std::string& tag) {
    if (!VHttpFileLib::isSafeTag(tag)) {
        engine::log(engine::LogLevel::Warning, "FileGetter: the tag is not a safe file name");
        return "";
    }
    return engine::FileUtils::getInstance()->resolveInWritable(tag);
}

void FileGetter::downloadImage(const std::string& url, const std::string& tag, engine::Ref* target,
                               SEL_HttpFileHandler handler, bool force) {
    if (url.empty()) return;
    if (!VHttpFileLib::isSafeTag(tag)) {
        m_pFileLib->requestFile(url, tag, target, handler);  // refuses and answers (tag, "")
        return;
    }
    std::string path = getFullName(tag);
    // A tag recorded with another url counts as a miss, so a changed url fetches the file again; a
    // record whose file has vanished does too.
    if (!force && !path.empty() && engine::UserDefault::getInstance()->getStringForKey(tag) == url &&
        engine::FileUtils::getInstance()->isFileExist(path)) {
        if (target && handler) {
            // The handler runs before downloadImage returns, and the extra reference keeps its
            // target alive if the handler releases it.
            engine::RefPtr<engine::Ref> held(target);
            (target->*handler)(tag, path);
        }
        return;
    }
    m_pFileLib->requestFile(url, tag, target, handler);
}

void FileGetter::cancelRequestByTag(const std::string& tag, bool alsoRunning) {
    m_pFileLib->cancelRequestByTag(tag, alsoRunning);
}

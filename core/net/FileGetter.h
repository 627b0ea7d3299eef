// Downloads pictures and other files into the writable folder and skips those it already has.
#pragma once

#include <memory>
#include <string>

#include "core/net/VHttpExtraInfo.h"
#include "engine/base/Ref.h"

class VHttpFileLib;

class FileGetter : public engine::Ref {
public:
    static constexpr int kQueueLimit = 4;

    // Autoreleased; the registry keeps the process-wide one.
    static FileGetter* create();
    ~FileGetter() override;

    // Where the download of the tag is stored; "" (logged) for a tag that is no safe file name.
    std::string getFullName(const std::string& tag);
    // The file is reused (handler called at once) when the store's text under the tag equals the
    // url and the file exists, unless force; otherwise downloaded. An empty url does nothing; an
    // unsafe tag gets (tag, "") at once.
    void downloadImage(const std::string& url, const std::string& tag, engine::Ref* target,
                       SEL_HttpFileHandler handler, bool force);
    void cancelRequestByTag(const std::string& tag, bool alsoRunning);
    VHttpFileLib* getFileLib() const { return m_pFileLib.get(); }

private:
    FileGetter();

    std::unique_ptr<VHttpFileLib> m_pFileLib;
};

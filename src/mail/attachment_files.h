// The attachments of stored mail, where they go to a folder and not into the database.
#pragma once

#include "platform/net/mime_message.h"

namespace kalvero {

/// The files of one message. Unless they are kept, they end with this object.
class AttachmentFiles {
public:
    /// `cFolder` is the text that each file's name follows.
    AttachmentFiles(std::string cFolder, fs::path cPatch);
    ~AttachmentFiles();
    AttachmentFiles(const AttachmentFiles&) = delete;
    AttachmentFiles& operator=(const AttachmentFiles&) = delete;

    /// Returns the file's name when it is whole and on the disk, and throws otherwise.
    std::string Add(const MimePart& attachment);

    void Keep() { written_.clear(); }

private:
    std::string cFolder_;
    fs::path cPatch_;
    std::vector<fs::path> written_;
};

} // namespace kalvero

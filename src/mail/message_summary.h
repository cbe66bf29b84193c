// Tells the documents of a message from its other parts.
#pragma once

#include "platform/net/mime_message.h"

namespace kalvero {

/// Points into the message that it was made from.
struct MessageSummary {
    struct Line {
        std::string text;
        /// When set, the line is this part's text, which is too long to be held here.
        const MimePart* content = nullptr;
    };

    std::vector<Line> lines;
    /// The parts that are documents.
    std::vector<const MimePart*> aFiles;

    /// In UTF-8, with CR LF after each line.
    void WriteTo(const ByteSink& sink) const;
};

/// The content of a mail: what each of its parts is.
MessageSummary TrescMaila(const std::vector<MimePart>& aContent);

} // namespace kalvero

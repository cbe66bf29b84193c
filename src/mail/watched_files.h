// Applies the definitions of [Def] to the files in the service root. A file whose action fails stays for the next
// pass; on its sixth failure of a day it is renamed to end in "Err", which is final.
#pragma once

#include "mail/mail_settings.h"
#include "platform/os/file_use.h"

#include <map>

namespace kalvero {

/// A definition as a pass reads it (watched_files.cpp).
struct WatchedDefinition;

class WatchedFiles {
public:
    explicit WatchedFiles(Clock& clock) : clock_(clock) {}

    /// One pass. After `halt` it goes on without its pauses, but still waits for the command utility.
    void Pass(const MailSettings& settings, std::stop_token halt);

private:
    void Apply(const WatchedDefinition& watched, const SettledFile& file, const MailSettings& settings,
               std::stop_token halt);
    void CountFailure(const fs::path& cFile);

    Clock& clock_;
    /// Failures by file, on the day dRetryDay_.
    std::map<fs::path, int> aRetry_;
    std::chrono::local_days dRetryDay_;
    bool firstPass_ = true;
};

} // namespace kalvero

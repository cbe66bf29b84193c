// Applies the definitions of [Def] to the files in the service root. A file whose action fails stays for the next
// pass; on its sixth failure of a day it is renamed to end in "Err", which is final.
#pragma once

#include "config/records.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"

#include <map>

namespace kalvero {

class WatchedFiles {
public:
    WatchedFiles(fs::path cPatch, const std::vector<Definition>& oDefCmd, Clock& clock);

    /// One pass. After `halt` it goes on without its pauses.
    void Pass(std::stop_token halt);

private:
    void ClearTargets() const;
    void RunCmdServ(const Definition& definition, const fs::path& cFile) const;
    void Transfer(const Definition& definition, const fs::path& cFile) const;
    void CountFailure(const fs::path& cFile);
    void Log(std::string_view cText) const;

    fs::path cPatch_;
    std::vector<Definition> oDefCmd_;
    Clock& clock_;
    /// Failures by file, on the day dRetryDay_.
    std::map<fs::path, int> aRetry_;
    /// Nothing before the first pass.
    std::optional<std::chrono::local_days> dRetryDay_;
};

} // namespace kalvero

// The service itself: its start-up, its threads and its stop.
#pragma once

#include "platform/os/thread_group.h"
#include "service/jobs.h"
#include "service/logger.h"
#include "service/worker_loops.h"

namespace kalvero {

class KalveroS {
public:
    /// The service runs until `stopRequest` is made, from outside or by its own loops on finding Halt.Cmd.
    KalveroS(fs::path cPatch, Clock& clock, std::stop_source stopRequest);
    ~KalveroS();

    /// The start-up: reads the configuration, maps the drives and starts the worker loops.
    void InitClass(const MakeJobs& makeJobs);

    /// The directory under which the service is registered. It works in `cPatch` all the same.
    void SetRootDirectory(fs::path cDir) { cRootDirectory_ = std::move(cDir); }

    /// Runs the scheduler, and returns when the service has stopped: false when a pass would not end in time.
    bool Start();

private:
    void LogSources() const;
    void MapDrives() const;
    void LogMonitoring() const;
    void StartPing();
    void Main();
    bool Stop();
    void CheckMail() const;
    const Jobs::Addresses& GetMail() const { return config_.aMailInfo; }
    void Log(std::string_view cText) const { oLog_.Log(cText); }

    fs::path cPatch_;
    fs::path cRootDirectory_;
    Clock& clock_;
    std::stop_source stopRequest_;
    /// Ends the scheduler, which goes on while a halt waits for the workers.
    std::stop_source lStopping_;
    Logger oLog_;
    StopProtocol protocol_;

    // Written before the first thread starts, and only read afterwards.
    Configuration config_;
    Jobs jobs_;
    Passes passes_;

    // Last, so that the threads are joined before anything that they use is destroyed.
    ThreadGroup threads_;
};

} // namespace kalvero

#include "platform/os/event_log.h"

#include <syslog.h>

namespace kalvero {

void WriteErrorEvent(const std::string& source, const std::string& text)
{
    openlog(source.c_str(), LOG_PID | LOG_PERROR, LOG_DAEMON);
    syslog(LOG_ERR, "%s", text.c_str());
    closelog();
}

} // namespace kalvero

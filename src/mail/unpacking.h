// Unpacks the zip files of the service root there, each whole or not at all, and erases them. One that is damaged,
// unsafe, or would replace something stays, and is looked at again in every pass.
#pragma once

#include "mail/mail_settings.h"

namespace kalvero {

void UnpackZipFiles(const MailSettings& settings);

} // namespace kalvero

// Uploads by FTP. The port is 21 unless the host names one.
#pragma once

#include "lib/platform/net/Network.h"

namespace platform {

/// Logs in, changes to the folder and logs out.
void checkFtpFolder(const Account& server, const QString& folder);

/// Puts a text file into the folder under its own name, in ASCII mode, replacing one that is there.
void uploadByFtp(const Account& server, const QString& folder, const QString& path);

} // namespace platform

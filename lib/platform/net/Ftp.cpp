#include "lib/platform/net/Ftp.h"

#include "lib/platform/Deployment.h"
#include "lib/platform/net/Transfer.h"

#include <QFileInfo>

namespace platform {
namespace {

constexpr int ftpPort = 21;

void secure(Transfer& transfer) {
    transfer.secure(deployment("Ftp/RequireTls") == "1" ? Transfer::Tls::Required : Transfer::Tls::IfOffered);
}

/// In one step, as the folder is written: the server may not let us into those above it.
void changeTo(Transfer& transfer, const QString& folder) {
    if (!folder.isEmpty())
        transfer.setLines(CURLOPT_QUOTE, {"CWD " + folder});
}

} // namespace

void checkFtpFolder(const Account& server, const QString& folder) {
    Transfer transfer("ftp", server, ftpPort);
    secure(transfer);
    changeTo(transfer, folder);
    transfer.set(CURLOPT_NOBODY, true);
    transfer.perform();
}

void uploadByFtp(const Account& server, const QString& folder, const QString& path) {
    Transfer transfer("ftp", server, ftpPort, QFileInfo(path).fileName());
    secure(transfer);
    changeTo(transfer, folder);
    transfer.set(CURLOPT_TRANSFERTEXT, true);
    transfer.set(CURLOPT_CRLF, true);
    // libcurl puts a CR before every LF, even before one that has its own.
    transfer.upload(fileToSend(path).replace("\r\n", "\n"));
    transfer.perform();
}

} // namespace platform

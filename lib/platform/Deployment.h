// The values of one installation: deployment.ini in the program folder, overlaid by the file that QVT_DEPLOYMENT names.
// Safe to use from any thread.
#pragma once

#include <QStringList>

namespace platform {

/// The value of "Section/Key". A key that no file has is empty, with a warning.
QString deployment(const QString& key);

/// The entries of a list, or the lines of an address.
QStringList deploymentList(const QString& key);

/// Replaces a value in this process until the next reload.
void overrideDeployment(const QString& key, const QString& value);

/// Has the files read again.
void reloadDeployment();

} // namespace platform

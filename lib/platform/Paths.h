// The folders of the user, the machine and the program. None ends in a slash; all follow HOME and XDG_* as they change.
#pragma once

#include <QString>

namespace platform {

QString homeDir();
QString documentsDir();

/// The user's folder for the data of all the maker's programs: dictionaries, report definitions, session files.
QString applicationDataDir();

/// The user's folder for the settings and the secrets file.
QString settingsDir();

QString programDir();

/// The path of a file in the program folder, whether or not it exists.
QString programFile(const QString& name);

/// Whether the machine-wide marker file of this name, such as "APARAbort.txt", is in place.
bool markerExists(const QString& name);

/// Whether the file exists and cannot be had for writing, alone: it is write-protected, or another program has locked
/// it.
bool isFileInUse(const QString& path);

} // namespace platform

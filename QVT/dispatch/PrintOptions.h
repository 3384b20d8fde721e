// Print Options: loads the report library, hands it this session's login, and unloads it when its dialog closes.
#pragma once

#include <QString>

/// The library's file in the program folder.
inline const QString reportLibraryFile = QStringLiteral("qvtdll.so");

void PrintOptionsClick();
/// The same with a library of that path.
void openReportLibrary(const QString& path);

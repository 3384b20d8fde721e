// The answer to every exception that nothing else catches. A database error goes by its code; any other by its
// message's text, so to get one of those dialogs, throw an exception that holds that text ("File could not be
// created").
#pragma once

#include <QString>
#include <exception>

/// Never throws.
void AppException(const std::exception& exception);

/// An exception's message as it may be shown or sent: trimmed, and with the passwords that we hold blanked out.
QString messageOf(const std::exception& exception);

/// The crash reporter's filter: false for the failures that are expected, unless ReportAllErrors is set.
bool ZuvideLogV71ExceptionNotify(const std::exception& exception);

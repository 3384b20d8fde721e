// Facts about the computer and the person at it.
#pragma once

#include <QString>

namespace platform {

/// The host name without its domain, in upper case.
QString computerName();

/// The account that the program runs under.
QString userName();

bool capsLockOn();

/// Empty when no printer is the default.
QString defaultPrinter();

/// The folder that takes the printer's place; empty when pages go to a real printer.
QString printerFolder();

} // namespace platform

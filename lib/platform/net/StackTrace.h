// Call stacks in words. The program remembers where each exception was thrown for as long as the exception lives.
#pragma once

#include <QString>
#include <exception>

namespace platform {

/// One call a line, the innermost first: those that led to the throw, or to here for a copy or one never thrown.
QString stackTrace(const std::exception& error);

/// For a module that is about to be unloaded, whose exceptions have all ended: frees the records of where they were
/// thrown. Nothing may be thrown after it.
void releaseThrowRecords();

/// The name of a function or a type as the source has it.
QString demangled(const char* symbol);

} // namespace platform

// For a module that a running program loads and unloads again: what this library put on the application goes with it.
#pragma once

namespace forms {

/// Removes the input router and runs the deletions that are due, so that no code of the module is left to be called.
void releaseApplication();

} // namespace forms

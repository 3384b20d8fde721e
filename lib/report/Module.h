// For a module that a running program loads and unloads again: the caches of this library go with it.
#pragma once

namespace report {

/// Frees the typefaces that this thread has measured with; they are made again when needed.
void releaseCaches();

} // namespace report

#include "QVT/dispatch/Module.h"

#include "QVT/core/Main.h"

void installDispatch() {
    // One line for each part of the module.
}

#include "QVT/jobs/Module.h"

#include "QVT/core/Main.h"

void installJobs() {
    // One line for each part of the module.
}

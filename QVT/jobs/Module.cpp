#include "QVT/jobs/Module.h"

#include "QVT/core/Main.h"
#include "QVT/jobs/actions/JobActions.h"
#include "QVT/jobs/allocation/Allocation.h"

void installJobs() {
    // One line for each part of the module.
    installAllocation();
    installJobActions();
}

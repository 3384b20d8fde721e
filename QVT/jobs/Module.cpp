#include "QVT/jobs/Module.h"

#include "QVT/core/Main.h"
#include "QVT/jobs/callout/Callout.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "QVT/jobs/search/JobLists.h"

void installJobs() {
    // One line for each part of the module.
    installCallout();
    installJobFrames();
    installDetailWindows();
    installJobLists();
#include "QVT/jobs/actions/JobActions.h"
#include "QVT/jobs/allocation/Allocation.h"

    void installJobs() {
        // One line for each part of the module.
        installAllocation();
        installJobActions();
    }

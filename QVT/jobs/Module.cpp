#include "QVT/jobs/Module.h"

#include "QVT/jobs/actions/JobActions.h"
#include "QVT/jobs/allocation/Allocation.h"
#include "QVT/jobs/callout/Callout.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "QVT/jobs/search/JobLists.h"

void installJobs() {
    installCallout();
    installAllocation();
    installJobActions();
    installJobFrames();
    installDetailWindows();
    installJobLists();
    installAllocation();
    installJobActions();
}

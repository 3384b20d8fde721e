#include "QVT/jobs/Module.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/BoardGrids.h"
#include "QVT/jobs/actions/JobActions.h"
#include "QVT/jobs/allocation/Allocation.h"
#include "QVT/jobs/callout/Callout.h"
#include "QVT/jobs/comments/CommentPanel.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "QVT/jobs/frames/JobDetailsPanel.h"
#include "QVT/jobs/glcodes/GLDetails.h"
#include "QVT/jobs/search/JobLists.h"

void installJobs() {
    installCallout();
    installComments();
    Main->serveDialog<TGLDetails>(cmd::EditGLCodes1Click);
    installJobFrames();
    Main->registerPanel(Panel::JobDetails, [] { return new TJobDetailsPanel(makeJobListingGrid()); });
    installDetailWindows();
    installJobLists();
    installAllocation();
    installJobActions();
}

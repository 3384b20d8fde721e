#include "QVT/jobs/Module.h"

#include "QVT/core/Main.h"
#include "QVT/jobs/callout/Callout.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "QVT/jobs/search/JobLists.h"
#include "QVT/jobs/comments/CommentPanel.h"
#include "QVT/jobs/glcodes/GLDetails.h"

void installJobs() {
    // One line for each part of the module.
    installCallout();
    installJobFrames();
    installDetailWindows();
    installJobLists();
    installComments();
    Main->serveDialog<TGLDetails>("EditGLCodes1Click");
}

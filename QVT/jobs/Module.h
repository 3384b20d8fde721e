// Call-outs, allocation, comments, the job frames and the search.
#pragma once

/// Serves the module's commands and registers its panels and windows with Main. Must not reach the database.
void installJobs();

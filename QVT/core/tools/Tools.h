// The smaller commands of the File and Help menus: help, the about box, the server tools, printer setup, the document
// folders, remote support, the tracker, the updater, the tip of the day, the role audit and profiles, and the
// finalising of closed-off jobs.
#pragma once

void installTools();

/// Counts the jobs that were closed off and are in no batch, asks, and finalises them. Administrators only.
void FinaliseDODEClosedJobs1Click();

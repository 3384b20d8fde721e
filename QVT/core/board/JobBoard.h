// The job board: the operator's home panel. It is made with the main window, so its constructor may serve commands;
// it must not reach the database there.
#pragma once

#include "QVT/core/WorkPanel.h"
#include "lib/db/Events.h"

class TJobBoard : public TWorkPanel {
public:
    /// Takes its column widths and splitter places from the settings.
    TJobBoard();

    void StartJobBoard();
    void OpenJobBoard();
    /// For Save Edits, which has just re-read the open queries: opens the closed ones, and leaves the pages alone.
    void openClosedQueries();

    void registerEvents();
    /// These nest; see BoardEventsPaused.
    void PauseBoardEvents();
    void ResumeBoardEvents();

    /// Into the settings, as the main window closes.
    void storeColumnWidths();
    /// Into the settings, on File > Exit.
    void storeSplitters();

    /// Board or AllJobs. At start-up this comes before the main window shows, also in a new-call-out session.
    void shown(Panel kind) override;

private:
    db::Events IB_Events1;
};

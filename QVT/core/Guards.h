// What commands begin with: refusals that tell the user and abort the command, and states held for one scope.
#pragma once

#include "lib/forms/Dialog.h"

/// "No Connection"
void requireConnection();
/// "Job Callout", while the call-out panel shows.
void refuseWhileCallout();
/// "Auto Saving", while Save Edits runs.
void refuseWhileSaving();

/// Stops the auto-save timer; the outermost one starts it again if the settings want it.
struct AutoSaveSuspended {
    AutoSaveSuspended();
    ~AutoSaveSuspended();
    Q_DISABLE_COPY_MOVE(AutoSaveSuspended)
};

/// Sets Main->ModalDetailShowing.
class ModalDetail {
public:
    ModalDetail();
    ~ModalDetail();
    Q_DISABLE_COPY_MOVE(ModalDetail)

private:
    bool before_;
};

/// Holds the board's database events back.
struct BoardEventsPaused {
    BoardEventsPaused();
    ~BoardEventsPaused();
    Q_DISABLE_COPY_MOVE(BoardEventsPaused)
};

/// Shows a detail window modally, with the board's events paused and ModalDetailShowing set.
forms::ModalResult showDetailWindow(forms::Dialog& window);

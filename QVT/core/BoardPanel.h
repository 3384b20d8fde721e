// What the frame asks of the job board, which lives above it: Main->board(). The board is made by installBoard().
#pragma once

#include "QVT/core/WorkPanel.h"

class TBoardPanel : public TWorkPanel {
public:
    /// At the start of a session that uses the board.
    virtual void StartJobBoard() = 0;
    /// Opens the lists that are closed, and brings the diary to the front if it has items.
    virtual void OpenJobBoard() = 0;
    /// For Save Edits, which has just re-read the open queries: opens the closed ones, and leaves the pages alone.
    virtual void openClosedQueries() = 0;

    virtual void registerEvents() = 0;
    /// These nest; see BoardEventsPaused.
    virtual void PauseBoardEvents() = 0;
    virtual void ResumeBoardEvents() = 0;

    /// Into the settings, as the main window closes.
    virtual void storeColumnWidths() = 0;
    /// Into the settings, on File > Exit.
    virtual void storeSplitters() = 0;
    /// From the settings.
    virtual void restoreSplitters() = 0;
};

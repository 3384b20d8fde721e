// The job board: the operator's home panel. Its lists are in boardData(). It is made by installBoard(), before the
// modules are installed, so its constructor may serve commands; it must not reach the database there.
#pragma once

#include "QVT/core/BoardPanel.h"
#include "QVT/core/board/BoardData.h"
#include "lib/db/Events.h"
#include "lib/forms/Fields.h"
#include "lib/forms/Grid.h"

#include <QTimer>

class QSplitter;
class QTabWidget;

class TJobBoard : public TBoardPanel {
public:
    /// Takes its column widths and splitter places from the settings.
    TJobBoard();

    void StartJobBoard() override { OpenJobBoard(); }
    void OpenJobBoard() override;
    void openClosedQueries() override;
    /// Reads the unallocated jobs again.
    void Refresh1Click();
    void LocateDiaryNote();

    /// The list whose grid has the focus, also while a menu or dialog is in front; null when none has.
    db::DataSet* focusedList() const;
    /// Of the focused list, the diary included; 0 when no list has the focus.
    qint64 currentJob() const override;

    void registerEvents() override;
    void PauseBoardEvents() override;
    void ResumeBoardEvents() override;

    void storeColumnWidths() override;
    void storeSplitters() override;
    void restoreSplitters() override;

    /// Board or AllJobs. At start-up this comes before the main window shows, also in a new-call-out session.
    void FormShow(Panel kind) override;
    void FormActivate() override;

private:
    void IB_Events1EventAlert();
    /// Asks the server whether it is still there: a lost connection is told, and the lists are no longer live.
    void checkServer();
    void showLive(bool live);
    void search();
    void searchWhileTyping();
    void showEvent(QShowEvent* event) override;

    db::Events IB_Events1;
    QTimer serverCheck_; ///< while the board only watches, a desk would otherwise hear of a lost server from nobody
    QLabel* notLive_ = nullptr;
    forms::TzorvGrid* unallocated_;
    forms::TzorvGrid* today_;
    forms::TzorvGrid* allJobs_;
    forms::TzorvGrid* diary_;
    forms::Edit* seSearchingLinks = nullptr;
    QTabWidget* pages_ = nullptr;
    QSplitter* columns_ = nullptr;
    QSplitter* leftColumn_ = nullptr;
    bool hasBeenShown_ = false;
};

/// Registers the board as the frame's first work panel, and makes it.
void installBoard();
/// The board, once installBoard() has made it.
TJobBoard& jobBoard();

/// The list that the user is on, of the board or of the job-details panel, whichever shows; null when there is none.
db::DataSet* focusedJobList();

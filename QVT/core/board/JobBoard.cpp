#include "QVT/core/board/JobBoard.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/BoardActions.h"
#include "QVT/core/board/BoardGrids.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

constexpr int DiaryPage = 1;

const QString UnallocatedHint = "As soon as a job is created and before it\n"
                                "is allocated to a contractor, it is listed in the Unallocated Jobs list.\n"
                                "This list is sorted in ascending datetime order.\n"
                                "The job at the top of the list if the oldest to be created.";
const QString NotLiveText = "Server Not Available: these lists are not live until the connection is back"
                            " (File > Preferences).";
const QString SearchHint =
    "Search for text in sorted column.\nFirst click column title to sort,\nand then type text and press ENTER";

} // namespace

TJobBoard::TJobBoard()
    : IB_Events1(dmLocalStore->IB_Connection1, {"QVTNEWJOB", "QVTJOB_RECALL", "QVTJOB_ALLOCATE"}),
      unallocated_(makeUnallocatedGrid()),
      today_(makeTodayGrid()),
      allJobs_(makeAllJobsGrid()),
      diary_(makeDiaryGrid()) {
    const Item searchBox = edit("Search for:")
                               .upper()
                               .chars(20)
                               .hint(SearchHint)
                               .as(seSearchingLinks)
                               .onKey("Return", [this] { search(); })
                               .onChange([this] { searchWhileTyping(); });
    Column{Heading(NotLiveText, QColor(160, 0, 0)).as(notLive_),
           Split(Qt::Horizontal,
                 {Split(Qt::Vertical, {Tabs{{"Today's Jobs", today_}, {"Diary", diary_}}.as(pages_),
                                       Column{Heading("Unallocated Jobs", QColor(240, 248, 255)).hint(UnallocatedHint),
                                              unallocated_}})
                      .as(leftColumn_),
                  Column{Heading("All Jobs", QColor(248, 233, 234), {searchBox}).hint(AllJobsHint), allJobs_}})
               .as(columns_)
               .background(QColor(209, 207, 241))}
        .attachTo(this, 0);
    if (QLayout* layout = this->layout())
        layout->setSpacing(0);
    notLive_->parentWidget()->hide();
    columns_->setHandleWidth(8);
    columns_->setContentsMargins(6, 6, 6, 6);
    for (int page = 0; page < pages_->count(); ++page)
        if (QLayout* layout = pages_->widget(page)->layout())
            layout->setContentsMargins({});
    unallocated_->setColumnWidths(settings.Grid2Cols);
    today_->setColumnWidths(settings.Grid3Cols);
    allJobs_->setColumnWidths(settings.Grid4Cols);
    diary_->setColumnWidths(settings.Grid6Cols);

    TBoardData& lists = boardData();
    lists.IB_QJobsAll.orderingChanged.connect(this, [this, &lists] {
        seSearchingLinks->setText(lists.sought.value(lists.IB_QJobsAll.orderingColumn()).text());
    });
    IB_Events1.onAlert.connect([this](const QString&, int) { guarded([this] { IB_Events1EventAlert(); }); });
    // The one who finds the loss tells it, once; so a statement on the spot, before a command of the user's does.
    IB_Events1.onLost.connect([this] { later(this, [this] { checkServer(); }); });
    on(&serverCheck_, &QTimer::timeout, this, [this] {
        // Only while the board is all that the user does: any command of his finds the loss by itself.
        if (Main->isShowing(Panel::Board) && IB_Events1.isListening() && !Main->SavingEdits &&
            !QApplication::activeModalWidget())
            checkServer();
    });
    serveBoardCommands();
}

void TJobBoard::OpenJobBoard() {
    openClosedQueries();
    if (!boardData().IB_QDiary.isEmpty())
        pages_->setCurrentIndex(DiaryPage);
}

void TJobBoard::openClosedQueries() {
    if (dmLocalStore->NewCalloutSession)
        return;
    for (const TzorvGrid* grid : {allJobs_, today_, unallocated_, diary_})
        grid->dataSet()->open();
}

void TJobBoard::Refresh1Click() {
    dmLocalStore->IB_TransactionJobsNew.commit();
}

void TJobBoard::IB_Events1EventAlert() {
    OpenJobBoard();
    Refresh1Click();
}

void TJobBoard::FormShow(Panel kind) {
    if (kind == Panel::Board)
        Refresh1Click();
    if (dmLocalStore->SessionConnected)
        OpenJobBoard();
    (kind == Panel::Board ? unallocated_ : allJobs_)->setFocus();
}

void TJobBoard::FormActivate() {
    if (seSearchingLinks->text() == "0")
        seSearchingLinks->clear();
}

void TJobBoard::search() {
    TBoardData& lists = boardData();
    const QString column = lists.IB_QJobsAll.orderingColumn();
    lists.sought[column] = searchValue(column, seSearchingLinks->text());
    const BusyCursor busy;
    lists.IB_QJobsAll.open({});
}

void TJobBoard::searchWhileTyping() {
    const int from = refinePosition(boardData().IB_QJobsAll.orderingColumn());
    const qsizetype typed = seSearchingLinks->text().size();
    if (from > 0 && (typed >= from || typed == 0))
        search();
}

void TJobBoard::LocateDiaryNote() {
    TBoardData& lists = boardData();
    lists.IB_QJobsAll.refreshRow(); // it may have got a note since it was read
    if (lists.IB_QJobsAll["OPENDIARY"].integer() < 1)
        return inform("No Diary Notes", {"No diary notes present for this job."});
    lists.views.diary = DiaryView::DiaryAllOperators;
    lists.IB_QDiary.open({});
    lists.IB_QDiary.locate("FKJOB", lists.IB_QJobsAll.id());
    focus(diary_);
}

db::DataSet* TJobBoard::focusedList() const {
    for (const TzorvGrid* grid : {unallocated_, today_, allJobs_, diary_})
        if (forms::hasFocus(grid))
            return grid->dataSet();
    return nullptr;
}

qint64 TJobBoard::currentJob() const {
    const db::DataSet* list = focusedList();
    return list ? (*list)[list == diary_->dataSet() ? "FKJOB" : "ID"].integer() : 0;
}

void installBoard() {
    Main->registerPanel<TJobBoard>(Panel::Board);
    jobBoard();
}

TJobBoard& jobBoard() {
    return *Main->panel<TJobBoard>(Panel::Board);
}

db::DataSet* focusedJobList() {
    if (Main->isShowing(Panel::JobDetails))
        return &boardData().IB_QueryJobListing;
    return Main->isShowing(Panel::Board) ? jobBoard().focusedList() : nullptr;
}

void TJobBoard::registerEvents() {
    IB_Events1.listen();
    showLive(true);
}

void TJobBoard::checkServer() {
    guarded([this] {
        db::Connection& connection = dmLocalStore->IB_Connection1;
        const auto ifLost = [&] {
            if (connection.isConnected())
                return false;
            IB_Events1.stop();
            showLive(false);
            return true;
        };
        try {
            if (connection.isConnected())
                db::Transaction(connection, "Probe", db::Isolation::ReadCommitted, db::Access::ReadOnly).start();
        } catch (const db::Error&) {
            // The board says what it means before the message stands over it.
            ifLost();
            throw;
        }
        // The events alone went: listen again, which says so if the server goes meanwhile.
        if (!ifLost() && !IB_Events1.isListening())
            registerEvents();
    });
}

void TJobBoard::showLive(bool live) {
    notLive_->parentWidget()->setVisible(!live);
    if (live) {
        serverCheck_.start(std::clamp(settings.ServerCheckSeconds, 1, 3600) * 1000);
        Main->showSessionStatus();
    } else {
        serverCheck_.stop();
        Main->setStatus(1, "Not live: D:" + dmLocalStore->IB_Connection1.login.server);
    }
}

void TJobBoard::PauseBoardEvents() {
    IB_Events1.pause();
}

void TJobBoard::ResumeBoardEvents() {
    IB_Events1.resume();
    // From his first detail window on, an administrator's board follows the events too. This runs in a destructor.
    if (!IB_Events1.isListening() && boardData().IB_QJobsUnAssigned.isOpen())
        later(this, [this] {
            // A connection found lost has been reported by the call that found it; the next login listens anew.
            if (dmLocalStore->IB_Connection1.isConnected())
                registerEvents();
        });
}

void TJobBoard::storeColumnWidths() {
    if (!hasBeenShown_)
        return;
    settings.Grid2Cols = unallocated_->columnWidths();
    settings.Grid3Cols = today_->columnWidths();
    settings.Grid4Cols = allJobs_->columnWidths();
    settings.Grid6Cols = diary_->columnWidths();
}

void TJobBoard::storeSplitters() {
    if (!hasBeenShown_)
        return;
    settings.Splitter4 = columns_->sizes().first();
    settings.Splitter3 = leftColumn_->sizes().last();
}

void TJobBoard::restoreSplitters() {
    columns_->setStretchFactor(0, 0);
    leftColumn_->setStretchFactor(1, 0);
    columns_->setSizes({settings.Splitter4, std::max(1, columns_->width() - settings.Splitter4)});
    leftColumn_->setSizes({std::max(1, leftColumn_->height() - settings.Splitter3), settings.Splitter3});
}

void TJobBoard::showEvent(QShowEvent*) {
    if (!std::exchange(hasBeenShown_, true))
        restoreSplitters();
}

#include "QVT/core/board/JobBoard.h"

#include "QVT/core/LocalStore.h"

TJobBoard::TJobBoard() : IB_Events1(dmLocalStore->IB_Connection1, {"QVTNEWJOB", "QVTJOB_RECALL", "QVTJOB_ALLOCATE"}) {}

void TJobBoard::StartJobBoard() {
    OpenJobBoard();
}

void TJobBoard::OpenJobBoard() {}

void TJobBoard::openClosedQueries() {}

void TJobBoard::registerEvents() {
    IB_Events1.listen();
}

void TJobBoard::PauseBoardEvents() {
    IB_Events1.pause();
}

void TJobBoard::ResumeBoardEvents() {
    IB_Events1.resume();
}

void TJobBoard::storeColumnWidths() {}

void TJobBoard::storeSplitters() {}

void TJobBoard::shown(Panel) {}

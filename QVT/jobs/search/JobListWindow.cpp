#include "QVT/jobs/search/JobListWindow.h"

#include "QVT/core/Settings.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/details/ListMarks.h"
#include "QVT/jobs/frames/JobDetails.h"
#include "lib/forms/Message.h"

using namespace forms;

TzorvGrid* TJobListWindow::newGrid(db::DataSet& jobs, const QString& numberColumn, const QString& numberTitle,
                                   const QString& dateTitle) {
    auto* grid = new TzorvGrid(jobs);
    grid->setBackground(settings.Std2Color);
    grid->OnDblClick = [this] { ViewJobDetails1Click(); };
    marks::docketMarks(grid->column(numberColumn, numberTitle, numberColumn == "ID" ? 77 : 115));
    marks::completion(grid->column("CALLDATE", dateTitle)).format(ShortDateFormat + " HH:mm");
    return grid;
}

void TJobListWindow::setMenu(MenuItems before, const MenuItems& after) {
    MenuItems items = std::move(before);
    items.push_back(MenuItem("View Job Details", "F2", [this] { ViewJobDetails1Click(); }).icon(dmImages::icon("job")));
    items.push_back(MenuItem("View Contractor Details", "Shift+F2", [this] {
                        ViewContractorDetails1Click();
                    }).icon(dmImages::icon("contractor")));
    items.insert(items.end(), after.begin(), after.end());
    items.push_back(separator());
    items.push_back(MenuItem("Close", "Ctrl+A", [this] { closeWith(mrCancel); }).icon(dmImages::icon("close")));
    setPopup(this, items);
}

db::Row TJobListWindow::currentJob() {
    if (currentList().isEmpty()) {
        showMessage("No job to view");
        throw db::Abort();
    }
    return currentList().row();
}

void TJobListWindow::ViewJobDetails1Click() {
    showJob(currentJob()["ID"].integer());
    currentList().refreshRow();
    forms::focus(&currentGrid());
}

void TJobListWindow::ViewContractorDetails1Click() {
    showContractor(currentJob()["FKCONTRACTOR"].integer());
}

void TJobListWindow::showJob(qint64 jobId) {
    ViewJobDetails(jobId);
}

void TJobListWindow::showContractor(qint64 contractorId) {
    ViewContractorDetails(contractorId);
}

#include "QVT/jobs/search/JobLists.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/DiaryItem.h"
#include "QVT/jobs/callout/CalloutData.h"
#include "QVT/jobs/details/CustomerFrames.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/details/ListMarks.h"
#include "QVT/jobs/search/JobSearch.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

class TPreviousJob : public TJobListWindow {
public:
    explicit TPreviousJob(qint64 siteId) : TJobListWindow("Previous Jobs") {
        grid_->column("TRADE", "Trade", 60);
        grid_->column("PROBLEM", "Problem").stretch();
        grid_->column("LOCATION", "Location", 140);
        grid_->column("CNAME", "Contractor", 160);
        grid_->column("OPERATOR", "Operator", 73);
        Item(grid_).attachTo(this);
        setMenu({}, {newSessionCalloutItem()});
        resize(940, 320);
        qrSearchingLinks.open({{"FKCLIENTSITE", siteId}, {"PREVIOUSJOBDAYS", settings.PreviousJobDays}});
    }

private:
    TzorvGrid& currentGrid() override { return *grid_; }

    db::Transaction IB_Transaction1{dmLocalStore->IB_Connection1, "IB_TransactionPreviousJobs",
                                    db::Isolation::ReadCommitted, db::Access::ReadOnly};
    db::DataSet qrSearchingLinks{IB_Transaction1, "qrSearchingLinks", R"(
        SELECT ID, CALLDATE, PROBLEM, LOCATION, FKCONTRACTOR, CNAME, FKCLIENTSITE, NAMESITE, COMDATE, FKCLIENT, FKJOB,
            DOCKETCOUNT, OPERATOR, TRADE
        FROM QVTJOBSTATUS
        WHERE FKCLIENTSITE=:FKCLIENTSITE AND CALLDATE > CURRENT_TIMESTAMP - CAST(:PREVIOUSJOBDAYS AS INTEGER)
        ORDER BY CALLDATE DESC)"};
    TzorvGrid* grid_ = newGrid(qrSearchingLinks, "ID", "Job No", "Call Date");
};

const QHash<QString, QString> DocketHints{
    {"PROBLEM", "Problem description\r\nHint text is first 254 characters\r\nof complete field contents"},
    {"CALLDATE",
     "Date job was reported:\r\norange text=Job completed\r\ngreen bar=PO not faxed\r\nred bar=Open Diary Items"},
    {"URGENT", "Response time required:\r\n1.5H, 2H, 2GH & 4HSCA in red"},
    {"CNAME", "Contractor assigned:\r\npurple cell=invoice received\r\nblue bar=alerts current\r\n"
              "fuchsia bar=waiting for approval\r\naqua bar=waiting for estimate\r\nyellow bar=quote requested\r\n"
              "red bar/font=job cancelled\r\npurple bar=photo evidence required\r\nbrown bar=before photos received\r\n"
              "maroon bar=after photos received\r\ngreen bar=no response 5 days"},
    {"NAMESITE", "Site Name\r\n1.5H, 2H, 2GH & 4HSCA response in red"},
    {"SJOBNO",
     "Job No:\r\nred bar=Project Job\r\nblue bar='A' Docket\r\n'A'Docket Job number prefixed\r\nwith Project Job number"},
};

/// What the two lists of a project's jobs share.
class TDocketWindow : public TJobListWindow {
protected:
    TDocketWindow(qint64 jobId, qint64 parentId) : TJobListWindow("A Dockets") {
        grid_->column("URGENT", "Resp", 60).colour(marks::Navy).colour(Qt::red, marks::isUrgent());
        grid_->column("PROBLEM", "Problem").stretch();
        grid_->column("CNAME", "Contractor", 190);
        grid_->column("NAMESITE", "Site", 190);
        const QString hint = "The Project Job and all associated 'A' Dockets are listed";
        Column{
            Row{label(" All Jobs for Project: ").hint(hint),
                label(QString::number(parentId != 0 ? parentId : jobId)).colour(Qt::red).bold().hint(hint), stretch()},
            grid_,
        }
            .attachTo(this);
        resize(980, 320);
        IB_QJobDockets.hints(DocketHints).open({{"ID", jobId}, {"PARENT", db::idOrNull(parentId)}});
    }

    TzorvGrid& currentGrid() override { return *grid_; }

    db::DataSet IB_QJobDockets{dmLocalStore->IB_TransactionJobStatus, "IB_QJobDockets", R"(
        SELECT ID, FKJOB, COALESCE(FKJOB || '-', '') || ID SJOBNO, DOCKETCOUNT, CALLDATE, COMDATE, URGENT, PROBLEM,
            FKCONTRACTOR, CNAME, NAMESITE, JOBPRINTED, OPENDIARY, ALERTCOUNT, JOBSTATUS, QUOTEREQ, CANCELLED, BPHOTOS,
            APHOTOS, NORESPONSE, ALLAPPROVALS
        FROM QVTJOBSTATUS WHERE FKJOB=:ID OR ID=:ID OR ID=:PARENT OR FKJOB=:PARENT ORDER BY ID)"};
    TzorvGrid* grid_ = newGrid(IB_QJobDockets, "SJOBNO", "No", "Date");
};

class TADocketListing : public TDocketWindow {
public:
    TADocketListing(qint64 jobId, qint64 parentId) : TDocketWindow(jobId, parentId) {
        (*grid_)["CALLDATE"]
            .bar(Edge::Right, 0, marks::Green, isYes("JOBPRINTED"))
            .bar(Edge::Right, 1, Qt::red, positive("OPENDIARY"));
        marks::stateBars((*grid_)["CNAME"])
            .bar(Edge::Right, 5, marks::PhotoBrown, isYes("BPHOTOS"))
            .bar(Edge::Right, 6, marks::Maroon, isYes("APHOTOS"))
            .bar(Edge::Right, 7, marks::Green, isYes("NORESPONSE"))
            .bar(Edge::Right, 8, marks::Purple, isYes("ALLAPPROVALS"));
        setMenu({{"New Diary Item", [this] { NewDiaryItem(IB_QJobDockets.id()); }}},
                {newSessionCalloutItem(), {"Toggle Approvals", [this] { ToggleApprovals1Click(); }}});
    }

private:
    void showContractor(qint64 contractorId) override {
        ViewContractorDetails(contractorId, ContractorPage::InsDetails);
    }

    void ToggleApprovals1Click() {
        const qint64 job = IB_QJobDockets.id();
        if (job == 0)
            return showMessage("No job selected - try again");
        const db::Value wanted = db::yesNo(!IB_QJobDockets["ALLAPPROVALS"].isYes());
        const bool confirmed =
            confirm("Job Approvals", {QString("Job Number %1 will change approvals status.").arg(job),
                                      "If the master job will be changed to match if it is not currently set."});
        db::Transaction& transaction = dmLocalStore->IB_TransactionAllocate;
        transaction.atomically([&] {
            if (confirmed)
                transaction.update("QVTJOB", job, {{"ALLAPPROVALS", wanted}});
        });
        IB_QJobDockets.refreshRow();
    }
};

class TADocketSmlListing : public TDocketWindow {
public:
    TADocketSmlListing(qint64 jobId, qint64 parentId) : TDocketWindow(jobId, parentId) {
        (*grid_)["SJOBNO"].bold(marks::isProjectOrDocket);
        (*grid_)["CALLDATE"].bold(isSet("COMDATE"));
        (*grid_)["URGENT"].bold(marks::isUrgent());
        setMenu({}, {});
    }

private:
    void showContractor(qint64 contractorId) override {
        ViewContractorSmlDetails(contractorId, ContractorPage::InsDetails);
    }

    void showJob(qint64) override { ViewJobSmlDetails(IB_QJobDockets); }
};

void showList(forms::Dialog&& window) {
    const ModalDetail modal;
    window.showModal();
}

void Search1Click() {
    requireConnection();
    if (dmLocalStore->roleIs(Role::Accounts))
        return;
    const AutoSaveSuspended suspended;
    showList(TJobSearch());
}

} // namespace

void ViewPreviousJobs(qint64 siteId) {
    showList(TPreviousJob(siteId));
}

void ViewADockets(qint64 jobId) {
    const db::Row job = dmLocalStore->IB_TransactionJobStatus.row(
        "SELECT FKJOB, DOCKETCOUNT FROM QVTJOBSTATUS WHERE ID=:ID", {{"ID", jobId}});
    if (!marks::isProjectOrDocket(job))
        return showError("No Dockets", {QString("Job Number: %1 does not have an A Docket").arg(jobId),
                                        "Please select a project job shown in red."});
    showList(TADocketListing(jobId, job["FKJOB"].integer()));
}

void ViewADocketsSml(qint64 jobId, qint64 parentId) {
    showList(TADocketSmlListing(jobId, parentId));
}

void installJobLists() {
    Main->serve(cmd::Search1Click, Search1Click);
    for (const Cmd name : {cmd::ViewADockets1Click, cmd::ViewADockets4Click})
        Main->serve(name, [] { ViewADockets(Main->currentJob()); });
    Main->serve(cmd::BitBtnRecentJobsClick,
                [] { ViewPreviousJobs(dmLocalStore->group<TCalloutData>().IB_QNewCallout["FKCLIENTSITE"].integer()); });
    Main->serveOnJob(cmd::BitBtnRecentJobsAllocateClick,
                     [](qint64 job) { ViewPreviousJobs(readJob(job)["FKCLIENTSITE"].integer()); });
}

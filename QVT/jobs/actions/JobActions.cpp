#include "QVT/jobs/actions/JobActions.h"

#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/jobs/allocation/Allocation.h"
#include "QVT/jobs/allocation/AllocationData.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

/// Holds the jobs that were cancelled before anyone was given them.
constexpr qint64 CancelledJobsContractor = 251;

db::DataSet& allJobs() {
    return boardData().IB_QJobsAll;
}

db::DataSet& unallocatedJobs() {
    return boardData().IB_QJobsUnAssigned;
}

/// As it is now: the list's row may be minutes old.
db::Row readJob(db::Transaction& transaction, qint64 id) {
    return transaction.row("SELECT ID, FKCONTRACTOR, JOBSTATUS, CANCELLED, COMDATE, ATTENDTIME, FINALDATE, INVOICES, "
                           "QUOTEREQ, FMWEBNO, FMWEBCOMP, PHOTOREQ, NORESPONSE, COMREPFAXED "
                           "FROM QVTJOBSTATUS WHERE ID=:ID",
                           {{"ID", id}});
}

QString jobNumber(const db::Row& job) {
    return "Job Number " + job["ID"].text();
}

/// One command on the job that a list is on.
struct JobChange {
    /// Aborts, with its message, when the job is in no state for it.
    std::function<void(const db::Row&)> check = [](const db::Row&) {};
    std::function<bool(const db::Row&)> confirmed = [](const db::Row&) { return true; };
    /// The job's new values. It may write further rows in IB_TransactionAllocate.
    std::function<db::Params(const db::Row&)> changes;

    void applyTo(db::DataSet& list, db::Transaction& transaction = dmLocalStore->IB_TransactionAllocate) const {
        const qint64 id = list.id();
        const db::Row asked = readJob(dmLocalStore->IB_TransactionJobStatus, id);
        if (!asked)
            return;
        check(asked);
        if (!confirmed(asked))
            return;
        // An open allocation's snapshot would be too old to decide on.
        transaction.commit();
        transaction.atomically([&] {
            // The question may have stood for a while.
            const db::Row job = readJob(transaction, id);
            check(job);
            if (const db::Params values = changes(job); !values.empty())
                transaction.update("QVTJOB", id, values);
        });
        if (list.id() == id)
            list.refreshRow();
    }
};

void acnToggleJobCompleteExecute() {
    db::DataSet& list = Main->isShowing(Panel::JobDetails) ? boardData().IB_QueryJobListing : allJobs();
    if (list.id() == 0)
        return showMessage("No job selected - try again");
    // It goes by what the user sees, lest it re-open a job that a colleague has just completed.
    const QDateTime now = list["COMDATE"].isNull() ? TruncToSeconds(QDateTime::currentDateTime()) : QDateTime();
    JobChange{.changes = [&](const db::Row&) -> db::Params {
        return {{"COMDATE", now.date()}, {"COMTIMESMS", now}, {"COMOPR", dmLocalStore->operatorCode()}};
    }}.applyTo(list, dmLocalStore->IB_TransactionAdmin);
}

/// `state` is "Complete" or "Attended"; `changes` is given the server's time.
void markJob(const QString& state, const QString& refusal,
             const std::function<db::Params(const db::Row&, const db::Value&)>& changes) {
    JobChange{
        [&](const db::Row& job) {
            if (job["JOBSTATUS"] == "F" || !job["COMDATE"].isNull())
                refuse({"Job Finalised or Complete",
                        Kind::Information,
                        {jobNumber(job) + " is flagged as finalised or is already complete.", refusal}});
        },
        [&](const db::Row& job) {
            return confirm("Mark Job " + state, {"Mark " + jobNumber(job) + " as " + state.toLower() + "?."});
        },
        [&](const db::Row& job) {
            return changes(job,
                           dmLocalStore->IB_TransactionAllocate.value("SELECT CURRENT_TIMESTAMP(0) FROM RDB$DATABASE"));
        },
    }
        .applyTo(allJobs());
}

void Complete1Click() {
    markJob("Complete", "Completed status cannot be set.", [](const db::Row&, const db::Value& now) {
        return db::Params{{"COMDATE", now.date()}, {"COMOPR", dmLocalStore->operatorCode()}};
    });
}

void MarkJobAttended1Click() {
    markJob("Attended", "Attended status cannot be set.", [](const db::Row& job, const db::Value& now) {
        return job["ATTENDTIME"].isNull() ? db::Params{{"ATTENDTIME", now}} : db::Params{};
    });
}

void requireNotFinalised(const db::Row& job) {
    if (job["JOBSTATUS"] == "F")
        refuse({"Job Finalised",
                Kind::Information,
                {jobNumber(job) + " is flagged as finalised.",
                 "Estimate, Approval and Quote request flags cannot be changed."}});
}

void requireWebNumber(const db::Row& job) {
    if (job["FMWEBNO"].isEmpty())
        refuse({"ROZuz Job",
                Kind::Information,
                {jobNumber(job) + " does not contain an ROZuz number.",
                 "ROZuz finalising doesn't make sense without an ROZuzNo of some kind."}});
}

void toggleFlag(
    db::DataSet& list, const QString& flag, void (*check)(const db::Row&) = [](const db::Row&) {}) {
    JobChange{.check = check,
              .changes =
                  [&](const db::Row& job) {
                      return db::Params{{flag, db::yesNo(!job[flag].isYes())}};
                  }}
        .applyTo(list);
}

void toggleStatus(const QString& wanted) {
    JobChange{.check = requireNotFinalised,
              .changes =
                  [&](const db::Row& job) {
                      return db::Params{{"JOBSTATUS", toggledStatus(job["JOBSTATUS"].text(), wanted)}};
                  }}
        .applyTo(allJobs());
}

void requireJobAndNoAllocation(const db::DataSet& list) {
    if (list.id() == 0)
        refuse({"No Job selected",
                Kind::Warning,
                {"No job has been selected.", "Please select a job from the All Jobs listing."}});
    if (!dmLocalStore->IB_TransactionAllocate.isActive())
        return;
    if (confirm("Job Allocation underway",
                {"Job allocation must be cancelled before Job recall",
                 "can take place. Contractor responses will be saved.",
                 "You must repeat this action to Cancel the job.", "Continue?"},
                Kind::Warning))
        endAllocation();
    throw db::Abort{};
}

bool isInAccounts(const db::Row& job) {
    return !job["FINALDATE"].isNull() || job["INVOICES"].integer() != 0;
}

[[noreturn]] void refuseStatus(const db::Row& job, const QString& lastPart) {
    refuse({"Incompatible Status",
            Kind::Warning,
            {"The status of this job is not compatible with this task:",
             "Cancelled=" + db::yesNo(job["CANCELLED"].isYes()).text() + "; Finalised=" + job["FINALDATE"].text(),
             "Invoices Received=" + QString::number(job["INVOICES"].integer()) + lastPart}});
}

void requireCancellable(const db::Row& job) {
    if (job["JOBSTATUS"] == "C" || !job["COMDATE"].isNull())
        refuse({"Job Complete", Kind::Confirmation, {"Job is marked complete.", "Cancellation is not possible."}});
    if (job["CANCELLED"].isYes() || isInAccounts(job) || job["JOBSTATUS"] == "F")
        refuseStatus(job, "; Job Status=" + job["JOBSTATUS"].text());
}

db::Params recordCancelled(const db::Row& job, qint64 contractor, bool cancelled) {
    const QString text = cancelled ? "Job Cancelled:\r\nCancelled by Operator - no fax sent."
                                   : "Job unCancelled:\r\nunCancelled by Operator - no fax sent.";
    addContractorResponse(job["ID"].integer(), contractor, text);
    addAllocationComment(job["ID"].integer(), contractor, text, "");
    return {{"CANCELLED", db::yesNo(cancelled)},
            {"QUOTEREQ", "N"},
            {"JOBPRINTED", "N"},
            {"FKCONTRACTOR", db::idOrNull(contractor)}};
}

void cancelJob(db::DataSet& list, bool allocated) {
    requireJobAndNoAllocation(list);
    JobChange{
        [&](const db::Row& job) {
            if (!allocated)
                requireUnallocated(job);
            requireCancellable(job);
        },
        [&](const db::Row& job) {
            return confirm("Cancel Job",
                           {"Job " + job["ID"].text() + " will be cancelled. ",
                            QString(allocated ? "Contractor " : "") + "\"Job Cancelled Comment\" will be created.",
                            "Continue?"});
        },
        [&](const db::Row& job) {
            return recordCancelled(job, allocated ? job["FKCONTRACTOR"].integer() : CancelledJobsContractor, true);
        },
    }
        .applyTo(list);
}

void CancelJob2Click() {
    cancelJob(unallocatedJobs(), false);
    unallocatedJobs().refresh();
}

void UNCancelJob1Click() {
    requireJobAndNoAllocation(allJobs());
    JobChange{
        [](const db::Row& job) {
            if (!job["CANCELLED"].isYes() || isInAccounts(job) || !job["COMDATE"].isNull())
                refuseStatus(job, "; Completed=" + job["COMDATE"].text());
        },
        [](const db::Row& job) {
            return confirm("Un-Cancel Job", {"Job " + job["ID"].text() + " will be uncancelled. Contractor",
                                             "\"Job unCancelled Comment\" will be created.", "Continue?"});
        },
        [](const db::Row& job) { return recordCancelled(job, job["FKCONTRACTOR"].integer(), false); },
    }
        .applyTo(allJobs());
}

} // namespace

QString toggledStatus(const QString& current, const QString& wanted) {
    if (!QStringList{"", "D", "E", "A"}.contains(current))
        return current;
    return current == wanted ? "D" : wanted;
}

void installJobActions() {
    Main->serve(cmd::acnToggleJobCompleteExecute, acnToggleJobCompleteExecute);
    Main->serve(cmd::Complete1Click, Complete1Click);
    Main->serve(cmd::MarkJobAttended1Click, MarkJobAttended1Click);
    Main->serve(cmd::Estimate1Click, [] { toggleStatus("E"); });
    Main->serve(cmd::Approval1Click, [] { toggleStatus("A"); });
    Main->serve(cmd::Quote1Click, [] { toggleFlag(allJobs(), "QUOTEREQ", requireNotFinalised); });
    Main->serve(cmd::ROZuzFinal1Click, [] { toggleFlag(allJobs(), "FMWEBCOMP", requireWebNumber); });
    Main->serve(cmd::PhotoRequired1Click, [] { toggleFlag(allJobs(), "PHOTOREQ"); });
    Main->serve(cmd::N5daynoresponse1Click, [] { toggleFlag(allJobs(), "NORESPONSE"); });
    Main->serve(cmd::oggleTempOnHold1Click, [] { toggleFlag(unallocatedJobs(), "COMREPFAXED"); });
    Main->serve(cmd::CancelJob1Click, [] { cancelJob(allJobs(), true); });
    Main->serve(cmd::CancelJob2Click, CancelJob2Click);
    Main->serve(cmd::UNCancelJob1Click, UNCancelJob1Click);
}

#include "QVT/jobs/callout/Callout.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobBoard.h"
#include "QVT/jobs/callout/CalloutData.h"
#include "QVT/jobs/callout/CalloutPanel.h"
#include "QVT/jobs/pickers/StdJobText.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

const QStringList copiedColumns{"CALLERNAME", "CALLERPHONE",      "FKCLIENTSITE", "NAMESITE",        "FKCLIENT",
                                "NAMECLIENT", "INCDATE",          "DEBTORTYPE",   "WORKORDER",       "JOBPERCENT",
                                "TRADE",      "TRADEDESCRIPTION", "WORKTYPE",     "WORKDESCRIPTION", "JOBCAT",
                                "PROBLEM",    "LOCATION",         "URGENT",       "CONTACTSITE",     "CONTACTPHONE",
                                "ORDERNO",    "CLIENTORDNO"};

TCalloutPanel& panel() {
    return *Main->panel<TCalloutPanel>(Panel::Callout);
}

TCalloutData& data() {
    return dmLocalStore->group<TCalloutData>();
}

void requireJobCreation() {
    if (dmLocalStore->roleIs(Role::Accounts, Role::Manager))
        refuse({"No Access", Kind::Information, {"Your role does not permit job creation."}, {{mrOk, "Ok"}}});
}

void NewCalloutSession1Click() {
    requireJobCreation();
    Main->startSecondCopy({"/n"});
}

void requireJob(bool selected) {
    if (selected)
        return;
    showMessage("No Job selected");
    throw db::Abort();
}

/// Starts a call-out with the job's details, and returns the job.
db::Row startCopyOf(qint64 source) {
    requireJob(source != 0);
    if (!acnNewCalloutExecute())
        throw db::Abort();
    const db::Row IB_QJobCopy = dmLocalStore->IB_TransNewCallout.row(
        "SELECT J.FKJOB, J.CALLDATE, P.ORDNOMANDATORY, P.EVENTNOMANDATORY, S.TSAREQD, S.CHEMCERTREQD, S.PHOTOREQD,"
        " S.EURFLAG, J." +
            copiedColumns.join(", J.") +
            " FROM QVTJOB J LEFT JOIN QVTCLIENT C ON C.ID = J.FKCLIENT"
            " LEFT JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE"
            " LEFT JOIN QVTCLIENTSITES S ON S.ID = J.FKCLIENTSITE WHERE J.ID = :ID",
        {{"ID", source}});
    requireJob(bool(IB_QJobCopy));
    db::DataSet& callout = data().IB_QNewCallout;
    for (const QString& column : copiedColumns)
        callout.set(column, IB_QJobCopy[column]);
    // What the site asks of a contractor holds today, as for a new call, whatever the old job had.
    for (const char* flag : {"TSAREQD", "CHEMCERTREQD", "EURFLAG"})
        callout.set(flag, db::yesNo(IB_QJobCopy[flag].isYes()));
    callout.set("PHOTOREQ", db::yesNo(IB_QJobCopy["PHOTOREQD"].isYes()));
    return IB_QJobCopy;
}

void serveCopy(Cmd command, const db::DataSet& list, CopyAs kind) {
    Main->serve(command, [&list, kind] { copyJob(list.id(), kind); });
}

void NewDocket1Click() {
    const db::DataSet* list = focusedJobList();
    const db::Row job = list ? list->row() : db::Row();
    requireJob(bool(job));
    if (job["FKJOB"].integer() != 0)
        refuse({"New Docket Error",
                Kind::Error,
                {"Job Number: " + job["ID"].text() + " is an A Docket", "of Parent Job: " + job["FKJOB"].text(),
                 "Please add Docket to this parent Job only"},
                {{mrOk, "OK"}, {mrCancel, "Cancel"}}});
    newDocket(job["ID"].integer());
}

} // namespace

bool acnNewCalloutExecute() {
    requireConnection();
    requireJobCreation();
    Main->BtnSaveAsClick();
    Main->CloseModuleForms();
    if (data().isPending())
        refuseWhileCallout();
    for (const Panel kind : {Panel::Comment, Panel::Allocation, Panel::JobDetails})
        if (Main->isShowing(kind))
            Main->currentPanel()->leave();
    Main->ShowWorkPanel(Panel::Callout);
    if (data().isPending())
        return false;
    panel().start();
    return true;
}

void copyJob(qint64 source, CopyAs kind) {
    const db::Row job = startCopyOf(source);
    db::DataSet& callout = data().IB_QNewCallout;
    callout.set("CALLDATE", job["CALLDATE"]);
    if (kind == CopyAs::Docket)
        callout.set("FKJOB", job["FKJOB"].integer() != 0 ? job["FKJOB"] : source);
    panel().setMandatory(job);
    panel().showCopy("Copy of Job: " + QString::number(source), job);
}

void newDocket(qint64 parent) {
    const db::Row job = startCopyOf(parent);
    data().IB_QNewCallout.set({{"FKJOB", parent}, {"ALLAPPROVALS", "Y"}});
    panel().showCopy("New Docket for Parent Job: " + QString::number(parent), job);
}

void installCallout() {
    Main->registerPanel<TCalloutPanel>(Panel::Callout);
    Main->serve(cmd::acnNewCalloutExecute, [] { acnNewCalloutExecute(); });
    Main->serve(cmd::NewCalloutSession1Click, NewCalloutSession1Click);
    Main->serve(cmd::CancelNewJobCallout1Click, [] { Main->panel(Panel::Callout)->leave(); });
    Main->serveDialog<TStdJobText>(cmd::StandardJobText1Click);

    serveCopy(cmd::AsParent3Click, boardData().IB_QJobsToday, CopyAs::Parent);
    serveCopy(cmd::AsADocketofthisJob1Click, boardData().IB_QJobsToday, CopyAs::Docket);
    serveCopy(cmd::AsParent2Click, boardData().IB_QJobsUnAssigned, CopyAs::Parent);
    serveCopy(cmd::MenuItem11Click, boardData().IB_QJobsUnAssigned, CopyAs::Docket);
    serveCopy(cmd::CopyJob1Click, boardData().IB_QJobsAll, CopyAs::Parent);
    serveCopy(cmd::AsADocket1Click, boardData().IB_QJobsAll, CopyAs::Docket);
    Main->serve(cmd::NewDocket1Click, NewDocket1Click);

    Main->afterShow.connect([] {
        if (dmLocalStore->NewCalloutSession && !dmLocalStore->ProgramEnding)
            Main->run(cmd::acnNewCalloutExecute);
    });
}

#include "QVT/admin/audits/AuditsData.h"

#include "QVT/accounts/Marks.h"
#include "QVT/core/Main.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

// A new audit's CLOSED is empty: it counts as open in the open-audits view alone. The counts, the bars and the open
// non-conformances take an audit as open once it is marked so.
const char* const IsOpen = "A.CLOSED = 'N'";
const char* const IsOpenOrNew = "(A.CLOSED = 'N' OR A.CLOSED IS NULL)";

QString auditCount(const QString& condition = {}) {
    return "(SELECT COUNT(*) FROM QVTAUDIT A WHERE A.FKJOB = QVTJOBSTATUS.ID" +
           (condition.isEmpty() ? QString() : " AND " + condition) + ")";
}

QString firstInvoice(const QString& column) {
    return "(SELECT FIRST 1 I." + column + " FROM QVTINVOICE I WHERE I.FKJOB = QVTJOBSTATUS.ID)";
}

QString jobsSql() {
    return "SELECT ID, CALLDATE, CNAME CONTRACTOR, DTYPE, FINALISED, PAIDDATE, COMDATE, COMMDATE, NAMESITE, FKJOB, "
           "DOCKETCOUNT, " +
           auditCount() + " AUDITS, " + auditCount("A.ATYPE = 1") + " SAUDITS, " + firstInvoice("FKBATCH") +
           " FKBATCH, " + firstInvoice("AUTHORISED") + " AUTHORISED, " + auditCount(IsOpen) + " CLOSECOUNT, " +
           auditCount("A.NONCONFORMANCE = 'Y'") + " ALLNONCONFORMCOUNT, " +
           auditCount(QString("A.NONCONFORMANCE = 'Y' AND ") + IsOpen) + " OPENNONCONFORMCOUNT FROM QVTJOBSTATUS";
}

QString hasAudit(const QString& condition = {}) {
    return "EXISTS (SELECT 1 FROM QVTAUDIT A WHERE A.FKJOB = QVTJOBSTATUS.ID" +
           (condition.isEmpty() ? QString() : " AND " + condition) + ")";
}

TAuditViews& views() {
    return Main->part<TAuditViews>();
}

void addAuditColumns(TzorvGrid& grid) {
    using namespace marks;
    jobAndCallDate(grid);
    paymentBars(grid.column("CONTRACTOR", "Contractor")
                    .stretch()
                    .bold(positive("AUDITS"))
                    .bar(Edge::Right, 0, Green, positive("SAUDITS")))
        .bar(Edge::Right, 4, Aqua, positive("CLOSECOUNT"))
        .hint("Contractor assigned:\ngreen bar=safety audits;\norange bar=invoice batched;\nred bar=AP Paid;\n"
              "maroon bar=AR Finalised;\nbold=Audit entered\naqua bar=Audits open");
    siteColumn(grid).hint("Client site\nbold navy=external client");
}

// Of the job's invoice, what the document commands need besides.
const char* const JobColumns = R"(
    (SELECT I.PAID FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) PAID,
    (SELECT I.FINALDATE FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) FINALDATE)";

} // namespace

void TAuditViews::reset() {
    *this = {};
}

void TAuditViews::addConditions(db::Conditions& conditions) const {
    conditions.add("FKCONTRACTOR + 0 IS NOT NULL")
        .addIf(audited, hasAudit())
        .addIf(paid, "COMDATE IS NOT NULL")
        .addIf(paid, firstInvoice("PAID") + " IS NOT NULL")
        .addIf(finalised, "COMDATE IS NOT NULL")
        .addIf(finalised, "FINALISED IS NOT NULL")
        .addIf(finalised, "PAIDDATE IS NOT NULL")
        .addIf(external, "DTYPE = 'E'")
        .addIf(invoicedOnly, "INVOICES > 0")
        .addIf(notBatchable, "(" + firstInvoice("AUTHORISED") + " IS NOT NULL AND " + firstInvoice("INVAMOUNT") +
                                 " = 0) OR (" + firstInvoice("AUTHORISED") + " IS NULL AND " +
                                 firstInvoice("INVAMOUNT") + " <> 0)")
        .addIf(openAudits, hasAudit(IsOpenOrNew))
        .addIf(nonConformancesAll, hasAudit("A.NONCONFORMANCE = 'Y'"))
        .addIf(nonConformancesOpen, hasAudit(QString("A.NONCONFORMANCE = 'Y' AND ") + IsOpen));
}

TJobAuditsData::TJobAuditsData()
    : TJobListData({jobsSql(), [](db::Conditions& conditions) { views().addConditions(conditions); }, addAuditColumns,
                    [] {}, false, -1},
                   JobColumns),
      IB_QJobInvoices(IB_TransactionJobItems, "IB_QJobInvoices",
                      "SELECT ID, FKJOB, ATYPE, SURVEYDATE, NONCONFORMANCE, AUDITSCORE, MERITSCORE, CLOSED "
                      "FROM QVTAUDIT"),
      IB_QInvDetails(IB_TransactionJobItems, "IB_QInvDetails", "SELECT * FROM QVTAUDIT"),
      IB_QAuditors(IB_TransactionJobItems, "IB_QAuditors", "SELECT AUDITOR FROM QVTAUDITORS ORDER BY AUDITOR") {
    views().reset();
    db::DataSet& list = jobs.IB_QJobsAccounts;
    // One audited job in twenty is listed, and each with its counts of audits: the server would work out about a
    // thousand rows beyond the first screen before it answered the window's next statement.
    list.fetchesFirst(100);
    // An audit is deleted by its id alone, through the server's procedure, so that no login deletes many at once.
    IB_QJobInvoices.writes("QVTAUDIT")
        .writesWith({}, {}, "EXECUTE PROCEDURE QVTDELETEAUDIT(:ID)")
        .link(list, {{"FKJOB", "ID"}})
        .orderings({{"ID", "ID", "ID DESC"}, {"SURVEYDATE", "SURVEYDATE, ID", "SURVEYDATE DESC, ID DESC"}}, -1);
    IB_QInvDetails.writes("QVTAUDIT").link(IB_QJobInvoices, {{"ID", "ID"}});
    // The list shows the scores that the server works out from the answers.
    IB_QInvDetails.afterPost.connect([this] {
        if (IB_QJobInvoices.state() == db::State::Browse)
            IB_QJobInvoices.refreshRow();
    });
    if (dmLocalStore->roleIs(Role::Manager))
        for (db::DataSet* dataSet : {&IB_QJobInvoices, &IB_QInvDetails})
            dataSet->setReadOnly(true);
}

#include "QVT/jobs/frames/JobData.h"

#include "QVT/core/LocalStore.h"

namespace {

// Of two columns with one name the first counts, so these stand before the table's own.
const char* const JobSql = R"(
    SELECT COALESCE(COMTIMESMS, CAST(COMDATE AS TIMESTAMP)) COMTIMESMS, COALESCE(QUOTEREQ, 'N') QUOTEREQ, QVTJOB.*,
        CALLDATE CALLDATETIME,
        (SELECT COUNT(*) FROM QVTPROJECTS P WHERE P.FKJOB = QVTJOB.ID) DOCKETCOUNT,
        (SELECT C.NAME FROM QVTCONTRACTOR C WHERE C.ID = QVTJOB.FKCONTRACTOR) CONTNAME,
        (SELECT C.FLAG2 FROM QVTCONTRACTOR C WHERE C.ID = QVTJOB.FKCONTRACTOR) FLAG2,
        (SELECT COUNT(*) FROM QVTCONTRACTORALERTS A WHERE A.FKCONTRACTOR = QVTJOB.FKCONTRACTOR) ALERTCOUNT,
        (SELECT T.ORDNODESCRIPTION FROM QVTCLIENT C JOIN QVTCLIENTTYPE T ON T.ID = C.FKCLIENTTYPE
            WHERE C.ID = QVTJOB.FKCLIENT) ORDNODESCRIPTION,
        (SELECT T.EVENTNODESCRIPTION FROM QVTCLIENT C JOIN QVTCLIENTTYPE T ON T.ID = C.FKCLIENTTYPE
            WHERE C.ID = QVTJOB.FKCLIENT) EVENTNODESCRIPTION,
        CAST(JOBCOST * IIF(JOBPERCENT = 0, 1.00, 1.10) AS NUMERIC(18,2)) JOBCOSTSELL,
        (SELECT FIRST 1 I.FKBATCH FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) FKBATCH,
        (SELECT FIRST 1 I.USERCHECK FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) USERCHECK,
        (SELECT FIRST 1 I.INVDATE FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) INVDATE,
        (SELECT FIRST 1 I.INVDATE + 21 FROM QVTINVOICE I WHERE I.FKJOB = QVTJOB.ID) PAYDATE,
        (SELECT FIRST 1 QVTITEMTOTAL(I.ID) + QVTGST(QVTITEMTOTAL(I.ID)) FROM QVTINVOICE I
            WHERE I.FKJOB = QVTJOB.ID) GROSS%1
    FROM QVTJOB WHERE QVTJOB.ID = :ID)";

const char* const CommentsSql = R"(
    SELECT M.ID, M.FKJOB, M.FKCONTRACTOR, M.FKTYPE, M.CODE, M.USERCREATE, M.USERUPDATE, M.RCDUPDATE, M.RCDCREATE,
        M.DIRECTTO, M.PRINTED, M.FAX,
        IIF(M.FKCONTRACTOR IS NULL, 'Not Assigned at this time', C.NAME) CONTRACTOR,
        CAST(SUBSTRING(M.COMMENT FROM 1 FOR 254) AS VARCHAR(254)) SUBCOMMENT,
        COALESCE(C.EMAIL, '') EMAIL,
        (SELECT J.FKJOB FROM QVTJOB J WHERE J.ID = M.FKJOB) FKFKJOB,
        (SELECT COUNT(*) FROM QVTPROJECTS P WHERE P.FKJOB = M.FKJOB) DOCKETCOUNT
    FROM QVTJOBCOMMENTS M LEFT JOIN QVTCONTRACTOR C ON C.ID = M.FKCONTRACTOR)";

} // namespace

TJobData::TJobData()
    : TJobData(dmLocalStore->IB_TransactionJobDetails, dmLocalStore->IB_TransactionComments,
               dmLocalStore->IB_TransactionJobDetails) {}

TJobData::TJobData(db::Transaction& ofJob, db::Transaction& ofComments, db::Transaction& ofComment,
                   const QString& moreColumns)
    : IB_QueryJobDetails(ofJob, "IB_QueryJobDetails",
                         QString(JobSql).arg(moreColumns.isEmpty() ? QString() : ", " + moreColumns)),
      IB_QueryJobComments(ofComments, "IB_QueryJobComments", CommentsSql),
      IB_QueryJobComment(ofComment, "IB_QueryJobComment", "SELECT ID, CODE, COMMENT, USERCREATE FROM QVTJOBCOMMENTS"),
      lock(IB_QueryJobDetails, [this] { refresh(); }) {
    IB_QueryJobDetails.writes("QVTJOB");
    IB_QueryJobComments.link(IB_QueryJobDetails, {{"M.FKJOB", "ID"}})
        .orderings({{"RCDCREATE", "M.RCDCREATE, M.ID", "M.RCDCREATE DESC, M.ID DESC"},
                    {"CONTRACTOR", "M.RCDUPDATE", "M.RCDUPDATE DESC"}},
                   -1)
        .hints({{"RCDCREATE", "Comment Date"},
                {"CONTRACTOR", "Contractor:\nLH bar\nblue bar=Job Allocation\nred bar=Memo\norange=Fax\nRH bar\n"
                               "blue=Job Memo\nred=to Contractor\norange=to Client\ngreen=to Site"}});
    IB_QueryJobComment.writes("QVTJOBCOMMENTS")
        .lockOnEdit()
        .link(IB_QueryJobComments, {{"ID", "ID"}})
        .canModify([this](const db::Row& comment) {
            return !fixedCommentCodes.contains(comment["CODE"].text()) &&
                   (dmLocalStore->isAdmin() || dmLocalStore->isSysdba() ||
                    comment["USERCREATE"].text() == dmLocalStore->operatorCode());
        });
    // Saves the text that is being left, and lets the snapshot see a comment that is newer than itself.
    IB_QueryJobComments.afterScroll.connect([this] {
        if (IB_QueryJobComment.isOpen())
            IB_QueryJobComment.transaction().commit();
    });
}

void TJobData::follow(db::DataSet& list, const QString& column) {
    list_ = &list;
    IB_QueryJobDetails.link(list, {}, {{"ID", column}});
    IB_QueryJobDetails.close();
}

void TJobData::open() {
    IB_QueryJobDetails.open();
    IB_QueryJobComments.open();
    IB_QueryJobComment.open();
}

void TJobData::open(qint64 jobId) {
    list_ = nullptr;
    IB_QueryJobDetails.unlink().open({{"ID", jobId}});
    open();
}

void TJobData::refresh() {
    db::Transaction& ofJob = IB_QueryJobDetails.transaction();
    if (db::Transaction& ofComment = IB_QueryJobComment.transaction(); &ofComment != &ofJob)
        ofComment.commit();
    ofJob.commit();
    IB_QueryJobComments.transaction().commit();
}

void TJobData::refreshListRow() {
    if (list_)
        list_->refreshRow();
}

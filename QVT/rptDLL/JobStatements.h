// The parts of the statements that the job listings and the counts per operator are read with, in the report library
// and in the program's Reports menu alike, so that the two cannot drift apart. It is made of Qt's strings alone and
// compiled into each, as the program never links the report library.
#pragma once

#include <QString>

namespace rpt {

/// The columns of jobs awaiting approval or an estimate, of QVTRPTJOBMAIN, in their order: the 16th is QUOTEREQ,
/// which their order (approvalOrder) sorts by first.
inline const QString approvalColumns = QStringLiteral(
    "ID, OPERATOR, JOBCAT, TRADE, WORKORDER, WORKTYPE, URGENT, CONTACTSITE, CONTACTPHONE, ONHOLD, PROBLEM, LOCATION, "
    "FMWEBNO, FKBATCH, JOBSTATUS, COALESCE(QUOTEREQ, 'N') QUOTEREQ, FKCLIENT, CLIENTNAME, DTYPE, CLIENTSAPCODE, "
    "ORDNODESCRIPTION, EVENTNODESCRIPTION, FKCLIENTSITE, NAMESITE, ORDERNO, CLIENTORDNO, FKCONTRACTOR, CNAME, SAPCODE, "
    "CONTINVNUMBER, CALLDATE, COMMDATE, COMDATE, FINALISED, USERCREATE, AUTHORISED, CHECKDATE, PAID, FINALDATE, "
    "COMMINVNUMBER, JOBPERCENT, INVAMOUNT, GST, RCTIVALUE, JOBCOST, JOBCOSTGST, JOBCOSTSELL, JOBCOSTMARGIN");
inline const QString approvalOrder = QStringLiteral("16, JOBSTATUS, ID");

/// A column of the latest comment of a code on the job of the QVTRPTJOBMAIN row: `value` of QVTJOBCOMMENTS C,
/// named `as`.
inline QString latestComment(const QString& code, const QString& value, const QString& as) {
    return "(SELECT FIRST 1 " + value + " FROM QVTJOBCOMMENTS C WHERE C.FKJOB=QVTRPTJOBMAIN.ID AND C.CODE='" + code +
           "' ORDER BY C.RCDCREATE DESC) " + as;
}

/// The latest follow-up comment of a code: its whole text, who wrote it and when, as `prefix` FOLLOWUP, FOLLOWUSER
/// and FOLLOWUPDATE (see report::lastFollowUp()).
inline QString followUpColumns(const QString& code, const QString& prefix) {
    return latestComment(code, "C.COMMENT", prefix + "FOLLOWUP") + ", " +
           latestComment(code, "C.USERCREATE", prefix + "FOLLOWUSER") + ", " +
           latestComment(code, "C.RCDCREATE", prefix + "FOLLOWUPDATE");
}

/// The condition of the counts' usual dates: from the first day of this month a year ago to the first day of this
/// month, both included, as the server counts them.
inline const QString lastTwelveMonths = QStringLiteral(
    "RCDCREATE BETWEEN "
    "CAST('1.'||CAST(F_MONTH(CURRENT_TIMESTAMP) AS VARCHAR(2))||'.'||CAST(F_YEAR(CURRENT_TIMESTAMP)-1 AS VARCHAR(4)) "
    "AS DATE) AND "
    "CAST('1.'||CAST(F_MONTH(CURRENT_TIMESTAMP) AS VARCHAR(2))||'.'||CAST(F_YEAR(CURRENT_TIMESTAMP) AS VARCHAR(4)) AS "
    "DATE)");

/// The counts of a table's rows per operator and month: CYEAR, CMONTH and SEQ (the month's number) of `moment`,
/// `operatorColumn` as OPERATOR and the count as `counted`, ordered by operator, month and year. Conditions go into
/// its WHERE (db::SqlText::narrowed).
inline QString operatorCountsSql(const QString& table, const QString& moment, const QString& operatorColumn,
                                 const QString& counted) {
    return QString("SELECT F_YEAR(%1) CYEAR, F_CMONTHLONG(%1) CMONTH, F_MONTH(%1) SEQ, %2 OPERATOR, COUNT(*) %3 "
                   "FROM %4 GROUP BY 1, 2, 3, 4 ORDER BY 4, 3, 2, 1")
        .arg(moment, operatorColumn, counted, table);
}

} // namespace rpt

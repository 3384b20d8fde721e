#include "QVT/jobs/details/ContractorData.h"

#include "QVT/core/LocalStore.h"
#include "QVT/jobs/allocation/ContractorContact.h"

namespace {

db::DataSet query(const QString& name, const QString& sql = {}) {
    return {dmLocalStore->IB_TransactionAdmin, name, sql};
}

// The server refuses an operator these tables, so he is not led to type into them.
bool keepsMasterData(const db::Row&) {
    return !dmLocalStore->roleIs(Role::Operator);
}

/// Approvals stand as they were sent; other comments are their author's and the administrators'.
bool mayChangeComment(const db::Row& comment) {
    return comment["CODE"] != "EA" && comment["CODE"] != "QA" &&
           (dmLocalStore->isAdmin() || dmLocalStore->isSysdba() ||
            comment["USERCREATE"].text() == dmLocalStore->operatorCode());
}

/// Of the job J.
const QString JobNumberColumns = "COALESCE(J.FKJOB || '-', '') || J.ID SJOBNO, "
                                 "(SELECT COUNT(*) FROM QVTJOB WHERE FKJOB = J.ID) DOCKETCOUNT";

const QString ProjectBars = "red bar=Project Job\r\nblue bar='A' Docket";
const QString DocketPrefix = "\r\n'A'Docket Job number prefixed\r\nwith Project Job number";

QHash<QString, QString> jobHints(const QString& number, const QString& site) {
    return {{"ID", "Job No\r\n" + ProjectBars},
            {"SJOBNO", number + "\r\n" + ProjectBars + DocketPrefix},
            {"CALLDATE", "Date job was reported:\r\norange text=Job completed"},
            {"DESCRIPTION", site},
            {"CITY", "City"},
            {"TRADE", "Trade"},
            {"INCDATE", "Date job occurred"},
            {"URGENT", "Response time required:\r\n1.5H, 2H, 2GH & 4HSCA in red"}};
}

} // namespace

TContractorData::TContractorData()
    : IB_QContractorDetails(query("IB_QContractorDetails", "SELECT * FROM QVTCONTRACTOR WHERE ID=:ID")),
      IB_QCompanyType(query(
          "IB_QCompanyType",
          "SELECT ID, TRIM(COALESCE(CODE, '') || ' ' || COALESCE(DESCRIPTION, '')) NAME FROM QVTCOMPANYTYPE ORDER BY CODE")),
      IB_QContractType(query(
          "IB_QContractType",
          "SELECT ID, TRIM(COALESCE(CTYPE, '') || ' ' || COALESCE(DESCRIPTION, '')) NAME FROM QVTCONTRACTYPE ORDER BY CTYPE")),
      IB_QContactContractor(query("IB_QContactContractor")),
      IB_QContAlerts(query("IB_QContAlerts")),
      IB_QTPAddress(query("IB_QTPAddress")),
      IB_QTSAddress(query("IB_QTSAddress")),
      IB_QContLocations(query("IB_QContLocations")),
      IB_QContractorIns(query("IB_QContractorIns")),
      IB_QContractorInsWC(query("IB_QContractorInsWC")),
      IB_QContractorInsPL(query("IB_QContractorInsPL")),
      IB_QCertificates(query("IB_QCertificates")),
      IB_QChemCertificates(query("IB_QChemCertificates")),
      IB_QCurrentContracts(query("IB_QCurrentContracts")),
      IB_QIncompleteJobs(query("IB_QIncompleteJobs")),
      IB_QCompleteJobs(query("IB_QCompleteJobs")),
      IB_QContComments(query("IB_QContComments")),
      IB_QContResponses(query("IB_QContResponses")),
      IB_QContBans(query("IB_QContBans")) {
    describeRecord();
    describeInsurances();
    describeJobs();
    describeHistory();
}

void TContractorData::open(qint64 contractorId) {
    IB_QContractorDetails.unlink().open({{"ID", contractorId}});
    openDetails();
}

void TContractorData::follow(db::DataSet& list, const QString& column) {
    IB_QContractorDetails.link(list, {}, {{"ID", column}}).refresh();
    openDetails();
}

void TContractorData::openDetails() {
    IB_QCompanyType.open();
    IB_QContractType.open();
    for (db::DataSet* each : details_)
        each->open();
}

db::DataSet& TContractorData::detail(db::DataSet& dataSet, const QString& sql, const QString& link) {
    details_.push_back(&dataSet);
    return dataSet.setSql(sql).link(IB_QContractorDetails, {{link, "ID"}});
}

db::DataSet& TContractorData::masterDetail(db::DataSet& dataSet, const QString& table, const QString& sql) {
    return detail(dataSet, sql).writes(table).idsFrom("GEN_" + table + "_ID").canModify(keepsMasterData);
}

void TContractorData::describeRecord() {
    IB_QContractorDetails.writes("QVTCONTRACTOR").canModify(keepsMasterData);
    masterDetail(IB_QContactContractor, "QVTCONTACTCONT", "SELECT * FROM QVTCONTACTCONT ORDER BY ID");
    masterDetail(IB_QContAlerts, "QVTCONTRACTORALERTS",
                 "SELECT ID, FKCONTRACTOR, DESCRIPTION, DATEDIFF(SECOND, RCDCREATE, CURRENT_TIMESTAMP) SECONDS "
                 "FROM QVTCONTRACTORALERTS ORDER BY ID")
        .calculated("AGE", [](const db::Row& alert) { return alertAge(alert["SECONDS"].integer()); });

    const QString addresses = "SELECT * FROM QVTCONTADDRESS %1 ORDER BY FKATYPE, ID";
    // A new contractor has no addresses: typing into one makes it.
    masterDetail(IB_QTSAddress, "QVTCONTADDRESS", addresses.arg("WHERE FKATYPE=10"))
        .defaults({{"FKATYPE", 10}})
        .insertOnEdit();
    masterDetail(IB_QTPAddress, "QVTCONTADDRESS", addresses.arg("WHERE FKATYPE=20"))
        .defaults({{"FKATYPE", 20}})
        .insertOnEdit();
    masterDetail(IB_QContLocations, "QVTCONTADDRESS", addresses.arg(""))
        .defaults({{"FKATYPE", 30}})
        .hints(
            {{"SUBURB", "City/Suburb:\r\nred bar=postal address;\r\nblue bar=site address;\r\nother=other address"}});

    detail(IB_QCurrentContracts, R"(
        SELECT DISTINCT TID, CID, FKZONE, TNAME, CODE, TRADE, (SELECT DESCRIPTION FROM QVTZONE WHERE ID = R.FKZONE) ZNAME
        FROM QVTCONTRATES R WHERE CURRENT_DATE BETWEEN DATEFROM AND DATETO)",
           "CID")
        .key({"TID", "FKZONE"})
        .orderings({{"TNAME", "TNAME, ZNAME", "TNAME DESC, ZNAME"},
                    {"CODE", "CODE, ZNAME"},
                    {"TRADE", "TRADE, ZNAME"},
                    {"ZNAME", "ZNAME, TNAME"}},
                   1);
}

void TContractorData::describeInsurances() {
    const auto insurance = [this](db::DataSet& dataSet, const QString& columns, const QString& condition) {
        masterDetail(dataSet, "QVTCONTINS",
                     QString("SELECT IID ID, FKCONTRACTOR, %1 FROM QVTCONTRACTORINS WHERE %2 ORDER BY FKTYPE")
                         .arg(columns, condition));
    };
    insurance(IB_QContractorIns, "DESCRIPTION, COMPANY, POLICY, EXPIRY", "IACTIVE='Y'");
    insurance(IB_QContractorInsWC, "INDUSTRY, ESTWAGES, WICS, EMPLOYEES, CALCWAGES, SOLETRADER, CERTCURRENCY",
              "FKTYPE=10");
    insurance(IB_QContractorInsPL, "CERTPROVIDED, LIMIT, WORKINSINCL", "FKTYPE=30");
    masterDetail(IB_QCertificates, "QVTCONTCERTS", "SELECT * FROM QVTCONTCERTS ORDER BY ID");
    masterDetail(IB_QChemCertificates, "QVTCONTCHEMCERTS", "SELECT * FROM QVTCONTCHEMCERTS ORDER BY ID");
}

void TContractorData::describeJobs() {
    const QString jobs = "SELECT ID, FKJOB, " + JobNumberColumns + R"(, CALLDATE, NAMESITE DESCRIPTION, TRADE, INCDATE,
            URGENT, COMDATE, JOBSTATUS, QUOTEREQ, BSEMCLOSED, CANCELLED,
            (SELECT CITY FROM QVTCLIENTSITES WHERE ID = J.FKCLIENTSITE) CITY,
            (SELECT COUNT(*) FROM QVTINVOICE WHERE FKJOB = J.ID) INVOICES,
            IIF(COMDATE < CURRENT_DATE - 14, 'Y', 'N') COMP14, IIF(COMDATE < CURRENT_DATE - 30, 'Y', 'N') COMP30
        FROM QVTJOB J WHERE FINALISED IS NULL AND CANCELLED <> 'Y' AND %1 ORDER BY CALLDATE)";
    detail(IB_QIncompleteJobs, jobs.arg("COMDATE IS NULL"))
        .hints(jobHints("Job No: Incomplete Jobs",
                        "Site Name:\r\npurple cell=invoice received\r\nfuchsia bar=waiting for approval\r\n"
                        "aqua bar=waiting for estimate\r\nyellow bar=quote requested"));
    detail(IB_QCompleteJobs, jobs.arg("COMDATE IS NOT NULL AND INVOICEDATE IS NULL"))
        .hints(jobHints("Job No: Complete Jobs\r\nnot invoiced",
                        "Client site:\r\npurple cell=invoice received\r\nolive bar=DODE Closed\r\n"
                        "blue bar=past 14 days compliant\r\nred bar=Past 30 days compliant"));
}

void TContractorData::describeHistory() {
    detail(IB_QContComments,
           "SELECT C.ID, " + JobNumberColumns + R"(, J.FKJOB FKFKJOB, J.NAMESITE, C.FKTYPE, C.DIRECTTO,
            C.PRINTED, C.FAX, C.CODE, C.COMMENT, C.RCDCREATE, C.USERCREATE
        FROM QVTJOBCOMMENTS C LEFT JOIN QVTJOB J ON J.ID = C.FKJOB ORDER BY C.RCDCREATE DESC, C.ID DESC)",
           "C.FKCONTRACTOR")
        .writesWith({}, "UPDATE QVTJOBCOMMENTS SET COMMENT=:COMMENT WHERE ID=:ID", {})
        .canModify(mayChangeComment)
        .hints({{"SJOBNO", "Job No:\r\n" + ProjectBars + DocketPrefix},
                {"NAMESITE",
                 "Site Name:\r\nRH side of cell\r\nblue bar=Job Allocation\r\nred bar=Memo\r\nother=Fax\r\n"
                 "LH side of cell\r\nblue bar=Memo\r\nred bar=to Contractor\r\nother=to Client\r\nother=to Site"}});

    detail(IB_QContResponses, "SELECT R.ID, R.FKJOB, " + JobNumberColumns + R"(, J.FKJOB FKFKJOB, J.NAMESITE, J.URGENT,
            R.DESCRIPTION, R.ALLOCATION, R.RCDCREATE, R.USERCREATE
        FROM QVTCONTRACTORRESP R LEFT JOIN QVTJOB J ON J.ID = R.FKJOB ORDER BY R.RCDCREATE DESC, R.ID DESC)",
           "R.FKCONTRACTOR")
        .hints(
            {{"RCDCREATE", "Date/Time response was created"},
             {"SJOBNO", "Job No:\r\n" + ProjectBars + "\r\n'A' Docket Job number prefixed\r\nwith Project Job number"},
             {"NAMESITE", "Site Name"},
             {"DESCRIPTION", "Contractor response"},
             {"USERCREATE", "Operator who created response"},
             {"URGENT", "Response time required:\r\n1.5H, 2H, 2GH & 4HSCA response in red"}});

    detail(IB_QContBans, R"(
        SELECT B.ID, B.FKCLIENTSITE, C.NAME CLIENTNAME, S.NAME SITENAME, B.RCDCREATE, B.USERCREATE FROM QVTCONTBANS B
        JOIN QVTCLIENTSITES S ON S.ID = B.FKCLIENTSITE LEFT JOIN QVTCLIENT C ON C.ID = S.FKCLIENT
        ORDER BY C.NAME, S.NAME)",
           "B.FKCONTRACTOR");
}

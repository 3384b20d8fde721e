#include "QVT/jobs/callout/CalloutData.h"

#include "QVT/core/LocalStore.h"
#include "QVT/core/Utilities.h"

TCalloutData::TCalloutData()
    : IB_QNewCallout(dmLocalStore->IB_TransNewCallout, "IB_QNewCallout", R"(
        SELECT ID, FKJOB, CODE, CALLDATE, FKCLIENT, FKCLIENTSITE, FKCONTRACTOR, TRADE, FK_WORKTYPE, WORKTYPE,
            WORKSUBTYPE, WORKSUBTYPEREQD, JOBSTATUS, ORDERNO, CALLERPHONE, CALLERNAME, INCDATE, PROBLEM, OPERATOR,
            LOCATION, JOBCAT, URGENT, CONTACTSITE, CONTACTPHONE, NAMESITE, NAMECLIENT, WORKORDER, JOBPERCENT,
            DEBTORTYPE, TRADEDESCRIPTION, WORKDESCRIPTION, WORKSUBDESCRIPTION, CLIENTORDNO, COMMDATE, SYSJOBNO,
            TSAREQD, PHOTOREQ, CHEMCERTREQD, CALLSOURCE, ALLAPPROVALS
        FROM QVTJOB)") {
    IB_QNewCallout.writes("QVTJOB").scratch("EURFLAG");
    IB_QNewCallout.afterInsert.connect([this] {
        const QDateTime now = TruncToSeconds(QDateTime::currentDateTime());
        IB_QNewCallout.set({{"CALLDATE", now},
                            {"INCDATE", now.date()},
                            {"OPERATOR", dmLocalStore->loginWithoutPrefix()},
                            {"JOBSTATUS", "D"},
                            {"CALLSOURCE", 0},
                            {"FK_WORKTYPE", 0},
                            {"WORKSUBTYPE", "N/A"},
                            {"WORKSUBDESCRIPTION", "Not Applicable"}});
        for (const char* flag : {"TSAREQD", "CHEMCERTREQD", "PHOTOREQ", "WORKSUBTYPEREQD", "EURFLAG", "ALLAPPROVALS"})
            IB_QNewCallout.set(flag, "N");
    });
    IB_QNewCallout.beforePost.connect(
        [this] { IB_QNewCallout.set("URGENT", IB_QNewCallout["URGENT"].text().toUpper()); });
}

#include "QVT/jobs/pickers/CodeSelectors.h"

#include "lib/forms/Layout.h"

struct CodeList {
    struct Column {
        const char* name;
        const char* title;
        int width = 0; ///< 0 takes the rest
    };

    const char* caption;
    const char* name;
    const char* select;
    const char* offered; ///< the picker's condition and order
    const char* found;   ///< the same for typed text, :SPARAM
    db::Params (*choice)(const db::Row&);
    std::vector<Column> columns{{"CODE", "Code", 80}, {"DESCRIPTION", "Description"}};
};

namespace {

const db::Params noSubType{{"WORKSUBTYPE", "N/A"}, {"WORKSUBDESCRIPTION", "Not Applicable"}};

db::Params withoutSubType(db::Params values) {
    values.insert(values.end(), noSubType.begin(), noSubType.end());
    return values;
}

const CodeList trades{
    "Trade",
    "IB_QJobType",
    "SELECT * FROM (SELECT ID, CODE, DESCRIPTION FROM QVTJOBTYPE T WHERE JACTIVE = 'Y'"
    " AND EXISTS (SELECT 1 FROM QVTCURRENTCONTRACTS WHERE TRADE = T.CODE))",
    "ORDER BY CODE",
    "WHERE CODE STARTING WITH UPPER(:SPARAM) ORDER BY CODE",
    [](const db::Row& row) -> db::Params {
        return {{"TRADE", row["CODE"]}, {"TRADEDESCRIPTION", row["DESCRIPTION"]}};
    },
};

const CodeList workTypes{
    "Work Type",
    "IB_QWorkType",
    "SELECT W.ID, W.CODE, W.DESCRIPTION, W.SUBCAT, (SELECT CODE FROM QVTJOBCAT WHERE ID = W.FKJOBCAT) JOBCAT,"
    " (SELECT FIRST 1 WORKORDER FROM QVTWORKORDER WHERE FKCLIENT = :FKCLIENT AND FKJOBCAT = W.FKJOBCAT"
    " ORDER BY ID + 0) WORKORDER, (SELECT COUNT(*) FROM QVTWORKSUBTYPE WHERE FK_TYPECAT = W.ID) SUBCOUNT"
    " FROM QVTWORKTYPE W",
    "WHERE (SELECT P.WORKTYPECODES FROM QVTCLIENT C JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE"
    " WHERE C.ID = :FKCLIENT) CONTAINING W.CODE ORDER BY W.CODE",
    "WHERE W.WACTIVE = 'Y' AND W.CODE STARTING WITH UPPER(:SPARAM) ORDER BY W.CODE",
    [](const db::Row& row) {
        const db::Params values{
            {"FK_WORKTYPE", row["ID"]}, {"WORKTYPE", row["CODE"]},       {"WORKDESCRIPTION", row["DESCRIPTION"]},
            {"JOBCAT", row["JOBCAT"]},  {"WORKORDER", row["WORKORDER"]}, {"WORKSUBTYPEREQD", row["SUBCAT"]}};
        return row["SUBCOUNT"].integer() == 0 ? withoutSubType(values) : values;
    },
    {{"CODE", "Code", 70}, {"DESCRIPTION", "Description"}, {"JOBCAT", "JobCat", 60}, {"WORKORDER", "Work Order", 110}},
};

constexpr auto subTypeSelect =
    "SELECT S.ID, S.CODE, S.DESCRIPTION, W.CODE MAJCODE, W.DESCRIPTION MAJDESCRIPTION"
    " FROM QVTWORKSUBTYPE S LEFT JOIN QVTWORKTYPE W ON W.ID = S.FK_TYPECAT WHERE S.TACTIVE = 'Y'";

const CodeList subTypes{
    "Work Sub-Type",
    "IB_QWorkSubType",
    subTypeSelect,
    "AND S.FK_TYPECAT = :FK_WORKTYPE AND S.ID NOT IN (SELECT QVTWORKSUBTYPES FROM QVTCLIENTSITEFLAGS(:FKCLIENTSITE))"
    " ORDER BY S.ID",
    "AND S.FK_TYPECAT = :FK_WORKTYPE AND S.CODE STARTING WITH UPPER(:SPARAM) ORDER BY S.CODE",
    [](const db::Row& row) -> db::Params {
        return {{"WORKTYPE", row["MAJCODE"]},
                {"WORKDESCRIPTION", row["MAJDESCRIPTION"]},
                {"WORKSUBTYPE", row["CODE"]},
                {"WORKSUBDESCRIPTION", row["DESCRIPTION"]}};
    },
};

const CodeList flaggedSubTypes{
    subTypes.caption,
    subTypes.name,
    subTypeSelect,
    "AND S.ID IN (SELECT QVTWORKSUBTYPES FROM QVTCLIENTSITEFLAGS(:FKCLIENTSITE)) ORDER BY S.ID",
    nullptr,
    [](const db::Row&) {
        return withoutSubType({{"WORKTYPE", "EUR"}, {"WORKDESCRIPTION", "Essential Urgent Repair"}});
    },
};

const CodeList responses{
    "Response",
    "IB_QResponse",
    "SELECT R.ID, R.CODE, R.DESCRIPTION FROM QVTRESPONSE R",
    "WHERE (SELECT P.RESPONSECODES FROM QVTCLIENT C JOIN QVTCLIENTTYPE P ON P.ID = C.FKCLIENTTYPE"
    " WHERE C.ID = :FKCLIENT) CONTAINING R.CODE ORDER BY R.CODE",
    // A whole code comes first, or passing through the field would turn 2H into 12H.
    "WHERE RACTIVE = 'Y' AND CODE CONTAINING UPPER(:SPARAM) ORDER BY CODE <> UPPER(:SPARAM), CODE",
    [](const db::Row& row) -> db::Params {
        return {{"URGENT", row["CODE"]}};
    },
};

const CodeList workOrders{
    "Work Order",
    "IB_QWorkOrder",
    "SELECT O.ID, O.WORKORDER, O.MARGIN, O.DESCRIPTION, (SELECT CODE FROM QVTJOBCAT WHERE ID = O.FKJOBCAT) CODE"
    " FROM QVTWORKORDER O WHERE O.FKCLIENT = :FKCLIENT",
    "ORDER BY O.ID + 0",
    "AND O.WORKORDER CONTAINING UPPER(:SPARAM) ORDER BY O.ID + 0",
    [](const db::Row& row) -> db::Params {
        return {{"WORKORDER", row["WORKORDER"]}, {"JOBPERCENT", row["MARGIN"]}, {"JOBCAT", row["CODE"]}};
    },
    {{"WORKORDER", "Work Order", 120},
     {"CODE", "JobCat", 60},
     {"DESCRIPTION", "Description"},
     {"MARGIN", "Margin", 60}},
};

db::Params paramsOf(const db::DataSet& job) {
    db::Params params;
    for (const char* column : {"FKCLIENT", "FKCLIENTSITE", "FK_WORKTYPE"})
        params.push_back({column, job.row().has(column) ? job[column] : db::Value()});
    return params;
}

QStringList namesOf(const std::vector<CodeList::Column>& columns) {
    QStringList names;
    for (const auto& column : columns)
        names << column.name;
    return names;
}

bool takeFirst(const CodeList& kind, const char* condition, db::DataSet& job, const QString& typed) {
    db::Params params = paramsOf(job);
    params.push_back({"SPARAM", typed});
    const db::Row row = job.transaction().row(QString(kind.select) + ' ' + condition, params);
    // Passing through a field whose code stands as it is must not lock the job.
    for (const auto& [column, value] : row ? kind.choice(row) : db::Params())
        if (job[column] != value)
            job.set(column, value);
    return bool(row);
}

constexpr auto wholeCode = "WHERE CODE = UPPER(:SPARAM)";

} // namespace

TCodeSelector::TCodeSelector(const CodeList& kind, db::DataSet& job)
    : TPicker(kind.caption, job),
      list_(job.transaction(), kind.name, QString(kind.select) + ' ' + kind.offered),
      page_(new TPickList(list_, namesOf(kind.columns))) {
    for (const auto& [name, title, width] : kind.columns)
        if (auto& column = page_->grid->column(name, title, width); width == 0)
            column.stretch();
    page_->setHeading(kind.caption);
    takeOnEnter(page_->grid, [this, &kind] {
        TargetDataset.set(kind.choice(list_.row()));
        closeWith(Chosen);
    });
    forms::Item(page_).attachTo(this);
    resize(kind.columns.size() > 2 ? 520 : 400, 360);
    list_.open(paramsOf(job));
}

void TCodeSelector::locate(const QString& value, const QString& column) {
    list_.locate(column, value);
}

TJobTypeSelector::TJobTypeSelector(db::DataSet& job) : TCodeSelector(trades, job) {}

TWorkTypeSelector::TWorkTypeSelector(db::DataSet& job) : TCodeSelector(workTypes, job) {}

TWorkSubTypeSelector::TWorkSubTypeSelector(db::DataSet& job, bool SiteFlaggedSubTypes)
    : TCodeSelector(SiteFlaggedSubTypes ? flaggedSubTypes : subTypes, job) {}

TResponseSelector::TResponseSelector(db::DataSet& job) : TCodeSelector(responses, job) {}

TWorkOrderSelector::TWorkOrderSelector(db::DataSet& job) : TCodeSelector(workOrders, job) {}

TWorkOrderSmlSelector::TWorkOrderSmlSelector(db::DataSet& job, const QColor& colour) : TCodeSelector(workOrders, job) {
    setWindowTitle("Work Orders");
    if (colour.isValid())
        page_->grid->setBackground(colour);
}

bool searchTrade(db::DataSet& job, const QString& typed) {
    return takeFirst(trades, trades.found, job, typed);
}

bool searchWorkType(db::DataSet& job, const QString& typed) {
    return takeFirst(workTypes, workTypes.found, job, typed);
}

bool searchWorkSubType(db::DataSet& job, const QString& typed) {
    return takeFirst(subTypes, subTypes.found, job, typed);
}

bool searchResponse(db::DataSet& job, const QString& typed) {
    return takeFirst(responses, responses.found, job, typed);
}

bool searchWorkOrder(db::DataSet& job, const QString& typed) {
    return takeFirst(workOrders, workOrders.found, job, typed);
}

bool locateTrade(db::DataSet& job, const QString& code) {
    return takeFirst(trades, wholeCode, job, code);
}

bool locateResponse(db::DataSet& job, const QString& code) {
    return takeFirst(responses, wholeCode, job, code);
}

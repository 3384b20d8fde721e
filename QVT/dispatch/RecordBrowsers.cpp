#include "QVT/dispatch/RecordBrowsers.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "lib/forms/Layout.h"

using namespace forms;

namespace {

constexpr int helpContext = 1299;
const QString helpKeyword = "Batch_Procesing_Browser";

/// The looked-up columns of each batch type, by where TABLEKEY leads.
QStringList lookedUp(int choice) {
    const auto columnsOf = [](const QString& table, const QString& key, const QString& nameColumn) {
        QStringList lines;
        for (const auto& [column, as] : std::initializer_list<std::pair<QString, QString>>{
                 {nameColumn, "CNAME"}, {"EMAIL", "EMAIL"}, {"USEEMAIL", "USEEMAIL"}})
            lines << "     , (SELECT " + column + " FROM " + table + " WHERE " + table + ".ID=" + key + ") " + as;
        return lines;
    };
    switch (choice) {
    case 1:
        return columnsOf("QVTCONTRACTOR", "(SELECT FKCONTRACTOR FROM QVTJOB WHERE QVTJOB.ID=QVTBATCHES.TABLEKEY)",
                         "NAME");
    case 2:
        return {"     , (SELECT NAME FROM QVTCLIENT WHERE QVTCLIENT.ID=(SELECT FKCLIENT FROM QVTJOB WHERE "
                "QVTJOB.ID=QVTBATCHES.TABLEKEY)) CNAME",
                "     , '' EMAIL", "     , 'Y' USEEMAIL"};
    case 3:
        // A survey is queued by its job and goes to the job's site, by fax.
        return {"     , (SELECT NAMESITE FROM QVTJOB WHERE QVTJOB.ID=QVTBATCHES.TABLEKEY) CNAME",
                "     , CAST('' AS VARCHAR(80)) EMAIL", "     , 'N' USEEMAIL"};
    default: return columnsOf("QVTCONTRACTOR", "QVTBATCHES.TABLEKEY", "NAME");
    }
}

const QString messageColumns =
    "SELECT LOGID, JOBID, CONTRACTOR, SOURCE, SUBJECT, INWARD, F_REPLACESTRING(SUBSTRING(BODY FROM 1 FOR 254), '\\n', "
    "' ', 1, 254) BODY, SENTDATE, PROCESSED, VALID ";
const QString photoColumns =
    "SELECT ID, LOGID, JOBID, CONTRACTOR, SOURCE, SUBJECT, INWARD, ATTACHMENTS, NATTACHMENTS, SENTDATE, PROCESSED, "
    "VALID ";
const char* const messageSources[] = {"FROM QVTLATESTSMSATTENDED", "FROM QVTLATESTSMSCOMPLETED",
                                      "FROM QVTLATESTBEFOREPHOTOS", "FROM QVTLATESTAFTERPHOTOS"};

} // namespace

TRecordBrowser::TRecordBrowser(const QStringList& choices)
    : TDialog("Batch Record Browser", helpKeyword, Main),
      IB_Transaction1(dmLocalStore->IB_Connection1, "RecordBrowser"),
      rgBatchType(new RadioGroup(
          [&] {
              std::vector<Option> options;
              for (const QString& caption : choices)
                  options.push_back({caption});
              return options;
          }(),
          4)),
      zorvGrid1(new TzorvGrid) {
    zorvGrid1->setObjectName("zorvGrid1");
    rgBatchType->setObjectName("rgBatchType");
    QFont bold = rgBatchType->font();
    bold.setBold(true);
    rgBatchType->setFont(bold);
    rgBatchType->setIndex(0);
    rgBatchType->changed.connect([this] { rgBatchTypeClick(); });
    Column{labelled("Batch Type", rgBatchType), zorvGrid1,
           Row{stretch(), button("Save && Close", [this] { closeWith(mrOk); }).icon(dmImages::icon("save")),
               button("Cancel", [this] { closeWith(mrCancel); }).icon(dmImages::icon("cancel")),
               button("Help", [this] { BitBtnHelpClick(); }).icon(dmImages::icon("help"))}}
        .attachTo(this);
    // The two browsers share their caption, and so their placement: the size is that of the broadcasts' eight columns.
    resize(1000, 460);
}

void TRecordBrowser::BitBtnHelpClick() {
    TMain::HelpContextCall(helpContext, helpKeyword);
}

TfrmBatchRecordBrowser::TfrmBatchRecordBrowser()
    : TRecordBrowser({"Current Work", "RCTI Processing", "AR Processing", "Client Surveys"}),
      IB_Query1(IB_Transaction1, "IB_Query1") {
    zorvGrid1->bindTo(&IB_Query1);
    rgBatchTypeClick();
}

QString TfrmBatchRecordBrowser::IB_Query1PrepareSQL() const {
    const int type = std::max(choice(), 0);
    return (QStringList{"SELECT ID, BTYPE, TABLEKEY "} + lookedUp(type) +
            QStringList{"FROM QVTBATCHES", QString("WHERE BTYPE=%1").arg(type + 1), "ORDER BY ID"})
        .join('\n');
}

void TfrmBatchRecordBrowser::rgBatchTypeClick() {
    zorvGrid1->clearColumns();
    zorvGrid1->column("TABLEKEY", "ID", 60);
    zorvGrid1->column("CNAME", choice() == 3 ? "Site" : "Contractor").stretch();
    zorvGrid1->column("EMAIL", "Email Address", 160);
    zorvGrid1->column("USEEMAIL", "Use Email", 70).checkBox();
    IB_Query1.setSql(IB_Query1PrepareSQL());
    if (IB_Transaction1.isActive())
        IB_Transaction1.commit();
    IB_Query1.open();
}

TfrmBroadcastRecordBrowser::TfrmBroadcastRecordBrowser()
    : TRecordBrowser({"Attended", "Completed", "Before Photos", "After Photos"}),
      IB_Query1(IB_Transaction1, "IB_Query1"),
      IB_Query2(IB_Transaction1, "IB_Query2") {
    rgBatchTypeClick();
}

void TfrmBroadcastRecordBrowser::rgBatchTypeClick() {
    const int chosen = std::max(choice(), 0);
    const bool photos = chosen >= 2;
    IB_Query1.close();
    IB_Query2.close();
    db::DataSet& query = photos ? IB_Query2 : IB_Query1;
    query.setSql((photos ? photoColumns : messageColumns) + '\n' + messageSources[chosen]);
    zorvGrid1->clearColumns();
    zorvGrid1->bindTo(&query);
    zorvGrid1->column("LOGID", "ID", 60);
    zorvGrid1->column("JOBID", "Job No", 60);
    zorvGrid1->column("CONTRACTOR", "Contractor", 100).stretch();
    zorvGrid1->column("SOURCE", "Source", 85);
    zorvGrid1->column("SUBJECT", "Subject", 100);
    zorvGrid1->column("INWARD", "Direction", 50);
    // The message is the longest text: it shares the room that the others leave.
    if (photos)
        zorvGrid1->column("NATTACHMENTS", "Photos", 50);
    else
        zorvGrid1->column("BODY", "Message", 60).stretch();
    zorvGrid1->column("SENTDATE", "TimeStamp", 85);
    if (IB_Transaction1.isActive())
        IB_Transaction1.commit();
    query.open();
}

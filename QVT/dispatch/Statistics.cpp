#include "QVT/dispatch/Statistics.h"

#include "QVT/core/Main.h"
#include "QVT/core/Settings.h"
#include "lib/forms/Layout.h"

using namespace forms;

namespace {

/// Jobs called within an age range in days; both bounds are strict.
struct Period {
    const char* caption;
    int over; ///< -1 for none
    int under;
};
constexpr Period periods[] = {{"Last 24 Hours", -1, 1},     {"Previous 24 Hours", 1, 2}, {"Last 7 Days", -1, 7},
                              {"Previous 7 Days", 7, 14},   {"Last 14 Days", -1, 14},    {"Last 30 Days", -1, 30},
                              {"Previous 30 Days", 30, 60}, {"This Year", -1, 365}};

QDate statisticsDate() {
    const QDate day = QDate::fromString(settings.StatsDate.trimmed(), "d.M.yyyy");
    if (!day.isValid())
        throw std::runtime_error(("'" + settings.StatsDate + "' is not a valid date").toStdString());
    return day;
}

} // namespace

TQVTStatistics::TQVTStatistics()
    : TDialog("QVT Statistics", {}, Main),
      IB_Transaction1(dmLocalStore->IB_Connection1, "Statistics", db::Isolation::ReadCommitted, db::Access::ReadOnly),
      IB_QCalls(IB_Transaction1, "IB_QCalls",
                "SELECT COUNT(*) JOBS, OPERATOR FROM QVTJOB where rcdcreate>:sDate GROUP BY OPERATOR order by 1 desc"),
      IB_QAllocations(IB_Transaction1, "IB_QAllocations", R"(
          SELECT commopr OPERATOR,
                 CAST(AVG(commdate-calldate)*1440 AS numeric(15,2)) AVERAGE,
                 CAST(MIN(commdate-calldate)*1440 AS numeric(15,2)) MINIMUM,
                 CAST(MAX(commdate-calldate)*1440 AS numeric(15,2)) MAXIMUM
          FROM QVTJOB WHERE commdate IS NOT NULL AND rcdcreate>:sDate
          GROUP BY commopr ORDER BY 2)") {
    stayOnTop();
    const QDate since = statisticsDate();
    IB_QCalls.setParam("sDate", since);
    IB_QAllocations.setParam("sDate", since);
    auto* counts = new QWidget;
    auto* grid = new QGridLayout(counts);
    grid->addWidget(label("No of Jobs per period").bold().widget(), 0, 0, 1, 2);
    int line = 1;
    for (const Period& period : periods) {
        const QString age = "current_timestamp-calldate";
        const QString where = (period.over >= 0 ? age + ">" + QString::number(period.over) + " AND " : QString()) +
                              age + "<" + QString::number(period.under);
        const db::Value jobs = IB_Transaction1.value("SELECT COUNT(*) FROM QVTJOB WHERE " + where);
        auto* value = new QLabel(jobs.text());
        value->setObjectName(period.caption);
        value->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(period.caption), line, 0);
        grid->addWidget(value, line++, 1);
    }
    auto* calls = new TzorvGrid(IB_QCalls);
    calls->setObjectName("IB_QCalls");
    calls->column("OPERATOR", "Operator").stretch();
    calls->column("JOBS", "Calls", 60);
    auto* allocations = new TzorvGrid(IB_QAllocations);
    allocations->setObjectName("IB_QAllocations");
    allocations->column("OPERATOR", "Operator").stretch();
    allocations->column("AVERAGE", "Avg Min", 60);
    allocations->column("MINIMUM", "Min", 55);
    allocations->column("MAXIMUM", "Max", 55);
    Column{label("Statistics from: " + settings.StatsDate).bold(), counts, calls, allocations}.attachTo(this);
    IB_QCalls.open();
    IB_QAllocations.open();
    resize(364, 470);
}

void TQVTStatistics::FormClose() {
    IB_Transaction1.postAll();
    IB_Transaction1.closeAll();
    IB_Transaction1.commitAndClose();
}

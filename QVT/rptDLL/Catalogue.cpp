#include "QVT/rptDLL/Catalogue.h"

#include "lib/platform/Deployment.h"

namespace rpt {
namespace {

using enum SpreadsheetWriter;

const QString urgentCalls =
    QStringLiteral("((URGENT='1H') OR (URGENT='2H') OR (URGENT='TODAY') OR (URGENT='AM') OR (URGENT='24H'))");

std::vector<ReportEntry> table() {
    const FormMaker details = jobListingForm(Listing::Details);
    const FormMaker approvals = jobListingForm(Listing::Approvals);
    return {
        {.number = 0, .name = "00: Main", .form = jobSummaryForm, .sheet = Dif, .pagesPerRecord = 0.071},
        {.number = 1, .name = "01: Schedule 1 ", .form = scheduleForm, .sheet = Workbook, .pagesPerRecord = 0.343},
        {.number = 2,
         .name = "02: Schedule 2 - Project Jobs",
         .form = scheduleForm,
         .sheet = Workbook,
         .pagesPerRecord = 0.346},
        {.number = 3,
         .name = "03: Schedule 2 - Standalone",
         .form = scheduleForm,
         .sheet = Workbook,
         .pagesPerRecord = 0.395},
        {.number = 4, .name = "04: Job Details", .form = details, .sheet = Csv, .pagesPerRecord = 0.178},
        {.number = 5,
         .name = "05: Contractors' Insurances (expiry)",
         .form = insuranceForm,
         .sheet = Dif,
         .pagesPerRecord = 0.056},
        {.number = 6,
         .name = "06: Contractors' Insurances (all) ",
         .form = insuranceForm,
         .sheet = Dif,
         .pagesPerRecord = 0.036},
        {.number = 7, .name = "07: Job Statistics (Summary)", .form = jobStatisticsForm, .sheet = Workbook},
        {.number = 8,
         .name = "08: Job Statistics (Summary) by Contractor (Service Rpts)",
         .form = jobStatisticsForm,
         .sheet = Workbook},
        {.number = 9, .name = "09: Job Statistics (Category/Worktype)", .form = jobStatisticsForm, .sheet = Workbook},
        {.number = 10, .name = "10: Job Statistics (Response)", .form = jobStatisticsForm, .sheet = Workbook},
        {.number = 11,
         .name = "11: WorkOrder Journals (Margins) Summary",
         .form = jobMoneyForm,
         .sheet = Workbook,
         .busyCursor = false},
        {.number = 12,
         .name = "12: WorkOrder Journals (Margins)",
         .form = jobMoneyForm,
         .sheet = Print,
         .busyCursor = false,
         .pdfTitle = "Save Report"},
        {.number = 13, .name = "13: Post Invoice Report", .form = jobMoneyForm, .sheet = Csv},
        {.number = 14,
         .name = "14: Contractor Performance (Audit)",
         .form = performanceForm,
         .sheet = Dif,
         .joins = Joins::Surveys},
        {.number = 15,
         .name = "15: Contractor Performance (Safety - WIP74)",
         .form = sitePerformanceForm,
         .sheet = Dif,
         .joins = Joins::Surveys},
        {.number = 16, .name = "16: Job Revenue (Detail)", .form = jobMoneyForm, .sheet = Dif},
        {.number = 17, .name = "17: Job Revenue (Summary)", .form = jobMoneyForm, .sheet = Dif},
        {.number = 18,
         .name = "18: Job Awaiting Approval (Client Approval)",
         .form = approvals,
         .sheet = Workbook,
         .where = {{"(JOBSTATUS='A')", {}}}},
        {.number = 19,
         .name = "19: Job Awaiting Estimate (Contractor Estimates)",
         .form = approvals,
         .sheet = Workbook,
         .title = "Jobs Awaiting Estimate",
         .where = {{"(JOBSTATUS='E')", {}}}},
        {.number = 20,
         .name = "20: Contractor Performance (Audit) by Client",
         .form = performanceForm,
         .sheet = Dif,
         .joins = Joins::Surveys},
        {.number = 21,
         .name = "21: Contractor Performance (Safety - WIP74) by Client",
         .form = sitePerformanceForm,
         .sheet = Dif,
         .joins = Joins::Surveys},
        {.number = 22, .name = "22: Job Call Time Statistics", .form = callTimeStatisticsForm, .sheet = Workbook},
        {.number = 23,
         .name = "23: Contractor Invoice Non-Compliance (30 Days)",
         .form = jobMoneyForm,
         .sheet = Workbook,
         .where = {{"INVDATE-COMDATE>30", {}}},
         .criteria = {"Invoice date exceeds completion date by >30 days"}},
        {.number = 24, .name = "24: Processing Statistics", .form = processingStatisticsForm, .sheet = Workbook},
        {.number = 25,
         .name = "25: Wildcard Audit Report",
         .form = jobListingForm(Listing::Wildcard),
         .sheet = Dif,
         .where = {{"WILDCARD>0", {}}},
         .criteria = {"Wildcard allocations - most recent allocation reported"}},
        {.number = 26,
         .name = "26: Job Comments",
         .form = jobListingForm(Listing::Comments),
         .sheet = Workbook,
         .pagesPerRecord = 0.71,
         .joins = Joins::Comments},
        {.number = 27, .name = "27: Schedule 3", .form = scheduleForm, .sheet = Workbook, .pagesPerRecord = 0.343},
        {.number = 28,
         .name = "28: Job Statistics (Summary) by Contractor (SMS Comp'd)",
         .form = jobStatisticsForm,
         .sheet = Workbook,
         .joins = Joins::SmsJobs},
        {.number = 29,
         .name = "29: Audit Report",
         .form = jobListingForm(Listing::Audits),
         .sheet = Csv,
         .pagesPerRecord = 0.178,
         .joins = Joins::AuditRows},
        {.number = 30,
         .name = "30: Audit Statistics",
         .form = auditStatisticsForm,
         .sheet = Workbook,
         .joins = Joins::AuditRows},
        {.number = 31,
         .name = "31: Job Details Non-Conformance (attendance)",
         .form = details,
         .sheet = Dif,
         .pagesPerRecord = 0.178,
         .title = "Job Details - Non-Conformance (attendance)",
         .where = {{"ONTIME=0", {}}, {urgentCalls, {}}},
         .criteria = {"Non-Conformance (attendance)"}},
        {.number = 32,
         .name = "32: Job Details Non-Conformance (photos)",
         .form = details,
         .sheet = Dif,
         .pagesPerRecord = 0.178,
         .title = "Job Details - Non-Conformance (photos)",
         .where = {{"(", {}}, {"(BEFOREPHOTOS=0)", {}}, {"OR", {}}, {"(AFTERPHOTOS=0)", {}}, {")", {}}},
         .criteria = {"Non-Conformance (photos)"}},
        {.number = 33, .name = "33: Job Source Statistics", .form = sourceStatisticsForm, .sheet = Workbook},
        {.number = 34,
         .name = "34: Contractor Invoice Non-Compliance (14 Days)",
         .form = jobMoneyForm,
         .sheet = Workbook,
         .where = {{"INVDATE-COMDATE>14", {}}},
         .criteria = {"Invoice date exceeds completion date by >14 days"}},
        {.number = 35,
         .name = "35: Contractor Invoice Non-Compliance (Compliance>Received)",
         .form = jobMoneyForm,
         .sheet = Workbook,
         .where = {{"INVDATE>INVRECEIVED", {}}},
         .criteria = {"Compliance occurs after Invoice Receipt"}},
        {.number = 36, .name = "36: Invoice Entry Statistics", .form = invoiceStatsForm, .sheet = Dif},
        {.number = 37, .name = "37: Invoice Checking Statistics", .form = checkStatsForm, .sheet = Dif},
        {.number = 38,
         .name = "38: Contractor Performance (Safety - WIP97)",
         .form = sitePerformance97Form,
         .sheet = Dif,
         .joins = Joins::Audits},
        {.number = 39,
         .name = "39: Contractor Performance (Safety - WIP97) by Client",
         .form = sitePerformance97Form,
         .sheet = Dif,
         .joins = Joins::Audits},
        {.number = 40,
         .name = "40: Contractor Performance (Safety - SWMS)",
         .form = swmsPerformanceForm,
         .sheet = Dif,
         .joins = Joins::Audits},
        {.number = 41,
         .name = "41: Contractor Performance (Safety - SWMS) by Client",
         .form = swmsPerformanceForm,
         .sheet = Dif,
         .joins = Joins::Audits},
        {.number = 42, .name = "42: Job Comment Statistics", .form = commentStatsForm, .sheet = Dif},
        // The monthly report applies the measure that its criteria name.
        {.number = 43,
         .name = "43: Monthly Invoice Report",
         .form = jobMoneyForm,
         .sheet = Dif,
         .where = {{"INVDATE-COMDATE>14", {}}},
         .criteria = {"Invoice date exceeds completion date by >14 days"}},
        {.number = 44,
         .name = "44: Schedule 3 (",
         .form = scheduleForm,
         .sheet = Workbook,
         .pagesPerRecord = 0.343,
         .namesClient = true},
    };
}

} // namespace

QString ReportEntry::caption() const {
    return namesClient ? name + platform::deployment("Organisation/ReportClient") + " only)" : name;
}

const std::vector<ReportEntry>& reports() {
    static const std::vector<ReportEntry> all = table();
    return all;
}

const ReportEntry* reportEntry(int number) {
    const auto& all = reports();
    return number >= 0 && number < int(all.size()) && all[size_t(number)].number == number ? &all[size_t(number)]
                                                                                           : nullptr;
}

QStringList reportNames() {
    QStringList names;
    for (const ReportEntry& entry : reports())
        names << entry.caption();
    return names;
}

} // namespace rpt

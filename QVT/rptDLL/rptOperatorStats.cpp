// The operator statistics: invoices entered, invoices checked and job comments written, per operator and month, over
// their own date range rather than the dialog's filters. The comment counts open, per operator, the counts by code.
#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/JobStatements.h"
#include "QVT/rptDLL/StatsForm.h"
#include "lib/platform/Paths.h"
#include "lib/report/Listings.h"
#include "lib/report/StandardPreview.h"

namespace rpt {

using namespace report;

namespace {

struct Selection {
    std::vector<WhereItem> where;
    QStringList criteria;
};

/// The creation-date condition of the report, from the dialog's date choice alone.
Selection selection(OperatorCount counted, const Filters& filters) {
    Selection s;
    const bool comments = counted == OperatorCount::Comments;
    if (counted == OperatorCount::Checks)
        s.where.push_back({"USERCHECK IS NOT NULL", {}});
    if (filters.dates == AllDates) {
        s.where.push_back({comments ? "CODE IS NOT NULL AND CODE<>'' AND " + lastTwelveMonths : lastTwelveMonths, {}});
        s.criteria << "For previous 12 months";
    } else if (filters.dates == SelectDates || filters.dates == TypedDates) {
        if (comments) {
            s.where.push_back({"CODE IS NOT NULL", {}});
            s.where.push_back({"CODE<>''", {}});
        }
        s.where.push_back({"RCDCREATE>=? and RCDCREATE<?", {{"", filters.from}, {"", filters.to}}});
        s.criteria << (comments ? "Comment creation date is on or after " : "Invoice creation date is on or after ") +
                          written(filters.from) +
                          (comments ? " and Comment creation date before " : " and Invoice creation date before ") +
                          written(filters.to);
    }
    return s;
}

const QString entryTitle = QStringLiteral("Invoice Entry Statistics - Summary");
const QString checkTitle = QStringLiteral("Invoice Checking Statistics - Summary");
const QString commentTitle = QStringLiteral("Job Comment Statistics - Summary");

} // namespace

/// The counts per operator, and the per-code counts that the comment statistics open.
class TrptInvoiceOperatorStats : public ReportForm {
public:
    TrptInvoiceOperatorStats(FormArgs& a, OperatorCount counted)
        : TrptInvoiceOperatorStats(a, counted, selection(counted, a.filters)) {}

private:
    TrptInvoiceOperatorStats(FormArgs& a, OperatorCount counted, Selection s) {
        const bool checks = counted == OperatorCount::Checks;
        const bool comments = counted == OperatorCount::Comments;
        const QString moment = checks ? "CHECKDATE" : "RCDCREATE";
        const QString operatorColumn = checks ? "USERCHECK" : "USERCREATE";
        const QString countColumn = checks ? "CHECKS" : comments ? "COMMENTS" : "INVOICES";
        const Source data =
            open(a.transaction,
                 operatorCountsSql(comments ? "QVTJOBCOMMENTS" : "QVTINVOICE", moment, operatorColumn, countColumn),
                 s.where);
        const QString title = checks ? checkTitle : comments ? commentTitle : entryTitle;

        Element operatorName = field("OPERATOR").bold();
        if (comments) {
            // A click on an operator shows that operator's comments by code, over the same dates.
            operatorName.name("QRDBText9")
                .onClick([&transaction = a.transaction, frame = a.frame, filters = a.filters](const QString& text) {
                    showOperatorComments(transaction, frame, filters, text.trimmed());
                });
        }
        form = layout(title, data, countColumn, comments ? "Comment Count" : "Invoice Count", operatorName,
                      Row{field("CYEAR").width(20), field("CMONTH")}, criteriaOnly(s.criteria), a.frame);
    }

    TrptInvoiceOperatorStats(db::Transaction& transaction, const FormFrame& frame, const Filters& filters,
                             const QString& code) {
        Selection s = selection(OperatorCount::Comments, filters);
        s.where.push_back({"USERCREATE=?", {{"", code}}});
        s.criteria << "For USERCREATE='" + code + "'";
        const Source data = open(transaction,
                                 "SELECT USERCREATE OPERATOR, CODE, COUNT(*) COMMENTS FROM QVTJOBCOMMENTS %WHERE% "
                                 "GROUP BY 1, 2 ORDER BY 1, 2",
                                 s.where);
        form = layout(commentTitle, data, "COMMENTS", "Comment Count", field("OPERATOR").bold(), field("CODE"),
                      criteriaOnly(s.criteria), frame);
    }

    static void showOperatorComments(db::Transaction& transaction, const FormFrame& frame, const Filters& filters,
                                     const QString& code) {
        TrptInvoiceOperatorStats byCode(transaction, frame, filters, code);
        TQRStandardPreview({.folder = platform::documentsDir(), .userName = frame.printedBy.trimmed()})
            .preview(byCode.prepare());
    }

    Report layout(const QString& title, const Source& data, const QString& countColumn, const QString& countHead,
                  Element operatorName, Element line, Element criteria, const FormFrame& frame) {
        return operatorCounts({.title = title,
                               .rows = data,
                               .counted = countColumn,
                               .countHead = countHead,
                               .operatorName = std::move(operatorName),
                               .line = std::move(line),
                               .pageHeader = pageHeader(title, frame),
                               .summary = Band{std::move(criteria)},
                               .pageFooter = pageFooter(frame, {})});
    }
};

class TrptInvCheckOperatorStats : public TrptInvoiceOperatorStats {
public:
    using TrptInvoiceOperatorStats::TrptInvoiceOperatorStats;
};
class TrptCommentOperatorStats : public TrptInvoiceOperatorStats {
public:
    using TrptInvoiceOperatorStats::TrptInvoiceOperatorStats;
};

FormMaker operatorStatsForm(OperatorCount counted) {
    return [counted](FormArgs& a) -> std::unique_ptr<ReportForm> {
        switch (counted) {
        case OperatorCount::Invoices: return std::make_unique<TrptInvoiceOperatorStats>(a, counted);
        case OperatorCount::Checks: return std::make_unique<TrptInvCheckOperatorStats>(a, counted);
        case OperatorCount::Comments: return std::make_unique<TrptCommentOperatorStats>(a, counted);
        }
        return nullptr;
    };
}

} // namespace rpt

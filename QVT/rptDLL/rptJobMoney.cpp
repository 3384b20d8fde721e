// The job money listings: one line per job, grouped, with money columns and their sums. The work-order journals, the
// post-invoice report, the job revenue, the invoice non-compliance and the monthly invoices share one form, which the
// kind of listing shapes; a summary prints the group totals alone.
#include "QVT/rptDLL/Catalogue.h"

#include "lib/db/DataSet.h"
#include "lib/report/Csv.h"

namespace rpt {

using namespace report;

namespace {

const QString portfolioColumns = QStringLiteral(", FKCLIENTTYPE, FKCLIENTCODE, FKCLIENTDESCRIPTION");

const QString invoiceMask = QStringLiteral("###,###,###.#0"); // a zero docket shows ".00"

const QStringList jobNotes{"Operator is person entering and authorising invoice",
                           "Invoices checked by user other than invoice operator or DBADMIN",
                           "See Post-Invoice Report for invoice numbers and finalised dates",
                           "Bold Payment amount/grey band shows invoice not checked"};

using Kind = Money;

QString titleOf(Kind kind) {
    switch (kind) {
    case Kind::WorkOrders: return "WorkOrder Journals";
    case Kind::PostInvoice: return "Post-Invoice Report";
    case Kind::Revenue: return "Job Revenue";
    case Kind::NonCompliance: return "Invoice Non-Compliance";
    case Kind::Monthly: return "Monthly Invoice Report";
    }
    return {};
}

QString statementOf(Kind kind) {
    switch (kind) {
    case Kind::WorkOrders:
        return "SELECT " + jobColumns + ", FKAREXPORTLOG, TINVNUMBER FROM QVTRPTJOBMAIN %WHERE% ORDER BY WORKORDER, ID";
    case Kind::PostInvoice:
        return "SELECT " + jobColumns + portfolioColumns +
               ", INVRECEIVED FROM QVTRPTJOBMAIN %WHERE% ORDER BY FKCLIENTCODE, NAMESITE, ID";
    case Kind::Revenue:
        return "SELECT " + jobColumns + portfolioColumns + " FROM QVTRPTJOBMAIN %WHERE% ORDER BY FKCLIENTCODE, ID";
    case Kind::NonCompliance:
    case Kind::Monthly:
        return "SELECT " + jobColumns + ", INVDATE, INVRECEIVED FROM QVTRPTJOBMAIN %WHERE% ORDER BY CNAME, ID";
    }
    return {};
}

class TrptJobMoney : public ReportForm, public CsvExport {
public:
    TrptJobMoney(FormArgs& args, Kind kind, MoneyOptions options);
    void writeCsv(const QString& path) override;

private:
    db::Transaction& transaction_;
    std::vector<WhereItem> where_;
};

TrptJobMoney::TrptJobMoney(FormArgs& args, Kind kind, MoneyOptions options) : transaction_(args.transaction) {
    Criteria& criteria = args.criteria;
    // The compliance measures, where the report has one.
    criteria.where.insert(criteria.where.end(), args.entry.where.begin(), args.entry.where.end());
    criteria.criteria << args.entry.criteria;
    where_ = criteria.where;

    const QString title = titleOf(kind);
    const Source jobs = open(args.transaction, statementOf(kind), criteria.where);
    const Condition unchecked = isEmpty("CHECKDATE");
    const Condition margin = isPositive("JOBPERCENT");
    const FormFrame& frame = args.frame;
    QStringList notes = jobNotes;
    if (kind == Kind::NonCompliance || kind == Kind::Monthly)
        notes[2] = "Refer to report criteria for compliance measure";
    if (kind == Kind::WorkOrders)
        notes.clear();

    const Element siteCells = Row{field("FKCLIENTSITE").width(14).boldWhen(margin).name("FKCLIENTSITE"),
                                  field("NAMESITE").boldWhen(margin).name("NAMESITE")};
    const Element contractor = Row{field("FKCONTRACTOR").width(16), field("CNAME")};
    const Element portfolio = Row{field("FKCLIENTCODE").width(24), field("FKCLIENTDESCRIPTION")};
    const Col payment = Col("Payment", 24, money("RCTIVALUE").boldWhen(unchecked)).total(sum("RCTIVALUE"));

    if (args.spreadsheet && kind == Kind::WorkOrders && options.summaryOnly) {
        // The work-order totals under their heads, the codes in the first column; the page header stays.
        const Table table{{"WorkOrder", 40, field("WORKORDER")},
                          Col("Docket Value", 30, sum("INVAMOUNT").left()).total(sum("INVAMOUNT").left()),
                          Col("Margin", 30, sum("JOBCOSTMARGIN").left()).total(sum("JOBCOSTMARGIN").left())};
        form = {.title = title,
                .orientation = Orientation::Landscape,
                .data = jobs,
                .pageHeader = Band{pageHeader(title, frame), table.heads()},
                .groups = {{.by = "WORKORDER", .footer = table.cells()}},
                .summary = Band{table.totals(label("Report Totals:")), criteriaLabel(criteria.criteria)}};
        return;
    }
    // The journals' spreadsheet is the report as it prints, without the page footer; the detailed journals print
    // at that button instead.
    if (args.spreadsheet && kind != Kind::WorkOrders) {
        // A plain table: the titles once and a row per job (the revenue's summary: per portfolio), without totals.
        if (kind == Kind::Revenue && options.summaryOnly) {
            const Table table{{"Code", 24, field("FKCLIENTCODE")},
                              {"Portfolio", 0, field("FKCLIENTDESCRIPTION")},
                              {"INVAMOUNT", 22, sum("INVAMOUNT", invoiceMask).left()},
                              {"GST", 18, sum("GST").left()},
                              {"RCTIVAL", 22, sum("RCTIVALUE").left()},
                              {"MARGIN", 20, sum("JOBCOSTMARGIN").left()},
                              {"GST", 18, sum("JOBCOSTGST").left()},
                              {"SELLTOTAL", 22, sum("JOBCOSTSELL").left()}};
            form = {.title = title,
                    .orientation = Orientation::Landscape,
                    .margins = {.left = 0, .top = 0, .right = 12.7, .bottom = 0},
                    .data = jobs,
                    .titleBand = table.heads(),
                    .groups = {{.by = "FKCLIENTCODE", .footer = table.cells()}}};
            return;
        }
        Table table{{"ID", 16, field("ID")}};
        const auto add = [&](Col column) { table.columns.push_back(std::move(column)); };
        if (kind == Kind::PostInvoice) {
            // Written as a comma-separated file; the table is what the form would draw.
            add({"Batch No/WorkOrder/Invoice No", 34, Row{field("FKBATCH").width(12), field("WORKORDER")}});
            add({"Site", 0, field("NAMESITE")});
            add({"CAT", 10, field("JOBCAT")});
            add({"Paid", 20, field("PAID").format(dateFormat)});
            add({"Docket Value", 22, field("INVAMOUNT").format(invoiceMask).left()});
            add({"GST", 18, money("GST").left()});
            add({"Payment", 22, money("RCTIVALUE").left()});
            add({"Margin", 20, money("JOBCOSTMARGIN").left()});
            add({"GST", 18, money("JOBCOSTGST").left()});
            add({"Invoice", 22, money("JOBCOSTSELL").left()});
        } else if (kind == Kind::NonCompliance || kind == Kind::Monthly) {
            add({"SITE NAME", 0, field("NAMESITE")});
            add({"CAT", 10, field("JOBCAT")});
            add({"Complete", 22, field("COMDATE").format(dateFormat)});
            if (kind == Kind::NonCompliance)
                add({"Compliance", 22, field("INVDATE").format(dateFormat)});
            add({"Received", 22, field("INVRECEIVED").format(dateFormat)});
            if (kind == Kind::Monthly)
                add({"CONTID", 14, field("FKCONTRACTOR")});
            add({"CONTNAME", 40, field("CNAME")});
        } else {
            table = jobSheet();
        }
        sheet(title, jobs, table);
        return;
    }

    Table table{{"Job No", 16, Element(field("ID")).bold()}};
    const auto add = [&](Col column) { table.columns.push_back(std::move(column)); };
    Group group;
    Element lead = gap(1);
    Element summaryLead = label("Report Totals:").name("QRLabel9");
    switch (kind) {
    case Kind::WorkOrders:
        add({"Debtor Type/WorkOrder/Invoice No", 38, Row{field("DTYPE").width(5), field("TINVNUMBER")}});
        add({"Site", 0, siteCells});
        add(Col("CAT", 10, field("JOBCAT")).under("Job"));
        add(Col("Voucher", 16, field("FKBATCH")).under("Job"));
        add(Col("Batch", 14, field("FKAREXPORTLOG")).under("Export"));
        add(Col("Finalised", 20, field("FINALISED").format(dateFormat)).under("Export"));
        add(Col("Docket Value", 24, money("INVAMOUNT")).total(sum("INVAMOUNT")).under("Contractor"));
        add(Col("Payment", 24, money("RCTIVALUE").boldWhen(unchecked)).under("RCTI"));
        add(Col("Margin", 22, money("JOBCOSTMARGIN")).total(sum("JOBCOSTMARGIN")).under("Sell"));
        add(Col("Invoice", 24, money("JOBCOSTSELL")).under("Tax"));
        group = {.by = "WORKORDER",
                 .header = Element(captioned("WorkOrder:", field("WORKORDER"))).bold().fill(silver).padding(0, 0.6),
                 .footer = {}};
        lead = Element(captioned(label("WorkOrder:").name("QRLabel32"), field("WORKORDER"))).bold();
        break;
    case Kind::PostInvoice:
    case Kind::Revenue:
        if (kind == Kind::PostInvoice)
            add({"Batch No/WorkOrder/Invoice No", 34, Row{field("FKBATCH").width(12), field("WORKORDER")}});
        else
            add({"Debtor Type/WorkOrder/Client No", 34, Row{field("DTYPE").width(5), field("WORKORDER")}});
        add({"Site", 0, siteCells});
        add(Col("CAT", 10, field("JOBCAT")).under("Job"));
        add(Col("Paid", 20, field("PAID").format(dateFormat)).under("Job"));
        add(Col("Docket Value", 24, field("INVAMOUNT").format(invoiceMask).right())
                .total(sum("INVAMOUNT", invoiceMask))
                .under("Contractor"));
        add(moneyCol("GST", 20, "GST").under("Contractor"));
        add(Col(payment).under("RCTI"));
        add(moneyCol("Margin", 22, "JOBCOSTMARGIN").under("Sell"));
        add(moneyCol("GST", 20, "JOBCOSTGST").under("Sell"));
        add(moneyCol("Invoice", 24, "JOBCOSTSELL").under("Sell Total or Tax"));
        group = {.by = "FKCLIENTCODE",
                 .header = Element(captioned("Portfolio:", portfolio)).bold().fill(silver).padding(0, 0.6)};
        lead = kind == Kind::PostInvoice
                   ? Element(Row{portfolio, count(isSet("NAMESITE")).width(12), label(" Jobs").fit()})
                   : portfolio;
        break;
    case Kind::NonCompliance:
    case Kind::Monthly: {
        const bool monthly = kind == Kind::Monthly;
        if (!monthly)
            add({"Debtor Type/WorkOrder/Client No", 34, Row{field("DTYPE").width(5), field("WORKORDER")}});
        add({"Site", 0, monthly ? field("NAMESITE").boldWhen(margin) : siteCells});
        add(Col("CAT", 10, field("JOBCAT")).under("Job"));
        add(Col("Complete", 20, field("COMDATE").format(dateFormat)).under("Job"));
        if (!monthly)
            add(Col("Invoiced", 20, field("INVDATE").format(dateFormat)).under("Compliance"));
        add(Col("Received", 20, field("INVRECEIVED").format(dateFormat)).under(monthly ? "" : "Compliance"));
        if (!monthly) {
            add(Col(payment).under("RCTI"));
            add(moneyCol("Margin", 22, "JOBCOSTMARGIN").under("Sell"));
            add(moneyCol("GST", 20, "JOBCOSTGST").under("Sell"));
            add(moneyCol("Invoice", 24, "JOBCOSTSELL").under("Sell Total or Tax"));
        }
        const Element sap = monthly ? gap(1) : Element(captioned("SAP Code:", field("SAPCODE")).width(60));
        group = {.by = "CNAME",
                 .header = Row{captioned("Contractor:", contractor).bold(), sap}.fill(silver).padding(0, 0.6)};
        lead = contractor;
        break;
    }
    }

    Element detail = Element(table.cells()).fillWhen(unchecked);
    const bool totals = kind != Kind::Monthly;
    group.footer = Element(totals ? table.totals(lead) : Element(Row{lead}.bold())).fill(silver);
    Band summary = totals ? Band{table.totals(summaryLead), criteriaLabel(criteria.criteria)}
                          : Band{criteriaLabel(criteria.criteria)};
    Element heads = table.heads();
    // A summary prints the group totals only: the journals' without column heads, the revenue's on white.
    if (options.summaryOnly) {
        detail.hide();
        group.header = Band{};
        if (kind == Kind::WorkOrders) {
            // Only the totals' own heads print above them.
            Table totalsOnly = table;
            for (Col& column : totalsOnly.columns)
                if (!column.totalCell)
                    column.head = column.upperHead = QString();
            heads = totalsOnly.heads();
        } else
            group.footer.fill(Qt::white);
    }
    form = {.title = title,
            .description = "Jobs with their docket, payment and sell amounts",
            .orientation = Orientation::Landscape,
            .data = jobs,
            .pageHeader = Band{pageHeader(title, frame), heads},
            .groups = {group},
            .detail = detail,
            .summary = summary,
            .pageFooter = args.spreadsheet ? Band{} : pageFooter(frame, notes)};
}

void TrptJobMoney::writeCsv(const QString& path) {
    // The report's statement with its conditions, in the order of the calls.
    exportCsv(transaction_, statementOf(Kind::PostInvoice), "CALLDATE", where_, path);
}

} // namespace

void exportCsv(db::Transaction& transaction, QString sql, const QString& order, const std::vector<WhereItem>& where,
               const QString& path) {
    const Statement statement = withConditions(sql, where, order);
    db::DataSet query(transaction, "IB_CExport", statement.sql);
    query.open(statement.params);
    report::writeCsv(path, query.columns(), query.rows());
}

FormMaker jobMoneyForm(Money money, MoneyOptions options) {
    return [money, options](FormArgs& args) { return std::make_unique<TrptJobMoney>(args, money, options); };
}

} // namespace rpt

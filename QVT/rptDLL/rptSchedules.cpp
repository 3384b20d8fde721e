// The schedules: per invoiced job a block of job lines, its invoice items and a footer with the job's totals.
// Schedule 1, Schedule 3 (also for the installation's client alone) and Schedule 2 (standalone or project jobs) share
// one form. The items, contracts and related jobs of all the report's jobs are each read once and joined here.
#include "QVT/rptDLL/Catalogue.h"

#include "lib/db/DataSet.h"
#include "lib/platform/Deployment.h"

namespace rpt {

using namespace report;

namespace {

const QString scheduleColumns =
    jobColumns +
    QStringLiteral(
        ", TRADE, WORKTYPE, URGENT, CONTACTSITE, CONTACTPHONE, PROBLEM, LOCATION, FMWEBNO, COMMDETAILS, CALLFEE");
const QString hourTotal = QStringLiteral(
    "(SELECT SUM(QTY) FROM QVTJOBITEMS I WHERE I.FKJOB=QVTRPTJOBMAIN.ID AND UPPER(I.UNIT) IN ('H', 'HR', 'HRS')) "
    "HOURTOTAL");
const QString invoiced = QStringLiteral("(SELECT COUNT(*) FROM QVTINVOICE WHERE QVTINVOICE.FKJOB=QVTRPTJOBMAIN.ID)>0");
const QString area =
    QStringLiteral("(SELECT CODE FROM QVTAREA WHERE QVTAREA.ID=(SELECT FKAREA FROM QVTCLIENTSITES WHERE "
                   "QVTCLIENTSITES.ID=QVTRPTJOBMAIN.FKCLIENTSITE)) AREA");
const QString hasDockets = QStringLiteral("EXISTS (SELECT 1 FROM QVTJOB D WHERE D.FKJOB=QVTRPTJOBMAIN.ID)");

using Kind = Schedule;

/// The main statement, with the form's own condition in front of the dialog's.
QString statementOf(Kind kind) {
    switch (kind) {
    case Kind::One:
        return "SELECT " + scheduleColumns + ", FKZONE, " + hourTotal +
               " FROM QVTRPTJOBMAIN %WHERE% ORDER BY NAMESITE, ID";
    case Kind::Three:
        return "SELECT " + scheduleColumns + ", FKJOB, FKZONE, STATNO, COMMDATE COMFROMDATE, COMMDATE COMTODATE, " +
               hourTotal + " FROM QVTRPTJOBMAIN %WHERE% ORDER BY FKZONE, ID";
    case Kind::Standalone:
    case Kind::ProjectJobs:
        return "SELECT " + scheduleColumns + ", FKZONE, " + area + ", " + hourTotal +
               " FROM QVTRPTJOBMAIN %WHERE% ORDER BY NAMESITE, ID";
    }
    return {};
}

std::vector<WhereItem> conditionsOf(Kind kind) {
    switch (kind) {
    case Kind::Standalone: return {{"FKJOB IS NULL", {}}, {"NOT " + hasDockets, {}}, {invoiced, {}}};
    case Kind::ProjectJobs: return {{"(FKJOB IS NOT NULL OR " + hasDockets + ")", {}}, {invoiced, {}}};
    case Kind::One:
    case Kind::Three: return {{invoiced, {}}};
    }
    return {};
}

/// The text next to "Related Jobs:", from the rows of the job's project group.
QString relatedText(const std::vector<std::pair<QString, int>>& group) {
    if (group.empty())
        return {};
    if (group.size() == 1)
        return "Standalone";
    QString text = group[0].first + (group[0].second == 0 ? " (Standalone)" : " (Project Job)");
    for (size_t i = 1; i < group.size(); ++i)
        text += ", " + group[i].first;
    return text;
}

db::Decimal rounded(const db::Decimal& amount) {
    return amount.rounded(2, db::Rounding::HalfEven);
}

} // namespace

std::map<qint64, QString> relatedJobs(db::Transaction& transaction, const std::vector<WhereItem>& where,
                                      const QString& jobs) {
    const WhereClause clause = whereClause(where);
    const QString sql = "SELECT J.ID, P.JOBID, P.DTYPE FROM (" + jobs +
                        (clause.sql.isEmpty() ? QString() : " WHERE " + clause.sql) +
                        ") J LEFT JOIN QVTSELECTPROJECTGROUP(J.ID) P ON 1=1 ORDER BY J.ID";
    std::map<qint64, std::vector<std::pair<QString, int>>> groups;
    for (const db::Row& row : transaction.rows(sql, clause.params)) {
        auto& group = groups[row.at(0).integer()];
        if (!row.at(1).isNull())
            group.emplace_back(row.at(1).text(), int(row.at(2).integer()));
    }
    std::map<qint64, QString> texts;
    for (const auto& [job, group] : groups)
        texts[job] = relatedText(group);
    return texts;
}

std::map<qint64, QString> contractorPhones(db::Transaction& transaction) {
    std::map<qint64, QString> phones;
    for (const db::Row& row : transaction.rows("SELECT ID, 'P:'||MAINPHONE FROM QVTCONTRACTOR"))
        phones[row.at(0).integer()] = row.at(1).text();
    return phones;
}

Contracts::Contracts(db::Transaction& transaction) {
    for (const db::Row& row : transaction.rows(
             "SELECT DISTINCT CID, FKZONE, TRADE, DATEFROM, DATETO, TNAME FROM QVTCONTRATES WHERE RTYPE='N'"))
        contracts_[{row.at(0).integer(), row.at(1).integer(), row.at(2).text()}].emplace_back(
            row.at(3).date(), row.at(4).date(), row.at(5).text());
}

QString Contracts::on(qint64 contractor, qint64 zone, const QString& trade, QDate day) const {
    const auto found = contracts_.find({contractor, zone, trade});
    if (found == contracts_.end() || !day.isValid())
        return {};
    for (const auto& [from, to, name] : found->second)
        if ((from.isNull() || from <= day) && (to.isNull() || day <= to))
            return name;
    return {};
}

class TrptSchedule : public ReportForm {
public:
    TrptSchedule(FormArgs& args, Kind kind);

private:
    std::map<qint64, QString> related_;
    std::optional<Contracts> contracts_;
};

TrptSchedule::TrptSchedule(FormArgs& args, Kind kind) {
    const bool two = kind == Kind::Standalone || kind == Kind::ProjectJobs;
    // A report that names the installation's client is for that client alone.
    const bool oneClient = args.entry.namesClient;
    Criteria& criteria = args.criteria;
    std::vector<WhereItem> where = conditionsOf(kind);
    if (oneClient) {
        // The one client of the installation's Schedule 3, by its code or name.
        const QString client = platform::deployment("Organisation/ReportClient");
        where.push_back({"FKCLIENT IN (SELECT ID FROM QVTCLIENT WHERE UPPER(CODE)=UPPER(?) OR UPPER(NAME)=UPPER(?))",
                         {{"CODE", client}, {"NAME", client}}});
        criteria.criteria << "Client = " + client;
    }
    where.insert(where.end(), criteria.where.begin(), criteria.where.end());

    const QString title = kind == Kind::One                 ? "Schedule 1"
                          : kind == Kind::Three             ? "Schedule 3"
                          : two && kind == Kind::Standalone ? "Schedule 2 - Standalone"
                                                            : "Schedule 2 - Project Jobs";
    const Source jobs = open(args.transaction, statementOf(kind), where);
    const auto master = std::dynamic_pointer_cast<MemoryRows>(jobs);

    // The items of all the jobs, in one statement, then linked to their job.
    const WhereClause clause = whereClause(where);
    const QString ofJobs = "SELECT ID FROM QVTRPTJOBMAIN" + (clause.sql.isEmpty() ? QString() : " WHERE " + clause.sql);
    const QString quantity = "IIF(COALESCE(I.QTY, 0)<>0, CAST(I.QTY AS NUMERIC(18,2)), 1)";
    const QString rate = "CAST(COALESCE(I.RATE, 0) AS NUMERIC(18,2))";
    const QString markup = "IIF(COALESCE(I.MARKUP, 0)<>0, 1+I.MARKUP/100, 1.00)";
    const QString share =
        "IIF((UPPER(I.ITEM) STARTING WITH 'OM' OR UPPER(I.ITEM) STARTING WITH 'OP') AND (SELECT C.FKCLIENTTYPE FROM "
        "QVTJOB J JOIN QVTCLIENT C ON C.ID=J.FKCLIENT WHERE J.ID=I.FKJOB)=360, 1.00, 1.00+COALESCE((SELECT "
        "CAST(J.JOBPERCENT AS NUMERIC(5,2)) FROM QVTJOB J WHERE J.ID=I.FKJOB), 0)/100)";
    const QString totals =
        two ? "CAST(" + rate + "*" + markup + " AS NUMERIC(18,2)) MURATE, CAST(" + quantity + "*" + rate + "*" +
                  markup + " AS NUMERIC(18,2)) ITEMTOTAL"
            : "CAST(" + quantity + "*" + rate + "*" + share + "*" + markup + " AS NUMERIC(18,2)) ITEMTOTAL";
    const auto items = readRows(args.transaction, "IBOQuery2",
                                "SELECT I.ID, I.FKJOB, I.FKINVOICE, I.ITEM, I.DESCRIPTION, I.ITEMDATE, I.QTY, I.UNIT, "
                                "I.RATE, I.MARKUP, I.ITYPE, I.ITEMNOTE, " +
                                    totals +
                                    ", (SELECT FIRST 1 S.CCODE FROM QVTSCHEDITEMS S WHERE S.ITYPE=I.ITYPE AND "
                                    "S.CODE=I.ITEM) CCODE, (SELECT FIRST 1 S.CODE FROM QVTSCHEDITEMS S WHERE "
                                    "S.ITYPE=I.ITYPE AND S.CODE=I.ITEM) CODE FROM QVTJOBITEMS I WHERE I.FKJOB IN (" +
                                    ofJobs + ") ORDER BY I.FKJOB, I.ITEMDATE, I.ID",
                                clause.params);
    items->link("FKJOB", master, "ID");

    contracts_.emplace(args.transaction);
    const bool atAllocation = kind == Kind::Three;
    const Expression contract = [this, atAllocation](const Context& job) -> db::Value {
        const QDate day = atAllocation ? job["COMMDATE"].dateTime().date() : QDate::currentDate();
        return contracts_->on(job["FKCONTRACTOR"].integer(), job["FKZONE"].integer(), job.text("TRADE"), day);
    };
    if (two)
        related_ = relatedJobs(args.transaction, where);
    const Expression related = [this](const Context& job) -> db::Value {
        const auto found = related_.find(job["ID"].integer());
        return found == related_.end() ? QString() : found->second;
    };

    const Condition unchecked = isEmpty("CHECKDATE");

    const FormFrame& frame = args.frame;
    const Element jobNumber = field(oneClient ? "FKJOB" : "ID").bold().width(18).name("QRDBText5");
    const Element event = kind == Kind::Three ? captioned("Site:", field("STATNO"))
                                              : captioned("Event#:", field("ORDERNO").name("QRDBText8"));
    const Element areaText = captioned("Area:", field("AREA")).width(40);
    const Element site = field("NAMESITE").bold().name("QRDBText9");
    const Element lines = Column{
        Row{jobNumber, field("CALLDATE").format(dateTimeFormat).width(32), site,
            kind == Kind::ProjectJobs ? areaText : gap(1)},
        Row{gap(18), field("COMDATE").format(dateFormat).width(32), event, field("JOBCAT").width(14),
            field("URGENT").width(14)},
        Row{gap(50), captioned(label("ROZuz#").name("QRLabel45"), field("FMWEBNO")),
            captioned("Contract:", field(contract).name("QRDBText15")), kind == Kind::Standalone ? areaText : gap(1)},
        two ? Element(Row{gap(50), captioned("Related Jobs:", field(related).bold().name("QRLabel49")),
                          captioned("Caller:", field("CONTACTSITE")), captioned("Voucher:", field("FKBATCH"))})
            : Element(Row{gap(50), captioned("Caller:", field("CONTACTSITE").name("QRDBText2")),
                          captioned("Voucher:", field("FKBATCH"))}),
        Row{gap(50), captioned("Location:", field("LOCATION").name("QRDBText3"))},
        Row{captioned(label("Problem:").name("QRLabel22"), field("PROBLEM").name("QRDBText12"))},
        Row{captioned(label("Work:").name("QRLabel23"), field("COMMDETAILS").name("QRDBText7"))}};

    const Condition withRate = [](const Context& item) {
        const QString code = item.text("ITEM").toUpper();
        return code.contains("OM") || code.contains("OP");
    };
    const Table itemTable =
        two ? Table{{"Date", 22, field("ITEMDATE").format(dateFormat)},
                    Col("Item", 18, Row{field("CODE").width(9), field("CCODE").name("QRDBText13")}).under("Sched"),
                    {"Item", 14, field("ITEM").when(withRate)},
                    Col("Qty", 20, Row{field("QTY").width(10).name("QRDBText14"), field("UNIT")}).under("Hours"),
                    {"Description", 0, field("DESCRIPTION").name("QRDBText4")},
                    {"Base Rate", 20, money("RATE").when(withRate)},
                    {"", 20, money("MURATE").name("QRDBText16")},
                    {"Total", 24, money("ITEMTOTAL").name("QRDBText17")}}
            : Table{{"Date", 22, field("ITEMDATE").format(dateFormat)},
                    Col("Item", 30, Row{field("CODE").width(12), field("CCODE").name("QRDBText13")}).under("Sched"),
                    Col("Qty", 20, Row{field("QTY").width(10).name("QRDBText14"), field("UNIT").name("QRDBText20")})
                        .under("Hours"),
                    {"Description", 0, field("DESCRIPTION").name("QRDBText4")},
                    {"Total", 24, money("ITEMTOTAL").name("QRDBText17")}};

    // The job's totals from the item totals as printed, each rounded to the cent.
    const auto subtotal = [](const Context& rows) {
        db::Decimal total;
        rows.forEach([&](const Context& item) { total = total + rounded(item.number("ITEMTOTAL")); });
        return rounded(total);
    };
    const auto gst = [subtotal](const Context& rows) { return rounded(subtotal(rows) * db::Decimal::scaled(1, 1)); };
    const auto jobMargin = [subtotal](const Context& rows) {
        return rounded(rows.number("JOBPERCENT") * subtotal(rows) * db::Decimal::scaled(1, 2));
    };
    const Expression callFee = [](const Context& rows) -> db::Value { return rounded(rows.number("CALLFEE")); };
    Element footer =
        two ? Element(Row{Row{field("HOURTOTAL").width(12), label("Hours").fit()}.width(24),
                          captioned("Contractor:", field("CNAME")),
                          captioned("Subtotal", money(Expression(subtotal)).format(dollarMask).name("QRLabel41")),
                          captioned("Margin", money(Expression(jobMargin)).format(amountMask).name("QRLabel42")),
                          captioned("Call Fee", money(callFee).format(amountMask).name("QRDBText19")),
                          captioned("Total", money(Expression([subtotal, jobMargin](const Context& rows) {
                                                 return subtotal(rows) + jobMargin(rows);
                                             }))
                                                 .format(dollarMask)
                                                 .name("QRLabel38"))})
            : Element(Row{Row{field("HOURTOTAL").width(12), label("Hours").fit()}.width(24), gap(),
                          captioned("Subtotal", money(Expression(subtotal)).format(dollarMask).name("QRLabel41")),
                          captioned("Call Fee", money(callFee).format(amountMask).name("QRLabel44")),
                          captioned("GST", money(Expression(gst)).format(amountMask).name("QRLabel42")),
                          captioned("Total", money(Expression([subtotal, gst](const Context& rows) {
                                                 return subtotal(rows) + gst(rows);
                                             }))
                                                 .format(dollarMask)
                                                 .name("QRLabel38"))});
    footer.bold().ruleAbove(0.2).spaceBelow(3);

    const Element columnHeads =
        Row{label("Job No").width(18),
            Column{label("Call Date").name("QRLabel9"), label("Completion").name("QRLabel6")}.width(32),
            label("Site / Client").name("QRLabel12"),
            Column{label("Job").name("QRLabel21"), Row{label("CAT"), label("Urgent")}}.width(28)}
            .bold()
            .ruleBelow(0.3);
    Band summary{criteriaLabel(criteria.criteria)};
    if (two)
        summary = Band{Row{count(isSet("AREA")).width(18).name("QRExpr10"), label(" Jobs").fit()}.bold(),
                       criteriaLabel(criteria.criteria)};
    const Band titleBand = args.spreadsheet ? Band{label(title).bold().size(12)} : Band{};
    form = {.title = title,
            .description = "Invoiced jobs with their items and totals",
            .orientation = Orientation::Portrait,
            .margins = args.spreadsheet ? Margins{.left = 0, .top = 0, .right = 12.7, .bottom = 0} : Margins{},
            .data = jobs,
            .pageHeader = args.spreadsheet ? Band{} : pageHeader(title, frame),
            .titleBand = titleBand,
            .columnHeader = args.spreadsheet ? Band{} : Band{columnHeads},
            .detail = Element(lines).fillWhen(unchecked),
            .subDetails = {{.name = "QRSubDetail1",
                            .data = items,
                            .header = itemTable.heads(),
                            .detail = itemTable.cells(),
                            .footer = footer}},
            .summary = summary,
            .pageFooter = args.spreadsheet ? Band{} : pageFooter(frame, {})};
}

FormMaker scheduleForm(Schedule schedule) {
    return [schedule](FormArgs& args) { return std::make_unique<TrptSchedule>(args, schedule); };
}

} // namespace rpt

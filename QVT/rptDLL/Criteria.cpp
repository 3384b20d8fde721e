#include "QVT/rptDLL/Criteria.h"

#include "QVT/rptDLL/Catalogue.h"

#include <QLocale>

namespace rpt {

QString written(QDate date) {
    return QLocale::c().toString(date, "MMM d, yyyy");
}

namespace {

Joins joinsOf(int report) {
    const ReportEntry* entry = reportEntry(report);
    return entry ? entry->joins : Joins::Jobs;
}

/// Reports whose query joins the audits to the jobs, which it calls J.
bool joinsAudits(Joins joins) {
    return joins == Joins::Audits || joins == Joins::Surveys || joins == Joins::AuditRows;
}

QString jobTable(Joins joins) {
    if (joinsAudits(joins))
        return "J";
    return joins == Joins::SmsJobs ? "QVTRPTJOBMAINSMS" : "QVTRPTJOBMAIN";
}

class Builder {
public:
    Criteria result;

    void where(const QString& sql, db::Params params = {}) { result.where.push_back({sql, std::move(params)}); }
    void criteria(const QString& line) { result.criteria << line; }
    void definition(const QString& line) { result.definition << line; }

    /// "(", the conditions joined by "OR", ")"; nothing for no conditions.
    void anyOf(const std::vector<WhereItem>& conditions) {
        if (conditions.empty())
            return;
        where("(");
        for (size_t i = 0; i < conditions.size(); ++i) {
            if (i > 0)
                where("OR");
            result.where.push_back(conditions[i]);
        }
        where(")");
    }

    void listChoice(bool all, const QStringList& items, const QString& condition, const QString& caption,
                    const QString& key, bool byCode) {
        if (all || items.isEmpty())
            return;
        std::vector<WhereItem> conditions;
        for (const QString& item : items) {
            // A code's blank is kept in the value; the server ignores trailing blanks when it compares.
            const qsizetype blank = item.indexOf(' ');
            const QString code = byCode && blank >= 0 ? item.left(blank) : item;
            const QString value = byCode && blank >= 0 ? item.left(blank + 1) : item;
            conditions.push_back({"(" + condition + "=?)", {{"", value}}});
            criteria(caption + code);
            definition(key + code + "=1");
        }
        anyOf(conditions);
    }

    void picks(const Pick& pick, const QString& condition, const QString& caption, bool byCode = false,
               bool shownById = false) {
        std::vector<WhereItem> conditions;
        for (const Picked& row : pick.ticked) {
            conditions.push_back({condition, {{"", byCode ? db::Value(row.code) : db::Value(row.id)}}});
            criteria(caption + (shownById ? QString::number(row.id) : row.text));
        }
        anyOf(conditions);
    }

    void tickedKeys(const Pick& pick, const QString& key) {
        for (const Picked& row : pick.ticked)
            definition(key + QString::number(row.id) + "=1");
    }

    /// A restricted list view: its "All" line, its rows, or the refusal when none is ticked.
    void restricted(const Pick& pick, const QString& box, const QString& key, const QString& condition,
                    const QString& caption, const QString& refusal, bool byCode = false, bool shownById = false) {
        if (pick.all)
            return;
        definition(box + "=0");
        if (pick.ticked.empty()) {
            result.refusals << refusal;
            return;
        }
        picks(pick, condition, caption, byCode, shownById);
        tickedKeys(pick, key);
    }
};

struct DateColumn {
    QString column;
    QString label;
};

struct StatusRule {
    QString where;
    QString criteria;
};

const StatusRule statusRules[] = {
    {"COMDATE IS NOT NULL", "Jobs marked Complete"},
    {"COMDATE IS NULL AND CANCELLED='N'", "Jobs NOT Complete"},
    {"COMMINVNUMBER IS NOT NULL", "Jobs invoiced"},
    {"CHECKDATE IS NOT NULL AND PAID IS NULL", "Jobs checked not paid"},
    {"PAID IS NOT NULL", "Jobs paid"},
    {"CANCELLED='Y'", "Cancelled Jobs"},
    {"REALLOCATED>0", "Reallocated Jobs (at least one job comment code=REA)"},
    {"RECALLED>0", "Recalled Jobs (at least one job comment code=R)"},
    {"", "All Jobs"},
    {"(COMDATE IS NOT NULL AND INVDATE IS NULL AND (CURRENT_DATE-COMDATE)>30)", ""},
    {"COMDATE IS NOT NULL AND BSEMCLOSED<>'Y'", "Jobs Complete not Finalised (DODEClosed)"},
    {"ATTENDTIME IS NOT NULL", "Jobs Attended"},
    {"ATTENDTIME IS NULL", "Jobs Not Attended"},
};

const DateColumn dateColumns[] = {
    {"CALLDATE", "Call Date"},          {"COMMDATE", "Allocation Date"},
    {"COMDATE", "Completion Date"},     {"PAID", "Paid Date"},
    {"CHECKDATE", "Checked Date"},      {"FINALISED", "Finalised Date"},
    {"INVDATE", "Vendor Invoice Date"}, {"SURVEYDATE", "Audit Date"},
};

const QString auditTypeCriteria[] = {"Audit Type: QOS",     "Audit Type: WIP 74", "Audit Type: Completed",
                                     "Audit Type: Invoice", "Audit Type: SWMS",   "Audit Type: WIP 97"};

} // namespace

bool Pick::has(qint64 id) const {
    return std::ranges::any_of(ticked, [&](const Picked& row) { return row.id == id; });
}

const QStringList dateSelections{"Call/Survey Date", "Allocated Date", "Completed Date", "Paid Date",
                                 "Checked Date",     "Finalised Date", "Vendor Invoice", "Audit Date"};
const QStringList jobStatuses{"Job Complete",       "Job Incomplete",    "Contractor Invoiced",  "Checked ONLY",
                              "RCTI issued (Paid)", "Cancelled Jobs",    "Reallocated Jobs",     "Recalled Jobs",
                              "All Jobs",           "Jobs not invoiced", "Comp - not Finalised", "Attended",
                              "Not Attended"};
const QStringList callSources{"Phone", "Fax", "ROZuz", "Other"};

Criteria buildCriteria(const Filters& f, QDate today) {
    Builder b;
    const int report = f.report;
    const Joins joins = joinsOf(report);
    const bool comments = joins == Joins::Comments;
    const bool audits = joins == Joins::AuditRows;
    b.definition("QVT Report Definition");
    b.definition("rptIndex=" + QString::number(report));

    if (!f.allJobs) {
        const QString id = joinsAudits(joins) ? "J.ID" : "ID";
        b.where(id + ">=? AND " + id + "<=?", {{"", f.jobFrom}, {"", f.jobTo}});
        b.criteria(QString("JobNumber greater or equal to %1 AND less or equal to %2").arg(f.jobFrom).arg(f.jobTo));
        b.definition("cbAllJobs=0");
        b.definition("cbJobFrom=" + QString::number(f.jobFrom));
        b.definition("cbJobTo=" + QString::number(f.jobTo));
    }

    const QString start = f.start.toString("hh:mm:ss"), finish = f.finish.toString("hh:mm:ss");
    if (f.hours == 1) {
        b.where("((CAST(CALLDATE AS TIME)>?) AND (CAST(CALLDATE AS TIME)<?))", {{"", f.start}, {"", f.finish}});
        b.criteria("Call Time greater than " + start + " and less than " + finish);
    } else if (f.hours == 2) {
        b.where("((CAST(CALLDATE AS TIME)>?) OR (CAST(CALLDATE AS TIME)<?))", {{"", f.finish}, {"", f.start}});
        b.criteria("Call Time greater than " + finish + " and less than " + start);
    }
    b.definition("rgHours=" + QString::number(f.hours));

    b.listChoice(f.allTrades, f.trades, "TRADE", "Trade = ", "lbTrade", true);
    b.listChoice(f.allCategories, f.categories, "JOBCAT", "Job Category = ", "lbCategory", true);
    b.listChoice(f.allWorkOrders, f.workOrders, "WORKORDER", "WorkOrder = ", "lbWorkOrder", false);
    if (!comments)
        b.listChoice(f.allOperators, f.operators, "OPERATOR", "OPERATOR = ", "lbOperators", false);

    // The date column; for the job comments, the count of the job's comments that fall in the range.
    DateColumn date;
    db::Params dateParams;
    const bool someOperators = !f.allOperators && !f.operators.isEmpty();
    if (comments) {
        date.column = "(SELECT COUNT(*) FROM QVTJOBCOMMENTS WHERE QVTJOBCOMMENTS.FKJOB=QVTRPTJOBMAIN.ID AND ";
        if (someOperators) {
            QStringList each;
            for (const QString& code : f.operators) {
                each << " (QVTJOBCOMMENTS.USERCREATE=?) ";
                dateParams.push_back({"", code});
            }
            date.column += "(" + each.join(" OR ") + ") AND ";
        }
        date.column += "QVTJOBCOMMENTS.RCDCREATE ";
        date.label = "Comment Date";
        // Without a date range there is no count, and the operators choose nothing: they are not printed either.
        for (const QString& code : f.operators) {
            if (!someOperators)
                break;
            if (f.dates != AllDates && f.dates != TypedDates)
                b.criteria("OPERATOR = " + code);
            b.definition("lbOperators" + code + "=1");
        }
    } else {
        const int choice = f.dateSelection == 7 && !audits ? 0 : f.dateSelection;
        date = dateColumns[std::clamp(choice, 0, 7)];
        b.definition("rgDateSelection=" + QString::number(choice));
    }

    const StatusRule& status = statusRules[std::clamp(f.jobStatus, 0, 12)];
    if (!status.where.isEmpty())
        b.where(status.where);
    if (!status.criteria.isEmpty())
        b.criteria(status.criteria);
    b.definition("rgJobStatus=" + QString::number(std::clamp(f.jobStatus, 0, 12)));

    if (f.clientType == 1 || f.clientType == 2) {
        const bool internal = f.clientType == 1;
        b.where(internal ? "DTYPE='I'" : "DTYPE='E'");
        b.criteria(internal ? "Internal Clients" : "External Clients");
    }
    b.definition("rgClientType=" + QString::number(f.clientType));

    if (audits) {
        if (f.auditType >= 1 && f.auditType <= 6) {
            b.where("A.ATYPE=?", {{"", f.auditType - 1}});
            b.criteria(auditTypeCriteria[f.auditType - 1]);
            b.definition("cbAuditType=" + QString::number(f.auditType));
        }
        if (f.auditAll) {
            b.criteria("All Audits");
        } else {
            if (f.auditNonConformance) {
                b.where("A.NONCONFORMANCE='Y'");
                b.criteria("Audit NonConformance");
                b.definition("cbAuditNonConformance=1");
            } else {
                b.where("((A.NONCONFORMANCE='N') OR (A.NONCONFORMANCE IS NULL))");
                b.criteria("Audit Conformance");
                b.definition("cbAuditNonConformance=0");
            }
            if (f.auditClosed) {
                b.where("A.CLOSED='Y'");
                b.criteria("Audit Closed");
                b.definition("cbAuditClosed=1");
            } else {
                b.where("((A.CLOSED='N') OR (A.CLOSED IS NULL))");
                b.criteria("Audit Open");
                b.definition("cbAuditOpenn=0");
            }
        }
    }

    // The range; its end is excluded, except in the comment count, which has always counted the last midnight in.
    const auto range = [&](QDate from, QDate to, bool surveys) {
        db::Params params = dateParams;
        params.push_back({"", from});
        params.push_back({"", to});
        if (surveys)
            b.where("A.SURVEYDATE>=? and A.SURVEYDATE<?", {{"", from}, {"", to}});
        else if (comments)
            b.where(date.column + " BETWEEN ? and ?)>0", params);
        else
            b.where(date.column + ">=? and " + date.column + "<?", params);
    };
    const bool surveys = joins == Joins::Surveys || joins == Joins::AuditRows;
    const QString from = written(f.from), to = written(f.to);
    switch (f.dates) {
    case AllDates: b.criteria("All Dates"); break;
    case SelectDates:
        range(f.from, f.to, surveys);
        b.criteria(surveys ? "Survey Date on or after " + from + " and Survey Date before " + to
                           : date.label + " on or after " + from + " and " + date.label + " before " + to);
        b.definition("cbSelectDates=1");
        break;
    case ThisWeek: {
        const QDate weekAgo = today.addDays(-7);
        db::Params params = dateParams;
        params.push_back({"", weekAgo});
        b.where(comments ? date.column + ">=?)>0" : date.column + ">=?", params);
        b.criteria(date.label + " after " + written(weekAgo));
        b.definition("cbSelectDates=2");
        break;
    }
    case LastWeek: {
        const QDate begin = today.addDays(-14), end = today.addDays(-7);
        range(begin, end, false);
        b.criteria(date.label + " after " + written(begin) + " and " + date.label + " before " + written(end));
        b.definition("cbSelectDates=3");
        break;
    }
    case ThisMonth:
    case LastMonth: {
        const QDate thisMonth(today.year(), today.month(), 1);
        const QDate begin = f.dates == ThisMonth ? thisMonth : thisMonth.addMonths(-1);
        const QDate end = begin.addMonths(1);
        range(begin, end, surveys);
        b.criteria(date.label + " on or after " + written(begin) + " and " + date.label + " before " + written(end));
        b.definition("cbSelectDates=" + QString::number(f.dates));
        break;
    }
    default: break;
    }

    const QString table = jobTable(joins);
    const QString portfolio =
        "(SELECT FIRST 1 FKCLIENTTYPE FROM QVTCLIENT WHERE QVTCLIENT.ID=" + table + ".FKCLIENT)=?";
    if (!f.sites.all) {
        b.definition("cbAllSites=0");
        if (f.sites.ticked.empty())
            b.result.refusals << "No Sites selected";
        b.picks(f.sites, "FKCLIENTSITE=?", "Site = ");
        b.tickedKeys(f.sites, "lvClientSites");
        b.definition("cbAllClients=0");
        b.tickedKeys(f.clients, "lvClients");
        b.definition("cbAllPortfolios=0");
        b.tickedKeys(f.portfolios, "lvPortFolios");
    } else if (!f.clients.all) {
        b.picks(f.clients, "FKCLIENT=?", "Client = ");
        b.definition("cbAllClients=0");
        b.tickedKeys(f.clients, "lvClients");
        b.definition("cbAllPortfolios=0");
        b.tickedKeys(f.portfolios, "lvPortFolios");
    } else if (!f.portfolios.all) {
        b.picks(f.portfolios, portfolio, "Portfolio = ");
        b.definition("cbAllPortfolios=0");
        b.tickedKeys(f.portfolios, "lvPortFolios");
    }

    b.restricted(f.contractors, "cbAllContractors", "lvContractors", "FKCONTRACTOR=?",
                 "Contractor = ", "No Contractors selected");
    b.restricted(f.vouchers, "cbAllVouchers", "lvVouchers", "FKBATCH=?", "Voucher Batch = ", "No Vouchers selected",
                 false, true);
    b.restricted(f.zones, "cbAllZones", "lvZones", "FKZONE=?", "Zones = ", "No Zones selected");
    b.restricted(f.responses, "cbAllResponses", "lvResponses", "URGENT=?", "Responses = ", "No Response selected",
                 true);

    if (!f.allSources) {
        const int source = std::clamp(f.callSource, 0, 3);
        b.where("CALLSOURCE=?", {{"", source}});
        b.criteria("Call Source = " + callSources[source]);
    }
    return b.result;
}

WhereClause whereClause(const std::vector<WhereItem>& items) {
    WhereClause clause;
    QString previous;
    for (const WhereItem& item : items) {
        const bool joins =
            !previous.isEmpty() && previous != "(" && previous != "OR" && item.sql != "OR" && item.sql != ")";
        if (joins)
            clause.sql += " AND ";
        else if (!clause.sql.isEmpty())
            clause.sql += ' ';
        if (item.sql == "(" || item.sql == ")" || item.sql == "OR") {
            clause.sql += item.sql;
        } else {
            QString sql = item.sql;
            size_t next = 0;
            for (qsizetype at = sql.indexOf('?'); at >= 0; at = sql.indexOf('?', at)) {
                const QString name = QString("W%1").arg(clause.params.size() + 1);
                sql.replace(at, 1, ':' + name);
                clause.params.push_back({name, item.params.at(next++).value});
            }
            clause.sql += '(' + sql + ')';
        }
        previous = item.sql;
    }
    return clause;
}

} // namespace rpt

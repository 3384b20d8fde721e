// The job-detail listings: several lines per job. The job details, the wildcard audit, the jobs awaiting approval or
// an estimate and the audits share their heading and first lines; the job comments look like a schedule. Related jobs,
// contractor phones, text-message senders and comments are read once per report and joined here.
#include "QVT/rptDLL/Catalogue.h"
#include "QVT/rptDLL/JobStatements.h"

#include "lib/platform/Deployment.h"
#include "lib/report/Listings.h"

namespace rpt {

using namespace report;

namespace {

const QString listingColumns = jobColumns + QStringLiteral(", TRADE, WORKTYPE, URGENT, CONTACTSITE, FMWEBNO");

/// A text on one line, without commas, of at most 500 characters.
QString cleanedText(const QString& column) {
    return "f_blobmid(f_blobreplacestring(f_blobreplacestring(" + column + ",f_crlf(),'*',1, 1), ',', '', 1, 1),0,500)";
}

QString cleaned(const QString& column, const QString& as = {}) {
    return cleanedText(column) + ' ' + (as.isEmpty() ? column : as);
}

QString followUps() {
    return followUpColumns("JF", "JOB") + ", " + followUpColumns("IF", "INV");
}

const QString respMet = QStringLiteral("CASE WHEN ONTIME=1 THEN 'Y' ELSE 'N' END RESPMET");
const QString daysToComplete = QStringLiteral(
    "IIF(COMDATE IS NOT NULL AND COMMDATE IS NOT NULL, "
    "CAST(CAST(CAST(COMDATE AS DATE) AS TIMESTAMP)+0.70833334 AS TIMESTAMP)-COMMDATE, 0.0) DAYSTOCOMPLETE");

using Kind = Listing;

/// The audits joined to their jobs, J, as the dialog's conditions name them: the job's columns keep their names (and
/// "ID" is the job's), and the audit's, from A, take names that no job column has.
const QString auditRows = "(SELECT ID AID, FKJOB AFKJOB, ATYPE, CLOSED, NONCONFORMANCE, AUDITOR, SURVEYDATE, " +
                          cleaned("AUDIT1") + ", " + cleaned("CUSTOMERCOMMENTS") + ", " +
                          cleaned("CUSTOMERSUGGESTIONS") + ", " + cleaned("ACTIONTAKEN") + ", " +
                          cleaned("CONTRESPONSE") + " FROM QVTAUDIT) A JOIN QVTRPTJOBMAIN J ON J.ID=A.AFKJOB";

/// A row an audit: its job's columns, the texts of the job that a line can hold, and the audit's.
const QString auditListing =
    "SELECT J.*, " + cleaned("J.PROBLEM", "PROBLEMTEXT") + ", " + cleaned("J.COMMDETAILS", "COMMDETAILSTEXT") +
    ", CAST(LEFT(f_blobreplacestring(f_blobreplacestring(J.LOCATION,f_crlf(),'*',1, 1), ',', '', 1, 1), 200) AS "
    "VARCHAR(200)) LOCATIONTEXT, CASE WHEN J.ONTIME=1 THEN 'Y' ELSE 'N' END RESPMET, IIF(J.COMDATE IS NOT NULL AND "
    "J.COMMDATE IS NOT NULL, CAST(CAST(CAST(J.COMDATE AS DATE) AS TIMESTAMP)+0.70833334 AS TIMESTAMP)-J.COMMDATE, 0.0) "
    "DAYSTOCOMPLETE, A.AID, A.ATYPE, A.CLOSED, A.NONCONFORMANCE, A.AUDITOR, A.AUDIT1, A.CUSTOMERCOMMENTS, "
    "A.CUSTOMERSUGGESTIONS, A.ACTIONTAKEN, A.CONTRESPONSE, A.SURVEYDATE FROM " +
    auditRows;

/// The listing's statement; the dialog's conditions go into its WHERE.
QString statementOf(Kind kind) {
    const QString from = " FROM QVTRPTJOBMAIN ";
    switch (kind) {
    case Kind::Details:
        return "SELECT " + listingColumns + ", 'P:'||CONTACTPHONE CONTACTPHONE, " + cleaned("PROBLEM") + ", " +
               cleaned("LOCATION") + ", " + cleaned("COMMDETAILS") + ", " + respMet +
               ", COALESCE(COMTIMESMS, CAST(COMDATE AS TIMESTAMP)) COMTIMESMS, COMOPR, " + daysToComplete +
               ", ATTENDDATE, FIRSTVISIT, " + followUps() + ", BEFOREPHOTOS, AFTERPHOTOS" + from + "ORDER BY ID";
    case Kind::Wildcard:
        return "SELECT " + listingColumns + ", CONTACTPHONE, PROBLEM, LOCATION, COMMOPR, " + respMet + ", " +
               daysToComplete + ", ATTENDDATE, FIRSTVISIT, " + latestComment("WILD", "C.COMMENT", "REASON") + from +
               "ORDER BY ID";
    case Kind::Approvals:
        return "SELECT " + approvalColumns + ", " + followUps() + ", " +
               latestComment("JF", cleanedText("C.COMMENT"), "JOBFOLLOWUPTEXT") + ", " +
               latestComment("IF", cleanedText("C.COMMENT"), "INVFOLLOWUPTEXT") + from + "ORDER BY " + approvalOrder;
    case Kind::Audits: return auditListing + " ORDER BY AID";
    case Kind::Comments:
        return "SELECT " + listingColumns + ", CONTACTPHONE, PROBLEM, LOCATION, COMMDETAILS, CALLFEE, FKZONE" + from +
               "ORDER BY COMMDATE, ID";
    }
    return {};
}

/// Whole days and hours of a number of days, truncated.
QString daysText(const db::Value& value, bool blankWhenNone) {
    const double days = value.isNull() ? 0 : value.decimal().toDouble();
    const int whole = int(days);
    const int hours = int((days - whole) * 24);
    if (blankWhenNone && whole == 0 && hours == 0)
        return {};
    return QString("%1 day(s), %2 hour(s) to complete").arg(whole).arg(hours);
}

db::Value response(const Context& job) {
    const QString urgent = job.text("URGENT").trimmed();
    if (!QStringList{"1H", "2H", "TODAY", "AM", "24H"}.contains(urgent))
        return QString();
    return job.text("RESPMET") == "N" ? "Attend Response Late" : "Attend Response OK";
}

/// The days to complete; the job details leave none blank.
Expression toComplete(Kind kind) {
    return [details = kind == Kind::Details](const Context& job) -> db::Value {
        return daysText(job["DAYSTOCOMPLETE"], details);
    };
}

db::Value auditType(const Context& audit) {
    static const QStringList names{"QOS", "WIP 74", "Completed", "Invoice", "SWMS", "WIP 97"};
    const db::Value type = audit["ATYPE"];
    return type.isNull() ? QString() : names.value(int(type.integer()));
}

const QStringList jobNotes{"Operator is person entering and authorising invoice",
                           "Invoices checked by user other than invoice operator or DBADMIN",
                           "See Post-Invoice Report for invoice numbers and finalised dates",
                           "Bold Payment amount/grey band shows invoice not checked"};

class TrptJobListing : public ReportForm, public CsvExport {
public:
    TrptJobListing(FormArgs& args, Kind kind);
    void writeCsv(const QString& path) override;

private:
    /// The related jobs, contractor phones and text-message senders of all the report's jobs, each read once.
    void readSecondaryRows(db::Transaction& transaction, const Statement& ofJobs);
    /// One line a job (an audit), the paper's further lines folded into it.
    Report sheet(const QString& title, const Source& jobs) const;
    /// The jobs with their comments, as a schedule looks.
    Report commentListing(const FormArgs& args, const QString& title, const Source& jobs, const Statement& ofJobs);
    Report listing(const FormArgs& args, const QString& title, const Source& jobs) const;

    Expression related() const;
    Expression phone() const;
    Expression source() const;

    db::Transaction& transaction_;
    Kind kind_;
    int jobStatus_;
    std::vector<WhereItem> where_;
    std::map<qint64, QString> related_, phones_, sources_;
    std::optional<Contracts> contracts_;
};

TrptJobListing::TrptJobListing(FormArgs& args, Kind kind)
    : transaction_(args.transaction), kind_(kind), jobStatus_(args.filters.jobStatus) {
    Criteria& criteria = args.criteria;
    const QString title = !args.entry.title.isEmpty() ? args.entry.title
                          : kind == Kind::Details     ? "Job Details"
                          : kind == Kind::Wildcard    ? "Wildcard Audit Report"
                          : kind == Kind::Approvals   ? "Jobs Awaiting Approval"
                          : kind == Kind::Audits      ? "Job Audits"
                                                      : "Job Comments Listing";
    criteria.criteria << args.entry.criteria;
    where_ = criteria.where;
    where_.insert(where_.end(), args.entry.where.begin(), args.entry.where.end());

    const Source jobs = open(args.transaction, statementOf(kind), where_);
    const Statement ofJobs = withConditions(
        kind == Kind::Audits ? "SELECT J.ID FROM " + auditRows : QString("SELECT ID FROM QVTRPTJOBMAIN"), where_);
    readSecondaryRows(args.transaction, ofJobs);
    if (kind == Kind::Comments)
        form = commentListing(args, title, jobs, ofJobs);
    else
        form = args.spreadsheet ? sheet(title, jobs) : listing(args, title, jobs);
}

void TrptJobListing::readSecondaryRows(db::Transaction& transaction, const Statement& ofJobs) {
    related_ = relatedJobs(transaction, where_,
                           kind_ == Kind::Audits ? "SELECT DISTINCT J.ID FROM " + auditRows
                                                 : QString("SELECT ID FROM QVTRPTJOBMAIN"));
    phones_ = contractorPhones(transaction);
    if (kind_ != Kind::Details)
        return;
    const QString gateway = platform::deployment("Mail/SmsGateway").toUpper();
    for (const db::Row& row :
         transaction.rows("SELECT FKJOB, FROMADDRESS FROM QVTSMSLOG WHERE PROCESSED='Y' AND VALIDATION='Y' AND "
                          "DIRECTION=0 AND FKJOB IN (" +
                              ofJobs.sql + ") ORDER BY FKJOB, RCDCREATE DESC, ID DESC",
                          ofJobs.params)) {
        const QString address = row.at(1).text();
        // The earliest one wins; a gateway's address becomes the mobile number.
        sources_[row.at(0).integer()] =
            !gateway.isEmpty() && address.toUpper().contains(gateway) ? "M:0" + address.mid(2, 9) : address;
    }
}

Expression TrptJobListing::related() const {
    return [this](const Context& job) -> db::Value {
        const auto found = related_.find(job["ID"].integer());
        return found == related_.end() ? QString() : found->second;
    };
}

Expression TrptJobListing::phone() const {
    return [this](const Context& job) -> db::Value {
        const auto found = phones_.find(job["FKCONTRACTOR"].integer());
        return found == phones_.end() ? QString() : found->second;
    };
}

Expression TrptJobListing::source() const {
    return [this](const Context& job) -> db::Value {
        const auto found = sources_.find(job["ID"].integer());
        return found == sources_.end() ? QString() : found->second;
    };
}

Report TrptJobListing::sheet(const QString& title, const Source& jobs) const {
    const Kind kind = kind_;
    const bool audits = kind == Kind::Audits;
    Table table{{"Job No", 16, field("ID")},
                {"Debtor ID", 14, field("FKCLIENT")},
                {"Name", 40, field("CLIENTNAME")},
                {"Site ID", 14, field("FKCLIENTSITE")},
                {"Site Name", 50, field("NAMESITE")},
                {"Trade", 16, field("TRADE")},
                {"WorkType", 16, field("WORKTYPE")},
                {"JOBCAT", 12, field("JOBCAT")},
                {"Call Date", 28, field("CALLDATE").format(dateTimeFormat)},
                {"Response", 14, field("URGENT")}};
    const auto add = [&](const QString& head, double width, Element cell) {
        table.columns.emplace_back(head, width, cell.singleLine());
    };
    add("FMWEBNO", 20, field("FMWEBNO"));
    add("RELATED JOBS", kind == Kind::Approvals ? 60 : 45, field(related()));
    if (kind == Kind::Approvals) {
        add("EVENT", 24, field("ORDERNO"));
        add("SITECONTACT", 30, field("CONTACTSITE"));
        add("CONTACTPHONE", 24, field("CONTACTPHONE"));
        add("CONTRACTOR", 45, field("CNAME"));
        add("MAINPHONE", 24, field(phone()));
        add("COMDATE", 20, field("COMDATE").format(dateFormat));
        add("LOCATION", 45, field("LOCATION"));
        add("PROBLEM", 60, field("PROBLEM"));
        add("JOBFOLLOWUP", 60, field("JOBFOLLOWUPTEXT"));
        add("INVFOLLOWUP", 60, field("INVFOLLOWUPTEXT"));
    } else {
        add("COMDATE", 28,
            kind == Kind::Details ? field("COMTIMESMS").format(dateTimeFormat) : field("COMDATE").format(dateFormat));
        if (kind != Kind::Wildcard)
            add("COMOPR", 14, field("COMOPR"));
        add("EVENT", 24, field("ORDERNO"));
        add("SITECONTACT", 30, field("CONTACTSITE"));
        add("CONTACTPHONE", 24, field("CONTACTPHONE"));
        add("CONTRACTOR", 45, field("CNAME"));
        add("MAINPHONE", 24, field(phone()));
        add("ATTEND", 28, field("FIRSTVISIT").format(dateTimeFormat));
        add("ToComplete", 40, field(toComplete(kind)));
        add("RESPONSEMET", 14, field("RESPMET"));
        if (kind == Kind::Details)
            add("SOURCE", 24, field(source()));
        add("LOCATION", 45, field(audits ? "LOCATIONTEXT" : "LOCATION"));
        add("PROBLEM", kind == Kind::Wildcard ? 45 : 75, field(audits ? "PROBLEMTEXT" : "PROBLEM"));
        if (kind != Kind::Wildcard)
            add("COMMN NOTES", 75, field(audits ? "COMMDETAILSTEXT" : "COMMDETAILS"));
        if (kind == Kind::Audits) {
            add("AUDIT NO", 12, field("AID"));
            add("AUDIT DATE", 20, field("SURVEYDATE").format(dateFormat));
            add("AUDIT TYPE", 16, field(auditType));
            add("AUDITOR", 30, field("AUDITOR"));
            add("NONCONFORM", 14, field("NONCONFORMANCE"));
            add("CLOSED", 12, field("CLOSED"));
            add("AUDIT NOTES", 60, field("AUDIT1"));
            add("CUSTOMER COMMENTS", 60, field("CUSTOMERCOMMENTS"));
            add("CUSTOMER SUGGESTIONS", 60, field("CUSTOMERSUGGESTIONS"));
            add("ACTION TAKEN", 60, field("ACTIONTAKEN"));
            add("CONTRACTOR RESPONSE", 60, field("CONTRESPONSE"));
        }
    }
    Report plain{.title = title,
                 .orientation = Orientation::Landscape,
                 .margins = {.left = 0, .top = 0, .right = 0, .bottom = 0},
                 .data = jobs,
                 .titleBand = Element(table.heads()).singleLine(),
                 .detail = table.cells()};
    plain.font.size = 4;
    return plain;
}

Report TrptJobListing::commentListing(const FormArgs& args, const QString& title, const Source& jobs,
                                      const Statement& ofJobs) {
    const auto master = std::dynamic_pointer_cast<MemoryRows>(jobs);
    const Condition margin = isPositive("JOBPERCENT");
    const FormFrame& frame = args.frame;
    contracts_.emplace(args.transaction);
    const Expression contract = [this](const Context& job) -> db::Value {
        return contracts_->on(job["FKCONTRACTOR"].integer(), job["FKZONE"].integer(), job.text("TRADE"),
                              QDate::currentDate());
    };
    const auto comments = readRows(args.transaction, "IBOQuery2",
                                   "SELECT ID, FKJOB, FKCONTRACTOR, CODE, FAX, CONTACT, FKTYPE, COMMENT, DIRECTTO, "
                                   "PRINTED, USERCREATE, RCDCREATE FROM QVTJOBCOMMENTS WHERE FKJOB IN (" +
                                       ofJobs.sql + ") ORDER BY FKJOB, RCDCREATE DESC, ID DESC",
                                   ofJobs.params);
    comments->link("FKJOB", master, "ID");
    const Element lines =
        Column{Row{field("ID").bold().width(18), field("CALLDATE").format(dateTimeFormat).width(32),
                   field("NAMESITE").bold().boldWhen(margin)},
               Row{gap(18), field("COMDATE").format(dateFormat).width(32), captioned("Event#:", field("ORDERNO")),
                   field("JOBCAT").width(14), field("URGENT").width(14)},
               Row{gap(50), captioned("ROZuz#", field("FMWEBNO")), captioned("Contract:", field(contract))},
               Row{gap(50), captioned("Related Jobs:", field(related()).bold().name("QRLabel45")),
                   captioned("Caller:", field("CONTACTSITE"))},
               Row{gap(50), captioned("Location:", field("LOCATION"))},
               Row{captioned("Problem:", field("PROBLEM"))}};
    const Table commentTable{
        {"Operator/Date", 34, Column{field("USERCREATE"), field("RCDCREATE").format(dateTimeFormat)}},
        {"Code", 14, field("CODE")},
        {"Comment", 0, field("COMMENT")}};
    const Element heads =
        Row{label("Job No").width(18), Column{label("Call Date"), label("Completion")}.width(32),
            label("Site / Client"), Column{label("Job"), Row{label("CAT"), label("Urgent")}}.width(28)}
            .bold()
            .ruleBelow(0.3);
    const bool plain = args.spreadsheet;
    return {.title = title,
            .description = "Jobs with their comments, newest first",
            .orientation = Orientation::Landscape,
            .margins = plain ? Margins{.left = 0, .top = 0, .right = 12.7, .bottom = 0} : Margins{},
            .data = jobs,
            .pageHeader = plain ? Band{} : pageHeader(title, frame),
            .columnHeader = Band{heads},
            .detail = Element(lines).fillWhen(isEmpty("CHECKDATE")).spaceAbove(2),
            .subDetails = {{.name = "QRSubDetail1",
                            .data = comments,
                            .header = commentTable.heads(),
                            .detail = commentTable.cells()}},
            .summary = Band{criteriaLabel(args.criteria.criteria).name("QRLabel46")},
            .pageFooter = plain ? Band{} : pageFooter(frame, {})};
}

Report TrptJobListing::listing(const FormArgs& args, const QString& title, const Source& jobs) const {
    const Kind kind = kind_;
    const FormFrame& frame = args.frame;
    JobListing listing{.title = title,
                       .jobs = jobs,
                       .relatedJobs = related(),
                       .contractorPhone = phone(),
                       .allocationTimes = kind == Kind::Details,
                       .allocator = kind == Kind::Details || kind == Kind::Audits,
                       .pageHeader = pageHeader(title, frame),
                       .summary = Band{criteriaLabel(args.criteria.criteria)}};
    const auto add = [&](Element line) { listing.lines.push_back(std::move(line)); };
    switch (kind) {
    case Kind::Details: {
        const Expression photos = [](const Context& job) -> db::Value {
            const db::Value before = job["BEFOREPHOTOS"], after = job["AFTERPHOTOS"];
            return (before.isNull() ? QString("Photos: 0 before; ") : "Photos: " + before.text() + " before; ") +
                   (after.isNull() ? QString("0 after.") : after.text() + " after.");
        };
        add(Row{gap(16), captioned("Location:", field("LOCATION")), field(toComplete(kind)).width(52)});
        add(Row{gap(16), captioned("Problem:", field("PROBLEM")), field("FIRSTVISIT").format(dateTimeFormat).width(30),
                field(source()).width(22)});
        add(Row{gap(16), captioned("Commission notes:", field("COMMDETAILS")), field(response).width(52)});
        add(Row{gap(16), lastFollowUp("Last JF:", "JOB"), field(photos).width(52)});
        add(Row{gap(16), lastFollowUp("Last IF:", "INV"), gap(52)});
        break;
    }
    case Kind::Wildcard:
        add(Row{gap(16), captioned("Location:", field("LOCATION")), field(toComplete(kind)).width(52)});
        add(Row{gap(16), captioned("Problem:", field("PROBLEM"))});
        add(Row{gap(16), captioned("Wildcard:", field("REASON")), captioned("Operator:", field("OPERATOR")).width(40),
                captioned("Allocated:", field("COMMOPR")).width(40)});
        break;
    case Kind::Approvals: listing.lines = approvalLines(); break;
    case Kind::Audits:
        add(Row{gap(16), captioned("Location:", field("LOCATIONTEXT")), field(toComplete(kind)).width(52)});
        add(Row{gap(16), captioned("Problem:", field("PROBLEMTEXT"))});
        add(Row{gap(16), captioned("Commission notes:", field("COMMDETAILSTEXT"))});
        add(Element(
                Column{Row{field("AID").bold().width(16), captioned("Audit Type:", field(auditType)).width(45),
                           captioned("Non-Conformance:", tick(equals("NONCONFORMANCE", "Y")).name("QRImageConfTick"))
                               .width(45),
                           captioned("Closed:", tick(equals("CLOSED", "Y")).name("QRImageCloseTick")).width(30),
                           captioned("Audit Date:", field("SURVEYDATE").format(dateFormat)).width(45),
                           captioned("Auditor", field("AUDITOR"))},
                       captioned("Audit Notes", field("AUDIT1")),
                       captioned("Customer Comments", field("CUSTOMERCOMMENTS")),
                       captioned("Customer Suggestions", field("CUSTOMERSUGGESTIONS")),
                       captioned("Action Taken", field("ACTIONTAKEN")),
                       captioned("Contractor Response", field("CONTRESPONSE"))})
                .frame()
                .padding(1, 0.5)
                .spaceAbove(1));
        break;
    case Kind::Comments: break;
    }
    listing.pageFooter = pageFooter(frame, kind == Kind::Approvals ? approvalNotes() : jobNotes);
    return jobListing(std::move(listing));
}

void TrptJobListing::writeCsv(const QString& path) {
    if (kind_ == Kind::Details && jobStatus_ == 5) // cancelled jobs: the short list
        exportCsv(transaction_,
                  "SELECT ID, CLIENTNAME,NAMESITE,  TRADE, WORKTYPE, CALLDATE, URGENT, CNAME, \n" + cleaned("PROBLEM") +
                      "\nFROM QVTRPTJOBMAIN",
                  {}, where_, path);
    else
        exportCsv(transaction_, statementOf(kind_), {}, where_, path);
}

} // namespace

FormMaker jobListingForm(Listing listing) {
    return [listing](FormArgs& args) { return std::make_unique<TrptJobListing>(args, listing); };
}

} // namespace rpt

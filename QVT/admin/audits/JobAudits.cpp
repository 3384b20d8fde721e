#include "QVT/admin/audits/JobAudits.h"

#include "QVT/accounts/Marks.h"
#include "QVT/accounts/SharedCommands.h"
#include "QVT/admin/audits/AuditReports.h"
#include "QVT/admin/audits/Checklists.h"
#include "QVT/admin/audits/NewAuditWiz.h"
#include "QVT/core/Main.h"
#include "QVT/dispatch/JobReports.h"
#include "QVT/images/Images.h"
#include "QVT/jobs/details/DetailWindows.h"
#include "QVT/jobs/frames/SmlJobFrame.h"
#include "QVT/jobs/search/JobLists.h"

#include <QScrollArea>

using namespace forms;
using namespace audits;

namespace {

const std::vector<Option> YesNoNa{{"Yes"}, {"No"}, {"N/A"}};
const std::vector<Option> Ratings{{"Unsatisfactory"}, {"Marginal"}, {"Acceptable"}, {"Good"}, {"Superior"}};
const std::vector<Option> Marks{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"N/A"}};
const std::vector<Option> Types{{"Quality of Service"}, {"WIP (Safety 74)"}, {"Completed"}, {"Invoice"}, {"SWMS"},
                                {"WIP (Safety 97)"}};

/// One bound answer row for each question: the rows of a long checklist are made from its table.
Item questionRows(const std::vector<Question>& questions, const std::vector<Option>& answers, Items rows = {}) {
    for (const Question& question : questions) {
        // The answers stand first, so that a narrow page wraps the question and never hides them.
        QLabel* text = paragraph(QString(question.text).replace("&&", "&")).get();
        text->setMinimumWidth(80);
        // Marks take the width: their question stands above them.
        if (answers.size() > 3)
            rows.push_back(Column{Item(text), radios("", question.column, answers)});
        else
            rows.push_back(Row{radios("", question.column, answers), Item(text).grow()});
    }
    return Column(rows);
}

/// Scrolls when the page is taller than the window.
Item scrolling(Item content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    Column{content, stretch()}.attachTo(inner);
    area->setWidget(inner);
    return Item(area).grow();
}

Item checklist(const std::vector<SubPage>& subPages) {
    std::vector<Page> tabs;
    for (const SubPage& subPage : subPages) {
        Items items;
        if (subPage.unboundRowFirst)
            items.push_back(Row{radios("", {}, YesNoNa), stretch()});
        for (const Section& section : subPage.sections) {
            if (!section.heading.isEmpty())
                items.push_back(label(QString(section.heading).replace("&&", "&")).bold());
            items.push_back(questionRows(section.questions, YesNoNa));
        }
        if (!subPage.note.isEmpty())
            items.push_back(paragraph(subPage.note));
        tabs.push_back({subPage.caption, scrolling(Column(items))});
    }
    return Tabs(tabs);
}

} // namespace

TfrmJobAudits::TfrmJobAudits()
    : TModuleWindow("Job Audits", "Job_Audits"), frame_(new TfrmeSmlJobNoDetails(data_.job)) {
    // The audits stand over their pages, so that the jobs have room for their four columns at 1280 pixels.
    Column left{Heading("Open Jobs", settings.Std1Color), data_.jobs.layout().grow()};
    Split(Qt::Horizontal, {left.grow(6), jobPane().grow(4), auditPane().grow(4)}).attachTo(this, 4);
    setPopup(this, jobMenu());
    data_.jobs.grid->OnDblClick = [this] { ViewADockets1Click(); };
    data_.IB_QInvDetails.afterScroll.connect([this] { showTypePages(); });
    data_.IB_QInvDetails.rowsReset.connect([this] { showTypePages(); });
    IB_rgAuditType->changed.connect([this] { IB_rgAuditTypeChange(); });
}

void TfrmJobAudits::FormShow() {
    data_.OpenData();
    if (!settings.LocateLastJob) {
        data_.jobs.grid->setFocus();
        data_.jobs.grid->focusColumn("ID");
    }
}

Item TfrmJobAudits::jobPane() {
    return Column{
        Heading("Job Details", settings.Std2Color),
        Item(frame_).grow(),
        Row{button("New Audit", [this] { NewAudit1Click(); }).icon(dmImages::icon("audit")),
            button("Print Audit", [this] { PrintAudit1Click(); }).icon(dmImages::icon("print")), stretch()},
    };
}

Item TfrmJobAudits::generalPage() {
    // Each rating under its name, so that its five answers have the page's width.
    Items ratings;
    for (const Question& rating : characteristics())
        ratings.push_back(
            Column{label(QString(rating.text).replace("&&", "&")), radios("", rating.column, Ratings, 3)});
    return Column{
        radios("Audit Type", "ATYPE", Types, 2).as(IB_rgAuditType),
        Form{dateEdit("Audit Date:", "SURVEYDATE").chars(12),
             lookup("Auditor:", "AUDITOR", data_.IB_QAuditors, "AUDITOR", "AUDITOR")},
        Row{check("Non-Conformance", "NONCONFORMANCE"), check("Audit Closed", "CLOSED"), stretch()},
        Group("Characteristics", Column(ratings)).as(characteristics_),
        stretch(),
    };
}

Item TfrmJobAudits::auditPane() {
    auto* audits = new TzorvGrid(data_.IB_QJobInvoices);
    const std::pair<int, QColor> typeBars[]{{Qos, marks::LateOrange}, {Safety74, marks::Green},
                                            {Completed, Qt::blue},    {Invoice, Qt::red},
                                            {Swms, marks::Aqua},      {Safety97, marks::Fuchsia}};
    GridColumn& id = audits->column("ID", "ID", 60);
    for (const auto& [type, colour] : typeBars)
        id.bar(Edge::Left, 0, colour, equals("ATYPE", type));
    id.bar(Edge::Left, 1, Qt::red, isYes("NONCONFORMANCE"))
        .hint("Audit number:\norange bar=QOS Audit;\ngreen bar=WIP (Safety KRW 74);\nblue bar=Completed Audit;\n"
              "red bar=Invoice;\naqua bar=SWMS;\nfuchsia bar=WIP (Safety KRW 97);");
    audits->column("SURVEYDATE", "Date", 74)
        .format(ShortDateFormat)
        .bar(Edge::Right, 0, marks::Aqua, equals("CLOSED", "N"))
        .hint("Audit Date:\naqua bar=Audit open");
    audits->column("AUDITSCORE", "Audit", 40).format("###; ");
    audits->column("MERITSCORE", "Merit", 40).format("###; ");
    audits->setCurrentRowColour(Qt::white);
    setPopup(audits, auditMenu());

    // A checklist's rows are made when its page is first shown, so that the window opens at once.
    const auto later = [this](int page, std::function<Item()> build) {
        auto* holder = new QWidget;
        checklists_[page] = {holder, std::move(build)};
        return Item(holder).grow();
    };
    const std::vector<Page> pages{
        {"General", generalPage()},
        {"Audit Notes", memo("", "AUDIT1").spellChecked()},
        {"Customer Comments", memo("", "CUSTOMERCOMMENTS").spellChecked()},
        {"Customer Suggestions", memo("", "CUSTOMERSUGGESTIONS").spellChecked()},
        {"Action Taken", memo("", "ACTIONTAKEN").spellChecked()},
        {"Safety KRW74", later(Safety74Page, [] { return checklist(safety74()); })},
        {"QOS", later(QosPage, [] { return scrolling(questionRows(qosQuestions(), Marks)); })},
        {"Response", memo("", "CONTRESPONSE").spellChecked()},
        {"Safety (KRW 97)", later(Safety97Page, [] { return checklist(safety97()); })},
        {"SWMS",
         later(SwmsPage,
               [] { return scrolling(questionRows(swmsQuestions(), YesNoNa, {label("Item Description").bold()})); })},
    };
    Tabs tabs(pages);
    tabs.as(pages_).bindTo(data_.IB_QInvDetails);
    forms::on(pages_, &QTabWidget::currentChanged, this, [this] { buildChecklist(pages_->currentIndex()); });
    return Column{Heading("Audit Items", settings.Std3Color),
                  Split(Qt::Vertical, {Item(audits).grow(1), Item(tabs).grow(5)}).grow()};
}

void TfrmJobAudits::buildChecklist(int page) {
    const auto found = checklists_.find(page);
    if (found == checklists_.end() || !found->second.second)
        return;
    auto& [holder, build] = found->second;
    Item content = build();
    build = nullptr;
    content.bindTo(data_.IB_QInvDetails).attachTo(holder, 0);
}

void TfrmJobAudits::showTypePages() {
    const db::Value type = data_.IB_QInvDetails.isOpen() ? data_.IB_QInvDetails["ATYPE"] : db::Value();
    const int shown = type.isNull() ? -1 : typePage(int(type.integer()));
    for (const int page : {Safety74Page, QosPage, Safety97Page, SwmsPage})
        pages_->setTabVisible(page, page == shown);
    characteristics_->setVisible(!type.isNull() && type.integer() == Completed);
}

void TfrmJobAudits::IB_rgAuditTypeChange() {
    db::DataSet& audit = data_.IB_QInvDetails;
    const int type = IB_rgAuditType->index();
    const auto groups = resetsForType(type);
    if (groups.empty())
        return;
    characteristics_->setVisible(type == Completed);
    warn("Data Reset", {"Changing audit type will reset all data."});
    for (const auto& group : groups) {
        audit.edit();
        for (const auto& [column, value] : group)
            audit.set(column, value);
        audit.post();
    }
    showTypePages();
}

void TfrmJobAudits::NewAudit1Click() {
    const AutoSaveSuspended suspended = data_.beginCommand();
    if (data_.jobId() == 0)
        return;
    TdlgNewAuditWiz wizard(data_);
    if (wizard.showModal() == mrOk)
        data_.IB_QJobInvoices.locate("ID", data_.lastAuditId);
}

void TfrmJobAudits::PrintAuditSheet1Click() {
    const AutoSaveSuspended suspended = data_.beginCommand();
    if (data_.IB_QJobDetails.isEmpty())
        return;
    PrintAuditSheet(data_.IB_QJobDetails.id());
}

void TfrmJobAudits::PrintAudit1Click() {
    if (data_.jobId() == 0 || data_.IB_QJobInvoices.isEmpty())
        return;
    PrintAuditDetails(data_.jobId(), data_.IB_QJobInvoices.id());
}

void TfrmJobAudits::ViewADockets1Click() {
    const db::Row& job = data_.IB_QJobDetails.row();
    if (job["DOCKETCOUNT"].integer() == 0 && job["FKJOB"].isNull())
        refuse({"No Dockets",
                Kind::Error,
                {"Job Number: " + QString::number(data_.jobId()) + " does not have an A Docket",
                 "Please select a project job shown in red."}});
    data_.BitBtnSaveClick();
    ViewADocketsSml(data_.jobId(), job["FKJOB"].integer());
    data_.BitBtnSaveClick();
}

void TfrmJobAudits::ViewTaxInvoice1Click() {
    const db::Row& job = data_.IB_QJobDetails.row();
    stopIf(whyNoTaxInvoice(job["DTYPE"], job));
    openTaxInvoice(job["INVID"].integer(), job["ARINVNO"].integer());
}

void TfrmJobAudits::Close1Click() {
    if (dmLocalStore->roleIs(Role::Operator))
        Main->run(cmd::acnViewJobStatusExecute);
    Close();
}

void TfrmJobAudits::viewItems(MenuItems& items) {
    TJobList& jobs = data_.jobs;
    TAuditViews& v = Main->part<TAuditViews>();
    const auto only = [&v](bool TAuditViews::*kept) {
        // Every view off but the one that the command keeps as it is.
        const bool paid = v.paid, openAudits = v.openAudits, invoiced = v.invoicedOnly, keep = v.*kept;
        v = {};
        v.audited = false;
        v.openAudits = openAudits;
        v.*kept = keep;
        return std::tuple{paid, invoiced};
    };
    items.push_back(jobs.viewItem(
        "View Audited Jobs",
        [&v, only] {
            const bool audited = !v.audited;
            only(&TAuditViews::audited);
            v.audited = audited;
        },
        [&v] { return v.audited; }));
    items.push_back(jobs.viewItem(
        "View Non-Conformances (Open)",
        [&v, only] {
            only(&TAuditViews::nonConformancesOpen);
            v.nonConformancesOpen = true;
        },
        [&v] { return v.nonConformancesOpen; }));
    items.push_back(jobs.viewItem(
        "View Non-Conformances (All)",
        [&v, only] {
            only(&TAuditViews::nonConformancesAll);
            v.nonConformancesAll = true;
        },
        [&v] { return v.nonConformancesAll; }));
    items.push_back(jobs.viewItem(
        "View External Clients",
        [&v, only] {
            const bool external = !v.external;
            const auto [paid, invoiced] = only(&TAuditViews::external);
            v.paid = paid;
            v.external = external;
        },
        [&v] { return v.external; }));
    items.push_back(jobs.viewItem(
        "View Invoiced Jobs only",
        [&v, only] {
            const bool invoiced = !v.invoicedOnly;
            const auto [paid, wasInvoiced] = only(&TAuditViews::invoicedOnly);
            v.paid = paid;
            v.invoicedOnly = invoiced;
        },
        [&v] { return v.invoicedOnly; }));
    items.push_back(jobs.viewItem(
        "View Open Audits",
        [&v, only] {
            const bool openAudits = !v.openAudits;
            const auto [paid, invoiced] = only(&TAuditViews::openAudits);
            v.paid = paid;
            v.invoicedOnly = invoiced;
            v.audited = true;
            v.openAudits = openAudits;
        },
        [&v] { return v.openAudits; }));
}

MenuItems TfrmJobAudits::jobMenu() {
    MenuItems items{
        {"New Audit", "F6", [this] { NewAudit1Click(); }},
        {"View A Dockets", "Ctrl+A", [this] { ViewADockets1Click(); }},
        separator(),
    };
    viewItems(items);
    const MenuItems rest{
        separator(),
        {"Print Audit Sheet", [this] { PrintAuditSheet1Click(); }},
        {"Print Job Details",
         [this] {
             if (data_.jobId() != 0)
                 PrintJobDetails(data_.jobId());
         }},
        {"View Tax Invoice", [this] { ViewTaxInvoice1Click(); }},
        {"View Contractor RCTI",
         [this] { viewContractorRCTI(data_.IB_QJobDetails.id(), data_.IB_QJobDetails["PAID"]); }},
        {"Contractor Details", "Ctrl+F2",
         [this] { ViewContractorSmlDetails(data_.IB_QJobDetails["FKCONTRACTOR"].integer()); }},
        {"Client Details",
         [this] {
             if (const db::Row& job = data_.IB_QJobDetails.row())
                 ViewCustomerSmlDetails(job["FKCLIENT"].integer(), job["FKCLIENTSITE"].integer());
         }},
        separator(),
        {"Refresh Job List", [this] { data_.jobs.refresh(); }},
        {"Save", [this] { save(); }},
        {"Close", [this] { Close1Click(); }},
    };
    items.insert(items.end(), rest.begin(), rest.end());
    return items;
}

MenuItems TfrmJobAudits::auditMenu() {
    return {
        {"Delete this Audit",
         [this] {
             if (!data_.IB_QJobInvoices.isEmpty() && confirm("Confirm", {"Confirm delete this Audit"}))
                 data_.IB_QJobInvoices.remove();
         }},
        {"Refresh",
         [this] {
             data_.IB_TransactionJobItems.commitRetaining();
             showTypePages();
         }},
    };
}

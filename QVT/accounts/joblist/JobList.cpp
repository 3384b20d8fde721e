#include "QVT/accounts/joblist/JobList.h"

#include "QVT/accounts/Marks.h"
#include "QVT/core/Main.h"

using namespace forms;

namespace {

const char* const JobsSql = R"(
    SELECT ID, CALLDATE, CNAME CONTRACTOR, DTYPE, FINALISED, PAIDDATE, COMDATE, INVOICES, NAMESITE, FKJOB, DOCKETCOUNT,
        CANCELLED, BSEMCLOSED, SWMS, INVRECEIVED,
        (SELECT I.FKBATCH FROM QVTINVOICE I WHERE I.FKJOB = QVTJOBSTATUS.ID) FKBATCH,
        (SELECT I.INVTYPE FROM QVTINVOICE I WHERE I.FKJOB = QVTJOBSTATUS.ID) INVTYPE,
        (SELECT I.AUTHORISED FROM QVTINVOICE I WHERE I.FKJOB = QVTJOBSTATUS.ID) AUTHORISED
    FROM QVTJOBSTATUS)";

constexpr int ByNumber = 3;
/// As many rows as can be fetched without a noticeable wait.
constexpr int NearRows = 3000;

TJobViews& views() {
    return Main->part<TJobViews>();
}

void addInvoicingColumns(TzorvGrid& grid);

} // namespace

TJobListShape TJobList::invoicingShape() {
    return {JobsSql, [](db::Conditions& conditions) { views().addConditions(conditions); }, addInvoicingColumns,
            [] { views().view = JobView::Open; }};
}

TJobList::TJobList(db::Transaction& transaction, TJobListShape shape)
    : IB_QJobsAccounts(transaction, "IB_QJobsAccounts", shape.sql),
      grid(new TzorvGrid(IB_QJobsAccounts)),
      search(new Edit),
      shape_(std::move(shape)) {
    IB_QJobsAccounts.conditions([this](db::Conditions& conditions) { IB_QJobsAccountsPrepareSQL(conditions); })
        .orderings({{"CALLDATE", "CALLDATE", "CALLDATE DESC"},
                    {"NAMESITE", "NAMESITE, ID", "NAMESITE, ID DESC"},
                    {"ID", "ID", "ID DESC"},
                    {"CONTRACTOR", "3, ID", "3, ID DESC"}},
                   shape_.ordering);
    IB_QJobsAccounts.afterScroll.connect([this] { lastJob_ = IB_QJobsAccounts.id(); });
    IB_QJobsAccounts.orderingChanged.connect([this] {
        if (searchColumn_ != IB_QJobsAccounts.orderingColumn())
            search->setText({});
    });
    shape_.addColumns(*grid);
    grid->setIndicator(true);
    grid->setCurrentRowColour(Qt::white);

    search->setUpperCase(true);
    search->setMaxLength(100);
    search->onChange([this] { searchFor(search->text()); });
    for (const char* key : {"Return", "Down"})
        onKey(search, key, [this] { grid->setFocus(); });
}

namespace {

void addInvoicingColumns(TzorvGrid& grid) {
    using namespace marks;
    jobAndCallDate(grid);
    paymentBars(grid.column("CONTRACTOR", "Contractor")
                    .stretch()
                    .bold(positive("INVOICES"))
                    .bar(Edge::Right, 0, Green, isSet("AUTHORISED")))
        .bar(Edge::Right, 4, Fuchsia, equals("INVTYPE", 1))
        .bar(Edge::Right, 5, Qt::black, isYes("CANCELLED"))
        .bar(Edge::Right, 6, Olive, isYes("BSEMCLOSED"))
        .hint("Contractor assigned:\ngreen bar=invoice authorised;\norange bar=invoice batched;\nred bar=AP Paid;\n"
              "maroon bar=AR Finalised;\nbold=Invoice entered\nfuschia bar=Credit Note\nblack bar=Job Cancelled\n"
              "olive bar=DODE Closed");
    siteColumn(grid)
        .bar(Edge::Right, 0, Green, isSet("INVRECEIVED"))
        .hint("Client site\nbold navy=external client\ngreen bar=invoice received");
}

} // namespace

Item TJobList::layout() const {
    return Column{labelled("Search:", search), grid};
}

MenuItem TJobList::viewItem(const QString& caption, JobView view) {
    const auto toggle = [this, view] {
        views().toggle(view);
        refresh();
    };
    return MenuItem(caption, toggle).checkedWhen([view] { return views().view == view; });
}

MenuItem TJobList::viewItem(const QString& caption, std::function<void()> choose, std::function<bool()> isOn) {
    return MenuItem(caption,
                    [this, choose] {
                        choose();
                        refresh();
                    })
        .checkedWhen(std::move(isOn));
}

void TJobList::IB_QJobsAccountsPrepareSQL(db::Conditions& conditions) const {
    shape_.addViews(conditions);
    if (searchColumn_ == IB_QJobsAccounts.orderingColumn())
        addJobSearch(conditions, searchColumn_, IB_QJobsAccounts.ordering() < 0, search->text());
}

void TJobList::open() {
    shape_.resetViews();
    search->setText({});
    IB_QJobsAccounts.open({});
    if (settings.LocateLastJob && shape_.locatesLastJob)
        select(settings.lastJobNo);
}

void TJobList::refresh() {
    beforeRefresh();
    IB_QJobsAccounts.refresh();
}

void TJobList::searchFor(const QString& text) {
    beforeRefresh();
    if (search->text() != text)
        search->setText(text);
    searchColumn_ = IB_QJobsAccounts.orderingColumn();
    IB_QJobsAccounts.open({});
}

void TJobList::select(qint64 jobId) {
    if (!search->text().isEmpty())
        searchFor({});
    IB_QJobsAccounts.fetchUpTo(NearRows);
    for (int row = 0; row < IB_QJobsAccounts.fetchedCount(); ++row)
        if (IB_QJobsAccounts.rowAt(row)["ID"] == jobId)
            return void(IB_QJobsAccounts.goTo(row));
    if (IB_QJobsAccounts.isFullyFetched())
        return;
    if (IB_QJobsAccounts.orderingColumn() != "ID")
        IB_QJobsAccounts.setOrdering(ByNumber);
    searchFor(QString::number(jobId));
}

void TJobList::rememberJob() const {
    settings.lastJobNo = lastJob_;
}

#include "QVT/jobs/details/DetailWindows.h"

#include "QVT/core/Dialog.h"
#include "QVT/core/Main.h"
#include "QVT/jobs/callout/CalloutData.h"
#include "QVT/jobs/details/ContractorFrame.h"
#include "QVT/jobs/details/CustomerFrames.h"
#include "QVT/jobs/frames/FramePieces.h"
#include "QVT/jobs/frames/JobSmlDetails.h"
#include "lib/forms/Message.h"

using namespace forms;

namespace {

/// A frame with data sets of its own, so that a panel or window beneath it keeps its place.
template <class Data, class Frame>
class TDetailWindow : public TDialog {
public:
    TDetailWindow(const QString& caption, QSize size, const std::function<Frame*(Data&)>& make = {})
        : TDialog(caption), frame(make ? *make(data) : *new Frame(data)) {
        Item(&frame).attachTo(this);
        arrowsMoveFocus(&frame);
        pageKeysTurn(this, frame.PageControl1);
        resize(size);
    }

    Data data;
    Frame& frame;

private:
    void FormClose() override {
        try {
            dmLocalStore->IB_TransactionAdmin.commit();
        } catch (const db::Error&) {
            // Otherwise an edit that the server refuses would keep the window open for good.
            dmLocalStore->IB_TransactionAdmin.cancelAll();
            throw;
        }
    }
};

/// The full frame where the contractors module has given one.
struct FullContractorFrame {
    std::function<TfrmeContSmlDetails*(TContractorData&)> make;
};

struct TContractorDetails : TDetailWindow<TContractorData, TfrmeContSmlDetails> {
    TContractorDetails() : TDetailWindow("Contractor Details", {1000, 580}, Main->part<FullContractorFrame>().make) {}
};

struct TContractorSmlDetails : TDetailWindow<TContractorData, TfrmeContSmlDetails> {
    TContractorSmlDetails() : TDetailWindow("Contractor Account Details", {800, 460}) { stayOnTop(); }
};

struct TCustomerDetails : TDetailWindow<TCustomerData, TfrmeCustDetails> {
    TCustomerDetails() : TDetailWindow("Customer Details", {900, 560}) {}
};

struct TCustomerSmlDetails : TDetailWindow<TCustomerData, TfrmeCustSmlDetails> {
    TCustomerSmlDetails() : TDetailWindow("Customer Details", {800, 500}) { stayOnTop(); }
};

/// Without a page: the one with the alerts if there are any, else the insurance details.
template <class Window>
void showContractor(qint64 contractorId, std::optional<ContractorPage> page) {
    if (contractorId == 0)
        return showMessage("Job not assigned... no contractor");
    Window window;
    window.data.open(contractorId);
    window.frame.showPage(
        page.value_or(window.data.IB_QContAlerts.isEmpty() ? ContractorPage::InsDetails : ContractorPage::Contact));
    showDetailWindow(window);
}

template <class Window>
void showCustomer(qint64 clientId, qint64 siteId) {
    Window window;
    window.data.open(clientId, siteId);
    window.frame.showSites();
    showDetailWindow(window);
}

class TCustomerPanel : public TWorkPanel {
public:
    TCustomerPanel() {
        clients_->column("NAME", "Client").stretch();
        Column{
            Heading("Customer Details", settings.Std1Color),
            Split(Qt::Horizontal, {Item(clients_).grow(1), Item(new TfrmeCustDetails(data_)).grow(4)}),
        }
            .attachTo(this);
    }

    void FormShow(Panel) override {
        data_.openAll();
        forms::focus(clients_);
    }
    void reopen() override { data_.openAll(); }
    qint64 currentParty() const override { return data_.IB_QClients.id(); }

private:
    TCustomerData& data_ = dmLocalStore->group<TCustomerData>();
    TzorvGrid* clients_ = new TzorvGrid(data_.IB_QClients);
};

void viewCustomerOf(const db::Row& job) {
    ViewCustomerDetails(job["FKCLIENT"].integer(), job["FKCLIENTSITE"].integer());
}

qint64 contractorOf(qint64 job) {
    return readJob(job)["FKCONTRACTOR"].integer();
}

} // namespace

db::Row readJob(qint64 id) {
    const db::Row job = dmLocalStore->IB_TransactionJobStatus.row(
        "SELECT ID, FKCONTRACTOR, FKCLIENT, FKCLIENTSITE FROM QVTJOB WHERE ID=:ID", {{"ID", id}});
    if (!job) {
        showMessage("Select Job first");
        throw db::Abort();
    }
    return job;
}

void ViewContractorDetails(qint64 contractorId, ContractorPage page) {
    showContractor<TContractorDetails>(contractorId, page);
}

void ViewContractorAlertsFirst(qint64 contractorId) {
    showContractor<TContractorDetails>(contractorId, {});
}

void ViewContractorSmlDetails(qint64 contractorId, ContractorPage page) {
    showContractor<TContractorSmlDetails>(contractorId, page);
}

void ViewCustomerDetails(qint64 clientId, qint64 siteId) {
    showCustomer<TCustomerDetails>(clientId, siteId);
}

void ViewCustomerSmlDetails(qint64 clientId, qint64 siteId) {
    showCustomer<TCustomerSmlDetails>(clientId, siteId);
}

void ViewJobSmlDetails(db::DataSet& list, const QString& column) {
    TJobData data;
    data.follow(list, column);
    TJobSmlDetails window(data);
    showDetailWindow(window);
    db::DataSet& job = data.IB_QueryJobDetails;
    job.transaction().atomically([&] {
        if (job.isEditing() && !confirm("Cancel Edit Job Details", {"Save edits to job details?."}, Kind::Warning))
            job.cancel();
    });
}

void setFullContractorFrame(std::function<TfrmeContSmlDetails*(TContractorData&)> make) {
    Main->part<FullContractorFrame>().make = std::move(make);
}

void installDetailWindows() {
    Main->registerPanel<TCustomerPanel>(Panel::Customers);

    // The board, the comment panel and the job listing each have a name of their own for the same command.
    for (const Cmd name : {cmd::ReviewComments1Click, cmd::MenuItem39Click})
        Main->serveOnJob(name, [](qint64 job) { ViewContractorDetails(contractorOf(job), ContractorPage::Comments); });
    for (const Cmd name : {cmd::ViewContactorDetailsClick, cmd::MenuItem38Click})
        Main->serveOnJob(name, [](qint64 job) { ViewContractorDetails(contractorOf(job)); });
    Main->serveOnJob(cmd::ViewContractorDetails1Click,
                     [](qint64 job) { ViewContractorAlertsFirst(contractorOf(job)); });
    for (const Cmd name : {cmd::ViewCustomerDetails1Click, cmd::MenuItem41Click, cmd::ViewCustomerDetails4Click})
        Main->serveOnJob(name, [](qint64 job) { viewCustomerOf(readJob(job)); });
    Main->serve(cmd::CustomerDetails1Click, [] {
        if (Main->isShowing(Panel::Callout))
            viewCustomerOf(dmLocalStore->group<TCalloutData>().IB_QNewCallout.row());
    });
}

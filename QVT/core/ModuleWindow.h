// The base of the big windows that live inside the main window, each on a tab. There is at most one of each kind; it
// is made when it is opened and freed when it closes.
#pragma once

#include <QWidget>

/// In the order in which Save Edits saves them.
enum class Module {
    ClientTypes,
    ContractListing,
    ApplicationAdmin,
    AccntContractorDetails,
    InvoiceChecking,
    JobInvoicing,
    JobAudits,
};

/// Told what happened as forms are (FormShow, FormCloseQuery, FormClose), and asked to act by a verb (save).
class TModuleWindow : public QWidget {
public:
    explicit TModuleWindow(const QString& caption, const QString& helpKeyword = {}) : HelpKeyword(helpKeyword) {
        setWindowTitle(caption);
    }

    /// Once, when it is in front and moduleWindow() finds it: open the data sets here. If this throws, it is freed.
    virtual void FormShow() {}
    /// Each later time that it is brought to the front.
    virtual void FormActivate() {}
    /// In front again after Close All Transactions closed its data sets: open them again, as FormShow does.
    virtual void reopen() { FormShow(); }
    /// Called by Save Edits.
    virtual void save() {}
    virtual bool FormCloseQuery() { return true; }
    /// Commit here. If this throws, the window stays open.
    virtual void FormClose() {}
    /// The job that the user is on; 0 when there is none.
    virtual qint64 currentJob() const { return 0; }

    /// As its tab's button and Ctrl+F4 do. It is freed later, so its own handlers may call this.
    void Close();
    /// In front of the other module windows and of any work panel, as for the user to go on in it.
    void showInFront();

    QString HelpKeyword;
};

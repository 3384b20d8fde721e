// The base of the panels that fill the main window, one at a time. A panel is made on first use and then kept.
#pragma once

#include <QWidget>

enum class Panel {
    None = -2,    ///< the module windows show
    AllJobs = -1, ///< the board, with its all-jobs grid focused
    Board = 0,    ///< the board, refreshed, with its unallocated-jobs grid focused
    Callout = 1,
    Allocation = 2,
    Customers = 3,
    Contractors = 4,
    Comment = 5,
    JobDetails = 6,
};

/// Like the module windows and dialogs, it is told what happened as forms are (FormShow, FormActivate) and asked to act
/// by a verb (save, leave).
class TWorkPanel : public QWidget {
public:
    /// ShowWorkPanel has put it in front, also if it was there already: open the data sets, place the focus.
    virtual void FormShow(Panel) {}
    /// A navigation command wants to go elsewhere: cancel or end what is in progress, as the panel's own command does.
    virtual void leave() {}
    /// F9, while it shows.
    virtual void save() {}
    /// The main window has become the active one again while it shows.
    virtual void FormActivate() {}
    /// In front after Close All Transactions closed its data sets: open again those that it shows.
    virtual void reopen() {}
    /// The job that the user is on; 0 when there is none.
    virtual qint64 currentJob() const { return 0; }
    /// The client or contractor that the user is on, in the panels that list them.
    virtual qint64 currentParty() const { return 0; }
    /// The program is closing, which would drop the work that this holds: it asks whether to save it, drop it or go
    /// on with it, and does so. False goes on with it, and the program stays.
    virtual bool FormCloseQuery() { return true; }
};

/// What the user wants done with work that closing would drop.
enum class PendingWork { Save, Drop, Stay };
/// Asks it with the lines given; Escape stays.
PendingWork askAboutPendingWork(const QString& caption, const QStringList& lines, const QString& drop);

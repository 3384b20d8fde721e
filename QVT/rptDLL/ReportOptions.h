// The one window of the report library: the choice of report, its filters, saved definitions and the four outputs.
#pragma once

#include "QVT/rptDLL/Criteria.h"
#include "lib/db/Connection.h"
#include "lib/db/Transaction.h"
#include "lib/forms/Dialog.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QTimeEdit;
class QTreeWidget;

namespace forms {
class RadioGroup;
}

namespace rpt {

/// Who runs the library, from the program that loaded it.
struct Caller {
    db::Login login;
    QString firstName;
    QString lastName;
    QString hostFolder; ///< the program's folder
};

enum class Output { Preview, Print, Pdf, Spreadsheet };

class TfrmReportOptions : public forms::Dialog {
public:
    /// Connects first, so that a refused login shows no window.
    explicit TfrmReportOptions(Caller caller, QWidget* parent = nullptr);
    ~TfrmReportOptions() override;

    /// Fills every list.
    void LoadLists();

    Filters filters() const;
    void showFilters(const Filters& filters);
    /// Rebuilds the three lists from the controls and shows the refusals; false when one was refused.
    bool BuildCriteria();

    Criteria criteria; ///< of the last output or Save
    const Caller caller;
    db::Connection IB_Connection1;
    db::Transaction IB_Transaction1;

private:
    QTreeWidget* pickList(const QString& name, const QStringList& heads);
    QListWidget* choiceList(const QString& name);
    /// The two time pickers count while a call time other than all hours is chosen.
    void showHours();

    void output(Output output);
    void saveDefinition();
    void applyClicked();

    /// Fills a list view in pick mode, or puts its "all" row back.
    void fill(QTreeWidget* list, const QString& sql, const db::Params& params = {});
    void showAllRow(QTreeWidget* list, const QString& text);
    void loadPortfolios();
    void loadClients();
    void loadSites();
    void allPortfoliosToggled();
    void allClientsToggled();
    void allSitesToggled();
    /// The keys of the ticked rows, else of the highlighted one; empty when neither.
    QString keyList(QTreeWidget* list) const;
    Pick pickOf(const QCheckBox* all, const QTreeWidget* list) const;
    void tick(QTreeWidget* list, const Pick& pick);
    void setAllBox(QCheckBox* box, bool all);

    QString definitionsFolder_;

public:
    QComboBox* cbRptName;
    forms::RadioGroup *rgDateSelection, *rgJobStatus, *rgClientType, *rgHours, *rgAuditType, *rgCallSource;
    QWidget* callSourceBox;
    QCheckBox *cbAllNumbers, *cbAuditAll, *cbAuditNonConformance, *cbAuditClosed, *cbCallSource;
    QSpinBox *seJobFrom, *seJobTo;
    QTimeEdit *dtPickerStart, *dtPickerFinish;
    QComboBox* cbSelectDates;
    QCalendarWidget *DatePickFrom, *DatePickTo;
    QListWidget *lbFileDefs, *lbTrade, *lbCategory, *lbWorkOrder, *lbOperators;
    QCheckBox *cbAllVouchers, *cbAllZones, *cbAllResponses;
    QTreeWidget *lvVouchers, *lvZones, *lvResponses;
    QCheckBox *cbAllPortfolios, *cbCurrentFolios, *cbAllClients, *cbCurrentClients, *cbAllSites, *cbCurrentSites,
        *cbAllContractors, *cbCurrent;
    QTreeWidget *lvPortfolios, *lvClients, *lvClientSites, *lvContractors;
    QLabel* VersionNumber;
};

} // namespace rpt

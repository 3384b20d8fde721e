#include "QVT/contractors/TempHold.h"

#include "QVT/contractors/Holds.h"
#include "QVT/core/Dialog.h"
#include "QVT/core/Guards.h"
#include "QVT/core/LocalStore.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

#include <QCalendarWidget>

using namespace forms;

namespace {

class TContractorTempHold : public TDialog {
public:
    TContractorTempHold(qint64 contractorId, bool holdExists)
        : TDialog("Contractor Temporary Hold"), ContractorId(contractorId), HoldExists(holdExists) {
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setSelectedDate(QDate::currentDate());
        Column{
            Form{Row{text("No:", "ID").chars(8), text("NAME").bold()}, edit("Note:").as(note_)},
            Row{labelled("Expiry:", calendar_).hidden(HoldExists),
                button("Today", [this] { calendar_->setSelectedDate(QDate::currentDate()); }).hidden(HoldExists)},
            label(HoldExists ? "Existing temporary hold will be removed."
                             : "Temporary Holds will expire automatically at midnight on the specified date."),
            Row{stretch(), button("Cancel", [this] { closeWith(mrCancel); }),
                button("  Save", [this] { BitBtn2Click(); }).isDefault()},
        }
            .bindTo(IB_Query1)
            .attachTo(this);
        if (HoldExists)
            setWindowTitle("Remove Temporary Hold");
        OpenData();
    }

    void OpenData() { IB_Query1.open({{"ID", ContractorId}}); }

    const qint64 ContractorId;
    const bool HoldExists;

private:
    void BitBtn2Click() {
        const QString reason = note_->text();
        if (reason.isEmpty())
            refuse({"Reason Required", Kind::Information, {"Please provide a reason for your actions."}});
        const QDate day = calendar_->selectedDate();
        if (HoldExists)
            setTemporaryHold(IB_Transaction1, ContractorId, {},
                             holdNoteLine(holdEvents::TemporaryHoldRemoved, reason, day));
        else
            setTemporaryHold(IB_Transaction1, ContractorId, day,
                             holdNoteLine(holdEvents::PlacedOnTemporaryHold, reason, day));
        IB_Transaction1.commit();
        closeWith(mrOk);
    }

    void FormClose() override { IB_Transaction1.rollbackAndClose(); }

    db::Transaction IB_Transaction1{dmLocalStore->IB_Connection1, "IB_Transaction1"};
    db::DataSet IB_Query1{IB_Transaction1, "IB_Query1", "SELECT ID, NAME FROM QVTCONTRACTOR WHERE ID=:ID"};
    QCalendarWidget* calendar_ = new QCalendarWidget;
    Edit* note_ = nullptr;
};

} // namespace

bool ContractorTempHold(qint64 contractorId, bool holdExists) {
    TContractorTempHold window(contractorId, holdExists);
    return showDetailWindow(window) == mrOk;
}

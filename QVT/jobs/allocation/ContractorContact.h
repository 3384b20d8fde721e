// The window from which an operator phones a contractor and takes his response. It closes with mrCancel to have the
// response recorded, and with mrOk when there is nothing to record.
#pragma once

#include "QVT/core/Dialog.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/platform/Dialer.h"

class TContractorContact : public TDialog {
public:
    explicit TContractorContact(qint64 contractor);

    QString response() const { return Edit2->text().trimmed(); }
    /// The response came from a template that holds the job, which the box shows in green.
    bool isOnHold() const { return onHold_; }

private:
    void FormShow() override;
    void FormClose() override;
    bool FormKeyDown(const QKeyEvent& event);
    forms::Item alertsGrid();
    forms::Item contactsGrid();
    forms::MenuItems menuItems();

    void pickResponse();
    void NewContact1Click();
    void Dialthisnumber1Click();
    void TogglePrimaryContact1Click();
    void Deletethiscontact1Click();

    /// Apart from the contacts, as he may have none.
    db::DataSet IB_QQuickContNumbers;
    db::DataSet IB_QQuickContContacts;
    db::DataSet IB_QQuickContAlerts;
    platform::TDialer Dialer1;
    forms::TzorvGrid* zorvGrid2 = nullptr;
    forms::Edit* Edit2 = nullptr;
    bool onHold_ = false;
};

/// How old an alert is: "12 min", "3.50 hrs", "2 days", "1.4 wks", "2.0 mnths" or ">1 year".
QString alertAge(qint64 seconds);

#include "QVT/dispatch/PODetails.h"

#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "lib/forms/Layout.h"

using namespace forms;

namespace {

Page notesPage(const QString& caption, const QString& column, const QString& explanation) {
    auto* picture = new QLabel;
    picture->setPixmap(dmImages::icon("document").pixmap(32));
    return {caption, Column{Row{label("Notes:").bold(), paragraph(explanation).grow()},
                            Row{Column{picture, stretch()}.grow(0), memo({}, column)}.grow()}};
}

} // namespace

TPODetails::TPODetails()
    : TDialog("Purchase Order Details"),
      IB_Transaction1(dmLocalStore->IB_Connection1, "PODetails"),
      IB_QPurchaseOrder(IB_Transaction1, "IB_QPurchaseOrder",
                        "SELECT ID, ORDERNOTES, CONDITIONS, SUPPLY FROM QVTPURCHASEORDER WHERE ID=10") {
    IB_QPurchaseOrder.writes("QVTPURCHASEORDER").open();
    Column{
        label("Standard text contained on the Purchase Order forms").bold(),
        Tabs{notesPage("Works Request Notes", "ORDERNOTES",
                       "This is a note placed below the Supply block as alternative notes for internal Works Requests"),
             notesPage("Supply Notes", "SUPPLY", "This is a note placed inside the work description area"),
             notesPage("Conditions", "CONDITIONS",
                       "These are the general conditions at the bottom of the purchase order")},
        Row{stretch(), button("Save && Close", [this] { closeWith(mrOk); }).icon(dmImages::icon("save")),
            button("Cancel", [this] { closeWith(mrCancel); }).icon(dmImages::icon("cancel")),
            button("Help", [] {}).icon(dmImages::icon("help"))},
    }
        .bindTo(IB_QPurchaseOrder)
        .attachTo(this);
    resize(720, 440);
}

void TPODetails::FormClose() {
    if (modalResult() == mrOk)
        IB_Transaction1.commitAndClose();
    else
        IB_Transaction1.rollbackAndClose();
    Main->BtnSaveAsClick();
}

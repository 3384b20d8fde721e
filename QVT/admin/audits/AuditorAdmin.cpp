#include "QVT/admin/audits/AuditorAdmin.h"

#include "QVT/core/Main.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

TfrmAuditorAdmin::TfrmAuditorAdmin()
    : TDialog("Current Auditors", "Auditors"),
      IB_Transaction1(dmLocalStore->IB_Connection1, "IB_TransactionAuditors"),
      IB_QAuditors(IB_Transaction1, "IB_QAuditors", "SELECT ID\n     , AUDITOR\nFROM QVTAUDITORS ORDER BY AUDITOR") {
    IB_QAuditors.writes("QVTAUDITORS").idsFrom("GEN_QVTAUDITORS_ID");
    auto* grid = new TzorvGrid(IB_QAuditors);
    grid->column("AUDITOR", "Auditor").stretch();
    grid->setEditable(true);
    setPopup(grid, {
                       {"Insert New Auditor",
                        [this] {
                            IB_QAuditors.insert();
                            IB_QAuditors.post();
                        }},
                       {"Delete Auditor",
                        [this] {
                            if (!IB_QAuditors.isEmpty() && confirm("Delete", {"Delete auditor?"}))
                                IB_QAuditors.remove();
                        }},
                       {"Save && Refresh", [this] { IB_Transaction1.commitRetaining(); }},
                   });
    Column{Item(grid).grow(),
           Row{stretch(), button("Save && Close", [this] { closeWith(mrOk); }).isDefault(),
               button("Cancel", [this] { closeWith(mrCancel); }), button("Help", [this] { showHelp(); })}}
        .attachTo(this);
    stayOnTop();
    resize(320, 400);
}

void TfrmAuditorAdmin::FormShow() {
    RestoreFormPlacement(this);
    IB_QAuditors.open();
}

void TfrmAuditorAdmin::FormClose() {
    if (modalResult() == mrOk) {
        if (IB_QAuditors.isEditing())
            IB_QAuditors.post();
        IB_Transaction1.commitAndClose();
    } else {
        IB_QAuditors.cancel();
        IB_Transaction1.rollbackAndClose();
    }
    Main->BtnSaveAsClick();
    SaveFormPlacement(this);
}

void AuditorList1Click() {
    TfrmAuditorAdmin().showModal();
}

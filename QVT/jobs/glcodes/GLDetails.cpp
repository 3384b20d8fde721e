#include "QVT/jobs/glcodes/GLDetails.h"

#include "QVT/core/AppException.h"
#include "QVT/core/Main.h"
#include "QVT/images/Images.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

TGLDetails::TGLDetails() : TDialog("GL Code Overrides") {
    IB_QOverrides.writes("QVTGLCODE");
    IB_QDefaults.writes("QVTGLCODE");
    IB_QWorkOrders.key({"WORKORDER"});
    Column{
        Heading("WBS or WorkOrder Numbers and associated GL Codes", QColor(0xD6, 0xE4, 0xF0)),
        paragraph("Double-click or use menu option to insert a workorder number from the left-hand list of available "
                  "numbers to right-hand list of overrides. Enter the GLCode for both AR and AP for each WorkOrder "
                  "listed. Default GLCodes (shown separately) will be used for all workorder numbers not listed in "
                  "the right-hand overrides listing."),
        Row{label("Defaults:").bold(), stretch(), edit("AP Code", "APGLCODE").chars(12),
            edit("AR Code", "ARGLCODE").chars(12)},
        Row{Item(workOrderList()).grow(1), Item(overrideList()).grow(2)}.grow(),
        Row{stretch(), button("Save && Close", [this] { closeWith(mrOk); }).icon(TdmImages::icon("save")),
            button("Cancel", [this] { closeWith(mrCancel); }).icon(TdmImages::icon("cancel")),
            button("Help", [] {}).icon(TdmImages::icon("help"))},
    }
        .bindTo(IB_QDefaults)
        .attachTo(this);
    stayOnTop();
    resize(620, 500);
}

TzorvGrid* TGLDetails::workOrderList() {
    auto* grid = new TzorvGrid(IB_QWorkOrders);
    grid->column("WORKORDER", "WorkOrder").stretch();
    grid->OnDblClick = [this] { InsertWorkOrder1Click(); };
    setPopup(grid, {{"Insert WorkOrder", grid->OnDblClick}, {"Save", [this] { transaction_.commit(); }}});
    return grid;
}

TzorvGrid* TGLDetails::overrideList() {
    auto* grid = new TzorvGrid(IB_QOverrides);
    grid->column("WORKORDER", "WorkOrder", 100).stretch().readOnly();
    grid->column("APGLCODE", "AP Code", 110);
    grid->column("ARGLCODE", "AR Code", 110);
    grid->setEditable(true);
    setPopup(grid,
             {{"Delete WorkOrder", [this] { DeleteWorkOrder1Click(); }}, {"Save", [this] { transaction_.commit(); }}});
    return grid;
}

void TGLDetails::InsertWorkOrder1Click() {
    const db::Value workOrder = IB_QWorkOrders["WORKORDER"];
    if (workOrder.isNull())
        return;
    try {
        transaction_.atomically([&] {
            transaction_.execute("INSERT INTO QVTGLCODE(WORKORDER) VALUES(:WORKORDER)", {{"WORKORDER", workOrder}});
        });
    } catch (const db::Error& error) {
        if (error.constraint() != "UNQ_QVTGLCODE")
            return showError(windowTitle(), {messageOf(error), "Recent edits will be cancelled."});
        showError("Duplicate Workorder",
                  {"Cannot insert duplicate workorder numbers.", "Recent edits will be cancelled."});
    }
    IB_QOverrides.locate("WORKORDER", workOrder);
}

void TGLDetails::DeleteWorkOrder1Click() {
    // Without a row the id would be 0, which is the defaults'.
    if (!IB_QOverrides.row() || !confirm("Delete Override", {"Confirm delete this override to GL Codes?"}))
        return;
    IB_QOverrides.remove();
    transaction_.commit();
}

void TGLDetails::FormClose() {
    modalResult() == mrOk ? transaction_.commitAndClose() : transaction_.rollbackAndClose();
    Main->BtnSaveAsClick();
}

#include "QVT/jobs/pickers/StdJobText.h"

#include "QVT/core/Main.h"
#include "QVT/core/Utilities.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;

TStdTexts::TStdTexts()
    : transaction(dmLocalStore->IB_Connection1, "IB_TransStdText"),
      IB_QStdText(transaction, "IB_QStdText",
                  "SELECT ID, TTYPE, TACTIVE, TEXT, SUBSTRING(TEXT FROM 1 FOR 100) SUBTEXT FROM QVTSTDJOBTEXT"
                  " ORDER BY ID") {
    IB_QStdText.writes("QVTSTDJOBTEXT")
        .idsFrom("GEN_QVTCONTRESPONSETEMP_ID")
        .calculated("TITLE", [](const db::Row& row) { return CrLfToSpace(row["SUBTEXT"].text()); })
        .open();
}

TStdJobText::TStdJobText() : TDialog("Standard Job Text") {
    db::DataSet& texts = texts_.IB_QStdText;
    auto* grid = new TzorvGrid(texts);
    grid->column("TITLE", "Text")
        .stretch()
        .bar(Edge::Right, 0, Qt::darkGreen, isYes("TACTIVE"))
        .bar(Edge::Right, 1, Qt::red, isYes("TTYPE"));
    auto passage = memo({}, "TEXT").bindTo(texts);

    const auto insert = [&texts, editor = passage.get()] {
        texts.append();
        texts.post();
        focus(editor);
    };
    const auto toggle = [&texts] {
        texts.set("TACTIVE", db::yesNo(!texts["TACTIVE"].isYes()));
        texts.post();
    };
    const auto remove = [&texts] {
        if (confirm("Confirm", {"Delete template?"}))
            texts.remove();
    };
    const auto hasRow = [&texts] { return bool(texts.row()); };
    const auto saveAndClose = [this] { closeWith(mrOk); };
    setPopup(grid, {{"Insert New Text", insert},
                    MenuItem("Toggle Active Text", toggle).enabledWhen(hasRow),
                    MenuItem("Delete Text", remove).enabledWhen(hasRow),
                    separator(),
                    {"Save && Close", saveAndClose}});
    onKey(this, "Esc", [this] { cancel(); });

    Column{
        Split(Qt::Horizontal, {Item(grid).grow(), passage}),
        Row{button("Help", [] { TMain::HelpContextCall(1000, "introduction"); }), stretch(),
            button("Save && Close", saveAndClose), button("Cancel", [this] { cancel(); })},
    }
        .attachTo(this);
    resize(820, 440);
}

void TStdJobText::cancel() {
    texts_.transaction.rollbackAndClose();
    closeWith(mrCancel);
}

void TStdJobText::FormClose() {
    texts_.transaction.commitAndClose();
    Main->BtnSaveAsClick();
}

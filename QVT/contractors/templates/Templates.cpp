#include "QVT/contractors/templates/Templates.h"

#include "QVT/core/Main.h"
#include "QVT/core/board/JobMarks.h"
#include "lib/forms/Grid.h"
#include "lib/forms/Layout.h"
#include "lib/forms/Message.h"

using namespace forms;
using namespace marks;

namespace {

QString flipped(const db::Value& value) {
    return value.text() == "Y" ? "N" : "Y";
}

} // namespace

TCommentTypes::TCommentTypes()
    : TTemplateWindow("Comment Templates", "Comment_Templates", "IB_TransactionComments"),
      IB_QCommentTypes(IB_Transaction, "IB_QCommentTypes",
                       "SELECT ID, CODE, \"COMMENT\", PROMPTS, CTYPE, DEPARTMENT, COMPLETE FROM QVTCOMMENTTYPE "
                       "WHERE CTYPE IN (1, 2)") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    db::DataSet& templates = IB_QCommentTypes;
    templates.writes("QVTCOMMENTTYPE")
        .idsFrom("GEN_QVTCOMMENTTYPE_ID")
        .defaults({{"CTYPE", 1}})
        .orderings({{"CODE", "CODE, ID"}, {"COMMENT", "\"COMMENT\", ID"}}, 1)
        .hints({{"COMMENT", "COMMENT=Description\r\nblue bar=Job Comment\r\nred bar=Fax\r\ngreen bar=comment marks job "
                            "complete\r\npurple bar=accounts dept comment"}});
    auto* grid = new TzorvGrid(templates);
    grid->setEditable(true);
    grid->column("CODE", "Code", 60).bold().colour(Navy);
    grid->column("COMMENT", "Description")
        .stretch()
        .bar(Edge::Right, 0, Qt::blue, equals("CTYPE", 1))
        .bar(Edge::Right, 0, Qt::red, equals("CTYPE", 2))
        .bar(Edge::Right, 1, Green, isYes("COMPLETE"))
        .bar(Edge::Right, 2, Purple, equals("DEPARTMENT", 1));
    auto text = memo({}, "PROMPTS").bindTo(templates);
    // A template lays its prompts out with tabs.
    text.get()->setTabChangesFocus(false);

    const auto hasRow = [&templates] { return templates.id() != 0; };
    const auto saveAndClose = [this] { closeWith(mrOk); };
    setPopup(grid, {MenuItem("Toggle Memo/Fax",
                             [&templates] {
                                 templates.set("CTYPE", templates["CTYPE"].integer() == 1 ? 2 : 1);
                                 templates.post();
                             })
                        .enabledWhen(hasRow),
                    MenuItem("Toggle Department",
                             [&templates] {
                                 templates.set("DEPARTMENT", templates["DEPARTMENT"].integer() == 1 ? 0 : 1);
                                 templates.post();
                             })
                        .enabledWhen(hasRow),
                    MenuItem("Toggle Job Complete Marker", toggle(templates, "COMPLETE")).enabledWhen(hasRow),
                    separator(),
                    insertItem("Insert New Comment/Fax/Memo", templates, grid, "CODE"),
                    deleteItem("Delete Comment", templates).enabledWhen(hasRow),
                    separator(),
                    {"Save && Close", saveAndClose}});
    onKey(this, "Esc", [this] { cancel(); });
    Column{
        Split(Qt::Horizontal, {Item(grid).grow(), text.grow()}),
        Row{button("Help", [] { TMain::HelpContextCall(1246, "Comment_Templates"); }), stretch(),
            button("Save && Close", saveAndClose), button("Cancel", [this] { cancel(); })},
    }
        .attachTo(this);
    resize(820, 460);
    IB_Transaction.start();
    templates.open();
}

TTemplateWindow::TTemplateWindow(const QString& caption, const QString& helpKeyword, const QString& transaction)
    : TDialog(caption, helpKeyword), IB_Transaction(dmLocalStore->IB_Connection1, transaction) {}

MenuItem TTemplateWindow::insertItem(const QString& caption, db::DataSet& templates, TzorvGrid* grid,
                                     const QString& column) {
    return {caption, [&templates, grid, column] {
                templates.append();
                templates.post();
                grid->focusColumn(column);
            }};
}

MenuItem TTemplateWindow::deleteItem(const QString& caption, db::DataSet& templates) {
    return {caption, [&templates] {
                if (confirm("Confirm", {"Delete template?"}))
                    templates.remove();
            }};
}

std::function<void()> TTemplateWindow::toggle(db::DataSet& templates, const QString& column) {
    return [&templates, column] {
        templates.set(column, flipped(templates[column]));
        templates.post();
    };
}

void TTemplateWindow::cancel() {
    IB_Transaction.rollbackAndClose();
    closeWith(mrCancel);
}

void TTemplateWindow::FormClose() {
    IB_Transaction.commitAndClose();
    Main->BtnSaveAsClick();
}

TContResponseTypes::TContResponseTypes()
    : TTemplateWindow("Contractor/Wildcard Response Templates", {}, "IB_TransactionResponses"),
      IB_QResponseTypes(IB_Transaction, "IB_QResponseTypes",
                        "SELECT ID, DESCRIPTION, SORTORDER, ONHOLD, WILDCARD, COMPLETE FROM QVTCONTRESPONSETEMP") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    db::DataSet& templates = IB_QResponseTypes;
    templates.writes("QVTCONTRESPONSETEMP")
        .idsFrom("GEN_QVTCONTRESPONSETEMP_ID")
        .orderings({{"SORTORDER", "SORTORDER DESC, ID"}}, 1)
        .hints(
            {{"DESCRIPTION", "DESCRIPTION=Response text\r\ngreen bar=OnHold Response\r\nblue bar=wildcard response"}});
    auto* grid = new TzorvGrid(templates);
    grid->setEditable(true);
    grid->column("SORTORDER", "Seq", 40).readOnly();
    grid->column("DESCRIPTION", "Description")
        .stretch()
        .bar(Edge::Right, 0, Green, isYes("ONHOLD"))
        .bar(Edge::Right, 1, Qt::blue, isYes("WILDCARD"));
    const auto hasRow = [&templates] { return templates.id() != 0; };
    const auto saveAndClose = [this] { closeWith(mrOk); };
    setPopup(grid, {insertItem("Insert New Response", templates, grid, "DESCRIPTION"),
                    MenuItem("Toggle OnHold Response", toggle(templates, "ONHOLD")).enabledWhen(hasRow),
                    MenuItem("Toggle Wildcard Response", toggle(templates, "WILDCARD")).enabledWhen(hasRow),
                    deleteItem("Delete Response", templates).enabledWhen(hasRow),
                    separator(),
                    {"Save && Close", saveAndClose}});
    onKey(this, "Esc", [this] { cancel(); });
    Column{
        grid,
        Row{button("Help", [] { TMain::HelpContextCall(1000, {}); }), stretch(), button("Save && Close", saveAndClose),
            button("Cancel", [this] { cancel(); })},
    }
        .attachTo(this);
    resize(640, 460);
    IB_Transaction.start();
    templates.open();
}

void installTemplates() {
    Main->serveDialog<TCommentTypes>(cmd::editJobCommentTemplatesClick);
    Main->serveDialog<TContResponseTypes>(cmd::ContractorResponseTemplates1Click);
}

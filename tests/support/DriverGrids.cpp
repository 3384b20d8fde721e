// The driver's grids.
#include "tests/support/Driver.h"

#include "tests/support/Screen.h"

namespace test {
namespace {

QList<forms::TzorvGrid*> gridsOf(const QWidget& window, const QString& name) {
    QList<forms::TzorvGrid*> grids;
    for (QTableView* view : visibleIn<QTableView>(window))
        if (auto* grid = dynamic_cast<forms::TzorvGrid*>(view))
            if (name.isEmpty() || grid->objectName() == name || (grid->dataSet() && grid->dataSet()->name() == name))
                grids << grid;
    return grids;
}

} // namespace

GridView Driver::grid(const QString& name) {
    const QWidget& window = ready();
    const auto grids = gridsOf(window, name);
    for (forms::TzorvGrid* grid : grids)
        if (grids.size() == 1 || grid->isAncestorOf(window.focusWidget()))
            return {*this, *grid};
    if (!name.isEmpty() && !grids.isEmpty())
        return {*this, *grids.first()};
    QStringList names;
    for (const forms::TzorvGrid* grid : gridsOf(window, {}))
        names << (grid->dataSet() ? grid->dataSet()->name() : grid->objectName());
    fail(QString("There is no %1; there are %2.").arg(name.isEmpty() ? "focused grid" : "grid " + name, listed(names)));
}

bool Driver::hasGrid(const QString& name) {
    return !gridsOf(ready(), name).isEmpty();
}

forms::TzorvGrid& GridView::widget() const {
    if (!grid_)
        user_.fail("The grid has gone.");
    return *grid_;
}

db::DataSet& GridView::dataSet() const {
    if (!widget().dataSet())
        user_.fail("The grid has no data set.");
    return *widget().dataSet();
}

QString GridView::nameOf(const QString& column) const {
    const QStringList names = widget().columnNames();
    const qsizetype titled = names.contains(column) ? -1 : widget().columnTitles().indexOf(column);
    return titled < 0 ? column : names[titled];
}

int GridView::sectionOf(const QString& column) const {
    const int section = widget().columnNames().indexOf(nameOf(column));
    if (section < 0 || widget().isColumnHidden(section))
        user_.fail(QString("The grid shows no column \"%1\"; it shows %2.").arg(column, listed(titles())));
    return section;
}

QStringList GridView::titles() const {
    QStringList shown;
    for (int section = 0; const QString& title : widget().columnTitles())
        if (!widget().isColumnHidden(section++))
            shown << title;
    return shown;
}

bool GridView::showsWhole(const QString& column) const {
    const int section = sectionOf(column);
    const int left = widget().columnViewportPosition(section);
    return left >= 0 && left + widget().columnWidth(section) <= widget().viewport()->width();
}

int GridView::rowCount() const {
    return dataSet().isOpen() ? dataSet().count() : 0;
}

int GridView::currentRow() const {
    return dataSet().index();
}

QString GridView::text(const QString& column, int row) const {
    row = row < 0 ? currentRow() : row;
    if (row < 0 || (row >= dataSet().fetchedCount() && row >= rowCount()))
        user_.fail(QString("The grid has no such row; it has %1.").arg(rowCount()));
    const QString name = nameOf(column);
    return widget().columnNames().contains(name) ? widget().cellText(row, name) : dataSet().rowAt(row)[name].text();
}

QStringList GridView::texts(const QString& column) const {
    QStringList shown;
    for (int row = 0, count = rowCount(); row < count; ++row)
        shown << text(column, row);
    return shown;
}

forms::CellLook GridView::look(const QString& column, int row) const {
    sectionOf(column);
    text(column, row);
    return widget().cellLook(row < 0 ? currentRow() : row, nameOf(column));
}

int GridView::find(const QString& column, const db::Value& value) const {
    const QString name = nameOf(column);
    for (int row = 0, count = rowCount(); row < count; ++row) {
        const db::Row& values = dataSet().rowAt(row);
        if ((values.has(name) && values[name].text() == value.text()) || text(name, row) == value.text())
            return row;
    }
    return -1;
}

GridView& GridView::focus() {
    if (!widget().isAncestorOf(user_.ready().focusWidget()))
        user_.focusOn(&widget());
    return *this;
}

/// Scrolls the cell into view and gives a point of it that is clear of any check box.
QPoint GridView::reveal(int row, int section) {
    focus();
    if (row < 0 || row >= dataSet().fetchedCount())
        user_.fail(QString("The grid has no such row; it has %1.").arg(rowCount()));
    forms::TzorvGrid& grid = widget();
    section = std::max(section, 0);
    while (grid.isColumnHidden(section))
        ++section;
    user_.step([&] { grid.scrollTo(grid.model()->index(row, section)); });
    const QRect cell = grid.visualRect(grid.model()->index(row, section)) & grid.viewport()->rect();
    if (cell.isEmpty())
        user_.fail("The grid is too small to show a row.");
    return {cell.left() + 2, cell.center().y()};
}

GridView& GridView::selectRow(int row, Qt::KeyboardModifiers modifiers) {
    dataSet().fetchUpTo(row + 1);
    const QPoint at = reveal(row, widget().currentIndex().column());
    user_.click(widget().viewport(), at, Qt::LeftButton, modifiers);
    return *this;
}

GridView& GridView::select(const QString& column, const db::Value& value) {
    const int row = focus().find(column, value);
    if (row < 0)
        user_.fail(
            QString("No row has %1 \"%2\"; there are %3.").arg(column, value.text(), listed(texts(column).mid(0, 30))));
    return selectRow(row);
}

GridView& GridView::clickCell(const QString& column) {
    const int section = sectionOf(column);
    const int y = reveal(currentRow(), section).y();
    forms::TzorvGrid& grid = widget();
    const QRect cell = grid.visualRect(grid.model()->index(currentRow(), section)) & grid.viewport()->rect();
    user_.click(grid.viewport(), {cell.center().x(), y});
    return *this;
}

GridView& GridView::tick(int row) {
    reveal(row, 0);
    const QRect box = widget().tickBoxAt(row);
    if (box.isEmpty())
        user_.fail("The grid has no tick boxes.");
    user_.click(widget().viewport(), box.center());
    return *this;
}

GridView& GridView::fill(const QString& column, const QString& text) {
    sectionOf(column);
    focus();
    user_.run([&] { widget().focusColumn(nameOf(column)); }).type(text);
    if (text.isEmpty())
        user_.press("Backspace");
    if (user_.hasDialog())
        return *this;
    if (user_.frontWindow()->focusWidget() == &widget())
        user_.fail(QString("The cell \"%1\" cannot be edited.").arg(column));
    user_.press("Return");
    return *this;
}

GridView& GridView::clickTitle(const QString& column) {
    const int section = sectionOf(column);
    focus();
    QHeaderView* header = widget().horizontalHeader();
    widget().horizontalScrollBar()->setValue(header->sectionPosition(section));
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    user_.click(header->viewport(), {std::min(x, header->width() - 10), header->height() / 2});
    return *this;
}

GridView& GridView::doubleClick() {
    const QPoint at = reveal(currentRow(), widget().currentIndex().column());
    user_.doubleClick(widget().viewport(), at);
    return *this;
}

Driver& GridView::popup(const QString& path) {
    return focus().user_.popup(path);
}

Driver& GridView::press(const QString& key) {
    return focus().user_.press(key);
}

} // namespace test

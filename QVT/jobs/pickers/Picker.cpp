#include "QVT/jobs/pickers/Picker.h"

#include "lib/forms/Layout.h"

#include <QKeyEvent>

using namespace forms;

TPicker::TPicker(const QString& caption, db::DataSet& target, const QString& helpKeyword)
    : TDialog(caption, helpKeyword), TargetDataset(target) {
    setEscapeResult(NothingChosen);
    stayOnTop();
    target.updateRecord();
}

void takeOnEnter(TzorvGrid* grid, const Handler& take) {
    grid->OnDblClick = [grid, take] {
        if (grid->dataSet()->row())
            take();
    };
    onKey(grid, "Return", grid->OnDblClick);
}

TPickList::TPickList(db::DataSet& list, QStringList searchColumns)
    : grid(new TzorvGrid(list)), searchColumns_(std::move(searchColumns)) {
    grid->setIncrementalSearch(false);
    Column{Row{label({}).bold().as(heading_), stretch(), label({}).bold().as(searchText_)}, grid}.attachTo(this, 0);
    setFocusProxy(grid);
    onKeyDown(grid, [this](const QKeyEvent& event) { return takeKey(event); });
}

void TPickList::setHeading(const QString& heading) {
    heading_->setText(heading);
}

void TPickList::showSearchOf(const TPickList& other) {
    searchText_->setText(other.searchText_->text());
    searchText_->setPalette(other.searchText_->palette());
}

bool TPickList::takeKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier) || event.key() == Qt::Key_Shift)
        return false;
    const QString soFar = typing_ ? searchText_->text() : QString();
    if (event.key() == Qt::Key_F2)
        search({});
    else if (event.key() == Qt::Key_Backspace)
        search(soFar.left(soFar.size() - 1));
    else if (!event.text().isEmpty() && event.text().front().isPrint())
        search(soFar + event.text());
    else
        return endSearch(), false;
    return true;
}

void TPickList::search(const QString& text) {
    const auto locateIn = [&](const QString& column) {
        return grid->dataSet()->locate(
            [&](const db::Row& row) { return row[column].text().startsWith(text, Qt::CaseInsensitive); });
    };
    const bool found = text.isEmpty() || std::ranges::any_of(searchColumns_, locateIn);
    QPalette colours = searchText_->palette();
    colours.setColor(QPalette::WindowText, found ? Qt::blue : Qt::red);
    searchText_->setPalette(colours);
    searchText_->setText(text);
    typing_ = true;
}

// What the grid does with keys and clicks: moving, editing, searching and marking.
#include "lib/forms/Message.h"
#include "lib/forms/detail/GridParts.h"
#include "lib/forms/detail/Input.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QStyle>
#include <QToolTip>

namespace forms {
namespace {

using input::matches;

/// After such a pause the next letter starts a new search.
constexpr int searchPauseMs = 3000;

} // namespace

bool isTyping(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.text().front().isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

void TzorvGrid::setEditable(bool editable) {
    editable_ = editable;
    if (!editable)
        editor_->close();
    viewport()->update();
}

void TzorvGrid::setInsertAllowed(bool allowed) {
    insertAllowed_ = allowed;
}

void TzorvGrid::setDeleteQuestion(const QString& question) {
    deleteQuestion_ = question;
}

// ---- Keys

// The keys that the grid is using just now, ahead of whatever its window or its menu would do with them.
bool TzorvGrid::takeKeyFirst(const QKeyEvent& event) {
    if (!dataSet_ || columns_.empty())
        return false;
    if (editor_->field() && takeEditorKey(event))
        return true;
    if (matches(Qt::Key_Escape, event) && !searchText_.isEmpty()) {
        setSearchText({});
        return true;
    }
    if (matches(Qt::Key_Escape, event) && editable_ && dataSet_->isEditing()) {
        dataSet_->cancel();
        return true;
    }
    if (matches(Qt::Key_Return, event))
        setSearchText({});
    const bool forward = matches(Qt::Key_Tab, event);
    return (forward || matches(Qt::SHIFT | Qt::Key_Tab, event)) && tabToNextCell(forward);
}

bool TzorvGrid::takeEditorKey(const QKeyEvent& event) {
    const bool usesArrows = editor_->isChooser();
    if (usesArrows && (isTyping(event) || matches(Qt::Key_Backspace, event))) {
        editor_->pass(event);
        return true;
    }
    if (usesArrows && (matches(Qt::Key_F2, event) || matches(Qt::ALT | Qt::Key_Down, event))) {
        editor_->showList();
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Escape: editor_->close(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: editor_->commit(); return true;
    case Qt::Key_Delete: editor_->pass(event); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return !usesArrows && takeMovingKey(event);
    default: return false;
    }
}

void TzorvGrid::keyPressEvent(QKeyEvent* event) {
    bool taken = dataSet_ && dataSet_->isOpen() && !columns_.empty() && !editor_->field();
    if (taken)
        guarded([&] { taken = takeMovingKey(*event) || takeEditingKey(*event) || takeSearchKey(*event); });
    if (!taken && !editor_->field() && isTyping(*event))
        tellBeside(!dataSet_ || !dataSet_->isOpen() || dataSet_->rowCount() == 0
                       ? "The list is empty: what is typed here goes nowhere until a row is added."
                   : dataSet_->isModifiable()
                       ? "The list is not being edited: what is typed here goes nowhere until F2 or Edit."
                       : "The list is only read: what is typed here goes nowhere.");
    event->setAccepted(taken);
}

void TzorvGrid::tellBeside(const QString& text) {
    // Beside the list, as a one-line box tells of a character that it refuses, without stopping the typing.
    QToolTip::showText(viewport()->mapToGlobal(QPoint(0, 0)), text, this);
}

bool TzorvGrid::takeMovingKey(const QKeyEvent& event) {
    if (event.modifiers() & Qt::AltModifier)
        return false;
    const int row = currentRow();
    const int columns = int(columns_.size());
    // Where there is no cell to edit, Home and End are of more use for the rows.
    const bool byRows = event.modifiers() & Qt::ControlModifier || !editable_;
    const auto moveBy = [&](int rows) {
        const int target = std::max(0, row + rows);
        dataSet_->readRows(target, target + 1);
        moveTo(std::min(target, dataSet_->rowCount() - 1));
    };
    switch (event.key()) {
    case Qt::Key_Up: moveBy(-1); break;
    case Qt::Key_PageUp: moveBy(-pageRows()); break;
    case Qt::Key_PageDown: moveBy(pageRows()); break;
    case Qt::Key_Left: moveSideways(-1); break;
    case Qt::Key_Right: moveSideways(1); break;
    case Qt::Key_Home: byRows ? void(moveTo(0)) : moveSideways(-columns); break;
    case Qt::Key_End:
        if (byRows) {
            dataSet_->readEnd();
            moveTo(dataSet_->rowCount() - 1);
        } else {
            moveSideways(columns);
        }
        break;
    case Qt::Key_Down:
        dataSet_->readRows(row + 1, row + 2);
        if (insertAllowed_ && row + 1 == dataSet_->rowCount())
            addRow(true);
        else
            moveBy(1);
        break;
    default: return false;
    }
    return true;
}

bool TzorvGrid::takeEditingKey(const QKeyEvent& event) {
    const GridColumn& column = *columns_[column_];
    const bool isSpace = matches(Qt::Key_Space, event) && searchText_.isEmpty();
    if (matches(Qt::Key_Insert, event) && insertAllowed_) {
        addRow(false);
    } else if (matches(Qt::CTRL | Qt::Key_Delete, event) && !deleteQuestion_.isEmpty()) {
        const QPointer<db::DataSet> dataSet = dataSet_;
        if (currentRow() >= 0 && !dataSet->isReadOnly() && confirm("Confirm", {deleteQuestion_}) && dataSet)
            dataSet->remove();
    } else if (event.matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(cellText(currentRow(), column.name_));
    } else if (isSpace && column.isCheckBox_ && canEdit(column_)) {
        dataSet_->set(column.name_, db::yesNo(!(*dataSet_)[column.name_].isYes()));
    } else if (isSpace && marking_) {
        toggleMark(currentRow());
    } else if (matches(Qt::ALT | Qt::Key_Down, event) && isChooser(column)) {
        openCell();
    } else {
        const bool opens = matches(Qt::Key_F2, event);
        const bool changes = isTyping(event) || matches(Qt::Key_Backspace, event) || matches(Qt::Key_Delete, event) ||
                             event.matches(QKeySequence::Paste);
        if (changes && editable_ && insertAllowed_ && currentRow() < 0)
            addRow(true);
        if (!(opens || changes) || column.isCheckBox_ || !canEdit(column_) || !searchText_.isEmpty())
            return false;
        if (opens)
            return openCell(), true;
        const QPointer<GridEditor> editor = editor_;
        editor->open();
        if (editor && changes)
            editor->pass(event);
    }
    return true;
}

bool TzorvGrid::isChooser(const GridColumn& column) {
    return column.listChoice_ || !column.choices_.isEmpty();
}

void TzorvGrid::openCell() {
    const GridColumn& column = *columns_[column_];
    if (!canEdit(column_) || column.isCheckBox_)
        return;
    const QPointer<GridEditor> editor = editor_;
    editor->open();
    if (editor && editor->isChooser())
        editor->showList();
}

// ---- Mouse

void TzorvGrid::mousePressEvent(QMouseEvent* event) {
    const QPointer<TzorvGrid> alive(this);
    guarded([&] {
        if (OnMouseDown)
            OnMouseDown(*event);
        if (alive && event->button() == Qt::LeftButton)
            clickCell(*event);
    });
}

void TzorvGrid::clickCell(const QMouseEvent& event) {
    const QModelIndex index = indexAt(event.position().toPoint());
    if (!index.isValid() || !dataSet_)
        return;
    const int from = currentRow();
    if (!moveTo(index.row()))
        return;
    setCurrentColumn(index.column());

    const GridColumn& column = *columns_[column_];
    const bool onMiddle = std::abs(event.position().x() - visualRect(index).center().x()) <= 9;
    const bool onTickBox = marking_ && column.hasTickBox_ &&
                           tickBoxIn(visualRect(index)).adjusted(-2, -2, 2, 2).contains(event.position().toPoint());
    if (onTickBox || (marking_ && event.modifiers() & Qt::ControlModifier)) {
        toggleMark(currentRow());
    } else if (marking_ && event.modifiers() & Qt::ShiftModifier) {
        for (int row = std::min(from, currentRow()); row <= std::max(from, currentRow()); ++row)
            marks_.insert(row);
    } else if (column.isCheckBox_ && onMiddle && canEdit(column_)) {
        dataSet_->set(column.name_, db::yesNo(!(*dataSet_)[column.name_].isYes()));
    }
}

void TzorvGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not on another row: the first click could not leave the current one.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || index.row() != currentRow())
        return;
    if (OnDblClick)
        guarded(Handler(OnDblClick));
    else if (canEdit(column_) && !columns_[column_]->isCheckBox_)
        guarded([this] { editor_->open(); });
}

// ---- Moving and editing

/// Returns whether the grid is on that row now.
bool TzorvGrid::moveTo(int row) {
    const QPointer<TzorvGrid> alive(this);
    setSearchText({});
    editor_->commit();
    revealCurrentRow_ = true;
    catchUpLater();
    const int from = currentRow();
    if (row < 0 || row == from)
        return row >= 0;
    if (newRowIsBlank_)
        dataSet_->updateRecord();
    if (newRowIsBlank_) {
        dataSet_->cancel();
        row -= row > from;
    }
    return dataSet_->goTo(row) && alive && dataSet_;
}

void TzorvGrid::moveSideways(int by) {
    const int step = by < 0 ? -1 : 1;
    int target = column_;
    for (int section = column_ + step; by != 0 && section >= 0 && section < model_->columnCount(); section += step)
        if (!isColumnHidden(section)) {
            target = section;
            by -= step;
        }
    setCurrentColumn(target);
}

/// Through the cells that can be edited, row after row. Returns false where Tab is to leave the grid.
bool TzorvGrid::tabToNextCell(bool forward) {
    editor_->commit();
    const int step = forward ? 1 : -1;
    const auto editableFrom = [&](int section) {
        for (; section >= 0 && section < model_->columnCount(); section += step)
            if (canEdit(section))
                return section;
        return -1;
    };
    int section = editableFrom(column_ + step);
    if (section < 0) {
        section = editableFrom(forward ? 0 : model_->columnCount() - 1);
        const int row = currentRow() + step;
        if (section >= 0)
            dataSet_->readRows(row, row + 1);
        if (section < 0 || !valuesAt(row))
            return false;
        if (!moveTo(row))
            return true;
    }
    setCurrentColumn(section);
    return true;
}

void TzorvGrid::addRow(bool atEnd) {
    editor_->commit();
    if (newRowIsBlank_ || dataSet_->isReadOnly())
        return;
    const QPointer<TzorvGrid> alive(this);
    atEnd ? dataSet_->append() : dataSet_->insert();
    if (alive && dataSet_)
        newRowIsBlank_ = dataSet_->state() == db::State::Insert;
}

bool TzorvGrid::canEdit(int section) const {
    const GridColumn& column = *columns_[section];
    // A choice from a list is stored in another column than the one that shows it.
    const QString& stored = column.listChoice_ ? column.listChoice_->stored : column.name_;
    return editable_ && !column.readOnly_ && !isColumnHidden(section) && currentRow() >= 0 &&
           (dataSet_->isEditing() || dataSet_->isModifiable()) && dataSet_->row().has(stored) &&
           dataSet_->isWritable(stored);
}

// ---- Searching

void TzorvGrid::setIncrementalSearch(bool on, std::function<void(const QString&)> showText) {
    setSearchText({});
    searches_ = on;
    showSearchText_ = std::move(showText);
}

bool TzorvGrid::takeSearchKey(const QKeyEvent& event) {
    if (!searches_.value_or(!editable_))
        return false;
    if (matches(Qt::Key_Backspace, event) && !searchText_.isEmpty()) {
        if (searchText_.size() == 1 || !searchFor(searchText_.chopped(1)))
            setSearchText({});
        return true;
    }
    if (!isTyping(event))
        return false;
    const bool continues = !searchText_.isEmpty() && !sinceSearchKey_.hasExpired(searchPauseMs);
    // A letter that leads nowhere is dropped, and the list says so.
    const QString wanted = (continues ? searchText_ : QString()) + event.text();
    const QPointer<TzorvGrid> alive(this);
    if (searchFor(wanted) || !alive)
        return true;
    const int section = findColumn(searchColumn());
    const QString title =
        section < 0 || columns_[section]->title_.isEmpty() ? searchColumn() : columns_[section]->title_;
    tellBeside(dataSet_->rowCount() == 0
                   ? "The list is empty: what is typed here goes nowhere until a row is added."
                   : QString("Typing here searches the list by %1, and no row starts with \"%2\".").arg(title, wanted));
    return true;
}

bool TzorvGrid::searchFor(const QString& text) {
    const QString name = searchColumn();
    const int section = findColumn(name);
    const QPointer<TzorvGrid> alive(this);
    const bool found = dataSet_->locate([&](const db::Row& row) {
        const QString shown = section < 0 ? row[name].text() : columns_[section]->textOf(row);
        return QStringView(shown).trimmed().startsWith(text, Qt::CaseInsensitive);
    });
    if (!alive)
        return true;
    sinceSearchKey_.start();
    if (found)
        setSearchText(text);
    return found;
}

QString TzorvGrid::searchColumn() const {
    const QString ordering = dataSet_->orderingColumn();
    if (findColumn(ordering) >= 0 || (!ordering.isEmpty() && dataSet_->row().has(ordering)))
        return ordering;
    int first = 0;
    while (first + 1 < model_->columnCount() && isColumnHidden(first))
        ++first;
    return columns_[first]->name_;
}

void TzorvGrid::setSearchText(const QString& text) {
    if (std::exchange(searchText_, text) == text)
        return;
    viewport()->update();
    if (showSearchText_)
        showSearchText_(text);
}

// ---- Marking

void TzorvGrid::setMarking(bool allowed) {
    marking_ = allowed;
    if (!allowed)
        clearMarks();
}

void TzorvGrid::toggleMark(int row) {
    if (row >= 0 && !marks_.erase(row))
        marks_.insert(row);
    viewport()->update();
}

std::vector<db::Row> TzorvGrid::markedRows() const {
    std::vector<db::Row> rows;
    for (const int row : marks_)
        if (const db::Row* values = valuesAt(row))
            rows.push_back(*values);
    return rows;
}

int TzorvGrid::tickBoxColumn() const {
    const auto found = std::ranges::find_if(columns_, [](const auto& column) { return column->hasTickBox_; });
    return found == columns_.end() ? -1 : int(found - columns_.begin());
}

QRect TzorvGrid::tickBoxIn(const QRect& cell) const {
    const int side = style()->pixelMetric(QStyle::PM_IndicatorWidth);
    return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter, {side, side},
                               cell.adjusted(gridMetrics::padding, 0, 0, 0));
}

QRect TzorvGrid::tickBoxAt(int row) const {
    const int section = tickBoxColumn();
    return section < 0 || !valuesAt(row) ? QRect() : tickBoxIn(visualRect(model_->index(row, section)));
}

void TzorvGrid::clearMarks() {
    marks_.clear();
    viewport()->update();
}

} // namespace forms

// Editing a grid's cell in place.
#include "lib/forms/detail/GridParts.h"
#include "lib/forms/detail/Typing.h"

#include "lib/forms/Menu.h"
#include "lib/forms/detail/Input.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

namespace forms {
namespace {

/// The first entry that starts with `typed`, in any case; -1 when none does.
int entryFor(const QComboBox& list, const QString& typed) {
    for (int entry = 0; entry < list.count(); ++entry)
        if (list.itemText(entry).startsWith(typed, Qt::CaseInsensitive))
            return entry;
    return -1;
}

/// Wide enough for its entries, which a list as narrow as its column would cut.
void fitList(QComboBox& list) {
    QAbstractItemView& view = *list.view();
    int widest = 0;
    for (int entry = 0; entry < list.count(); ++entry)
        widest = std::max(widest, view.fontMetrics().horizontalAdvance(list.itemText(entry)));
    view.setMinimumWidth(widest + 2 * view.frameWidth() + view.verticalScrollBar()->sizeHint().width() + 16);
}

} // namespace

void GridEditor::open() {
    if (field_)
        return;
    const QPointer<GridEditor> alive(this);
    grid_.dataSet_->edit();
    if (!alive || !grid_.dataSet_ || !grid_.dataSet_->isEditing())
        return;
    row_ = grid_.currentRow();
    section_ = grid_.column_;
    field_ = newField(*grid_.columns_[section_]);
    initialText_ = text();
    grid_.scrollTo(grid_.model()->index(row_, section_));
    place();
    field_->show();
    field_->setFocus();
}

QWidget* GridEditor::newField(const GridColumn& column) {
    const db::Row& row = grid_.dataSet_->row();
    // Not in the column's format, which may round a number or leave out a part of a date.
    const QString value = row[column.name_].text();
    if (column.listChoice_ && column.listChoice_->list) {
        db::DataSet& list = *column.listChoice_->list;
        list.open();
        auto* combo = new QComboBox(grid_.viewport());
        int current = -1;
        for (const db::Row& each : list.rows()) {
            combo->addItem(each[column.listChoice_->shown].text());
            if (each[column.listChoice_->key] == row[column.listChoice_->stored])
                current = combo->count() - 1;
        }
        // The first item added becomes current by itself, and an empty cell would then seem to hold it already.
        combo->setCurrentIndex(current);
        watchList(*combo);
        return combo;
    }
    if (!column.choices_.isEmpty()) {
        auto* list = new QComboBox(grid_.viewport());
        list->addItems(column.choices_);
        list->setCurrentIndex(list->findText(value));
        watchList(*list);
        return list;
    }
    auto* edit = new QLineEdit(grid_.viewport());
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(shownOnOneLine(value));
    edit->setAlignment(column.alignmentIn(row.columns()) | Qt::AlignVCenter);
    edit->setValidator(new OneLine(edit, column.upper_));
    edit->selectAll();
    return edit;
}

QString GridEditor::text() const {
    if (const auto* list = chooser())
        return list->currentText();
    return static_cast<QLineEdit*>(field_.data())->text();
}

QComboBox* GridEditor::chooser() const {
    return qobject_cast<QComboBox*>(field_);
}

bool GridEditor::isChooser() const {
    return chooser();
}

void GridEditor::watchList(QComboBox& list) {
    typed_.clear();
    fitList(list);
    // A list's own answer to a blank would be to drop down, and the typing would go into it.
    onKeyDown(list.view(), [this](const QKeyEvent& event) { return takeListKey(event); });
}

void GridEditor::pass(const QKeyEvent& event) {
    if (isChooser() && (isTyping(event) || input::matches(Qt::Key_Backspace, event)))
        return typeInChooser(event);
    QKeyEvent copy(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
    // Past the filters, which have seen this key already.
    if (QObject* field = field_)
        field->event(&copy);
}

void GridEditor::typeInChooser(const QKeyEvent& event) {
    QComboBox& list = *chooser();
    if (!isTyping(event)) {
        typed_.chop(1);
    } else if (const QString more = typed_ + event.text(); entryFor(list, more) >= 0) {
        typed_ = more;
    } else if (entryFor(list, event.text()) >= 0) {
        typed_ = event.text(); // a fresh start
    } else {
        return; // a letter that leads nowhere is dropped
    }
    if (const int entry = entryFor(list, typed_); entry >= 0 && !typed_.isEmpty()) {
        list.setCurrentIndex(entry);
        list.view()->setCurrentIndex(list.model()->index(entry, list.modelColumn()));
    }
}

void GridEditor::showList() {
    if (QComboBox* list = chooser())
        list->showPopup();
}

// The dropped-down list lies in a window of its own, so its keys never pass the grid or reach the menus: Tab, Enter
// and the commands take the highlighted entry and go on as they do from the cell.
bool GridEditor::takeListKey(const QKeyEvent& event) {
    QComboBox* list = chooser();
    if (!list)
        return false;
    const bool tab = input::matches(Qt::Key_Tab, event) || input::matches(Qt::SHIFT | Qt::Key_Tab, event) ||
                     input::matches(Qt::SHIFT | Qt::Key_Backtab, event);
    const bool enter = input::matches(Qt::Key_Return, event);
    // Such as Ctrl+S, which would save what is being edited.
    const bool command = event.modifiers() & Qt::ControlModifier && event.key() != Qt::Key_Control;
    if (isTyping(event) || input::matches(Qt::Key_Backspace, event)) {
        typeInChooser(event);
        return true;
    }
    if (!tab && !enter && !command)
        return false;
    if (const QModelIndex highlighted = list->view()->currentIndex(); highlighted.isValid())
        list->setCurrentIndex(highlighted.row());
    list->hidePopup();
    const QPointer<QComboBox> alive(list);
    if (enter)
        return commit(), true;
    // As though it had been pressed in the cell, once the list has handed the focus back; a key sent so is tried as a
    // shortcut first.
    later(this, [alive, key = event.key(), modifiers = event.modifiers(), text = event.text()] {
        QKeyEvent again(QEvent::KeyPress, key, modifiers, text);
        if (alive)
            QApplication::sendEvent(alive, &again);
    });
    return true;
}

// The key goes into the stored column. What the grid shows of the choice (its code, its description) is taken from
// the list's columns of the same names, or else is the entry as listed, until the row is read again; a column that a
// post would store is left alone.
void GridEditor::showChoice(db::DataSet& dataSet, const GridColumn& column, const db::Row& chosen) {
    const auto& choice = *column.listChoice_;
    dataSet.set(choice.stored, chosen[choice.key]);
    const db::Row& row = dataSet.row();
    if (!dataSet.isWritable(column.name_) && row.has(column.name_) && !chosen.has(column.name_))
        dataSet.set(column.name_, chosen[choice.shown]);
    for (int at = 0; at < chosen.columns().size(); ++at)
        if (const QString& name = chosen.columns()[at].name;
            name.compare(choice.key, Qt::CaseInsensitive) != 0 && row.has(name) && !dataSet.isWritable(name))
            dataSet.set(name, chosen.at(at));
}

void GridEditor::commit() {
    if (!field_ || committing_)
        return;
    const QPointer<GridEditor> alive(this);
    committing_ = true;
    const auto done = qScopeGuard([alive] {
        if (alive)
            alive->committing_ = false;
    });
    const GridColumn& column = *grid_.columns_[section_];
    try {
        if (db::DataSet* dataSet = grid_.dataSet_; dataSet && column.listChoice_ && text() != initialText_) {
            const int index = chooser()->currentIndex();
            db::DataSet& list = *column.listChoice_->list;
            if (index >= 0 && index < int(list.rows().size()))
                showChoice(*dataSet, column, list.rows()[size_t(index)]);
        } else if (dataSet && text() != initialText_) {
            if (column.mailAddress_)
                checkMailAddress(text());
            const auto type = dataSet->columns()[dataSet->columns().indexOf(column.name_)].type;
            dataSet->set(column.name_, typedValue(text(), type, column.mask_));
        }
    } catch (const db::BadValue& refusal) {
        showInvalidData(column.title_, refusal.message());
        if (alive && field_)
            field_->setFocus();
        throw db::Abort();
    }
    if (alive)
        close();
}

void GridEditor::close() {
    QWidget* field = std::exchange(field_, nullptr);
    if (!field)
        return;
    if (field->window()->focusWidget() == field)
        grid_.setFocus();
    field->hide();
    field->deleteLater();
}

void GridEditor::followRow() {
    if (field_ && (grid_.currentRow() != row_ || !grid_.dataSet_->isEditing()))
        close();
}

void GridEditor::place() {
    if (field_)
        field_->setGeometry(grid_.visualRect(grid_.model()->index(row_, section_)));
}

} // namespace forms

// Editing a grid's cell in place.
#include "lib/forms/detail/GridParts.h"
#include "lib/forms/detail/Typing.h"

#include <QComboBox>
#include <QLineEdit>

namespace forms {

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
        return combo;
    }
    if (!column.choices_.isEmpty()) {
        auto* list = new QComboBox(grid_.viewport());
        list->addItems(column.choices_);
        list->setCurrentIndex(list->findText(value));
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
    if (const auto* list = qobject_cast<QComboBox*>(field_))
        return list->currentText();
    return static_cast<QLineEdit*>(field_.data())->text();
}

void GridEditor::pass(const QKeyEvent& event) {
    QKeyEvent copy(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
    // Past the filters, which have seen this key already.
    if (QObject* field = field_)
        field->event(&copy);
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
            const int index = static_cast<QComboBox*>(field_.data())->currentIndex();
            db::DataSet& list = *column.listChoice_->list;
            if (index >= 0 && index < int(list.rows().size()))
                dataSet->set(column.listChoice_->stored, list.rows()[size_t(index)][column.listChoice_->key]);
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

// The driver's fields and focus.
#include "tests/support/Driver.h"

#include "lib/forms/Fields.h"
#include "tests/support/Screen.h"

namespace test {
namespace {

/// What a test may call the widget, the best name first.
QStringList namesOf(const QWidget* widget) {
    QStringList names;
    if (const auto* field = dynamic_cast<const forms::Field*>(widget)) {
        names << field->column() << field->caption();
        if (field->dataSet())
            names << field->dataSet()->name() + '.' + field->column();
    } else if (const auto* grid = dynamic_cast<const forms::TzorvGrid*>(widget); grid && grid->dataSet()) {
        names << grid->dataSet()->name();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        names << button->text();
    if (widget->focusPolicy() != Qt::NoFocus || widget->focusProxy())
        for (const QLabel* label : widget->window()->findChildren<QLabel*>())
            if (label->buddy() == widget)
                names << label->text();
    if (!widget->objectName().startsWith("qt_"))
        names << widget->objectName();
    names.removeAll(QString());
    return names;
}

bool isCalled(const QWidget* widget, const QString& name) {
    return std::ranges::any_of(namesOf(widget), [&](const QString& each) { return sameCaption(each, name); });
}

bool isEditable(const QWidget* widget) {
    return widget->isEnabled() && !widget->property("readOnly").toBool() && !widget->inherits("QLabel");
}

/// Among namesakes, a field that can be edited comes before one that cannot, and that before a button.
int rankOf(const QWidget* widget) {
    return widget->inherits("QPushButton") || widget->inherits("QToolButton") ? 0 : isEditable(widget) ? 2 : 1;
}

} // namespace

QWidget* Driver::findField(const QString& field) {
    QWidget* found = nullptr;
    for (QWidget* widget : visibleIn(ready()))
        if (isCalled(widget, field) && (!found || rankOf(widget) > rankOf(found)))
            found = widget;
    return found;
}

QWidget& Driver::field(const QString& field) {
    if (QWidget* found = findField(field))
        return *found;
    QStringList names;
    for (const QWidget* widget : visibleIn(*frontWindow()))
        if (dynamic_cast<const forms::Field*>(widget))
            names << namesOf(widget).mid(0, 2).join(' ');
    fail(QString("There is no field \"%1\"; there are %2.").arg(field, listed(names)));
}

ItemState Driver::fieldState(const QString& field) {
    const QWidget* found = findField(field);
    return found ? ItemState{true, isEditable(found), found->property("checked").toBool()} : ItemState{};
}

Driver& Driver::focusOn(QWidget* widget) {
    if (!widget || widget->window() != &ready() || !widget->isVisible() || !widget->isEnabled())
        fail("The widget to focus is hidden, disabled or not in the front window.");
    step([widget] { widget->setFocus(Qt::MouseFocusReason); });
    return *this;
}

Driver& Driver::focusOn(const QString& name) {
    QWidget& widget = field(name);
    if (!widget.isEnabled())
        fail(QString("The field \"%1\" is disabled.").arg(name));
    return focusOn(&widget);
}

Driver& Driver::fill(const QString& name, const QString& text) {
    if (!isEditable(&field(name)))
        fail(QString("The field \"%1\" cannot be edited.").arg(name));
    if (!focusOn(name).isFocused(name))
        fail(QString("The field \"%1\" did not get the focus.").arg(name));
    // Not by its key, which the window may have taken for a command.
    step([widget = &field(name)] { QMetaObject::invokeMethod(widget, "selectAll"); });
    return text.isEmpty() ? press("Delete") : type(text);
}

QStringList Driver::optionsOf(const QString& name) {
    const QWidget& widget = field(name);
    QStringList options;
    if (const auto* list = qobject_cast<const QComboBox*>(&widget))
        for (int index = 0; index < list->count(); ++index)
            options << list->itemText(index);
    for (const QRadioButton* button : widget.findChildren<QRadioButton*>())
        options << shownCaption(button->text());
    return options;
}

Driver& Driver::choose(const QString& name, const QString& option) {
    const QStringList options = optionsOf(name);
    const int index = options.indexOf(option);
    if (index < 0)
        fail(QString("\"%1\" has no option \"%2\"; it has %3.").arg(name, option, listed(options)));
    QWidget& widget = field(name);
    auto* list = qobject_cast<QComboBox*>(&widget);
    if (!list) {
        QRadioButton* button = widget.findChildren<QRadioButton*>()[index];
        return click(button, {6, button->height() / 2});
    }
    focusOn(name).expectNoDialog();
    step([=] { list->showPopup(); });
    if (!QApplication::activePopupWidget())
        fail(QString("The list \"%1\" did not open.").arg(name));
    step([=] { list->view()->setCurrentIndex(list->model()->index(index, list->modelColumn())); });
    sendKey(Qt::Key_Return, "\r");
    return *this;
}

Driver& Driver::setChecked(const QString& name, bool checked) {
    auto* box = qobject_cast<QAbstractButton*>(&field(name));
    if (!box || !box->isCheckable())
        fail(QString("\"%1\" is no check box.").arg(name));
    return box->isChecked() == checked ? *this : click(box, {6, box->height() / 2});
}

QString Driver::valueOf(const QString& name) {
    const QWidget& widget = field(name);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->isChecked() ? "Y" : "N";
    for (const char* property : {"plainText", "currentText", "text"})
        if (const QVariant text = widget.property(property); text.isValid())
            return text.toString();
    for (const QRadioButton* button : widget.findChildren<QRadioButton*>())
        if (button->isChecked())
            return shownCaption(button->text());
    return {};
}

QString Driver::focused() {
    const QWidget* focus = ready().focusWidget();
    // The focus may lie on a part of the field: a radio button, or a grid's editor.
    for (const QWidget* widget = focus; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (dynamic_cast<const forms::Field*>(widget) || dynamic_cast<const forms::TzorvGrid*>(widget))
            return shownCaption(namesOf(widget).value(0));
    return focus ? shownCaption(namesOf(focus).value(0)) : QString();
}

bool Driver::isFocused(const QString& field) {
    for (const QWidget* widget = ready().focusWidget(); widget && !widget->isWindow(); widget = widget->parentWidget())
        if (isCalled(widget, field))
            return true;
    return false;
}

} // namespace test

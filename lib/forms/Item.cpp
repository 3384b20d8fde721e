// Items, and the controls that stand in them.
#include "lib/forms/Layout.h"

#include "lib/forms/detail/Node.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFocusEvent>
#include <QMainWindow>
#include <QSpinBox>

namespace forms {
namespace {

/// Enter on a button that the user has tabbed to must not press another one.
class Button : public QPushButton {
public:
    explicit Button(const QString& caption) : QPushButton(caption) { setAutoDefault(false); }

protected:
    void focusInEvent(QFocusEvent* event) override {
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            tabbedTo_ = (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason);
        QPushButton::focusInEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (tabbedTo_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
            click();
        else
            QPushButton::keyPressEvent(event);
    }

private:
    bool tabbedTo_ = false;
};

std::vector<Field*> fieldsIn(QWidget* parent) {
    std::vector<Field*> fields;
    for (QWidget* widget : parent->findChildren<QWidget*>() + QWidgetList{parent})
        if (auto* field = dynamic_cast<Field*>(widget))
            fields.push_back(field);
    return fields;
}

template <class W>
Control<W> field(W* widget, const QString& caption, const QString& column) {
    widget->setColumn(column);
    return {widget, caption};
}

void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}

Qt::Orientations growthOf(const QWidget* widget) {
    Qt::Orientations directions = widget->sizePolicy().expandingDirections();
    if (widget->layout())
        directions |= widget->layout()->expandingDirections();
    return directions;
}

} // namespace

Node& nodeOf(const Item& item) {
    return *item.node_;
}

void Node::fit() const {
    const int digit = widget->fontMetrics().horizontalAdvance('0');
    if (auto* edit = dynamic_cast<Edit*>(widget)) {
        if (chars)
            edit->setFixedWidth(edit->widthFor(*chars));
        else if (edit->minimumWidth() == 0)
            edit->setMinimumWidth(std::min(edit->widthFor(6), edit->maximumWidth()));
    } else if (chars) {
        const bool hasArrows = qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget);
        const int frame = qobject_cast<QLabel*>(widget) ? 4 : hasArrows ? 36 : 14;
        const int least = qobject_cast<QAbstractButton*>(widget) ? widget->sizeHint().width() : 0;
        widget->setFixedWidth(std::max(*chars * digit + frame, least));
    }
    if (lines > 0) {
        const auto* memo = dynamic_cast<Memo*>(widget);
        widget->setFixedHeight(memo ? memo->heightFor(lines) : lines * widget->fontMetrics().lineSpacing() + 8);
    }
}

Item::Item(QWidget* widget) : Item(widget, {}) {}

Item::Item(QWidget* widget, const QString& caption) : node_(std::make_shared<Node>()) {
    node_->widget = widget;
    if (!widget)
        return;
    if (!caption.isEmpty())
        node_->caption = new Caption(caption, widget);
    const bool isField = dynamic_cast<Field*>(widget);
    const bool isOneLine = isField && !qobject_cast<QPlainTextEdit*>(widget);
    node_->growsAcross = (growthOf(widget) & Qt::Horizontal) || dynamic_cast<Text*>(widget);
    node_->growsDown = (growthOf(widget) & Qt::Vertical) && !isOneLine;
    node_->isPanel = !isField && (widget->layout() || node_->growsDown || widget->inherits("QToolBar") ||
                                  widget->metaObject() == &QWidget::staticMetaObject ||
                                  widget->metaObject() == &QFrame::staticMetaObject);
}

Item& Item::bindTo(db::DataSet& dataSet) {
    if (control())
        for (Field* field : fieldsIn(control()))
            if (!field->dataSet() && !field->column().isEmpty())
                field->bindTo(&dataSet);
    return *this;
}

Item& Item::grow(int share) {
    node_->share = share;
    return *this;
}

QWidget* Item::widget() {
    if (node_->caption || !node_->widget) {
        const auto share = node_->share;
        node_ = Item(Row{*this}).node_;
        node_->share = share;
    }
    node_->fit();
    return node_->widget;
}

Item& Item::as(QWidget*& kept) {
    kept = widget();
    return *this;
}

Item& Item::background(const QColor& colour) {
    if (auto* field = dynamic_cast<Field*>(control())) {
        field->setBackground(colour);
    } else {
        const bool isButton = qobject_cast<QPushButton*>(control());
        control()->setAutoFillBackground(!isButton);
        setRole(control(), isButton ? QPalette::Button : QPalette::Window, colour);
    }
    return *this;
}

void Item::attachTo(QWidget* parent, int margin) {
    if (auto* frame = qobject_cast<QMainWindow*>(parent)) {
        parent = new QWidget;
        frame->setCentralWidget(parent);
    }
    if (margin < 0)
        margin = qobject_cast<QDialog*>(parent) ? 12 : 8;
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->addWidget(node_->isPanel && !node_->first ? widget() : Column{*this}.widget());
}

QWidget* Item::control() const {
    return node_->widget;
}

void Item::setChars(int count) {
    node_->chars = count;
    node_->growsAcross = false;
    node_->fit();
}

void Item::setLines(int count) {
    node_->lines = count;
    node_->growsDown = false;
    node_->fit();
}

void Item::setHint(const QString& hint) {
    control()->setToolTip(hint);
    if (node_->caption)
        node_->caption->setToolTip(hint);
}

void Item::setHidden(bool hidden) {
    // Showing a widget that has no parent yet would open it as a window.
    for (QWidget* widget : {control(), static_cast<QWidget*>(node_->caption)})
        if (widget && hidden)
            widget->hide();
        else if (widget && widget->isHidden())
            widget->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

void Item::setBold() {
    QFont font = control()->font();
    font.setBold(true);
    control()->setFont(font);
}

void Item::setColour(const QColor& colour) {
    if (auto* field = dynamic_cast<Field*>(control()))
        return field->setColourRule([colour](const db::Row&) { return colour; });
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        setRole(control(), role, colour);
}

void Item::setPicker(Handler pick) {
    if (auto* edit = dynamic_cast<Edit*>(control()))
        return edit->setPicker(std::move(pick));
    onKey(control(), "F2", pick);
    onDoubleClick(control(), pick);
}

void Item::setOnChange(Handler handler) {
    QWidget* widget = control();
    if (auto* field = dynamic_cast<Field*>(widget))
        field->onChange(std::move(handler));
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        on(edit, &QLineEdit::textEdited, widget, std::move(handler));
    else if (auto* list = qobject_cast<QComboBox*>(widget))
        on(list, &QComboBox::activated, widget, std::move(handler));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        on(button, &QAbstractButton::clicked, widget, std::move(handler));
    else if (auto* number = qobject_cast<QSpinBox*>(widget))
        on(number, &QSpinBox::valueChanged, widget, std::move(handler));
    else
        throw std::logic_error("This kind of widget does not tell of its changes.");
}

void Item::setNoTabStop() {
    if (control()->focusPolicy() != Qt::NoFocus || dynamic_cast<RadioGroup*>(control()))
        control()->setFocusPolicy(Qt::ClickFocus);
    if (auto* group = dynamic_cast<RadioGroup*>(control()))
        for (int index = 0; group->button(index); ++index)
            group->button(index)->setFocusPolicy(Qt::ClickFocus);
}

Control<Edit> edit(const QString& caption, const QString& column) {
    return field(new Edit, caption, column);
}

Control<Edit> dateEdit(const QString& caption, const QString& column) {
    auto control = edit(caption, column);
    control.get()->enableDateKeys();
    return control.format("dd.MM.yyyy").chars(0);
}

Control<Memo> memo(const QString& caption, const QString& column) {
    return field(new Memo, caption, column);
}

Control<Text> text(const QString& caption, const QString& column) {
    return field(new Text, caption, column);
}

Control<Text> text(const QString& column) {
    return text({}, column);
}

Control<Check> check(const QString& caption, const QString& column) {
    return field(new Check(caption), {}, column);
}

Control<RadioGroup> radios(const QString& caption, const QString& column, const std::vector<Option>& options,
                           int columns) {
    return field(new RadioGroup(options, columns), caption, column);
}

Control<Lookup> lookup(const QString& caption, const QString& column, const std::vector<Option>& options) {
    auto control = field(new Lookup, caption, column);
    control.get()->setOptions(options);
    return control;
}

Control<Lookup> lookup(const QString& caption, const QString& column, db::DataSet& list, const QString& keyColumn,
                       const QString& shownColumn) {
    auto* widget = new Lookup;
    widget->setColumn(column);
    widget->setList(list, keyColumn, shownColumn);
    return {widget, caption};
}

Control<QLabel> label(const QString& text) {
    auto* widget = new QLabel;
    widget->setTextFormat(Qt::PlainText);
    widget->setText(text);
    return widget;
}

Control<QLabel> paragraph(const QString& text) {
    auto control = label(text);
    control.get()->setWordWrap(true);
    nodeOf(control).growsAcross = true;
    return control;
}

Control<QPushButton> button(const QString& caption, Handler click) {
    QPushButton* widget = new Button(caption);
    on(widget, &QPushButton::clicked, widget, std::move(click));
    return widget;
}

Control<QSpinBox> spinBox(const QString& caption, int minimum, int maximum, int value) {
    auto* widget = new QSpinBox;
    widget->setRange(minimum, maximum);
    widget->setValue(value);
    return {widget, caption};
}

Item stretch() {
    return Item(nullptr);
}

void rebind(QWidget* parent, db::DataSet* from, db::DataSet* to) {
    for (Field* field : fieldsIn(parent))
        if (field->dataSet() == from && !field->column().isEmpty())
            field->bindTo(to);
}

} // namespace forms

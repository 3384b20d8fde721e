#include "lib/forms/Fields.h"

#include "lib/forms/Menu.h"
#include "lib/forms/detail/Caption.h"
#include "lib/forms/detail/GridParts.h"
#include "lib/forms/detail/Typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>

namespace forms {
namespace {

QColor editingColour(0xFF, 0xFF, 0xE1);

/// Any data set may have turned read-only without a word, so the field asks again before each input.
bool isInput(const QEvent& event) {
    return event.type() == QEvent::KeyPress || event.type() == QEvent::MouseButtonPress ||
           event.type() == QEvent::FocusIn || event.type() == QEvent::Show;
}

void setColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, role, colour.isValid() ? colour : QApplication::palette().color(group, role));
}

} // namespace

void setEditingColour(const QColor& colour) {
    editingColour = colour;
}

class Field::Watcher : public QObject {
public:
    explicit Watcher(Field& field) : field_(field) { field.widget_->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (isInput(*event) && field_.widget_->window()->isVisible() && (field_.dataSet_ || !field_.bound_)) {
            guarded([this] { field_.updateLock(); });
            if (event->type() == QEvent::KeyPress)
                tellIfLost(*static_cast<QKeyEvent*>(event));
        } else if (event->type() == QEvent::FocusOut)
            field_.updateColours();
        return false;
    }

private:
    /// A box that takes no typing says so, as a read-only list does, or the keys would vanish without a word.
    void tellIfLost(const QKeyEvent& key) const {
        QWidget* box = field_.widget_;
        const bool takesText = qobject_cast<QLineEdit*>(box) || qobject_cast<QPlainTextEdit*>(box);
        if (field_.locked_ && takesText && isTyping(key))
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), ReadOnlyFieldTip, box);
    }

    Field& field_;
};

Field::Field(QWidget* widget) : widget_(widget), watcher_(std::make_unique<Watcher>(*this)) {}

Field::~Field() = default;

void Field::bindTo(db::DataSet* dataSet) {
    if (dataSet_) {
        dataSet_->currentChanged.disconnect(lifetime());
        dataSet_->collectEdits.disconnect(lifetime());
    }
    if (bound_ && !column_.isEmpty()) {
        dataSet_ = nullptr;
        refresh(); // what was typed for the old data set must not reach the new one
    }
    dataSet_ = dataSet;
    if (!dataSet)
        return;
    bound_ = true;
    dataSet->currentChanged.connect(lifetime(), [this] { refresh(); });
    dataSet->collectEdits.connect(lifetime(), [this] { collect(); });
    refresh();
}

db::DataSet* Field::dataSet() const {
    return dataSet_;
}

void Field::setColumn(const QString& column) {
    if (widget_->objectName() == column_)
        widget_->setObjectName(column);
    column_ = column;
    refresh();
}

QString Field::column() const {
    return column_;
}

void Field::setFormat(const QString& mask) {
    format_ = mask;
    refresh();
}

void Field::setReadOnlyWhen(std::function<bool()> test) {
    readOnlyWhen_ = std::move(test);
    // Until then the window that the test asks may be half built.
    if (dataSet_ || widget_->isVisible())
        updateLock();
}

void Field::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    updateLock();
}

void Field::setColourRule(std::function<QColor(const db::Row&)> rule) {
    colourRule_ = std::move(rule);
    refresh();
}

void Field::setBackground(const QColor& colour) {
    background_ = colour;
    updateColours();
}

QLabel* Field::captionLabel() const {
    return Caption::of(widget_);
}

void Field::setCaption(const QString& caption) {
    widget_->setAccessibleName(caption);
    if (Caption* label = Caption::of(widget_))
        label->setCaption(caption);
    else if (auto* box = qobject_cast<QCheckBox*>(widget_))
        box->setText(caption);
}

QString Field::caption() const {
    return widget_->accessibleName();
}

void Field::onChange(Handler handler) {
    userChanged.connect(std::move(handler));
}

void Field::refresh() {
    if (bound_ && !column_.isEmpty())
        display(stored());
    if (colourRule_)
        colour_ = colourRule_(dataSet_ ? dataSet_->row() : db::Row());
    updateLock();
}

bool Field::isLive() const {
    return dataSet_ && dataSet_->isOpen() && !column_.isEmpty();
}

const db::Column& Field::description() const {
    return dataSet_->columns()[dataSet_->columns().indexOf(column_)];
}

db::Value Field::stored() const {
    return isLive() ? dataSet_->row()[column_] : db::Value();
}

QString Field::formatted(const db::Value& value) const {
    return format_.isEmpty() || value.type() == db::Value::Type::Text ? value.text() : value.format(format_);
}

void Field::assign(const db::Value& value) {
    if (isLive() && value != stored())
        dataSet_->set(column_, value);
    forgetTyping();
    display(isLive() ? stored() : value);
}

bool Field::choose(const db::Value& value) {
    updateLock();
    const QPointer<const QObject> alive(lifetime());
    const bool taken = !locked_ && guarded([&] { assign(value); });
    if (taken && alive)
        guarded([this] { userChanged(); });
    return taken || !alive;
}

void Field::updateLock() {
    const bool writable =
        isLive() && dataSet_->isWritable(column_) &&
        (dataSet_->isEditing() || ((dataSet_->row() || dataSet_->insertsOnEdit()) && dataSet_->isModifiable()));
    const bool ruled = readOnlyWhen_ && (dataSet_ || widget_->isVisible()) && readOnlyWhen_();
    rowLocked_ = (bound_ && !column_.isEmpty() && !writable) || ruled;
    if (const bool locked = rowLocked_ || readOnly_; std::exchange(locked_, locked) != locked)
        applyLock(locked);
    updateColours();
}

void Field::updateColours() {
    QPalette palette = widget_->palette();
    if (qobject_cast<QLineEdit*>(widget_) || qobject_cast<QPlainTextEdit*>(widget_)) {
        const bool looksLocked = hasPicker() ? rowLocked_ : locked_;
        QColor base = background_;
        if (!base.isValid() && looksLocked)
            base = QApplication::palette().color(QPalette::Disabled, QPalette::Base);
        if (!looksLocked && editingColour.isValid() && forms::hasFocus(widget_))
            base = editingColour;
        setColour(palette, QPalette::Base, base);
    } else if (background_.isValid() || widget_->autoFillBackground()) {
        widget_->setAutoFillBackground(background_.isValid());
        setColour(palette, widget_->backgroundRole(), background_);
    }
    if (colourRule_)
        for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            setColour(palette, role, colour_);
    if (palette != widget_->palette())
        widget_->setPalette(palette);
}

TypedField::TypedField(QWidget* widget) : Field(widget), widget_(widget) {
    onKeyDown(widget, [this](const QKeyEvent& event) { return takeKey(event); });
    onExit(widget, [this] {
        collect();
        beforeTyping_.reset();
        if (isLive())
            display(stored());
        // No focus event tells of a move made as a dialog closes, before this window is the active one again.
        updateColours();
    });
}

void TypedField::display(const db::Value& value) {
    const bool same = std::exchange(seen_, value) == value;
    if (writing_ || (same && beforeTyping_ && isLive() && dataSet()->isEditing()))
        return;
    forgetTyping();
    showText(formatted(value));
}

void TypedField::forgetTyping() {
    pending_ = false;
    beforeTyping_.reset();
}

void TypedField::textTyped() {
    if (!isLive()) {
        pending_ = true;
        return userChanged();
    }
    const QPointer<const QObject> alive(lifetime());
    auto takeBack = qScopeGuard([&] {
        if (!alive)
            return;
        writing_ = false;
        beforeTyping_.reset();
        display(stored());
    });
    writing_ = true;
    dataSet()->edit();
    if (!alive || !isLive())
        return;
    takeBack.dismiss();
    writing_ = false;

    pending_ = true;
    if (!beforeTyping_)
        beforeTyping_ = stored();
    if (description().type == db::Value::Type::Text && objection().isEmpty())
        store();
}

void TypedField::collect() {
    if (!pending_)
        return;
    const QString wrong = objection();
    if (!isLive()) {
        // With nowhere to store it, a malformed text is left to whoever reads the field.
        pending_ = false;
        if (wrong.isEmpty())
            showText(formatted(parsed(typedText())));
        return;
    }
    if (!wrong.isEmpty())
        refuseText(wrong);
    const QPointer<const QObject> alive(lifetime());
    store();
    if (alive) {
        beforeTyping_.reset();
        display(stored());
    }
}

QString TypedField::objection() const {
    try {
        const db::Value value = parsed(typedText());
        if (isLive())
            description().accept(value);
        return {};
    } catch (const db::BadValue& bad) {
        return bad.message();
    }
}

void TypedField::store() {
    pending_ = false;
    // The format may hide part of the value, which the same text typed again must not wipe.
    if (typedText() == formatted(stored()))
        return;
    const QPointer<const QObject> alive(lifetime());
    // Seen in advance, so that the echo leaves the text alone and only a hook's change of it shows.
    seen_ = description().accept(parsed(typedText()));
    dataSet()->set(column(), db::Value(seen_));
    if (alive)
        userChanged();
}

bool TypedField::takeKey(const QKeyEvent& event) {
    const bool isEnter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (isEnter && qobject_cast<QLineEdit*>(widget_))
        collect();
    if (event.key() != Qt::Key_Escape || !pending_ || !isLive() || objection().isEmpty())
        return false;
    abandon();
    return true;
}

void TypedField::abandon() {
    const db::Value before = beforeTyping_.value_or(stored());
    const bool changes = before != stored();
    assign(before);
    if (changes)
        userChanged();
}

void TypedField::refuseText(const QString& objection) {
    // A timer may post while the message shows.
    if (!std::exchange(refusing_, true)) {
        const QPointer<const QObject> alive(lifetime());
        showInvalidData(caption(), objection);
        if (alive) {
            refusing_ = false;
            focus(widget_);
        }
    }
    throw db::Abort();
}

} // namespace forms

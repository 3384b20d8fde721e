// The fields whose value is chosen, not typed.
#include "lib/forms/Fields.h"

#include <QGridLayout>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QWheelEvent>

namespace forms {
namespace {

std::vector<Option> numbered(std::vector<Option> options) {
    for (int index = 0; Option & option : options) {
        if (option.value.isNull())
            option.value = index;
        ++index;
    }
    return options;
}

/// -1 when it is missing. By their texts, so that option 2 is found for a text column that holds "2".
int indexOf(const std::vector<db::Value>& values, const db::Value& value) {
    const QString text = value.text().trimmed();
    const auto found = std::ranges::find_if(
        values, [&](const db::Value& each) { return each.text().trimmed() == text || each == value; });
    return found == values.end() ? -1 : int(found - values.begin());
}

} // namespace

Check::Check(const QString& caption, QWidget* parent) : QCheckBox(caption, parent), Field(this) {
    setAccessibleName(caption);
}

void Check::display(const db::Value& value) {
    setChecked(value.isYes());
    checkStateSet(); // amid a click Qt leaves this, and with it stateChanged(), to nextCheckState()
}

void Check::nextCheckState() {
    choose(db::yesNo(!isChecked()));
}

// A choice that cannot be written must not look as if a click would take; an edit says so by its colour instead.
void Check::applyLock(bool locked) {
    setEnabled(!locked);
}

RadioGroup::RadioGroup(const std::vector<Option>& options, int columns, QWidget* parent)
    : QWidget(parent), Field(this), buttons_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    if (columns <= 0)
        columns = int(options.size());
    for (const Option& option : numbered(options)) {
        const int index = int(values_.size());
        auto* button = new QRadioButton(option.caption);
        grid->addWidget(button, index / columns, index % columns);
        buttons_->addButton(button, index);
        values_.push_back(option.value);
    }
    showIndex(-1);
    connect(buttons_, &QButtonGroup::idToggled, lifetime(), [this](int index, bool checked) {
        if (checked && index != index_)
            guarded([&] { toggled(index); });
    });
    onChange([this] { changed(); });
}

int RadioGroup::index() const {
    return index_;
}

void RadioGroup::setIndex(int index) {
    assign(button(index) ? values_[index] : db::Value());
}

QAbstractButton* RadioGroup::button(int index) const {
    return buttons_->button(index);
}

void RadioGroup::display(const db::Value& value) {
    // Taking the row's lock shows the old value once more, which would undo the click under way.
    if (!choosing_ || indexOf(values_, value) != index_)
        showIndex(indexOf(values_, value));
}

void RadioGroup::showIndex(int index) {
    index_ = index;
    buttons_->setExclusive(index >= 0);
    for (QAbstractButton* each : buttons_->buttons())
        each->setChecked(each == button(index));
    buttons_->setExclusive(true);
    // One tab stop for the group; the arrows move within it.
    for (QAbstractButton* each : buttons_->buttons())
        each->setFocusPolicy(focusPolicy() == Qt::NoFocus && each == button(std::max(index, 0)) ? Qt::StrongFocus
                                                                                                : Qt::ClickFocus);
}

void RadioGroup::toggled(int index) {
    const QPointer<RadioGroup> alive(this);
    choosing_ = true;
    const bool taken = choose(values_[index]);
    if (!alive)
        return;
    choosing_ = false;
    if (!taken)
        showIndex(index_);
}

void RadioGroup::applyLock(bool locked) {
    setEnabled(!locked);
}

void RadioGroup::focusInEvent(QFocusEvent* event) {
    if (QAbstractButton* chosen = button(std::max(index_, 0)))
        chosen->setFocus(event->reason());
}

Lookup::Lookup(QWidget* parent) : QComboBox(parent), Field(this) {
    setSizeAdjustPolicy(AdjustToContents);
    setMaxVisibleItems(20);
    setFocusPolicy(Qt::StrongFocus);
    on(this, &QComboBox::currentIndexChanged, lifetime(), [this] {
        if (!showing_)
            before_ = std::exchange(wanted_, value());
    });
    on(this, &QComboBox::activated, lifetime(), [this] {
        const auto before = std::exchange(before_, std::nullopt);
        if (before && !choose(value()))
            display(isLive() ? stored() : *before);
    });
    onChange([this] { changed(); });
}

void Lookup::setOptions(const std::vector<Option>& options) {
    listLink_.reset();
    setEntries(numbered(options));
}

void Lookup::setList(db::DataSet& list, const QString& keyColumn, const QString& shownColumn) {
    // The longest of a table's names must not decide the window's width.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto load = [this, &list, keyColumn, shownColumn] {
        std::vector<Option> entries;
        if (list.isOpen())
            for (const db::Row& row : list.rows())
                entries.push_back({row[shownColumn].text(), row[keyColumn]});
        setEntries(entries);
    };
    listLink_ = std::make_unique<QObject>();
    list.rowsReset.connect(listLink_.get(), load);
    list.afterPost.connect(listLink_.get(), load);
    load();
}

void Lookup::setEntries(const std::vector<Option>& entries) {
    const QScopedValueRollback showing(showing_, true);
    clear();
    values_.clear();
    QStringList captions;
    for (const Option& entry : entries) {
        captions << entry.caption;
        values_.push_back(entry.value);
    }
    addItems(captions);
    // As any list does, one without a column starts on its first entry.
    if (column().isEmpty() && !values_.empty() && !setByProgram_ && indexOf(values_, wanted_) < 0)
        wanted_ = values_.front();
    display(wanted_);
}

db::Value Lookup::value() const {
    if (currentIndex() < 0)
        return isLive() ? stored() : db::Value();
    return currentIndex() < std::ssize(values_) ? values_[currentIndex()] : db::Value(currentText());
}

void Lookup::setValue(const db::Value& value) {
    setByProgram_ = true;
    assign(value);
}

void Lookup::display(const db::Value& value) {
    const QScopedValueRollback showing(showing_, true);
    wanted_ = value;
    before_.reset();
    // A code that the list no longer offers is still the row's value.
    if (!column().isEmpty())
        setPlaceholderText(value.type() == db::Value::Type::Text ? value.text() : QString());
    setCurrentIndex(indexOf(values_, value));
}

void Lookup::showPopup() {
    if (!isLocked())
        QComboBox::showPopup();
}

void Lookup::keyPressEvent(QKeyEvent* event) {
    if (isLocked())
        event->ignore();
    else
        QComboBox::keyPressEvent(event);
}

void Lookup::applyLock(bool locked) {
    setEnabled(!locked);
}

void Lookup::wheelEvent(QWheelEvent* event) {
    event->ignore(); // scrolling past a field must not change it
}

} // namespace forms

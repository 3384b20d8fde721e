#include "lib/forms/Fields.h"

#include "lib/forms/Menu.h"
#include "lib/forms/TypedDate.h"
#include "lib/forms/detail/Input.h"
#include "lib/forms/detail/Typing.h"
#include "lib/platform/net/Mail.h"

#include <QCalendarWidget>
#include <QPainter>
#include <QWidgetAction>

namespace forms {
namespace {

using Type = db::Value::Type;

constexpr int buttonWidth = 24;

QIcon drawnIcon(void (*draw)(QPainter&)) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap picture(16 * scale, 16 * scale);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        painter.setPen(QPen(QColor(0x5F, 0x70, 0x85), 1));
        draw(painter);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

void drawLens(QPainter& painter) {
    painter.setPen(QPen(painter.pen().color(), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(QPointF(7, 7), 3.8, 3.8);
    painter.drawLine(QPointF(10, 10), QPointF(13, 13));
}

void drawCalendar(QPainter& painter) {
    painter.drawRoundedRect(QRectF(2.5, 3.5, 11, 10), 1, 1);
    painter.fillRect(3, 4, 10, 2, painter.pen().color());
    for (const int x : {5, 10})
        painter.fillRect(x, 2, 1, 2, painter.pen().color());
    for (const QPoint day : {QPoint(5, 8), QPoint(9, 8), QPoint(5, 11), QPoint(9, 11)})
        painter.fillRect(QRect(day, QSize(2, 1)), painter.pen().color());
}

} // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent), TypedField(this) {
    setValidator(new OneLine(this));
    on(this, &QLineEdit::textEdited, lifetime(), [this] { textTyped(); });
}

void Edit::setUpperCase(bool upper) {
    delete validator();
    setValidator(new OneLine(this, upper));
}

bool Edit::isUpper() const {
    const auto* line = dynamic_cast<const OneLine*>(validator());
    return line && line->upper();
}

void Edit::setText(const QString& text) {
    assign(isLive() ? parsed(text) : text);
}

void Edit::showText(const QString& shown) {
    // A memo's line breaks would show as boxes.
    const QString line = shownOnOneLine(shown);
    if (line == text())
        return;
    // A stored text shows as it is, also in a field that makes capitals of what is typed.
    const QValidator* const checks = validator();
    setValidator(nullptr);
    QLineEdit::setText(line);
    setValidator(checks);
    if (!forms::hasFocus(this))
        setCursorPosition(0);
}

void Edit::setMailAddress() {
    mailAddress_ = true;
}

db::Value Edit::parsed(const QString& text) const {
    if (mailAddress_)
        checkMailAddress(text);
    const Type type = isLive() ? description().type : calendarButton_ ? Type::Timestamp : Type::Text;
    return typedValue(text, type, format());
}

void Edit::applyLock(bool locked) {
    QLineEdit::setReadOnly(locked);
    if (calendarButton_)
        calendarButton_->setEnabled(!locked);
}

void Edit::setPicker(Handler pick) {
    onKey(this, "F2", pick);
    onDoubleClick(this, pick);
    QAction* button = addAction(drawnIcon(drawLens), TrailingPosition);
    button->setToolTip("Choose (F2)");
    on(button, &QAction::triggered, lifetime(), [this, pick] {
        focus(this);
        if (forms::hasFocus(this))
            pick();
    });
    hasPicker_ = true;
    updateColours();
}

int Edit::widthFor(int chars) const {
    const QFontMetricsF metrics(font());
    const QString sample = formatted(QDateTime({2088, 5, 28}, {10, 48, 48}));
    const double room =
        chars == 0 ? metrics.horizontalAdvance(sample) : chars * metrics.horizontalAdvance(isUpper() ? 'N' : '0');
    return qCeil(room) + 14 + (hasPicker_ ? buttonWidth : 0) + (calendarButton_ ? buttonWidth : 0);
}

QDate Edit::date() const {
    return dateTime().date();
}

void Edit::setDate(QDate date) {
    assign(date);
}

QDateTime Edit::dateTime() const {
    return readMoment(text(), format());
}

void Edit::setDateTime(const QDateTime& moment) {
    assign(moment);
}

void Edit::enableDateKeys() {
    if (calendarButton_)
        return;
    calendarButton_ = addAction(drawnIcon(drawCalendar), TrailingPosition);
    calendarButton_->setToolTip("Calendar (Alt+Down)");
    calendarButton_->setEnabled(!isLocked());
    on(calendarButton_, &QAction::triggered, lifetime(), [this] { openCalendar(); });
}

// Not a key hook, so that a window's own hooks for these keys come first.
void Edit::keyPressEvent(QKeyEvent* event) {
    bool taken = true;
    guarded([&] { taken = calendarButton_ && !isLocked() && takeDateKey(*event); });
    if (!taken)
        QLineEdit::keyPressEvent(event);
}

bool Edit::takeDateKey(const QKeyEvent& event) {
    const bool up = input::matches(Qt::KeypadModifier | Qt::Key_Plus, event);
    const bool down = input::matches(Qt::KeypadModifier | Qt::Key_Minus, event);
    if (up || down)
        enterDate(date().isValid() ? date().addDays(up ? 1 : -1) : QDate::currentDate());
    else if (event.key() == Qt::Key_Backspace)
        enterDate({});
    else if (input::matches(Qt::ALT | Qt::Key_Down, event))
        openCalendar();
    else
        return false;
    return true;
}

/// Moves to another day at the same time; an empty field that shows a time starts from now.
void Edit::enterDate(QDate day) {
    const bool showsTime = format().contains('h', Qt::CaseInsensitive) ||
                           (format().isEmpty() && isLive() && description().type == Type::Timestamp);
    const QTime now = QTime::currentTime();
    QTime time = showsTime ? QTime(now.hour(), now.minute(), now.second()) : QTime(0, 0);
    if (!stored().isNull() && text() == formatted(stored()))
        time = stored().time();
    else if (dateTime().isValid())
        time = dateTime().time();

    const db::Value value = day.isValid() ? db::Value(day, time) : db::Value();
    const QPointer<Edit> alive(this);
    if (formatted(value) != text() && choose(value) && alive)
        selectAll();
}

void Edit::openCalendar() {
    focus(this);
    if (!forms::hasFocus(this))
        return;
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    auto* holder = new QWidgetAction(popup);
    holder->setDefaultWidget(calendar);
    popup->addAction(holder);
    for (const auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        on(calendar, chosen, lifetime(), [this, popup, calendar] {
            const QDate day = calendar->selectedDate();
            popup->close();
            enterDate(day);
        });
    popup->popup(mapToGlobal(rect().bottomLeft()));
    calendar->setFocus();
}

} // namespace forms

#include "lib/forms/Fields.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace forms {
namespace {

/// Sets a value apart from the captions around it.
const QColor valueColour(0x14, 0x3C, 0x78);

QString onOneLine(QString text) {
    return text.replace("\r\n", " ").replace('\n', ' ');
}

} // namespace

Text::Text(QWidget* parent) : QLabel(parent), Field(this) {
    setTextFormat(Qt::PlainText);
}

void Text::display(const db::Value& value) {
    setText(formatted(value));
}

QSize Text::sizeHint() const {
    if (wordWrap())
        return QLabel::sizeHint();
    const int digit = fontMetrics().horizontalAdvance('0');
    const int width = std::clamp(fontMetrics().horizontalAdvance(onOneLine(text())) + 2, 8 * digit, 50 * digit);
    return QSize(width, fontMetrics().height() + 4).grownBy(contentsMargins());
}

QSize Text::minimumSizeHint() const {
    return wordWrap() ? QLabel::minimumSizeHint()
                      : QSize(4 * fontMetrics().horizontalAdvance('0'), sizeHint().height());
}

bool Text::event(QEvent* event) {
    const bool asksForRest = event->type() == QEvent::ToolTip && toolTip().isEmpty() && !wordWrap() &&
                             fontMetrics().horizontalAdvance(onOneLine(text())) > contentsRect().width();
    if (!asksForRest)
        return QLabel::event(event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Qt::convertFromPlainText(text()), this);
    return true;
}

void Text::paintEvent(QPaintEvent* event) {
    if (wordWrap())
        return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    const QColor colour = palette().color(foregroundRole());
    const bool usual = isEnabled() && colour == QApplication::palette().color(QPalette::WindowText);
    painter.setPen(usual ? valueColour : colour);
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(onOneLine(text()), Qt::ElideRight, contentsRect().width()));
}

} // namespace forms

#include "lib/forms/Theme.h"

#include "lib/forms/Guard.h"

#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

namespace forms {
namespace {

const QColor ground(0xF2, 0xF4, 0xF7);
const QColor ink(0x1C, 0x23, 0x2B);
const QColor line(0xC9, 0xCF, 0xD8);
const QColor accent(0x2F, 0x6F, 0xB7);

QPalette lightPalette() {
    QPalette palette(QColor(0xF0, 0xF2, 0xF5), ground);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, ink);
        palette.setColor(QPalette::Disabled, role, QColor(0x93, 0x9A, 0xA4));
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xEB, 0xEE, 0xF2)); // of read-only fields too
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF9, 0xFB));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::Mid, line);
    palette.setColor(QPalette::PlaceholderText, QColor(0x6B, 0x74, 0x80));
    palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE8));
    return palette;
}

/// What a scroll bar looks like, as a key to its painting. Qt's raster engine hands each of a tall scroll bar's
/// gradients and lines to a pool of threads and waits for them, which costs more than a list's rows cost to paint, so
/// a scroll bar is painted once for each look and then copied: a list that is read again repaints its bars unchanged.
QString scrollBarKey(const QStyleOptionSlider& bar, qreal ratio) {
    return QString("qvt-scrollbar-%1x%2@%3:%4,%5,%6,%7,%8,%9,%10:%11,%12,%13,%14")
        .arg(bar.rect.width())
        .arg(bar.rect.height())
        .arg(ratio)
        .arg(int(bar.orientation))
        .arg(bar.minimum)
        .arg(bar.maximum)
        .arg(bar.sliderPosition)
        .arg(bar.pageStep)
        .arg(int(bar.upsideDown))
        .arg(int(bar.direction))
        .arg(int(bar.state))
        .arg(int(bar.subControls))
        .arg(int(bar.activeSubControls))
        .arg(bar.palette.cacheKey());
}

/// Fusion, with lighter group boxes and the same habits on every desktop.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("Fusion") {}

    QPalette standardPalette() const override { return lightPalette(); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_ItemView_ActivateItemOnSingleClick:
        case SH_ComboBox_Popup:
        case SH_EtchDisabledText: return false;
        case SH_UnderlineShortcut: return true;
        default: return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        QSize whole = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_PushButton)
            whole = whole.expandedTo({size.width() + 20, option->fontMetrics.height() + 11});
        else if (type == CT_LineEdit || type == CT_ComboBox || type == CT_SpinBox)
            whole.setHeight(option->fontMetrics.height() + 8);
        else if (type == CT_TabBarTab)
            whole += QSize(6, 0);
        return whole;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameGroupBox)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool titled = widget && !widget->property("title").toString().isEmpty();
        const int top = titled ? option->fontMetrics.height() + 3 : 0;
        painter->save();
        painter->setClipping(false);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(line);
        painter->setBrush(QColor(255, 255, 255, 110));
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, top + 0.5, -0.5, -0.5), 3, 3);
        painter->restore();
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
            bar && control == CC_ScrollBar && painter->device()) {
            const qreal ratio = painter->device()->devicePixelRatio();
            const QString key = scrollBarKey(*bar, ratio);
            QPixmap painted;
            if (!QPixmapCache::find(key, &painted)) {
                painted = QPixmap(bar->rect.size() * ratio);
                painted.setDevicePixelRatio(ratio);
                painted.fill(Qt::transparent);
                QPainter onto(&painted);
                onto.translate(-bar->rect.topLeft());
                QProxyStyle::drawComplexControl(control, option, &onto, widget);
                onto.end();
                QPixmapCache::insert(key, painted);
            }
            return painter->drawPixmap(bar->rect.topLeft(), painted);
        }
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (!box || box->palette.color(QPalette::WindowText) != ink)
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        QStyleOptionGroupBox tinted(*box);
        tinted.palette.setColor(QPalette::WindowText, accent.darker(120));
        QProxyStyle::drawComplexControl(control, &tinted, painter, widget);
    }
};

} // namespace

void applyTheme() {
    QApplication::setStyle(new Style);
    QApplication::setPalette(lightPalette());
    QToolTip::setPalette(lightPalette());
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75); // 13 whole pixels on an ordinary screen
    QApplication::setFont(font);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    applyTheme();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = true;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace forms

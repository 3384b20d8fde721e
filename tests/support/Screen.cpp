#include "tests/support/Screen.h"

#include "lib/forms/Grid.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>

namespace test {

QString shownCaption(const QString& caption) {
    static const QRegularExpression accessKey("&(\\S)");
    return caption.section('\t', 0, 0).replace(accessKey, "\\1");
}

bool sameCaption(const QString& shown, const QString& wanted) {
    static const QRegularExpression ending("\\s*(:|\\.\\.\\.|…)?\\s*$");
    const auto bare = [](QString caption) { return caption.remove(ending).simplified(); };
    return !shown.isEmpty() && (shown == wanted || bare(shownCaption(shown)) == bare(shownCaption(wanted)));
}

bool isPrompt(const QWidget* window) {
    return window && (window->findChild<QLabel*>("message", Qt::FindDirectChildrenOnly) ||
                      window->inherits("QMessageBox") || window->inherits("QFileDialog"));
}

QStringList linesOf(const QWidget& window) {
    QStringList lines;
    for (const QLabel* label : visibleIn<QLabel>(window))
        if (!label->text().isEmpty()) // without the breaks that let a long word wrap
            lines << QString(label->text()).remove(QChar(0x200B)).split('\n');
    for (const QPlainTextEdit* text : visibleIn<QPlainTextEdit>(window))
        lines << text->toPlainText().split('\n');
    return lines;
}

QStringList buttonsOf(const QWidget& window) {
    QStringList captions;
    for (const QPushButton* button : visibleIn<QPushButton>(window))
        captions << shownCaption(button->text());
    return captions;
}

namespace {

bool isControl(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

/// Stands where its place is its own: not inside a list, a tab bar, a scrolled area or another control.
bool standsOnItsOwn(const QWidget* widget, const QWidget& window) {
    for (const QWidget* above = widget->parentWidget(); above && above != &window; above = above->parentWidget())
        if (isControl(above) || qobject_cast<const QAbstractItemView*>(above) || qobject_cast<const QTabBar*>(above) ||
            qobject_cast<const QAbstractScrollArea*>(above))
            return false;
    return true;
}

QString nameOf(const QWidget* widget) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        text = edit->text();
    const QString name = widget->objectName().isEmpty() ? widget->metaObject()->className() : widget->objectName();
    return QString("%1 \"%2\"").arg(name, text.simplified().left(30));
}

/// Narrower than its text.
bool isCut(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return !label->wordWrap() && !label->text().isEmpty() && label->width() < label->minimumSizeHint().width();
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return !static_cast<const QAbstractButton*>(widget)->text().isEmpty() &&
               widget->width() < widget->sizeHint().width();
    return false;
}

/// A column cuts its title, or cuts a cell in view to less than it needs and less than a short name needs.
QStringList crampedColumnsOf(const forms::TzorvGrid& grid) {
    constexpr int shortName = 12; // characters
    QStringList found;
    const QString name = grid.dataSet() ? grid.dataSet()->name() : grid.objectName();
    const QStringList columns = grid.columnNames(), titles = grid.columnTitles();
    const int top = grid.rowAt(0);
    const int bottom = grid.rowAt(grid.viewport()->height() - 1);
    for (int section = 0; section < columns.size(); ++section) {
        if (grid.isColumnHidden(section) || grid.columnWidth(section) == 0)
            continue;
        const QString column = QString("%1 \"%2\"").arg(name, titles[section]);
        if (grid.cutsTitle(columns[section]))
            found << column + " cuts its title";
        if (grid.columnWidth(section) >= shortName * grid.fontMetrics().averageCharWidth() || top < 0)
            continue;
        for (int row = top; row <= (bottom < 0 ? grid.model()->rowCount() - 1 : bottom); ++row)
            if (const QString cut = grid.cutText(row, columns[section]); !cut.isEmpty()) {
                found << QString("%1 cuts \"%2\"").arg(column, cut.left(30));
                break;
            }
    }
    return found;
}

} // namespace

QStringList crampedIn(const QWidget& window) {
    QStringList found;
    std::vector<std::pair<const QWidget*, QRect>> placed;
    for (const QWidget* widget : visibleIn<QWidget>(window)) {
        if (!isControl(widget) || !standsOnItsOwn(widget, window))
            continue;
        if (isCut(widget))
            found << nameOf(widget) + " is cut";
        for (const QWidget* above = widget->parentWidget(); above && above != &window; above = above->parentWidget())
            if (!above->rect().contains(QRect(widget->mapTo(above, QPoint()), widget->size()))) {
                found << nameOf(widget) + " stands out of " + above->metaObject()->className();
                break;
            }
        const QRect area(widget->mapTo(&window, QPoint()), widget->size());
        for (const auto& [other, otherArea] : placed)
            if (area.intersects(otherArea) && !widget->isAncestorOf(other) && !other->isAncestorOf(widget))
                found << nameOf(widget) + " overlaps " + nameOf(other);
        placed.emplace_back(widget, area);
    }
    for (const QTableView* table : visibleIn<QTableView>(window))
        if (const auto* grid = dynamic_cast<const forms::TzorvGrid*>(table); grid && standsOnItsOwn(grid, window))
            found << crampedColumnsOf(*grid);
    return found;
}

QStringList offScreenIn(const QWidget& window) {
    QStringList found;
    const QRect screen = window.screen()->availableGeometry();
    if (!screen.contains(window.frameGeometry()))
        found << QString("the window at %1,%2 %3 x %4 stands out of the screen's %5 x %6")
                     .arg(window.x())
                     .arg(window.y())
                     .arg(window.frameGeometry().width())
                     .arg(window.frameGeometry().height())
                     .arg(screen.width())
                     .arg(screen.height());
    const QSize least = window.minimumSize().expandedTo(window.layout() ? window.layout()->minimumSize() : QSize());
    if (least.width() > screen.width() || least.height() > screen.height())
        found << QString("the window cannot be made smaller than %1 x %2").arg(least.width()).arg(least.height());
    for (const QAbstractButton* button : visibleIn<QAbstractButton>(window))
        if (standsOnItsOwn(button, window) && !screen.contains(QRect(button->mapToGlobal(QPoint()), button->size())))
            found << nameOf(button) + " stands off the screen";
    return found;
}

QString describe(const QWidget& window) {
    if (!isPrompt(&window))
        return QString("the window \"%1\"").arg(window.windowTitle());
    return QString("the message \"%1\" (\"%2\", buttons %3)")
        .arg(window.windowTitle(), linesOf(window).join(" / "), listed(buttonsOf(window)));
}

QString listed(const QStringList& texts) {
    return texts.isEmpty() ? "none" : '"' + texts.join("\", \"") + '"';
}

} // namespace test

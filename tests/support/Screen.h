// Reads widgets as a person would: captions, texts and what kind of window it is.
#pragma once

#include <QWidget>

namespace test {

/// Without the '&' of its access key and the key named after a tab.
QString shownCaption(const QString& caption);
/// Equal once access keys and a closing ':' or "..." are dropped.
bool sameCaption(const QString& shown, const QString& wanted);

/// The visible widgets of a window, without those of the windows that it owns.
template <class W = QWidget>
QList<W*> visibleIn(const QWidget& window) {
    auto widgets = window.findChildren<W*>();
    widgets.removeIf([&](const W* widget) { return !widget->isVisible() || widget->window() != &window; });
    return widgets;
}

/// A message, an input prompt or a file dialog.
bool isPrompt(const QWidget* window);
/// The lines of the window's labels.
QStringList linesOf(const QWidget& window);
QStringList buttonsOf(const QWidget& window);
/// What a person would find cut or covered in the window, one line each: a caption, check box or radio button
/// narrower than its text, a field or caption that stands partly outside what holds it, and two that overlap; a grid's
/// column that cuts its title, or the text of a cell in view to less than a short name. The contents of other lists
/// and of scrolled areas are left out.
QStringList crampedIn(const QWidget& window);
/// The window, or a button of it, standing partly off its screen; and a window that cannot be made small enough for it.
QStringList offScreenIn(const QWidget& window);
/// Its caption, and a prompt's text, for the message of a failed test.
QString describe(const QWidget& window);
QString listed(const QStringList& texts);

} // namespace test

#include "tests/support/Screen.h"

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
        if (!label->text().isEmpty())
            lines << label->text().split('\n');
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

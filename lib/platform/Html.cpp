#include "lib/platform/Html.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace platform {

QString escapeHtml(const QString& text) {
    return text.toHtmlEscaped().replace('\'', "&#39;");
}

QString textToHtml(const QString& text) {
    return escapeHtml(text).replace(QRegularExpression("\r\n|\r|\n"), "<br>");
}

QString htmlToText(const QString& html) {
    // A fragment is never laid out, so it loads no picture or font and needs no main thread.
    return QTextDocumentFragment::fromHtml(html).toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
}

} // namespace platform

// Text into HTML and back. Safe to use from any thread.
#pragma once

#include <QString>

namespace platform {

/// The text as it may stand in an element or in an attribute in either kind of quotes.
QString escapeHtml(const QString& text);

/// The same, with each line break as <br>.
QString textToHtml(const QString& text);

/// The text that the page shows, its lines ended by "\n".
QString htmlToText(const QString& html);

} // namespace platform

// The frame that the program's reports and the report library's share: header, footer and logo. It knows no session,
// so each caller passes who prints and on which computer.
#pragma once

#include "lib/report/Element.h"

namespace report {

/// The product's name under a listing's title, and the author of the report library's files.
inline const QString productTitle = QStringLiteral("Tenvu Services");

/// A logo picture, by default 140 by 39 pixels; empty room for a null image.
Element logoPicture(const QImage& image, int pixelsWide = 140, int pixelsHigh = 39);

/// For listings: the title (named "title"), the product's name, "Printed by:" and "Source:".
Band listingHeader(const QString& title, const QString& printedBy, const QString& computer);
/// For documents: the logo over the organisation's lines at the left, and at the right the title (named "title") over
/// the facts, which are made by captioned(), and "Source:".
Band letterhead(const QString& title, const std::vector<Element>& facts, const Element& logo, const QString& address,
                const QString& computer);
/// "Notes:" if there are any, the logo, the credit line, "Printed: ", "Page n of N" and the form's number (named
/// "formNumber"). A form with a letterhead passes gap() to do without a second logo.
Band reportFooter(const QString& formNumber, const QStringList& notes, const Element& logo);
/// The foot of what goes to contractors under a letterhead: the region and the product's name in place of the logo.
Band documentFooter(const QString& formNumber);

} // namespace report

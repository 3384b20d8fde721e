// Sends prepared pages to a printer, or to the folder that takes its place, and tells whether that worked.
#pragma once

#include "lib/report/Document.h"

class QPrinter;

namespace report {

struct [[nodiscard]] PrintResult {
    QString error; ///< empty when the pages were handed over
    QString file;  ///< the PDF, when a folder took the printer's place

    explicit operator bool() const { return error.isEmpty(); }
};

/// Prints on the default printer. When the deployment file names a folder as Folders/Printer, each print becomes a
/// numbered PDF there instead, such as "0003 Purchase Order.pdf".
PrintResult print(const Document& document);

/// The same, with the printer, pages, order and copies chosen in a print dialog.
PrintResult print(const Document& document, QPrinter& printer);

} // namespace report

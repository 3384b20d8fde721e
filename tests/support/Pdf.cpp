#include "tests/support/Pdf.h"

#include "tests/support/Process.h"

namespace test {

Pdf::Pdf(const QString& path) {
    m_pages = QString::fromUtf8(run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"})).split('\f');
    m_pages.removeLast(); // the last page ends with a form feed too
    for (const QString& line : QString::fromUtf8(run("pdfinfo", {"-enc", "UTF-8", path})).split('\n'))
        m_info[line.section(':', 0, 0)] = line.section(':', 1).trimmed();
}

} // namespace test

#include "lib/report/Printing.h"

#include "lib/platform/Machine.h"
#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/Painting.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

using Pages = std::vector<const Page*>;

Pages chosenPages(const Document& document, const QPrinter& printer) {
    const QPageRanges ranges = printer.pageRanges();
    const bool all = printer.printRange() != QPrinter::PageRange || ranges.isEmpty();
    Pages pages;
    for (int number = 1; number <= document.pageCount(); ++number)
        if (all || ranges.contains(number))
            pages.push_back(&document.pages[number - 1]);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(pages);
    return pages;
}

Pages withCopies(const Pages& pages, const QPrinter& printer) {
    const size_t copies = printer.copyCount();
    Pages sheets;
    for (size_t i = 0; i < pages.size() * copies; ++i)
        sheets.push_back(pages[printer.collateCopies() ? i % pages.size() : i / copies]);
    return sheets;
}

QString nextFileName(const QDir& folder, QString title) {
    int last = 0;
    for (const QString& name : folder.entryList({"*.pdf"}, QDir::Files))
        last = std::max(last, name.section(' ', 0, 0).toInt());
    static const QRegularExpression unsafe("[^A-Za-z0-9-]+");
    title = title.replace(unsafe, " ").left(80).trimmed();
    return QString("%1 %2.pdf").arg(last + 1, 4, 10, QChar('0')).arg(title.isEmpty() ? "Report" : title);
}

PrintResult printToFolder(const Document& document, const Pages& pages, const QDir& folder) {
    // Several people may print into the same folder.
    QLockFile lock(folder.filePath(".lock"));
    if (!folder.mkpath(".") || !lock.tryLock(10'000))
        return {QString("Cannot print to the folder %1.").arg(folder.path())};
    Document chosen{document.title, document.description};
    for (const Page* page : pages)
        chosen.pages.push_back(*page);
    const QString path = folder.filePath(nextFileName(folder, document.title));
    try {
        writePdf(chosen, path);
    } catch (const Error& error) {
        return {error.what()};
    }
    return {.file = path};
}

PrintResult printToPaper(const Document& document, const Pages& pages, QPrinter& printer) {
    const bool toFile = !printer.outputFileName().isEmpty();
    if (!toFile && QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return {"There is no default printer currently selected."};
    const PrintResult failed{
        QString("Cannot print to %1.").arg(toFile ? printer.outputFileName() : printer.printerName())};

    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageSize(paperOf(*pages.front()).pageSize());
    QPainter painter;
    for (const Page* page : pages) {
        printer.setPageOrientation(paperOf(*page).orientation());
        if (!(painter.isActive() ? printer.newPage() : painter.begin(&printer)))
            return failed;
        const QSizeF size(page->size.width() * printer.logicalDpiX(), page->size.height() * printer.logicalDpiY());
        paintPage(painter, *page, {QPointF(), size / 25.4});
    }
    const bool ended = painter.end();
    const auto state = printer.printerState();
    return ended && state != QPrinter::Error && state != QPrinter::Aborted ? PrintResult{} : failed;
}

} // namespace

PrintResult print(const Document& document) {
    QPrinter printer(QPrinter::HighResolution);
    return print(document, printer);
}

PrintResult print(const Document& document, QPrinter& printer) {
    const Pages pages = chosenPages(document, printer);
    if (pages.empty())
        return {"There are no pages to print."};
    const QString folder = platform::printerFolder();
    if (!folder.isEmpty() && printer.outputFileName().isEmpty())
        return printToFolder(document, withCopies(pages, printer), folder);
    return printToPaper(document, printer.supportsMultipleCopies() ? pages : withCopies(pages, printer), printer);
}

} // namespace report

#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/Painting.h"
#include "lib/report/Typeface.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

QByteArray render(const Document& document, const QImage& stamp) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(dotsPerInch);
    QPainter painter;
    for (const Page& page : document.pages) {
        writer.setPageLayout(paperOf(page));
        if (!(painter.isActive() ? writer.newPage() : painter.begin(&writer)))
            throw Error("The PDF could not be made.");
        painter.setRenderHint(QPainter::LosslessImageRendering);
        paintPage(painter, page, {QPointF(), page.size * dotsPerMm});
        if (!stamp.isNull())
            painter.drawImage(QRectF(QPointF(20 * dotsPerMm, 0), stamp.deviceIndependentSize() * dotsPerInch / 96),
                              stamp);
    }
    painter.end();
    return buffer.data();
}

QByteArray entry(const char* key, const QString& text) {
    if (text.isEmpty())
        return {};
    QByteArray hex = "FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    return '/' + QByteArray(key) + " <" + hex + ">\n";
}

/// Qt writes no author, subject or keywords. An incremental update, which every reader knows, replaces its
/// information object.
QByteArray informationUpdate(const QByteArray& pdf, const FileInfo& info) {
    static const QRegularExpression trailerPattern(R"(trailer\s*<<(.*/Info (\d+) 0 R.*)>>\s*startxref\s*(\d+))",
                                                   QRegularExpression::DotMatchesEverythingOption);
    const auto trailer = trailerPattern.match(QString::fromLatin1(pdf.mid(pdf.lastIndexOf("trailer"))));
    if (!trailer.hasMatch())
        throw Error("The PDF could not be made.");
    const QByteArray number = trailer.captured(2).toLatin1();
    const QByteArray object =
        number + " 0 obj\n<<\n" + entry("Title", info.title) + entry("Subject", info.subject) +
        entry("Author", info.author) + entry("Creator", info.creator) + entry("Keywords", info.keywords) +
        "/CreationDate (D:" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() +
        "Z)\n>>\nendobj\n";
    return object + "xref\n0 1\n0000000000 65535 f \n" + number + " 1\n" +
           QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \ntrailer\n<<" +
           trailer.captured(1).toLatin1() + "/Prev " + trailer.captured(3).toLatin1() + "\n>>\nstartxref\n" +
           QByteArray::number(pdf.size() + object.size()) + "\n%%EOF\n";
}

} // namespace

void writePdf(const Document& document, const QString& path, const FileInfo& info) {
    if (document.pages.empty())
        throw Error("The report has no pages.");
    const QByteArray pdf = render(document, info.stamp);
    const QByteArray update = informationUpdate(pdf, info.completedFrom(document));
    writeSafely(path, [&](QIODevice& file) {
        file.write(pdf);
        file.write(update);
    });
}

QImage testStamp() {
    constexpr int sharpness = 3;
    const QSize size(257, 261);
    QImage image(size * sharpness, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(sharpness);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(QPointF(), size).center());
    painter.rotate(-45);
    painter.setPen(QPen(QColor(220, 0, 0, 130), 4));
    QFont font(Font().family);
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    const QRectF frame(-140, -33, 280, 66);
    painter.drawRoundedRect(frame, 10, 10);
    painter.drawText(frame, Qt::AlignCenter, "TEST ONLY");
    return image;
}

} // namespace report

#include "lib/report/Error.h"
#include "lib/report/Files.h"
#include "lib/report/FontFile.h"
#include "lib/report/Painting.h"
#include "lib/report/Typeface.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <map>
#include <unordered_map>

namespace report {

namespace {

/// Qt's writer, for pages with a character that their faces lack, which it takes from another font, or a face that it
/// has to make bold or slanted itself.
QByteArray renderWithQt(const Document& document, const QImage& stamp) {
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

QByteArray deflated(const QByteArray& bytes) {
    return qCompress(bytes).mid(4); // without Qt's length in front: a plain zlib stream
}

QByteArray number(double value) {
    QByteArray text = QByteArray::number(value, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

/// The colour of what fills, "rg", or of what strokes, "RG".
QByteArray colour(QRgb rgb, const char* use) {
    const QColor c(rgb);
    const auto part = [](double value) { return QByteArray::number(value, 'f', 3); };
    return part(c.redF()) + ' ' + part(c.greenF()) + ' ' + part(c.blueF()) + ' ' + use + ' ';
}

QByteArray hex16(quint32 value) {
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

/// Writes the pages itself. Qt's writer looks up every character of a face anew for each file, which costs a few
/// milliseconds a face and so outweighs a short report; here a face's tables are read once per thread, and a file
/// takes in only the glyphs that it uses.
class PdfFile {
public:
    /// Empty when a text needs a character or face that only Qt's writer can supply.
    static std::optional<QByteArray> write(const Document& document, const FileInfo& info);

private:
    /// A face in this file, whose glyphs are numbered in the order of their first use.
    struct UsedFace {
        FontFile* face;
        int number;
        std::vector<quint16> glyphs{0};                       ///< the face's own numbers
        std::unordered_map<quint16, quint16> numbers{{0, 0}}; ///< the face's to this file's
        std::map<quint16, char32_t> characters;               ///< by this file's numbers
    };

    int reserve() {
        offsets_.push_back(0);
        return int(offsets_.size());
    }
    void object(int number, const QByteArray& body) {
        offsets_[number - 1] = out_.size();
        out_ += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    }
    void stream(int number, const QByteArray& dictionary, const QByteArray& data) {
        const QByteArray packed = deflated(data);
        object(number, "<<" + dictionary + " /Filter /FlateDecode /Length " + QByteArray::number(packed.size()) +
                           ">>\nstream\n" + packed + "\nendstream");
    }
    bool text(QByteArray& content, double pageHeight, const Mark& mark);
    QByteArray image(const QImage& image);
    void writeFace(const UsedFace& used);

    QByteArray out_;
    std::vector<qsizetype> offsets_;
    std::map<FontFile*, UsedFace> faces_;
    std::map<qint64, QByteArray> images_; ///< by cacheKey: the name of its object
    QByteArray imageObjects_;
};

constexpr double pointsPerMm = 72 / 25.4;

/// In whole points, as Qt's writer gives the paper.
QSizeF paperPoints(const Page& page) {
    return {double(qRound(page.size.width() * pointsPerMm)), double(qRound(page.size.height() * pointsPerMm))};
}

bool PdfFile::text(QByteArray& content, double pageHeight, const Mark& mark) {
    const TextMark& text = *mark.text();
    FontFile* face = &Typeface::of({text.font.family, 9, text.font.bold, text.font.italic}).file();
    if (!face->usable())
        return false;
    auto found = faces_.find(face);
    if (found == faces_.end())
        found = faces_.emplace(face, UsedFace{.face = face, .number = reserve()}).first;
    UsedFace& used = found->second;
    QByteArray glyphs;
    for (const char32_t character : text.line.toUcs4()) {
        const quint16 glyph = face->glyph(character);
        if (glyph == 0)
            return false;
        const auto known = used.numbers.try_emplace(glyph, quint16(used.glyphs.size()));
        if (known.second)
            used.glyphs.push_back(glyph);
        used.characters.try_emplace(known.first->second, character);
        glyphs += hex16(known.first->second);
    }
    const Typeface& typeface = Typeface::of(text.font);
    const double size = typeface.qtFont().pixelSize() * 72.0 / dotsPerInch;
    const QRectF at = textRect(mark, 0, 0);
    const double x = at.left() * pointsPerMm;
    const double baseline = (pageHeight - mark.rect.top() - typeface.ascent()) * pointsPerMm;
    content += colour(text.colour, "rg") + "BT /F" + QByteArray::number(used.number) + ' ' + number(size) + " Tf " +
               number(x) + ' ' + number(baseline) + " Td <" + glyphs + "> Tj ET\n";
    if (text.font.underline) {
        const QFontMetricsF metrics(typeface.qtFont());
        const double below = metrics.underlinePos() / dotsPerMm * pointsPerMm;
        const double thickness = std::max(0.3, metrics.lineWidth() / dotsPerMm * pointsPerMm);
        content += number(x) + ' ' + number(baseline - below - thickness / 2) + ' ' +
                   number(typeface.width(text.line) * pointsPerMm) + ' ' + number(thickness) + " re f\n";
    }
    return true;
}

QByteArray PdfFile::image(const QImage& picture) {
    const auto known = images_.find(picture.cacheKey());
    if (known != images_.end())
        return known->second;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    const QByteArray size = " /Width " + QByteArray::number(rgb.width()) + " /Height " +
                            QByteArray::number(rgb.height()) + " /BitsPerComponent 8";
    QByteArray mask;
    if (picture.hasAlphaChannel()) {
        const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
        QByteArray levels;
        for (int y = 0; y < alpha.height(); ++y)
            levels.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), alpha.width());
        const int number = reserve();
        stream(number, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray" + size, levels);
        mask = " /SMask " + QByteArray::number(number) + " 0 R";
    }
    const int number = reserve();
    stream(number, "/Type /XObject /Subtype /Image /ColorSpace /DeviceRGB" + size + mask, pixels);
    const QByteArray name = "/Im" + QByteArray::number(number);
    imageObjects_ += name + ' ' + QByteArray::number(number) + " 0 R ";
    return images_[picture.cacheKey()] = name;
}

void PdfFile::writeFace(const UsedFace& used) {
    const FontFile& face = *used.face;
    const QByteArray name = "QVTAAA+" + face.postScriptName();
    const int program = reserve(), descriptor = reserve(), cidFont = reserve(), toUnicode = reserve();
    std::vector<quint16> glyphs = used.glyphs;
    stream(program, "", face.subset(glyphs));
    const auto box = face.box();
    object(descriptor, "<</Type /FontDescriptor /FontName /" + name + " /Flags " + (face.italic() ? "96" : "32") +
                           " /FontBBox [" + number(box[0]) + ' ' + number(box[1]) + ' ' + number(box[2]) + ' ' +
                           number(box[3]) + "] /ItalicAngle " + (face.italic() ? "-12" : "0") + " /Ascent " +
                           number(face.ascent()) + " /Descent " + number(face.descent()) + " /CapHeight " +
                           number(face.ascent()) + " /StemV 80 /FontFile2 " + QByteArray::number(program) + " 0 R>>");
    QByteArray widths;
    for (size_t glyph = 1; glyph < used.glyphs.size(); ++glyph)
        widths += number(face.advance(used.glyphs[glyph])) + ' ';
    object(cidFont, "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                        " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
                        QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W [1 [" + widths + "]]>>");
    QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo <</Registry "
                     "(Adobe) /Ordering (UCS) /Supplement 0>> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 "
                     "def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<quint16, char32_t>> pairs(used.characters.begin(), used.characters.end());
    for (size_t first = 0; first < pairs.size(); first += 100) {
        const size_t last = std::min(pairs.size(), first + 100);
        map += QByteArray::number(qulonglong(last - first)) + " beginbfchar\n";
        for (size_t i = first; i < last; ++i) {
            QByteArray utf16;
            for (const QChar c : QString::fromUcs4(&pairs[i].second, 1))
                utf16 += hex16(c.unicode());
            map += '<' + hex16(pairs[i].first) + "> <" + utf16 + ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    stream(toUnicode, "", map);
    object(used.number, "<</Type /Font /Subtype /Type0 /BaseFont /" + name +
                            " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cidFont) +
                            " 0 R] /ToUnicode " + QByteArray::number(toUnicode) + " 0 R>>");
}

std::optional<QByteArray> PdfFile::write(const Document& document, const FileInfo& info) {
    PdfFile file;
    file.out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    const int catalog = file.reserve(), pages = file.reserve(), information = file.reserve();
    QByteArray kids;
    std::vector<std::pair<int, int>> pageObjects;
    for (const Page& page : document.pages) {
        const double height = paperPoints(page).height() / pointsPerMm;
        const auto box = [&](const QRectF& rect) {
            return number(rect.left() * pointsPerMm) + ' ' + number((height - rect.bottom()) * pointsPerMm) + ' ' +
                   number(rect.width() * pointsPerMm) + ' ' + number(rect.height() * pointsPerMm);
        };
        QByteArray content;
        for (const Mark& mark : page.marks) {
            if (mark.text()) {
                if (!file.text(content, height, mark))
                    return std::nullopt;
            } else if (const auto* fill = std::get_if<BoxMark>(&mark.what)) {
                content += colour(fill->colour, "rg") + box(mark.rect) + " re f\n";
            } else if (const auto* picture = std::get_if<PictureMark>(&mark.what)) {
                content += "q " + number(mark.rect.width() * pointsPerMm) + " 0 0 " +
                           number(mark.rect.height() * pointsPerMm) + ' ' + number(mark.rect.left() * pointsPerMm) +
                           ' ' + number((height - mark.rect.bottom()) * pointsPerMm) + " cm " +
                           file.image(picture->image) + " Do Q\n";
            } else {
                const QRectF& square = mark.rect;
                const auto at = [&](double x, double y) {
                    return number((square.left() + x * square.width()) * pointsPerMm) + ' ' +
                           number((height - square.top() - y * square.width()) * pointsPerMm);
                };
                content += colour(qRgb(0, 0, 0), "RG") + number(square.width() / 8 * pointsPerMm) + " w 1 J 1 j " +
                           at(0.22, 0.54) + " m " + at(0.42, 0.76) + " l " + at(0.8, 0.25) + " l S\n";
            }
        }
        if (!info.stamp.isNull()) {
            const QSizeF size = info.stamp.deviceIndependentSize() * 25.4 / 96;
            content += "q " + number(size.width() * pointsPerMm) + " 0 0 " + number(size.height() * pointsPerMm) + ' ' +
                       number(20 * pointsPerMm) + ' ' + number((height - size.height()) * pointsPerMm) + " cm " +
                       file.image(info.stamp) + " Do Q\n";
        }
        const int contents = file.reserve(), object = file.reserve();
        file.stream(contents, "", content);
        pageObjects.emplace_back(object, contents);
        kids += QByteArray::number(object) + " 0 R ";
    }
    QByteArray fonts;
    for (const auto& [face, used] : file.faces_) {
        file.writeFace(used);
        fonts += "/F" + QByteArray::number(used.number) + ' ' + QByteArray::number(used.number) + " 0 R ";
    }
    const QByteArray resources = "/Resources <</Font <<" + fonts + ">> /XObject <<" + file.imageObjects_ +
                                 ">> /ProcSet [/PDF /Text /ImageC /ImageB]>>";
    for (size_t i = 0; i < pageObjects.size(); ++i) {
        const QSizeF size = paperPoints(document.pages[i]);
        file.object(pageObjects[i].first, "<</Type /Page /Parent " + QByteArray::number(pages) +
                                              " 0 R /MediaBox [0 0 " + number(size.width()) + ' ' +
                                              number(size.height()) + "] " + resources + " /Contents " +
                                              QByteArray::number(pageObjects[i].second) + " 0 R>>");
    }
    file.object(pages, "<</Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pageObjects.size()) + ">>");
    file.object(catalog, "<</Type /Catalog /Pages " + QByteArray::number(pages) + " 0 R>>");
    const FileInfo complete = info.completedFrom(document);
    file.object(information, "<<\n" + entry("Title", complete.title) + entry("Subject", complete.subject) +
                                 entry("Author", complete.author) + entry("Creator", complete.creator) +
                                 entry("Keywords", complete.keywords) + "/Producer (QVT)\n/CreationDate (D:" +
                                 QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toLatin1() + "Z)\n>>");
    const qsizetype xref = file.out_.size();
    file.out_ += "xref\n0 " + QByteArray::number(qulonglong(file.offsets_.size() + 1)) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : file.offsets_)
        file.out_ += QByteArray::number(qlonglong(offset)).rightJustified(10, '0') + " 00000 n \n";
    file.out_ += "trailer\n<</Size " + QByteArray::number(qulonglong(file.offsets_.size() + 1)) + " /Root " +
                 QByteArray::number(catalog) + " 0 R /Info " + QByteArray::number(information) + " 0 R>>\nstartxref\n" +
                 QByteArray::number(qlonglong(xref)) + "\n%%EOF\n";
    return file.out_;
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
    if (const std::optional<QByteArray> pdf = PdfFile::write(document, info)) {
        writeSafely(path, [&](QIODevice& file) { file.write(*pdf); });
        return;
    }
    const QByteArray pdf = renderWithQt(document, info.stamp);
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

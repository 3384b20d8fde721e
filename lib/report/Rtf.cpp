#include "lib/report/Files.h"

#include <QBuffer>
#include <QPainter>

namespace report {

namespace {

int twips(double mm) {
    return qRound(mm * 1440 / 25.4);
}

QByteArray word(const char* name, qint64 value) {
    return '\\' + QByteArray(name) + QByteArray::number(value);
}

QByteArray escaped(const QString& text) {
    QByteArray result;
    for (const QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            result += '\\';
        if (c.unicode() >= ' ' && c.unicode() < 127)
            result += c.toLatin1();
        else
            result += word("u", qint16(c.unicode())) + "\\'3f";
    }
    return result;
}

template <class T>
qsizetype enlist(QList<T>& list, const T& item) {
    if (!list.contains(item))
        list << item;
    return list.indexOf(item);
}

/// Each text and picture is a frame placed on its page; boxes are shapes behind them.
class RtfWriter {
public:
    QByteArray write(const Document& document, const FileInfo& info) {
        for (const Page& page : document.pages) {
            if (&page != &document.pages.front())
                body_ += "\\sect";
            body_ += "\\sectd\\sbkpage" + word("pgwsxn", twips(page.size.width())) +
                     word("pghsxn", twips(page.size.height())) + (page.isLandscape() ? "\\lndscpsxn\n" : "\n");
            for (const Mark& mark : page.marks)
                std::visit([&](const auto& what) { write(mark.rect, what); }, mark.what);
            // The frames and shapes hang on this paragraph.
            body_ += "\\pard\\plain\\fs2 " + std::exchange(shapes_, {}) + "\\par\n";
        }
        return "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n" + tables() + "{\\info{\\title " + escaped(info.title) +
               "}{\\subject " + escaped(info.subject) + "}{\\author " + escaped(info.author) + "}{\\keywords " +
               escaped(info.keywords) + "}{\\doccomm " + escaped(info.creator) + "}}\n" + body_ + "}\n";
    }

private:
    QByteArray tables() const {
        QByteArray result = "{\\fonttbl";
        for (qsizetype i = 0; i < families_.size(); ++i)
            result += '{' + word("f", i) + "\\fnil " + escaped(families_[i]) + ";}";
        result += "}\n{\\colortbl;";
        for (const QRgb colour : colours_)
            result += word("red", qRed(colour)) + word("green", qGreen(colour)) + word("blue", qBlue(colour)) + ';';
        return result + "}\n";
    }

    static QByteArray frame(const QRectF& rect) {
        return "\\pard\\plain\\pvpg\\phpg" + word("posx", twips(rect.left())) + word("posy", twips(rect.top())) +
               word("absw", twips(rect.width())) + word("absh", twips(rect.height())) + "\\wraparound";
    }

    void write(const QRectF& rect, const TextMark& text) {
        // A word processor measures a little differently, and must not wrap the line again.
        const double spare = 1 + rect.width() / 50;
        const double before = spare * int(text.align) / 2;
        // The same metrics, under the name that every word processor knows.
        const QString family = text.font.family == Font().family ? "Arial" : text.font.family;
        static constexpr std::array alignments{"\\ql", "\\qc", "\\qr"};
        body_ += frame(rect.adjusted(-before, 0, spare - before, 0)) + alignments[int(text.align)] +
                 word("f", enlist(families_, family)) + word("fs", int(text.font.size * 2)) +
                 word("cf", enlist(colours_, text.colour) + 1) + (text.font.bold ? "\\b" : "") +
                 (text.font.italic ? "\\i" : "") + (text.font.underline ? "\\ul " : " ") + escaped(text.line) +
                 "\\par\n";
    }

    void write(const QRectF& rect, const BoxMark& box) {
        const auto property = [](const char* name, int value) {
            return "{\\sp{\\sn " + QByteArray(name) + "}{\\sv " + QByteArray::number(value) + "}}";
        };
        shapes_ += "{\\shp{\\*\\shpinst" + word("shpleft", twips(rect.left())) + word("shptop", twips(rect.top())) +
                   word("shpright", twips(rect.right())) + word("shpbottom", twips(rect.bottom())) +
                   "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1" + word("shpz", depth_++) + property("shapeType", 1) +
                   property("fillColor", qRed(box.colour) | qGreen(box.colour) << 8 | qBlue(box.colour) << 16) +
                   property("fLine", 0) + property("fBehindDocument", 1) + "}}\n";
    }

    void write(const QRectF& rect, const PictureMark& picture) {
        QImage opaque(picture.image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(opaque.rect(), picture.image);
        QBuffer jpeg;
        opaque.save(&jpeg, "JPEG", 90);
        body_ += frame(rect) + "{\\pict\\jpegblip" + word("picw", opaque.width()) + word("pich", opaque.height()) +
                 word("picwgoal", twips(rect.width())) + word("pichgoal", twips(rect.height())) + '\n' +
                 jpeg.data().toHex() + "}\\par\n";
    }

    void write(const QRectF& rect, const TickMark&) {
        write(rect, TextMark{.line = "✓", .font = {Font().family, 7}, .align = Align::Centre});
    }

    QByteArray body_;
    QByteArray shapes_;
    int depth_ = 0;
    QList<QString> families_{"Arial"};
    QList<QRgb> colours_;
};

} // namespace

void writeRtf(const Document& document, const QString& path, const FileInfo& info) {
    writeSafely(path, [&](QIODevice& file) { file.write(RtfWriter().write(document, info.completedFrom(document))); });
}

} // namespace report

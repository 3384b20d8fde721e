// The ".qrp" format: "QVTPAGES", a version byte, the SHA-256 of the rest, and the rest: a compressed QDataStream.
// Version 2 adds the date that a text shows; files of version 1 still load.
#include "lib/report/Error.h"
#include "lib/report/Files.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QtEndian>

namespace report {

namespace {

const QByteArray magic = QByteArrayLiteral("QVTPAGES");
constexpr char version = 2;
const QByteArray signature = magic + version;
constexpr qsizetype digestSize = 32;
constexpr quint32 largestContent = 1 << 30;
constexpr double largestLength = 2000;

QByteArray digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

class Writer {
public:
    explicit Writer(QByteArray& bytes) : out_(&bytes, QIODevice::WriteOnly) { out_.setVersion(QDataStream::Qt_6_4); }

    void write(const Document& document) {
        out_ << document.title << document.description << quint32(document.pages.size());
        for (const Page& page : document.pages) {
            out_ << page.size << quint32(page.marks.size());
            for (const Mark& mark : page.marks) {
                out_ << mark.rect << quint8(mark.what.index());
                std::visit([this](const auto& what) { write(what); }, mark.what);
            }
        }
    }

private:
    void write(const TextMark& text) {
        out_ << text.line << text.whole << text.number << text.date << text.colour << quint8(text.align)
             << text.font.family << text.font.size << text.font.bold << text.font.italic << text.font.underline;
    }
    void write(const BoxMark& box) { out_ << box.colour; }
    void write(const TickMark&) {}

    /// A picture is stored where it first appears; a logo on every page costs no more than one.
    void write(const PictureMark& picture) {
        const qsizetype known = pictures_.indexOf(picture.image.cacheKey());
        out_ << quint32(known < 0 ? pictures_.size() : known);
        if (known >= 0)
            return;
        pictures_ << picture.image.cacheKey();
        QBuffer png;
        picture.image.save(&png, "PNG");
        out_ << png.data();
    }

    QDataStream out_;
    QList<qint64> pictures_;
};

/// Trusts nothing that it reads.
class Reader {
public:
    Reader(const QByteArray& bytes, const Error& damaged, int version)
        : in_(bytes), damaged_(damaged), version_(version) {
        in_.setVersion(QDataStream::Qt_6_4);
    }

    Document document() {
        Document document{next<QString>(), next<QString>()};
        for (auto pages = next<quint32>(); pages > 0; --pages) {
            Page page{next<QSizeF>()};
            require(within(page.size.width(), 10, largestLength) && within(page.size.height(), 10, largestLength));
            for (auto marks = next<quint32>(); marks > 0; --marks)
                page.marks.push_back(mark());
            document.pages.push_back(std::move(page));
        }
        require(in_.atEnd());
        return document;
    }

private:
    static bool within(double value, double least, double most) { return value >= least && value <= most; }

    void require(bool sound) const {
        if (!sound)
            throw damaged_;
    }

    template <class T>
    T next() {
        T value{};
        in_ >> value;
        require(in_.status() == QDataStream::Ok);
        return value;
    }

    Mark mark() {
        const auto rect = next<QRectF>();
        for (const double length : {rect.x(), rect.y(), rect.width(), rect.height()})
            require(within(length, -largestLength, largestLength));
        switch (next<quint8>()) {
        case 0: return {rect, text()};
        case 1: return {rect, BoxMark{next<QRgb>()}};
        case 2: return {rect, picture()};
        case 3: return {rect, TickMark{}};
        }
        throw damaged_;
    }

    TextMark text() {
        TextMark text;
        text.line = next<QString>();
        text.whole = next<QString>();
        text.number = next<QString>();
        if (version_ >= 2)
            text.date = next<QString>();
        text.colour = next<QRgb>();
        text.align = Align(next<quint8>());
        text.font = {next<QString>(), next<double>(), next<bool>(), next<bool>(), next<bool>()};
        require(text.align <= Align::Right && within(text.font.size, 0.1, 500));
        return text;
    }

    PictureMark picture() {
        const auto index = next<quint32>();
        if (index == pictures_.size())
            pictures_.push_back(QImage::fromData(next<QByteArray>(), "PNG"));
        require(index < pictures_.size() && !pictures_[index].isNull());
        return {pictures_[index]};
    }

    QDataStream in_;
    const Error& damaged_;
    int version_;
    std::vector<QImage> pictures_;
};

} // namespace

void savePrepared(const Document& document, const QString& path) {
    QByteArray content;
    Writer(content).write(document);
    const QByteArray packed = qCompress(content);
    writeSafely(path, [&](QIODevice& file) { file.write(signature + digest(packed) + packed); });
}

Document loadPrepared(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QString("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(signature.size());
    const int saved = head.size() == signature.size() ? head.back() : 0;
    if (!head.startsWith(magic) || saved < 1 || saved > version)
        throw Error(QString("%1 is not a saved report.").arg(path));

    const Error damaged(QString("The saved report %1 is damaged.").arg(path));
    const QByteArray expected = file.read(digestSize);
    const QByteArray packed = file.readAll();
    if (digest(packed) != expected || packed.size() < 4 || qFromBigEndian<quint32>(packed.data()) > largestContent)
        throw damaged;
    return Reader(qUncompress(packed), damaged, saved).document();
}

} // namespace report

#include "lib/report/FontFile.h"

#include <QtEndian>

namespace report {

namespace {

quint16 u16(const QByteArray& table, qsizetype at) {
    return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : 0;
}

qint16 s16(const QByteArray& table, qsizetype at) {
    return qint16(u16(table, at));
}

quint32 u32(const QByteArray& table, qsizetype at) {
    return at + 4 <= table.size() ? qFromBigEndian<quint32>(table.constData() + at) : 0;
}

void put16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}

void put32(QByteArray& bytes, quint32 value) {
    put16(bytes, quint16(value >> 16));
    put16(bytes, quint16(value & 0xFFFF));
}

} // namespace

FontFile::FontFile(const QFont& font) : raw_(QRawFont::fromFont(font)) {
    if (!raw_.isValid())
        return;
    head_ = raw_.fontTable("head");
    hhea_ = raw_.fontTable("hhea");
    hmtx_ = raw_.fontTable("hmtx");
    maxp_ = raw_.fontTable("maxp");
    loca_ = raw_.fontTable("loca");
    glyf_ = raw_.fontTable("glyf");
    unitsPerEm_ = u16(head_, 18);
    glyphCount_ = u16(maxp_, 4);
    metricsCount_ = u16(hhea_, 34);
    longOffsets_ = s16(head_, 50) == 1;
    italic_ = raw_.style() != QFont::StyleNormal;
    for (const QChar c : raw_.familyName() + (font.bold() ? "-Bold" : "") + (italic_ ? "-Italic" : ""))
        if (c.isLetterOrNumber() || c == '-')
            name_ += char(c.toLatin1());
    // A face that Qt would have to make bold or slanted itself is left to Qt.
    const bool weightKept = (raw_.weight() >= QFont::DemiBold) == font.bold();
    const bool slantKept = italic_ == font.italic();
    usable_ = head_.size() >= 54 && hhea_.size() >= 36 && maxp_.size() >= 6 && unitsPerEm_ > 0 && glyphCount_ > 0 &&
              metricsCount_ > 0 && !glyf_.isEmpty() && loca_.size() >= (glyphCount_ + 1) * (longOffsets_ ? 4 : 2) &&
              weightKept && slantKept && hmtx_.size() >= metricsCount_ * 4 && !name_.isEmpty();
}

quint16 FontFile::glyph(char32_t character) {
    const auto known = glyphs_.find(character);
    if (known != glyphs_.end())
        return known->second;
    const QList<quint32> found = raw_.glyphIndexesForString(QString::fromUcs4(&character, 1));
    const quint16 glyph = found.size() == 1 && found[0] < quint32(glyphCount_) ? quint16(found[0]) : 0;
    return glyphs_[character] = glyph;
}

double FontFile::advance(quint16 glyph) const {
    const int entry = std::min<int>(glyph, metricsCount_ - 1);
    return 1000.0 * u16(hmtx_, entry * 4) / unitsPerEm_;
}

std::array<double, 4> FontFile::box() const {
    const double scale = 1000.0 / unitsPerEm_;
    return {s16(head_, 36) * scale, s16(head_, 38) * scale, s16(head_, 40) * scale, s16(head_, 42) * scale};
}

std::pair<quint32, quint32> FontFile::glyphRange(quint16 glyph) const {
    if (longOffsets_)
        return {u32(loca_, glyph * 4), u32(loca_, glyph * 4 + 4)};
    return {u16(loca_, glyph * 2) * 2u, u16(loca_, glyph * 2 + 2) * 2u};
}

QByteArray FontFile::subset(std::vector<quint16>& glyphs) const {
    std::unordered_map<quint16, quint16> numbers;
    for (size_t i = 0; i < glyphs.size(); ++i)
        numbers.emplace(glyphs[i], quint16(i));
    QByteArray glyf, loca, hmtx;
    // The list grows by the parts of composite glyphs while it is read.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const quint16 glyph = glyphs[i];
        put32(loca, quint32(glyf.size()));
        const int metric = std::min<int>(glyph, metricsCount_ - 1);
        put16(hmtx, u16(hmtx_, metric * 4));
        put16(hmtx, glyph < metricsCount_ ? u16(hmtx_, glyph * 4 + 2)
                                          : u16(hmtx_, metricsCount_ * 4 + (glyph - metricsCount_) * 2));
        const auto [begin, end] = glyphRange(glyph);
        if (glyph >= glyphCount_ || end <= begin || end > quint32(glyf_.size()))
            continue;
        QByteArray data = glyf_.mid(begin, end - begin);
        if (s16(data, 0) < 0) {
            for (qsizetype at = 10; at + 4 <= data.size();) {
                const quint16 flags = u16(data, at);
                const quint16 part = u16(data, at + 2);
                const auto known = numbers.try_emplace(part, quint16(glyphs.size()));
                if (known.second)
                    glyphs.push_back(part);
                data[at + 2] = char(known.first->second >> 8);
                data[at + 3] = char(known.first->second & 0xFF);
                at += 4 + ((flags & 0x0001) ? 4 : 2) +
                      ((flags & 0x0008)   ? 2
                       : (flags & 0x0040) ? 4
                       : (flags & 0x0080) ? 8
                                          : 0);
                if (!(flags & 0x0020))
                    break;
            }
        }
        glyf += data;
        while (glyf.size() % 4)
            glyf += '\0';
    }
    put32(loca, quint32(glyf.size()));
    const quint16 count = quint16(glyphs.size());
    QByteArray head = head_, hhea = hhea_, maxp = maxp_;
    head[50] = 0; // the offsets are long ones now
    head[51] = 1;
    std::fill(head.begin() + 8, head.begin() + 12, '\0'); // no checksum adjustment to keep up to date
    hhea[34] = char(count >> 8);
    hhea[35] = char(count & 0xFF);
    maxp[4] = char(count >> 8);
    maxp[5] = char(count & 0xFF);

    const std::vector<std::pair<QByteArray, QByteArray>> tables{{"glyf", glyf}, {"head", head}, {"hhea", hhea},
                                                                {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}};
    QByteArray font;
    put32(font, 0x00010000);
    put16(font, quint16(tables.size()));
    put16(font, 64); // search range, entry selector and range shift for six tables
    put16(font, 2);
    put16(font, quint16(tables.size() * 16 - 64));
    quint32 offset = quint32(12 + 16 * tables.size());
    QByteArray bodies;
    for (const auto& [tag, table] : tables) {
        quint32 sum = 0;
        QByteArray padded = table;
        while (padded.size() % 4)
            padded += '\0';
        for (qsizetype at = 0; at < padded.size(); at += 4)
            sum += u32(padded, at);
        font += tag;
        put32(font, sum);
        put32(font, offset + quint32(bodies.size()));
        put32(font, quint32(table.size()));
        bodies += padded;
    }
    return font + bodies;
}

double FontFile::ascent() const {
    return 1000.0 * s16(hhea_, 4) / unitsPerEm_;
}

double FontFile::descent() const {
    return 1000.0 * s16(hhea_, 6) / unitsPerEm_;
}

} // namespace report

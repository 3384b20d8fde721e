// A TrueType face as a PDF embeds it: its tables, read once, the glyph of each character, and programs of the glyphs
// that one file uses.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <array>
#include <unordered_map>
#include <vector>

namespace report {

class FontFile {
public:
    explicit FontFile(const QFont& font);

    /// False for a face that Qt would have to make bold or slanted itself, or whose tables it cannot read.
    bool usable() const { return usable_; }
    /// 0 when the face has none.
    quint16 glyph(char32_t character);
    double advance(quint16 glyph) const; ///< in thousandths of the em
    /// A font program of these glyphs, numbered from 0 in their order; `glyphs` starts with 0, the missing glyph, and
    /// gains the parts of composite glyphs.
    QByteArray subset(std::vector<quint16>& glyphs) const;
    const QByteArray& postScriptName() const { return name_; }
    std::array<double, 4> box() const; ///< in thousandths of the em
    double ascent() const;
    double descent() const;
    bool italic() const { return italic_; }

private:
    std::pair<quint32, quint32> glyphRange(quint16 glyph) const;

    QRawFont raw_;
    QByteArray head_, hhea_, hmtx_, maxp_, loca_, glyf_, name_;
    int unitsPerEm_ = 1000;
    int glyphCount_ = 0;
    int metricsCount_ = 0;
    bool longOffsets_ = false;
    bool italic_ = false;
    bool usable_ = false;
    std::unordered_map<char32_t, quint16> glyphs_;
};

} // namespace report

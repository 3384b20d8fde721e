// A font as the engine measures and draws it: unhinted and unkerned, so a line is equally wide on every device.
#pragma once

#include "lib/report/Document.h"

#include <QFont>
#include <QFontMetricsF>
#include <array>

namespace report {

class FontFile;

/// Painters work in tenths of a point, which makes every font size a whole number of pixels.
inline constexpr int dotsPerInch = 720;
inline constexpr double dotsPerMm = dotsPerInch / 25.4;

class Typeface {
public:
    /// Kept for the life of the thread, or until releaseCaches().
    static const Typeface& of(const Font& font);
    explicit Typeface(const Font& font);
    ~Typeface();

    const QFont& qtFont() const { return font_; }
    double ascent() const { return ascent_; }
    double lineHeight() const { return lineHeight_; }
    double width(QStringView text) const;

    /// Breaks at blanks, and inside a word only when it is wider than a whole line.
    QStringList wrap(const QString& text, double room) const;
    QString elide(const QString& text, double room) const;
    /// The face's tables, read when first asked for.
    FontFile& file() const;

private:
    /// How many characters fit, at least one.
    qsizetype fitting(QStringView text, double room) const;

    QFont font_;
    QFontMetricsF metrics_;
    double ascent_;
    double lineHeight_;
    mutable std::array<float, 256> latinWidths_{};
    mutable std::unique_ptr<FontFile> file_;
};

} // namespace report

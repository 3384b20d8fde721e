// Prepared pages: what a report becomes, and what every output reads. All lengths are millimetres.
#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace report {

/// Made by its constructors, not as an aggregate: GCC 12 destroys an aggregate member that has default member
/// initialisers twice when a later initialiser of the enclosing aggregate throws, as a report's query does when its
/// declaration meets a lost server, and the second destruction frees the family's text again.
struct Font {
    QString family = "Liberation Sans";
    double size = 9; ///< in points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    Font() {} // user-provided, so that each Font is built by it
    Font(QString name, double points, bool isBold = false, bool isItalic = false, bool isUnderlined = false)
        : family(std::move(name)), size(points), bold(isBold), italic(isItalic), underline(isUnderlined) {}

    bool operator==(const Font&) const = default;
};

enum class Align { Left, Centre, Right };

/// One line of text. The first line of an element also carries its whole content, for spreadsheets.
struct TextMark {
    QString line;
    Font font;
    QRgb colour = qRgb(0, 0, 0);
    Align align = Align::Left;
    QString whole;            ///< empty on continuation lines
    QString number;           ///< "-1234.50" when the element shows a number
    QString date;             ///< "2026-12-25T09:00:00.000" when the element shows a date or a moment
    bool awaitsTotal = false; ///< its '?' is replaced once the pages have been counted
    std::shared_ptr<const std::function<void()>> onClick; ///< in the preview; not saved
};

/// A filled rectangle: a background, or one side of a frame.
struct BoxMark {
    QRgb colour = qRgb(0, 0, 0);
};

struct PictureMark {
    QImage image;
};

struct TickMark {};

struct Mark {
    QRectF rect;
    std::variant<TextMark, BoxMark, PictureMark, TickMark> what;

    const TextMark* text() const { return std::get_if<TextMark>(&what); }
};

struct Page {
    QSizeF size;
    std::vector<Mark> marks; ///< in painting order

    bool isLandscape() const { return size.width() > size.height(); }
    /// The page's texts, a line for each height, left to right with " | " between them.
    QStringList lines() const;
    QString text() const { return lines().join('\n'); }
};

struct Document {
    QString title;
    QString description;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    QString text() const;
    /// Adds the other document's pages, with the numbers they already bear.
    void append(const Document& other);
};

/// The text marks, top to bottom and left to right, grouped by the height at which they stand.
std::vector<std::vector<const Mark*>> textRows(const Page& page);

} // namespace report

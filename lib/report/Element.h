// The building blocks of a form: texts, pictures and ticks, nested in rows, columns and bands.
// Lengths are millimetres, font sizes points. docs/reports.md shows them at work.
#pragma once

#include "lib/report/Context.h"
#include "lib/report/Document.h"
#include "lib/report/Format.h"

#include <QMarginsF>

namespace report {

inline const QColor silver{0xC0, 0xC0, 0xC0};
inline const QColor paleGrey{0xEB, 0xEB, 0xEB};

/// The sides of a frame; they combine with |.
enum Side { NoSide = 0, Top = 1, Bottom = 2, Left = 4, Right = 8, AllSides = 15 };

class Element {
public:
    enum class Kind { Text, Picture, Tick, Gap, Row, Column, Canvas };
    enum class Vertical { Top, Middle, Bottom };
    using Hook = std::function<void(Element& self, const Context&)>;
    using ClickHandler = std::function<void(const QString& text)>;
    using TextHook = std::function<QString(const QString& text, const Context&)>;

    /// A plain text is a label.
    Element(const QString& text);
    Element(const char* text) : Element(QString::fromUtf8(text)) {}
    explicit Element(Kind kind, std::vector<Element> children = {});

    // Size and place. In a row, elements without a width share what the others leave.
    Element& width(double mm);
    Element& share(double weight);        ///< of the row's free width, on top of any fixed width set before
    Element& fit();                       ///< as wide as its text
    Element& height(double mm);           ///< at least this high; a picture exactly
    Element& at(double left, double top); ///< in a Canvas
    Element& padding(double horizontal, double vertical);
    Element& spaceAbove(double mm);
    Element& spaceBelow(double mm);
    Element& spacing(double mm); ///< between the children of a row or column
    Element& middle();           ///< in a row that is higher than it
    Element& bottom();

    // Looks. Font, colour and alignment pass down to children that set none of their own.
    Element& size(double points);
    Element& family(const QString& name);
    Element& bold(bool on = true);
    Element& italic(bool on = true);
    Element& underline(bool on = true);
    Element& colour(const QColor& colour);
    Element& left();
    Element& centre();
    Element& right();
    Element& fill(const QColor& colour); ///< an invalid colour clears it
    Element& frame(int sides = AllSides, double thickness = 0.2, const QColor& colour = Qt::black);
    Element& ruleAbove(double thickness = 0.2) { return frame(is_.sides | Top, thickness); }
    Element& ruleBelow(double thickness = 0.2) { return frame(is_.sides | Bottom, thickness); }

    // Content. Texts wrap and stretch, over pages if need be; numbers and dates shrink to fit instead.
    Element& setText(const QString& text);
    Element& bind(const QString& column);
    Element& bind(Expression value);
    Element& setPicture(const QImage& image);
    /// A number mask (see db::Decimal::format), or for dates and times a QDateTime format.
    Element& format(const QString& mask);
    /// Never stretches: what does not fit ends in "…" on paper, and stays whole in a spreadsheet. Passes down.
    Element& singleLine(bool on = true);
    Element& collapseIfEmpty(); ///< an empty text takes no line

    // Behaviour. A hidden element takes no height; in a row it keeps its width, so columns stay in line.
    Element& name(const QString& name);
    Element& show(bool on = true);
    Element& hide() { return show(false); }
    Element& when(Condition condition); ///< prints only while it holds
    Element& boldWhen(Condition condition);
    Element& fillWhen(Condition condition, const QColor& colour = silver);
    Element& beforePrint(Hook hook);        ///< may change the element and anything in it; changes last
    Element& onText(TextHook hook);         ///< gets the formatted text and returns the one to print
    Element& onClick(ClickHandler handler); ///< in the preview, with the text that was clicked
    Element& newPage();                     ///< starts a page, unless it already stands at the top of one

    Element& add(Element child);
    /// The first element of that name, this one or inside it; an Error if there is none.
    Element& find(const QString& name);
    /// Every element of that name. Returns how many there were.
    int each(const QString& name, const std::function<void(Element&)>& change);

    /// Everything that was declared, for the layout to read.
    struct Properties {
        Kind kind = Kind::Text;
        QString name;
        std::vector<Element> children;

        QString text;
        Expression value;
        QString mask;
        QImage image;
        bool countsPages = false;
        bool collapses = false;

        double width = 0;
        double share = 1;
        bool fits = false;
        bool isCaptioned = false;
        double height = 0;
        QPointF position;
        QMarginsF padding;
        double spaceAbove = 0;
        double spaceBelow = 0;
        double spacing = 0;
        Vertical vertical = Vertical::Top;

        QString family;
        std::optional<double> size;
        std::optional<bool> bold, italic, underline, singleLine;
        std::optional<QRgb> colour, fill;
        std::optional<Align> align;
        int sides = NoSide;
        double frameThickness = 0;
        QRgb frameColour = 0;

        bool visible = true;
        bool startsPage = false;
        Condition condition;
        std::vector<Hook> hooks;
        TextHook textHook;
        ClickHandler onClick;
    };
    Properties& properties() { return is_; }
    const Properties& properties() const { return is_; }

private:
    Properties is_;
};

/// Children side by side, all as high as the highest.
struct Row : Element {
    Row(std::initializer_list<Element> children = {}) : Element(Kind::Row, children) {}
};

/// Children one below the other.
struct Column : Element {
    Column(std::initializer_list<Element> children = {}) : Element(Kind::Column, children) {}
};

/// Children placed by at() and width().
struct Canvas : Element {
    Canvas(std::initializer_list<Element> children = {}) : Element(Kind::Canvas, children) {}
};

/// A column across the page. Bands nested in it are its chain of child bands.
struct Band : Element {
    Band() : Element(Kind::Column) {}
    Band(std::initializer_list<Element> children) : Element(Kind::Column, children) {}
    Band(const Element& content);
};

Element label(const QString& text);
Element field(const QString& column);
Element field(const Source& source, const QString& column); ///< of that source's first row
Element field(Expression value);
/// Right-aligned, with thousands separators and two decimals; zero is a blank.
Element money(const QString& column);
Element money(Expression value);

// Totals, right-aligned. See Context for the rows they cover.
Element sum(const QString& column, const QString& mask = moneyMask);
Element average(const QString& column, const QString& mask = moneyMask);
Element count(Condition condition = {});

/// A bold caption and its value. Those that stand in one column line their values up.
Element captioned(Element caption, Element value);
/// A framed column under a shaded heading.
Element box(Element heading, std::initializer_list<Element> content);
/// Scaled into the size given, in proportion. Without an image it only keeps the room.
Element picture(const QImage& image, double width, double height);
/// A small square, ticked while the condition holds.
Element tick(Condition condition);
/// Empty room: that wide in a row, that high in a column. Without a size it takes a row's free width.
Element gap(double mm = 0);
Element rule(double thickness = 0.2);
/// A line to write on, after its caption.
Element writeIn(const QString& caption);

Element pageNumber();                                    ///< "Page 2 of 5"
Element printedAt(const QString& caption = "Printed: "); ///< with the date and time of the preparation

} // namespace report

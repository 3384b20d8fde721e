// The grid of every list. It shows a data set and moves its current row; colours and bars are a table of rules.
//
//     auto* grid = new forms::TzorvGrid(IB_QJobs);
//     grid->column("SJOBNO", "No", 65).colour(Qt::blue, docketBlue, nonZero("FKJOB"));
//     grid->column("CNAME", "Contractor").stretch().bar(Edge::Right, 2, Qt::yellow, isYes("QUOTEREQ"));
//
// A right click opens the pop-up menu (see setPopup) and leaves the current row alone. A click on a title orders by
// that column, if the data set has an ordering for it. Painting never reaches the database.
#pragma once

#include "lib/db/DataSet.h"
#include "lib/forms/Guard.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTableView>
#include <set>

namespace forms {

using RowTest = std::function<bool(const db::Row&)>;

RowTest always();
RowTest isYes(const QString& column);
/// Neither NULL nor an empty text.
RowTest isSet(const QString& column);
RowTest nonZero(const QString& column);
RowTest positive(const QString& column);
RowTest equals(const QString& column, const db::Value& value);
RowTest oneOf(const QString& column, std::vector<db::Value> values);
RowTest negated(RowTest test);

enum class Edge { Left, Right };

/// How one cell looks by its column's rules; an invalid colour is the usual one.
struct CellLook {
    struct Bar {
        Edge edge;
        int slot;
        QColor colour;
        bool operator==(const Bar&) const = default;
    };
    QColor text;
    QColor background;
    bool bold = false;
    std::vector<Bar> bars;
    /// Shown in place of the text.
    QImage picture;
    /// Of a column with a tick box: whether the row is ticked.
    std::optional<bool> ticked;
};

struct ColumnMeasure {
    int width = 0;
    bool hasText = false;
};

/// Later rules win. On the selected row of a focused grid the colours give way to the selection's; bold and bars stay.
class GridColumn {
public:
    /// Takes the width that the other columns leave.
    GridColumn& stretch();
    /// See db::Value::format.
    GridColumn& format(const QString& mask);
    /// Numbers stand at the right unless said, all else at the left.
    GridColumn& align(Qt::Alignment alignment);
    /// The cell's text, in place of the column's value. Line breaks always show as blanks.
    GridColumn& shows(std::function<QString(const db::Row&)> text);
    /// A 'Y'/'N' column as a check box.
    GridColumn& checkBox();
    /// A tick box before the text shows whether the row is marked (see TzorvGrid::setMarking); a click on it ticks or
    /// unticks the row.
    GridColumn& tickBox();
    /// The title's tool tip, in place of the data set's hint.
    GridColumn& hint(const QString& hint);
    GridColumn& readOnly();
    GridColumn& upper();
    /// Refuses, as it is stored, a text that is not an e-mail address.
    GridColumn& mailAddress();
    /// Edited by choosing from a list.
    GridColumn& choices(const QStringList& choices);
    /// Edited by choosing a row of `list` by its `shown` column; the row's `key` goes into `stored` of the grid's row.
    GridColumn& choices(db::DataSet& list, const QString& key, const QString& shown, const QString& stored);

    GridColumn& colour(const QColor& text, RowTest when = always());
    GridColumn& colour(const QColor& text, const QColor& background, RowTest when = always());
    GridColumn& background(const QColor& background, RowTest when = always());
    GridColumn& bold(RowTest when = always());
    /// A bar 5 pixels wide and as high as the cell; slot 0 lies at the edge, slot 1 next to it.
    GridColumn& bar(Edge edge, int slot, const QColor& colour, RowTest when);
    /// The column shows no text: the picture, centred a pixel below the cell's top, where the test holds.
    GridColumn& picture(const QImage& image, RowTest when);
    /// For what the rules above cannot say.
    GridColumn& rule(std::function<void(const db::Row&, CellLook&)> apply);

private:
    friend class TzorvGrid;
    friend class GridEditor;
    friend class GridHeader;
    friend class GridModel;
    friend class GridPainter;

    GridColumn(const QString& name, const QString& title, int width)
        : name_(name), title_(title), wish_(width), width_(width) {}
    bool isCalled(const QString& name) const { return name_.compare(name, Qt::CaseInsensitive) == 0; }
    QString textOf(const db::Row& row) const;
    CellLook lookOf(const db::Row& row) const;
    /// As lookOf(row).bold, without the colours and bars, which measuring has no need of.
    bool isBoldIn(const db::Row& row) const;
    GridColumn& addRule(std::function<void(const db::Row&, CellLook&)> apply);
    Qt::Alignment alignmentIn(const db::Columns& columns) const;

    QString name_;
    QString title_;
    QString hint_;
    QString mask_;
    QStringList choices_;
    struct ListChoice {
        QPointer<db::DataSet> list;
        QString key, shown, stored;
    };
    std::optional<ListChoice> listChoice_;
    Qt::Alignment alignment_;
    std::function<QString(const db::Row&)> shows_;
    std::vector<std::function<void(const db::Row&, CellLook&)>> rules_;
    std::vector<RowTest> boldWhen_;
    bool mayTurnBold_ = false; ///< a rule of the caller's own may make the text bold
    int wish_;                 ///< the width asked for when the column was added
    int width_;
    int leftSlots_ = 0;
    int rightSlots_ = 0;
    bool widthIsSettled_ = false;  ///< by the user, the settings or the first rows
    bool widthIsMeasured_ = false; ///< settled by the rows, not by the user or the settings
    /// Until the width is settled: what the rows last measured needed.
    std::optional<ColumnMeasure> unsettled_;
    bool stretches_ = false;
    bool isCheckBox_ = false;
    bool hasTickBox_ = false;
    bool isPictured_ = false;
    bool readOnly_ = false;
    bool upper_ = false;
    bool mailAddress_ = false;
};

class GridEditor;
class GridModel;

class TzorvGrid : public QTableView {
public:
    explicit TzorvGrid(QWidget* parent = nullptr);
    explicit TzorvGrid(db::DataSet& dataSet, QWidget* parent = nullptr);
    ~TzorvGrid() override;

    /// Null unbinds it. The columns stay.
    void bindTo(db::DataSet* dataSet);
    db::DataSet* dataSet() const;

    /// Adds a column. The width is a wish: a column starts at least wide enough for its title and for a number or
    /// date in its format.
    GridColumn& column(const QString& name, const QString& title, int width = 0);
    /// A column that has been added.
    GridColumn& operator[](const QString& name);
    void clearColumns();
    void showColumn(const QString& name, bool shown);

    /// Cells can be edited in place while the data set is modifiable; moving to another row posts.
    void setEditable(bool editable);
    /// The Insert key, and Down on the last row, add a row.
    void setInsertAllowed(bool allowed);
    /// Ctrl+Delete deletes the current row after asking `question`; an empty one forbids it.
    void setDeleteQuestion(const QString& question);
    /// Typing goes to the first row whose ordering column (else the first column) starts with the text. On by default
    /// in a grid that is not editable; `showText` is told what has been typed so far.
    void setIncrementalSearch(bool on, std::function<void(const QString&)> showText = {});
    /// A narrow first column that points at the current row.
    void setIndicator(bool shown);
    void setRowHeight(int pixels);
    void setBackground(const QColor& colour);
    /// The current row's background while the grid does not have the focus.
    void setCurrentRowColour(const QColor& colour);
    /// Ctrl+click, Shift+click and Space mark rows. The marks go when the rows are read again.
    void setMarking(bool allowed);
    std::vector<db::Row> markedRows() const;
    void clearMarks();
    /// Where the row's tick box stands in the viewport; empty in a grid without one.
    QRect tickBoxAt(int row) const;

    /// Puts the cursor in that column of the current row.
    void focusColumn(const QString& name);
    /// Opens the current cell for typing, as F2 does; a cell edited by choosing drops its list down.
    void openCell();
    QString focusedColumn() const;

    /// "NAME=width" pairs, to keep in the settings. An empty or damaged text changes nothing.
    QString columnWidths() const;
    void setColumnWidths(const QString& widths);

    /// In the order they were added, hidden ones too.
    QStringList columnNames() const;
    QStringList columnTitles() const;
    // What a cell shows; `row` counts the data set's rows from 0.
    QString cellText(int row, const QString& column) const;
    CellLook cellLook(int row, const QString& column) const;
    /// The text of a cell that shows only in part, as its tool tip gives it; empty when it shows whole.
    QString cutText(int row, const QString& column) const;
    /// The column is narrower than its title needs.
    bool cutsTitle(const QString& column) const;

    /// A double click on a row.
    Handler OnDblClick;
    /// Any button, before the grid acts on it.
    std::function<void(const QMouseEvent&)> OnMouseDown;

    /// A tip beside the list, as where what is typed into it goes, or why a command found nothing to act on.
    void tellBeside(const QString& text);

    QSize sizeHint() const override;
    /// What the title and the texts in view need: a double click on the edge of a title fits the column to them.
    int sizeHintForColumn(int section) const override;

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateEditorGeometries() override;

private:
    friend class GridEditor;
    friend class GridHeader;
    friend class GridModel;
    friend class GridPainter;

    // Following the data set.
    void rowsReset();
    void showCurrentRow();
    void catchUpLater();
    void catchUp();
    /// Null for a row that the data set does not hold.
    const db::Row* valuesAt(int row) const;
    int currentRow() const;
    int pageRows() const;

    // Columns.
    /// -1 when there is no such column.
    int findColumn(const QString& name) const;
    int sectionOf(const QString& name) const;
    void setCurrentColumn(int section);
    /// The width that the column's title, wish and first rows need, and whether those rows have a text in it.
    ColumnMeasure measure(const GridColumn& column) const;
    int advanceOf(const QString& text, bool bold) const;
    /// As QFontMetrics::elidedText in the grid's font, from the widths and the elided texts kept.
    QString elidedOf(const QString& text, bool bold, Qt::TextElideMode mode, int width) const;
    void layOutColumns();

    // Keys and mouse.
    bool takeKeyFirst(const QKeyEvent& event);
    bool takeEditorKey(const QKeyEvent& event);
    bool takeEditingKey(const QKeyEvent& event);
    bool takeMovingKey(const QKeyEvent& event);
    bool takeSearchKey(const QKeyEvent& event);
    void clickCell(const QMouseEvent& event);
    bool moveTo(int row);
    void moveSideways(int by);
    bool tabToNextCell(bool forward);
    void addRow(bool atEnd);
    bool canEdit(int section) const;
    static bool isChooser(const GridColumn& column);
    bool searchFor(const QString& text);
    void setSearchText(const QString& text);
    QString searchColumn() const;
    void toggleMark(int row);
    int tickBoxColumn() const;
    QRect tickBoxIn(const QRect& cell) const;

    QPointer<db::DataSet> dataSet_;
    std::vector<std::unique_ptr<GridColumn>> columns_;
    GridModel* model_;
    GridEditor* editor_;
    int column_ = 0;
    int shownRow_ = -1;
    std::optional<int> topRowToRestore_;
    bool revealCurrentRow_ = false;
    bool catchUpIsDue_ = false;
    bool syncing_ = false;
    bool layingOut_ = false;
    /// Since the measured widths were last brought up to date with the rows.
    bool textsMayHaveChanged_ = true;
    /// The widths of the texts measured so far, in the usual face and in bold: a list read again mostly shows them.
    mutable std::array<QHash<QString, int>, 2> advances_;
    /// The texts too wide for their cells, by the room and the side that they lose, and how they were shortened.
    mutable std::array<QHash<std::pair<QString, int>, QString>, 2> elided_;
    bool hasOwnRowHeight_ = false;
    QColor currentRowColour_;

    bool editable_ = false;
    bool insertAllowed_ = false;
    bool newRowIsBlank_ = false;
    QString deleteQuestion_;

    std::optional<bool> searches_;
    std::function<void(const QString&)> showSearchText_;
    QString searchText_;
    QElapsedTimer sinceSearchKey_;

    bool marking_ = false;
    std::set<int> marks_;
};

} // namespace forms

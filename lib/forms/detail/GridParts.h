// Inside the library: what a TzorvGrid is made of.
#pragma once

#include "lib/forms/Grid.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QHeaderView>

namespace forms {

/// A key that types a character, as opposed to one that moves or commands.
bool isTyping(const QKeyEvent& event);

namespace gridMetrics {
constexpr int barWidth = 5;
constexpr int padding = 5;
constexpr int arrowWidth = 11;
} // namespace gridMetrics

/// Tells the view how many rows and columns there are. It never resets, so the view keeps its widths and its place.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(TzorvGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

    void resize(int rows, int columns);
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TzorvGrid& grid_;
    int rows_ = 0;
    int columns_ = 0;
};

/// The titles above the columns, or the indicator beside the rows.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, TzorvGrid& grid);
    QSize sizeHint() const override;
    /// What the title needs, with the arrow of an ordering.
    int widthFor(const GridColumn& column) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override;

private:
    bool orders(const GridColumn& column) const;
    void paintTitle(QPainter& painter, QRect rect, const GridColumn& column) const;

    TzorvGrid& grid_;
};

class GridPainter : public QAbstractItemDelegate {
public:
    explicit GridPainter(TzorvGrid& grid) : QAbstractItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {}; }
    /// The cell's text when it does not fit, else nothing.
    QString clippedText(const QModelIndex& index) const;

    /// The grid has its window's focus; set once for each repaint.
    bool focused = false;

private:
    struct Cell {
        QString text;
        CellLook look;
        QFont font;
        QRect textRect;
        QRect tickBox;
        Qt::Alignment alignment;
    };

    Cell layOut(const QModelIndex& index, const QRect& rect) const;
    QColor backgroundOf(int row, const CellLook& look) const;
    void paintText(QPainter& painter, const Cell& cell, int matched) const;
    void paintBox(QPainter& painter, const QRect& rect, bool on) const;

    TzorvGrid& grid_;
    mutable bool failed_ = false;
};

/// The field that lies over the current cell while it is edited.
class GridEditor : public QObject {
public:
    explicit GridEditor(TzorvGrid& grid) : QObject(&grid), grid_(grid) {}

    /// Null while no cell is being edited.
    QWidget* field() const { return field_; }
    /// The field is a list to choose from.
    bool isChooser() const;
    /// Starts the row's edit, which may be refused, and then shows the field.
    void open();
    /// Gives the field a key that was sent elsewhere. In a chooser, what is typed picks the first entry that starts
    /// with it.
    void pass(const QKeyEvent& event);
    /// Drops a chooser's list down.
    void showList();
    /// Hands the text to the data set and closes. What the column refuses is told, stays and throws db::Abort.
    void commit();
    void close();
    /// Closes when the row is no longer the one being edited.
    void followRow();
    void place();

private:
    QWidget* newField(const GridColumn& column);
    QString text() const;
    QComboBox* chooser() const;
    void watchList(QComboBox& list);
    /// The keys of a chooser's dropped-down list, which has a window of its own.
    bool takeListKey(const QKeyEvent& event);
    void typeInChooser(const QKeyEvent& event);
    void showChoice(db::DataSet& dataSet, const GridColumn& column, const db::Row& chosen);

    TzorvGrid& grid_;
    QPointer<QWidget> field_;
    QString initialText_;
    QString typed_; ///< into a chooser since it opened
    int row_ = -1;
    int section_ = -1;
    bool committing_ = false;
};

} // namespace forms

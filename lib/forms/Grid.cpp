// The grid's columns, and how it follows its data set.
#include "lib/forms/Grid.h"

#include "lib/forms/Menu.h"
#include "lib/forms/detail/GridParts.h"

#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolTip>

namespace forms {
namespace {

constexpr int longestToolTip = 254;
constexpr int rowsToMeasure = 40;
constexpr int narrowestStretch = 60;
/// A column that takes the spare room shows at least so many characters of its text, when it has no room to spare.
constexpr int shortestStretchedText = 12;
/// A double click on the edge of a title fits the column to at most so many characters of each text.
constexpr int longestFitted = 120;
constexpr int widestUnwished = 240;
/// The texts whose widths a grid keeps; a long day's lists show many more.
constexpr int advancesKept = 1000;
/// How far a text column may outgrow the width that was wished for it.
constexpr int leeway = 30;

/// A value as wide as the usual ones of that type.
db::Value sampleOf(const db::Column& column) {
    using Type = db::Value::Type;
    const QDate date(2000, 12, 28);
    switch (column.type) {
    case Type::Integer: return 88888;
    case Type::Decimal: return db::Decimal::scaled(8888888, 2);
    case Type::Date: return date;
    case Type::Time: return QTime(20, 48, 48);
    case Type::Timestamp: return {date, QTime(0, 0)};
    default: return {};
    }
}

} // namespace

TzorvGrid::TzorvGrid(QWidget* parent)
    : QTableView(parent), model_(new GridModel(*this)), editor_(new GridEditor(*this)) {
    setHorizontalHeader(new GridHeader(Qt::Horizontal, *this));
    setVerticalHeader(new GridHeader(Qt::Vertical, *this));
    setItemDelegate(new GridPainter(*this));
    setModel(model_);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    setIndicator(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);

    // The view's own answer to a press on a header would move the current row.
    for (const QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        disconnect(header, SIGNAL(sectionPressed(int)), this, nullptr);
        disconnect(header, SIGNAL(sectionEntered(int)), this, nullptr);
    }
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        guarded([&] {
            if (dataSet_)
                dataSet_->orderBy(columns_[section]->name_);
        });
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (layingOut_ || syncing_ || width == 0)
            return;
        columns_[section]->width_ = width;
        columns_[section]->widthIsSettled_ = true;
        columns_[section]->widthIsMeasured_ = false;
        catchUpLater();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TzorvGrid::catchUpLater);

    onKeyDown(this, [this](const QKeyEvent& event) { return takeKeyFirst(event); });
    onExit(this, [this, editor = QPointer(editor_)] {
        if (!editor)
            return; // the grid is being destroyed
        editor->commit();
        setSearchText({});
        viewport()->update();
    });
    onEnter(this, [this] { viewport()->update(); });
}

TzorvGrid::TzorvGrid(db::DataSet& dataSet, QWidget* parent) : TzorvGrid(parent) {
    bindTo(&dataSet);
}

TzorvGrid::~TzorvGrid() {
    // The base classes still send signals and ask the model while they are taken down.
    showSearchText_ = {};
    bindTo(nullptr);
    clearColumns();
    disconnect(horizontalHeader(), nullptr, this, nullptr);
    disconnect(verticalScrollBar(), nullptr, this, nullptr);
    delete editor_;
}

// ---- Following the data set

void TzorvGrid::bindTo(db::DataSet* dataSet) {
    if (dataSet_) {
        for (db::Signal<>* hooks : {&dataSet_->rowsReset, &dataSet_->rowsFetched, &dataSet_->currentChanged,
                                    &dataSet_->afterScroll, &dataSet_->orderingChanged, &dataSet_->collectEdits})
            hooks->disconnect(model_);
        dataSet_->columnChanged.disconnect(model_);
        dataSet_->disconnect(model_);
    }
    editor_->close();
    dataSet_ = dataSet;
    // The model owns the hooks, so that those which others hang on the grid outlast a rebinding.
    if (dataSet) {
        const auto reveal = [this] {
            revealCurrentRow_ = true;
            catchUpLater();
        };
        dataSet->rowsReset.connect(model_, [this] { rowsReset(); });
        dataSet->rowsFetched.connect(model_, [this] {
            textsMayHaveChanged_ = true;
            showCurrentRow();
        });
        dataSet->currentChanged.connect(model_, [this] { showCurrentRow(); });
        dataSet->afterScroll.connect(model_, reveal);
        dataSet->orderingChanged.connect(model_, [this, reveal] {
            setSearchText({});
            horizontalHeader()->viewport()->update();
            reveal();
        });
        dataSet->collectEdits.connect(model_, [this] { editor_->commit(); });
        dataSet->columnChanged.connect(model_, [this](const QString&) {
            newRowIsBlank_ = false;
            textsMayHaveChanged_ = true;
            catchUpLater(); // a longer text may widen its column
        });
        connect(dataSet, &QObject::destroyed, model_, [this] { rowsReset(); });
    }
    revealCurrentRow_ = true;
    rowsReset();
}

db::DataSet* TzorvGrid::dataSet() const {
    return dataSet_;
}

void TzorvGrid::rowsReset() {
    if (!topRowToRestore_) {
        const int top = verticalScrollBar()->value();
        topRowToRestore_ = top;
        // A user who has scrolled away from the current row is left where he is.
        revealCurrentRow_ = revealCurrentRow_ || (shownRow_ >= top && shownRow_ < top + pageRows());
    }
    marks_.clear();
    textsMayHaveChanged_ = true;
    showCurrentRow();
    horizontalHeader()->viewport()->update();
    catchUpLater();
}

void TzorvGrid::showCurrentRow() {
    const QScopedValueRollback sync(syncing_, true);
    // A row added or taken away moves those below it.
    textsMayHaveChanged_ = textsMayHaveChanged_ || (dataSet_ ? dataSet_->rowCount() : 0) != model_->rowCount();
    model_->resize(dataSet_ ? dataSet_->rowCount() : 0, int(columns_.size()));
    const int row = currentRow();
    const bool inserting = dataSet_ && dataSet_->state() == db::State::Insert;
    if (std::exchange(shownRow_, row) != row && (!topRowToRestore_ || inserting)) {
        revealCurrentRow_ = true;
        catchUpLater();
    }
    newRowIsBlank_ = newRowIsBlank_ && inserting;
    selectionModel()->setCurrentIndex(model_->index(row, column_), QItemSelectionModel::NoUpdate);
    editor_->followRow();
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TzorvGrid::catchUpLater() {
    if (!std::exchange(catchUpIsDue_, true))
        later(this, [this] { catchUp(); });
}

// Once for any number of changes, and before the repaint that they bring.
void TzorvGrid::catchUp() {
    catchUpIsDue_ = false;
    if (!isVisible())
        return;
    const int top = std::exchange(topRowToRestore_, std::nullopt).value_or(verticalScrollBar()->value());
    const bool reveal = std::exchange(revealCurrentRow_, false);
    // Rows left unread between the two ends are read as they come into view, even once the transaction has ended.
    if (dataSet_ && dataSet_->isOpen() &&
        (!dataSet_->isFullyFetched() || dataSet_->rowCount() > dataSet_->fetchedCount())) {
        const QPointer<TzorvGrid> alive(this);
        dataSet_->readRows(top, top + 2 * pageRows() + 1);
        if (!alive)
            return;
    }
    layOutColumns();
    updateGeometries();
    verticalScrollBar()->setValue(top);
    if (const int row = currentRow(); reveal && row >= 0)
        verticalScrollBar()->setValue(std::clamp(verticalScrollBar()->value(), row - pageRows() + 1, row));
}

const db::Row* TzorvGrid::valuesAt(int row) const {
    if (!dataSet_ || row < 0 || row >= dataSet_->rowCount())
        return nullptr;
    const db::Row& values = row == dataSet_->index() ? dataSet_->row() : dataSet_->rowAt(row);
    return values ? &values : nullptr; // unread until it is scrolled to
}

int TzorvGrid::currentRow() const {
    return dataSet_ ? dataSet_->index() : -1;
}

int TzorvGrid::pageRows() const {
    return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
}

void TzorvGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Something other than the grid's own keys and clicks has moved the view: a screen reader, say.
    if (syncing_ || !current.isValid() || !dataSet_ || current == model_->index(currentRow(), column_))
        return;
    const QPointer<TzorvGrid> alive(this);
    guarded([&] {
        if (current.row() == currentRow() || moveTo(current.row()))
            setCurrentColumn(current.column());
    });
    if (alive)
        showCurrentRow();
}

QString TzorvGrid::cellText(int row, const QString& column) const {
    const db::Row* values = valuesAt(row);
    return values ? columns_[sectionOf(column)]->textOf(*values) : QString();
}

CellLook TzorvGrid::cellLook(int row, const QString& column) const {
    const db::Row* values = valuesAt(row);
    const GridColumn& shown = *columns_[sectionOf(column)];
    CellLook look = values ? shown.lookOf(*values) : CellLook();
    if (values && shown.hasTickBox_)
        look.ticked = marks_.contains(row);
    return look;
}

QString TzorvGrid::cutText(int row, const QString& column) const {
    return static_cast<GridPainter*>(itemDelegate())->clippedText(model_->index(row, sectionOf(column)));
}

bool TzorvGrid::cutsTitle(const QString& column) const {
    const GridColumn& shown = *columns_[sectionOf(column)];
    // As the header paints it: the arrow takes room only beside the ordering column's title.
    const bool isOrdering = dataSet_ && shown.isCalled(dataSet_->orderingColumn());
    const int room =
        columnWidth(sectionOf(column)) - 2 * gridMetrics::padding - 1 - (isOrdering ? gridMetrics::arrowWidth : 0);
    return horizontalHeader()->fontMetrics().horizontalAdvance(shown.title_) > room;
}

// ---- Columns

GridColumn& TzorvGrid::column(const QString& name, const QString& title, int width) {
    columns_.emplace_back(new GridColumn(name, title, width));
    showCurrentRow();
    catchUpLater();
    return *columns_.back();
}

GridColumn& TzorvGrid::operator[](const QString& name) {
    // The caller is about to change it, and perhaps the width that it needs.
    viewport()->update();
    catchUpLater();
    GridColumn& column = *columns_[sectionOf(name)];
    column.unsettled_.reset();
    return column;
}

void TzorvGrid::clearColumns() {
    const QScopedValueRollback sync(syncing_, true);
    editor_->close();
    model_->resize(model_->rowCount(), 0);
    columns_.clear();
    column_ = 0;
}

void TzorvGrid::showColumn(const QString& name, bool shown) {
    const QScopedValueRollback layout(layingOut_, true);
    setColumnHidden(sectionOf(name), !shown);
    for (int section = 0; isColumnHidden(column_) && section < model_->columnCount(); ++section)
        column_ = section;
    editor_->close();
    showCurrentRow();
    catchUpLater();
}

int TzorvGrid::findColumn(const QString& name) const {
    const auto found = std::ranges::find_if(columns_, [&](const auto& column) { return column->isCalled(name); });
    return found == columns_.end() ? -1 : int(found - columns_.begin());
}

int TzorvGrid::sectionOf(const QString& name) const {
    const int section = findColumn(name);
    if (section < 0)
        throw db::Error(QString("The grid has no column %1.").arg(name));
    return section;
}

QStringList TzorvGrid::columnNames() const {
    QStringList names;
    for (const auto& column : columns_)
        names << column->name_;
    return names;
}

QStringList TzorvGrid::columnTitles() const {
    QStringList titles;
    for (const auto& column : columns_)
        titles << column->title_;
    return titles;
}

void TzorvGrid::focusColumn(const QString& name) {
    setCurrentColumn(sectionOf(name));
    focus(this);
}

QString TzorvGrid::focusedColumn() const {
    return columns_.empty() ? QString() : columns_[column_]->name_;
}

void TzorvGrid::setCurrentColumn(int section) {
    if (section != column_)
        editor_->commit();
    column_ = section;
    showCurrentRow();
    const int left = horizontalHeader()->sectionPosition(section);
    const int leftmost = std::min(left, left + columnWidth(section) - viewport()->width());
    horizontalScrollBar()->setValue(std::clamp(horizontalScrollBar()->value(), leftmost, left));
}

ColumnMeasure TzorvGrid::measure(const GridColumn& column) const {
    const int title = static_cast<GridHeader*>(horizontalHeader())->widthFor(column);
    const int tickBox = column.hasTickBox_ ? tickBoxIn({}).width() + gridMetrics::padding : 0;
    const int bars = (column.leftSlots_ + column.rightSlots_) * gridMetrics::barWidth + tickBox;
    if (column.stretches_)
        return {std::max({title, column.wish_, narrowestStretch + bars,
                          shortestStretchedText * fontMetrics().averageCharWidth() + 2 * gridMetrics::padding + bars}),
                true};
    // Blank cells, as those of a row just added, say nothing of the width that the column's texts will need.
    const bool readsNoTexts = !dataSet_ || !dataSet_->isOpen() || column.isCheckBox_ || column.isPictured_;
    if (readsNoTexts && (column.isCheckBox_ || !column.isPictured_))
        return {std::max(title, column.wish_), column.isCheckBox_};

    const int index = column.shows_ ? -1 : dataSet_->columns().find(column.name_);
    const db::Value sample = index < 0 || readsNoTexts ? db::Value() : sampleOf(dataSet_->columns()[index]);
    int widest =
        readsNoTexts ? 0 : advanceOf(column.mask_.isEmpty() ? sample.text() : sample.format(column.mask_), false);
    bool hasText = false;
    try {
        for (int row = 0; row < rowsToMeasure && valuesAt(row); ++row) {
            const QString text = column.textOf(*valuesAt(row));
            hasText = hasText || !text.trimmed().isEmpty();
            if (!readsNoTexts)
                widest = std::max(widest, advanceOf(text.left(80), column.isBoldIn(*valuesAt(row))));
        }
    } catch (const std::exception&) {
        hasText = true; // the painter reports a faulty rule
    }
    if (readsNoTexts)
        return {std::max(title, column.wish_), hasText};
    int needed = widest + 2 * gridMetrics::padding + 2;
    if (sample.isNull() && column.wish_ > 0)
        needed = std::min(needed, column.wish_ + leeway);
    else if (sample.isNull())
        needed = std::clamp(needed, narrowestStretch, widestUnwished);
    return {std::max({title, column.wish_, needed + bars}), hasText};
}

int TzorvGrid::advanceOf(const QString& text, bool bold) const {
    QHash<QString, int>& known = advances_[bold];
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    if (known.size() >= advancesKept)
        known.clear();
    QFont face = font();
    face.setBold(bold);
    return known[text] = QFontMetrics(face).horizontalAdvance(text);
}

QString TzorvGrid::elidedOf(const QString& text, bool bold, Qt::TextElideMode mode, int width) const {
    // Most texts fit; those that do not are mostly the same ones again at the next repaint.
    if (advanceOf(text, bold) <= width)
        return text;
    QHash<std::pair<QString, int>, QString>& known = elided_[bold];
    const std::pair key(text, 2 * width + (mode == Qt::ElideLeft ? 1 : 0));
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    if (known.size() >= advancesKept)
        known.clear();
    QFont face = font();
    face.setBold(bold);
    return known[key] = QFontMetrics(face).elidedText(text, mode, width);
}

int TzorvGrid::sizeHintForColumn(int section) const {
    if (section < 0 || section >= int(columns_.size()))
        return -1;
    const GridColumn& column = *columns_[section];
    const int title = static_cast<GridHeader*>(horizontalHeader())->widthFor(column);
    if (column.isCheckBox_)
        return std::max(title, column.wish_);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics[] = {fontMetrics(), QFontMetrics(bold)};
    const int top = std::max(rowAt(0), 0);
    const int bottom = rowAt(viewport()->height() - 1);
    int widest = 0;
    try {
        for (int row = top; valuesAt(row) && (bottom < 0 || row <= bottom); ++row)
            widest = std::max(widest, metrics[column.lookOf(*valuesAt(row)).bold].horizontalAdvance(
                                          column.textOf(*valuesAt(row)).left(longestFitted)));
    } catch (const std::exception&) {
        // The painter reports a faulty rule.
    }
    const int bars = (column.leftSlots_ + column.rightSlots_) * gridMetrics::barWidth;
    return std::max(title, widest + 2 * gridMetrics::padding + 2 + bars);
}

void TzorvGrid::layOutColumns() {
    const QScopedValueRollback layout(layingOut_, true);
    // Measuring is dear, and every scroll and re-read lays the columns out again.
    const bool textsMayHaveChanged = std::exchange(textsMayHaveChanged_, false);
    std::map<int, int> widths;
    std::vector<int> stretching;
    int spare = viewport()->width();
    for (int section = 0; section < model_->columnCount(); ++section) {
        if (isColumnHidden(section))
            continue;
        GridColumn& column = *columns_[section];
        // A width that the rows gave grows with the texts that come later; one that the user gave stays.
        if (column.widthIsMeasured_ && textsMayHaveChanged)
            column.width_ = std::max(column.width_, measure(column).width);
        if (!column.widthIsSettled_ && (textsMayHaveChanged || !column.unsettled_)) {
            column.unsettled_ = measure(column);
            if (valuesAt(0) && column.unsettled_->hasText) {
                column.width_ = column.unsettled_->width;
                column.widthIsSettled_ = column.widthIsMeasured_ = true;
            }
        }
        const int width = column.widthIsSettled_ ? column.width_ : column.unsettled_->width;
        spare -= widths[section] = width;
        if (column.stretches_)
            stretching.push_back(section);
    }
    if (stretching.empty() && !widths.empty())
        stretching.push_back(widths.rbegin()->first);
    for (int left = int(stretching.size()); const int section : stretching) {
        const int share = std::max(spare, 0) / left--;
        widths[section] += share;
        spare -= share;
    }
    for (const auto& [section, width] : widths)
        setColumnWidth(section, width);
}

QString TzorvGrid::columnWidths() const {
    QStringList pairs;
    for (const auto& column : columns_)
        if (column->widthIsSettled_)
            pairs << QString("%1=%2").arg(column->name_).arg(column->width_);
    return pairs.join(',');
}

void TzorvGrid::setColumnWidths(const QString& widths) {
    static const QRegularExpression separators("[,;\\s]+");
    std::map<int, int> wanted;
    for (const QString& pair : widths.split(separators, Qt::SkipEmptyParts)) {
        const int width = pair.section('=', 1).toInt();
        if (width < horizontalHeader()->minimumSectionSize() || width > 5000)
            return;
        if (const int section = findColumn(pair.section('=', 0, 0)); section >= 0)
            wanted[section] = width;
    }
    for (const auto& [section, width] : wanted) {
        columns_[section]->width_ = width;
        columns_[section]->widthIsSettled_ = true;
        columns_[section]->widthIsMeasured_ = false;
    }
    layOutColumns();
}

// ---- Appearance

void TzorvGrid::setIndicator(bool shown) {
    verticalHeader()->setVisible(shown);
}

void TzorvGrid::setRowHeight(int pixels) {
    hasOwnRowHeight_ = true;
    verticalHeader()->setDefaultSectionSize(pixels);
}

void TzorvGrid::setBackground(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

void TzorvGrid::setCurrentRowColour(const QColor& colour) {
    currentRowColour_ = colour;
    viewport()->update();
}

QSize TzorvGrid::sizeHint() const {
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int section = 0; section < model_->columnCount(); ++section)
        if (const GridColumn& column = *columns_[section]; !isColumnHidden(section))
            width += column.stretches_ ? std::max(column.width_, 160) : std::max(column.width_, narrowestStretch);
    return {std::clamp(width, 200, 1000), QTableView::sizeHint().height()};
}

void TzorvGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    for (QHash<QString, int>& known : advances_)
        known.clear();
    for (auto& known : elided_)
        known.clear();
    textsMayHaveChanged_ = true;
    if (!hasOwnRowHeight_)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);
}

void TzorvGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    catchUpLater();
}

void TzorvGrid::resizeEvent(QResizeEvent* event) {
    layOutColumns();
    QTableView::resizeEvent(event);
    catchUpLater();
}

void TzorvGrid::paintEvent(QPaintEvent* event) {
    const bool focused = forms::hasFocus(this);
    static_cast<GridPainter*>(itemDelegate())->focused = focused;
    QTableView::paintEvent(event);
    // The row highlight shows only while the list has the focus; a frame shows it too, empty or not.
    if (focused) {
        QPainter painter(viewport());
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

void TzorvGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void TzorvGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void TzorvGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // Scrolling moves the painted pixels, the focus frame's edges with the rows: paint it all again in place.
    if (forms::hasFocus(this))
        viewport()->update();
}

void TzorvGrid::updateEditorGeometries() {
    editor_->place();
}

bool TzorvGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? static_cast<GridPainter*>(itemDelegate())->clippedText(index) : QString();
    // As rich text, so that it wraps and so that nothing in it is taken for a tag.
    const QString tip =
        text.isEmpty() ? text : Qt::convertFromPlainText(text.left(longestToolTip), Qt::WhiteSpaceNormal);
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
    return true;
}

} // namespace forms

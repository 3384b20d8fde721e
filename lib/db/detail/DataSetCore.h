// The state and the workings of a DataSet. It is shared, so that a hook may destroy the data set in the middle of a
// change: to the code that raised the hook it then looks closed. Internal to lib/db.
//
// DataSetReading.cpp opens, reads again, moves and follows the master; DataSetEditing.cpp changes rows.
#pragma once

#include "lib/db/DataSet.h"
#include "lib/db/detail/Cursor.h"
#include "lib/db/detail/TableSql.h"
#include "lib/db/detail/TransactionCore.h"

namespace db {

/// What a data set has been told about itself.
struct DataSetDescription {
    struct ExtraColumn {
        QString name;
        std::function<Value(const Row&)> calculate; ///< none for a scratch column
    };

    QString sql;
    Params params;
    QStringList key;
    QString table;
    QString customInsert, customUpdate, customDelete;
    QString generator;
    Params defaults;
    bool locksOnEdit = false;
    bool insertsOnEdit = false;
    int firstRows = 0; ///< asked of the server at first; 0: all
    bool readOnly = false;
    std::vector<ExtraColumn> extras;
    std::function<void(Conditions&)> addConditions;
    std::vector<Ordering> orderings;
    int ordering = 0;
    std::function<bool(const Row&)> modifyRule;
    int ruleLifted = 0;
    QHash<QString, QString> hints;
    std::vector<Link> links;
    std::vector<Link> paramLinks;
};

class DataSetCore : public DataSetDescription, public std::enable_shared_from_this<DataSetCore> {
public:
    using Key = std::vector<Value>;
    enum class Search { Far, Near };

    explicit DataSetCore(DataSet& owner) : owner(&owner) {}

    void join(std::shared_ptr<TransactionCore> next);
    void linkTo(DataSetCore* next);
    /// Its owner is being destroyed.
    void retire();
    /// How many masters stand above it.
    int depth() const { return master_ ? master_->depth() + 1 : 0; }
    /// It has no master, or its master has a row for a new row of its own to belong to.
    bool mayHaveRows() const { return masterValues().has_value(); }
    const Ordering* currentOrdering() const;

    void open(bool empty);
    void close();
    /// Closes without raising any hook.
    void drop();
    void refresh(Search search);
    void refreshRow();
    /// Its transaction has ended, so it must be read again before it is used.
    void loseCursor();
    void freshen();
    void fetchUpTo(int count);
    /// Reads the rows [from, to) that are not read yet, from the nearer end of what is unread.
    void fill(int from, int to);
    /// Reads the last `depth` rows from the end, leaving those between them and the first unread. Returns false for a
    /// statement that cannot be read backwards.
    bool readEnd(int depth);
    /// Reads the last rows: from the end where it can, else all of them.
    void readToEnd();
    bool isFullyFetched() const { return !cursor_; }
    /// The rows read from the top, which come before any that are unread.
    int headCount() const { return gap_ ? gap_->begin : int(rows.size()); }
    const Row& rowAt(int at) const;
    const Row& row() const { return rowAt(index); }
    bool goTo(int target);
    bool locate(const std::function<bool(const Row&)>& matches);
    /// Posts its own edit and those of its details.
    void leaveRow();
    /// Posts the edits of its details that other transactions hold, which its closing would drop.
    void postDetailsElsewhere();

    bool isEditing() const { return state == State::Edit || state == State::Insert; }
    bool isReadOnly() const;
    bool isModifiable() const;
    bool isWritable(int column) const;
    bool holdsLock() const;
    void edit();
    void insert(bool atEnd);
    void set(QAnyStringView name, const Value& given);
    void collectEdits();
    void post();
    void postForCommit();
    void cancel();
    void remove();

    template <class... Args, class... Given>
    void raise(Signal<Args...> DataSet::*signal, const Given&... args) {
        if (owner)
            (owner->*signal)(args...);
    }

    DataSet* owner; ///< null once it is destroyed
    std::shared_ptr<TransactionCore> transaction;
    State state = State::Closed;
    std::shared_ptr<const Columns> columns = std::make_shared<Columns>(std::vector<Column>());
    std::vector<Row> rows;
    int index = -1;
    Row oldRow;
    bool modified = false;

private:
    /// Where the current row was before a re-read.
    struct Place {
        Key key;
        int index;
    };

    /// Runs calls to the server and shows their error to the hooks.
    template <class Work>
    auto watched(Work work) {
        try {
            return std::shared_ptr(transaction)->watched(work);
        } catch (const Error& error) {
            report(error);
            throw;
        }
    }
    void report(const Error& error);

    // Reading.
    void compose();
    void run(bool withRows);
    void describe(const Statement& statement);
    void fetch(int count);
    void readOn();
    void calculate(Row& row) const;
    Key keyOf(const Row& row) const;
    int indexOfKey(const Key& key, int likely) const;
    Row readByKey(const QString& select, const Key& key);
    Row readAgain(const Row& row);
    Row withScratchOf(const Row& old, Row fresh) const;
    void reread(Search search);
    void rereadRows(const Place& place, Search search);
    int seek(const Place& place, Search search);
    void dropRow(int fallback);
    /// Puts a row into the list, or takes one out, keeping the unread rows where they are; the caller sees to the
    /// index.
    void insertRow(int at, Row row);
    void eraseRow(int at);
    void fetchBack(int until);
    /// The two ends have met, or one of the cursors has run out: what is still unread is not there.
    void closeGap();
    /// Tells the views, and then the details.
    void announce(bool reset, bool refreshed = false);

    // Links.
    std::vector<std::shared_ptr<DataSetCore>> details() const;
    /// The master's values of the links and then of the parameter links; nothing while it has no row.
    std::optional<Key> masterValues() const;
    Params linkedValues() const;
    void follow(bool masterRefreshed);
    void postDetails();
    void cancelDetails();

    // Editing.
    void requireModifiable(const QString& customSql, const char* refusal) const;
    void lockRow();
    void store(int column, const Value& value);
    Params namedKey(const Row& row) const;
    BoundSql custom(const QString& text) const;
    Params changes() const;
    void write();
    void writeInsert();
    void writeUpdate();
    int execute(const BoundSql& statement);

    DataSetCore* master_ = nullptr;
    std::vector<DataSetCore*> details_;
    std::optional<Key> followed_;
    bool relinked_ = false;

    // As of the last time the statement was run.
    QString ownSql_;      // as it was given
    QString linkSql_;     // with the links
    QString fullSql_;     // with the links, the conditions and the order
    QString reversedSql_; // the same rows from the end, when they come from a select that is not sorted
    bool readsSorted_ = false;
    Params runParams_;
    int selected_ = 0; // the columns before the calculated and scratch ones
    std::vector<int> keyColumns_;
    QString keyTable_;
    std::vector<bool> writable_;
    std::vector<std::pair<int, std::function<Value(const Row&)>>> calculations_;
    std::shared_ptr<const Columns> tableColumns_;

    std::shared_ptr<Cursor> cursor_;
    // The server's rows are awaited with the events running, and what they start may read this data set again.
    bool fetching_ = false;
    int cursorBound_ = 0;       // the rows that the cursor was asked for, if it was bounded
    qint64 readFromCursor_ = 0; // rows of the result read so far, from the first cursor and those after it
    int unchecked_ = 0;         // rows of a later cursor that may have been read before
    /// Rows [begin, end) are not read yet (empty rows hold their places); those after them were read from the end.
    /// While there is a gap there are both cursors.
    struct Gap {
        int begin;
        int end;
        std::shared_ptr<Cursor> backward;
    };
    std::optional<Gap> gap_;
    std::vector<Key> writtenKeys_; // an open cursor may meet these rows a second time
    int version_ = 0;              // changes whenever an index may come to mean another row
    bool stale_ = false;
    bool onlyInserted_ = false;

    int indexBeforeInsert_ = -1;
    bool collecting_ = false;
    bool posting_ = false;
    bool reporting_ = false;
    std::vector<Key> lockedKeys_;
    int lockRound_ = -1;
};

} // namespace db

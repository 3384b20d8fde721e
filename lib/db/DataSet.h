// A live result with a current row: what grids and fields show and edit.
//
//     db::DataSet IB_QItems{IB_Transaction, "IB_QItems", "SELECT ID, FKINVOICE, QTY, RATE FROM QVTJOBITEMS"};
//     IB_QItems.writes("QVTJOBITEMS").idsFrom("GEN_QVTJOBITEMS_ID").link(IB_QInvoices, {{"FKINVOICE", "ID"}});
//
// Rows are fetched as they are needed, memos with them, so a row that has been fetched is whole.
#pragma once

#include "lib/db/Transaction.h"

#include <QHash>

namespace db {

class DataSetCore;

/// Conditions added to a statement's WHERE when it is opened: each is bracketed and all must hold.
class Conditions {
public:
    Conditions& add(const QString& condition, const Params& params = {});
    Conditions& addIf(bool wanted, const QString& condition, const Params& params = {});
    /// One of them must hold; an empty list adds nothing.
    Conditions& addAnyOf(const QStringList& conditions, const Params& params = {});
    /// For this run, a select with the same columns that gives its rows in the current ordering without being sorted;
    /// `reversedSelect`, where given, gives the same rows in exactly the reverse order, so that the end can be read
    /// first.
    Conditions& readFrom(const QString& sortedSelect, const Params& params = {}, const QString& reversedSelect = {});

    const QString& sortedSelect() const { return sortedSelect_; }
    const QString& reversedSelect() const { return reversedSelect_; }
    const QStringList& all() const { return conditions_; }
    const Params& params() const { return params_; }

private:
    QStringList conditions_;
    Params params_;
    QString sortedSelect_;
    QString reversedSelect_;
};

/// An order that a column's title selects. Orderings are numbered from 1; a negative number takes `descending`.
struct Ordering {
    QString column;
    QString ascending;
    QString descending = {}; ///< empty when there is only one direction
};

/// Ties a detail's column (an SQL expression) or parameter to a column of its master.
struct Link {
    QString detail;
    QString master;
};

enum class State { Closed, Browse, Edit, Insert };

class DataSet : public QObject {
public:
    DataSet(Transaction& transaction, const QString& name, const QString& sql = {});
    ~DataSet() override;

    // ---- Description. A change takes effect at the next open() or refresh().
    DataSet& setSql(const QString& sql);
    /// The columns that identify a row, to find it again after a re-read. "ID" unless said, if there is one.
    DataSet& key(const QStringList& columns);
    /// Makes the data set editable; until then it is read-only. A post writes the changed columns that `table` has
    /// (also those that the select computes under the same name), then reads the row again.
    DataSet& writes(const QString& table);
    /// Statements that take the place of the generated ones; :NAME is the row's column, :OLD_NAME its value before the
    /// edit. Without writes(), an empty statement forbids that kind of change.
    DataSet& writesWith(const QString& insertSql, const QString& updateSql, const QString& deleteSql);
    /// A new row gets its ID from this generator as it is inserted. Without one the server gives it at the post.
    DataSet& idsFrom(const QString& generator);
    /// What each new row starts with.
    DataSet& defaults(const Params& values);
    /// edit() locks the row on the server.
    DataSet& lockOnEdit();
    /// edit() of an open data set without rows inserts one, so that typing into a field adds the row it needs.
    DataSet& insertOnEdit();
    /// It has no row, and an edit would add one: an empty form over it still takes typing.
    bool insertsOnEdit() const;
    /// Asks the server for the first `rows` rows only, and for the others once they are wanted. A server works out
    /// far more rows than were fetched, and the connection's next statement waits for them: this keeps a list whose
    /// rows are dear to work out from holding up the statements after it. A list read on later gives a row that has
    /// moved meanwhile once, and one that others have deleted not at all.
    DataSet& fetchesFirst(int rows);
    /// A column worked out from the row whenever that is read or changed.
    DataSet& calculated(const QString& column, std::function<Value(const Row&)> calculate);
    /// A column that is neither read nor written: a place to keep something beside the row.
    DataSet& scratch(const QString& column);
    /// Asked for its conditions each time the statement is run. One without Conditions::add leaves the SQL alone.
    DataSet& conditions(std::function<void(Conditions&)> prepare);
    DataSet& orderings(std::vector<Ordering> orderings, int initial);
    /// Asked before an edit, insert or delete; a refusal throws "Cannot Edit current Row" and its like.
    DataSet& canModify(std::function<bool(const Row&)> rule);
    /// Tool tips of the columns' titles, for every grid that shows the data set.
    DataSet& hints(QHash<QString, QString> byColumn);
    DataSet& setReadOnly(bool readOnly);
    /// Shows only the rows that match the master's current row, and follows it. New rows get the linked values.
    /// `paramLinks` fill the statement's own parameters from the master instead. Replaces an earlier link.
    /// While the master is closed or empty, so is the detail's list of rows.
    DataSet& link(DataSet& master, std::vector<Link> links, std::vector<Link> paramLinks = {});
    DataSet& unlink();
    /// Closes the data set and moves it to another transaction.
    DataSet& moveTo(Transaction& transaction);
    /// A parameter keeps its value until it is set again.
    DataSet& setParam(const QString& name, Value value);

    QString name() const { return objectName(); }
    QString sql() const;
    Transaction& transaction() const;
    QString hint(const QString& column) const;

    // ---- Opening.
    /// Opens on the first row. Does nothing when already open.
    void open();
    /// Sets parameters and opens anew on the first row.
    void open(const Params& params);
    /// Opens with no rows, to insert one. A re-read then gives only the rows inserted since.
    void openEmpty();
    /// Drops an edit that has not been posted.
    void close();
    /// Posts, reads again (or opens) and stays on the same row, or near where it was.
    void refresh();
    /// Reads only the current row again, even when it no longer meets the added conditions.
    void refreshRow();
    State state() const;
    bool isOpen() const { return state() != State::Closed; }
    /// In edit or insert.
    bool isEditing() const { return state() == State::Edit || state() == State::Insert; }

    const std::vector<Ordering>& orderings() const;
    int ordering() const;
    /// The column of the current ordering; empty when there is none.
    QString orderingColumn() const;
    /// Reads an open data set again in that order, on the same row if it is among the first rows.
    void setOrdering(int number);
    /// As a click on the column's title: its first clause, or the other one when it is the current ordering.
    void orderBy(const QString& column);

    // ---- Reading.
    /// The current row, with any edit in it; no row (all NULL) when closed or empty.
    const Row& row() const;
    const Value& operator[](QAnyStringView column) const { return row()[column]; }
    /// The current row's ID; 0 when there is none.
    qint64 id() const;
    /// The current row as it was before the edit.
    const Row& oldRow() const;
    /// Known once the data set has been opened.
    const Columns& columns() const;
    bool isEmpty() const;
    /// Fetches every row.
    int count();
    const std::vector<Row>& rows();

    // For views, which must not reach the server while they paint.
    /// The rows read from the top.
    int fetchedCount() const;
    bool isFullyFetched() const;
    /// Fetches from the top until there are `count` rows or no more.
    void fetchUpTo(int count);
    /// Reads the last rows. Of a long list whose statement can be read backwards only they are read, and the rows
    /// between them and those read from the top stay unread until they are asked for; otherwise all rows are fetched.
    void readEnd();
    /// The rows whose places are known: those read from the top, those that are unread and those read from the end.
    int rowCount() const;
    /// Reads the rows of [from, to) that are unread, from whichever end is nearer.
    void readRows(int from, int to);
    /// No row (all NULL) for one that is unread.
    const Row& rowAt(int index) const;

    // ---- Moving. An edit is posted first; a new row in which nothing was set is dropped. Each returns whether it got
    // there.
    /// -1 when there is no current row.
    int index() const;
    bool goTo(int index);
    bool first();
    bool last();
    bool next();
    bool prior();
    /// Goes to the first row that matches; stays when none does.
    bool locate(const QString& column, const Value& value);
    bool locate(const std::function<bool(const Row&)>& matches);

    // ---- Changing.
    /// Not read-only, and the rule allows it for the current row. Never reaches the server.
    bool isModifiable() const;
    bool isReadOnly() const;
    /// The column is stored by a post, so a user may type into it.
    bool isWritable(QAnyStringView column) const;
    /// set() has been called since the edit or insert began.
    bool isModified() const;
    /// Does nothing when already editing. Without a current row it throws "Cannot Edit current Row".
    void edit();
    /// A new row before the current one; opens with no rows when closed.
    void insert();
    /// A new row at the end.
    void append();
    /// Starts an edit if need be. The value passes Column::accept.
    void set(QAnyStringView column, const Value& value);
    void set(const Params& values);
    /// Makes the bound fields hand over what has been typed; post() begins with it.
    void updateRecord();
    /// Does nothing unless editing. On an error the edit stays.
    void post();
    void cancel();
    /// Deletes the current row.
    void remove();
    /// The current row has been locked by lockOnEdit() in the running transaction.
    bool holdsLock() const;
    /// Lifts the canModify() rule while the result lives.
    [[nodiscard]] QScopeGuard<std::function<void()>> withoutModifyRule();

    // ---- Hooks.
    Signal<> afterOpen;
    Signal<> beforeScroll;
    /// Another row became current by a move or an open; a re-read that stays on its row is no scroll.
    Signal<> afterScroll;
    Signal<> afterEdit;
    Signal<> afterInsert;
    Signal<> beforePost;
    Signal<> afterPost;
    Signal<> afterCancel;
    Signal<> beforeDelete;
    Signal<> afterDelete;
    Signal<> orderingChanged;
    /// set() changed this column.
    Signal<const QString&> columnChanged;
    /// A server's error of this data set, before it is thrown. The hook may throw Abort in its place, and may commit
    /// or roll back the transaction first.
    Signal<const Error&> onError;

    // For views.
    /// The list of rows is a new one: opened, closed, read again, a row inserted or deleted.
    Signal<> rowsReset;
    /// More rows have been fetched.
    Signal<> rowsFetched;
    /// The current row, its values or the state has changed; follows rowsReset too.
    Signal<> currentChanged;
    /// Raised by updateRecord().
    Signal<> collectEdits;

private:
    /// A copy, which keeps it alive through a call whose hooks destroy the data set.
    std::shared_ptr<DataSetCore> core() const { return core_; }

    std::shared_ptr<DataSetCore> core_;
};

} // namespace db

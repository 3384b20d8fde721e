#include "lib/db/SqlText.h"
#include "lib/db/detail/DataSetCore.h"

#include <QScopedValueRollback>
#include <ranges>

namespace db {
namespace {

constexpr auto CannotEdit = "Cannot Edit current Row";
constexpr auto CannotInsert = "Cannot Insert a new Row";

Error rowIsGone() {
    return serverError(code::UpdateConflict, "The record has been deleted by someone else.");
}

} // namespace

bool DataSetCore::isReadOnly() const {
    const bool writes =
        !table.isEmpty() || !customInsert.isEmpty() || !customUpdate.isEmpty() || !customDelete.isEmpty();
    return readOnly || !writes || transaction->server->isReadOnly();
}

bool DataSetCore::isModifiable() const {
    return !isReadOnly() && (isEditing() || !modifyRule || ruleLifted > 0 || modifyRule(row()));
}

bool DataSetCore::isWritable(int column) const {
    return size_t(column) < writable_.size() && writable_[column] &&
           std::ranges::count(calculations_, column, [](const auto& each) { return each.first; }) == 0;
}

bool DataSetCore::holdsLock() const {
    return lockRound_ == transaction->server->round() && std::ranges::count(lockedKeys_, keyOf(row())) > 0;
}

void DataSetCore::requireModifiable(const QString& customSql, const char* refusal) const {
    if (isReadOnly())
        throw Error("Dataset is readonly");
    if ((table.isEmpty() && customSql.isEmpty()) || !isModifiable())
        throw Error(refusal);
}

Params DataSetCore::namedKey(const Row& row) const {
    if (keyColumns_.empty())
        throw Error(QString("%1: its key is not among the columns").arg(CannotEdit));
    Params named;
    for (const int column : keyColumns_)
        named.push_back({(*columns)[column].name, row.at(column)});
    return named;
}

Params DataSetCore::linkedValues() const {
    Params values;
    if (const auto linked = masterValues())
        for (const Link& link : links)
            values.push_back({unqualified(link.detail), (*linked)[values.size()]});
    return values;
}

int DataSetCore::execute(const BoundSql& statement) {
    Cursor cursor(transaction->server, statement.sql, statement.params, Cursor::Missing::IsNull);
    // What RETURNING or a procedure answers with, such as a new key, goes into the row.
    const Row answer = cursor.next();
    for (int at = 0; at < answer.columns().size(); ++at)
        if (const int column = columns->find(answer.columns()[at].name); column >= 0 && !answer.at(at).isNull())
            rows[index].set(column, answer.at(at));
    // Of a procedure's work nothing is known.
    return cursor.statement().changesRows() ? cursor.changedRows() : 1;
}

void DataSetCore::lockRow() {
    if (execute(lockSql(keyTable_, namedKey(row()))) == 0)
        throw rowIsGone();
    if (std::exchange(lockRound_, transaction->server->round()) != transaction->server->round())
        lockedKeys_.clear();
    lockedKeys_.push_back(keyOf(row()));
    // Someone may have saved the row since it was fetched, and only a snapshot would have said so.
    if (transaction->server->isolation() != Isolation::Concurrency)
        if (Row fresh = readAgain(row()))
            rows[index] = std::move(fresh);
}

void DataSetCore::edit() {
    freshen();
    if (isEditing())
        return;
    requireModifiable(customUpdate, CannotEdit);
    if (index < 0 && insertsOnEdit && state == State::Browse)
        return insert(true);
    if (index < 0)
        throw Error(CannotEdit);
    if (locksOnEdit && !holdsLock())
        watched([this] { lockRow(); });
    oldRow = row();
    state = State::Edit;
    modified = false;
    announce(false);
    raise(&DataSet::afterEdit);
}

void DataSetCore::insert(bool atEnd) {
    if (isReadOnly())
        requireModifiable(customInsert, CannotInsert);
    if (state == State::Closed)
        open(true);
    leaveRow();
    fetchUpTo(atEnd ? INT_MAX : 0);
    requireModifiable(customInsert, CannotInsert);
    if (state != State::Browse || !masterValues())
        throw Error(CannotInsert);

    Params initial = defaults;
    std::ranges::copy(linkedValues(), std::back_inserter(initial));
    if (!generator.isEmpty()) {
        const bool hasId = columns->find("ID") >= 0 || keyColumns_.empty();
        const qint64 id = watched([this] { return transaction->owner->nextId(generator); });
        initial.push_back({hasId ? "ID" : (*columns)[keyColumns_[0]].name, id});
    }
    Row fresh(columns, {});
    oldRow = fresh;
    for (const auto& [name, value] : initial)
        if (const int column = columns->find(name); column >= 0)
            fresh.set(column, (*columns)[column].accept(value));
    calculate(fresh);

    indexBeforeInsert_ = index;
    index = atEnd ? int(rows.size()) : std::max(index, 0);
    insertRow(index, std::move(fresh));
    ++version_;
    state = State::Insert;
    modified = false;
    announce(true);
    raise(&DataSet::afterInsert);
}

void DataSetCore::set(QAnyStringView name, const Value& given) {
    if (state == State::Closed)
        edit();
    const int column = columns->indexOf(name);
    const QString changed = (*columns)[column].name;
    const Value value = (*columns)[column].accept(given);
    // What is only kept beside the row needs no right to change it.
    const bool beside = column >= selected_ && index >= 0 && !isModifiable();
    if (!beside) {
        edit();
        if (!isEditing())
            throw Error(CannotEdit);
        modified = true;
    }
    if (row().at(column) == value)
        return;
    store(column, value);
    announce(false);
    raise(&DataSet::columnChanged, changed);
}

void DataSetCore::store(int column, const Value& value) {
    rows[index].set(column, value);
    calculate(rows[index]);
}

BoundSql DataSetCore::custom(const QString& text) const {
    BoundSql statement{text, runParams_};
    if (state == State::Insert)
        std::ranges::copy(defaults, std::back_inserter(statement.params));
    std::ranges::copy(linkedValues(), std::back_inserter(statement.params));
    // Backwards, so that the first of two columns with one name counts.
    for (int column = columns->size() - 1; column >= 0; --column) {
        const QString& name = (*columns)[column].name;
        statement.params.push_back({"OLD_" + name, (isEditing() ? oldRow : row()).at(column)});
        statement.params.push_back({name, row().at(column)});
    }
    return statement;
}

/// The table's columns whose values differ from those before the edit.
Params DataSetCore::changes() const {
    Params values;
    for (int column = 0; column < selected_; ++column) {
        const QString& name = (*columns)[column].name;
        if (isWritable(column) && row().at(column) != oldRow.at(column) && tableColumns_->find(name) >= 0 &&
            !findParam(values, name))
            values.push_back({name, row().at(column)});
    }
    return values;
}

void DataSetCore::writeInsert() {
    const Params linked = linkedValues();
    for (const auto& [name, value] : linked)
        if (const int column = columns->find(name); column >= 0 && row().at(column).isNull())
            store(column, value);
    if (!customInsert.isEmpty()) {
        execute(custom(customInsert));
        return;
    }

    Params values = changes();
    // A linked or default column is stored even when the select leaves it out.
    for (const Params* more : {&linked, &std::as_const(defaults)})
        for (const auto& [name, value] : *more)
            if (columns->find(name) < 0 && tableColumns_->find(name) >= 0 && !findParam(values, name))
                values.push_back({name, value});
    QStringList returning;
    for (const int column : keyColumns_)
        if (tableColumns_->find((*columns)[column].name) >= 0)
            returning << (*columns)[column].name;
    execute(insertSql(table, values, returning));
}

void DataSetCore::writeUpdate() {
    const Params values = customUpdate.isEmpty() ? changes() : Params();
    if (customUpdate.isEmpty() && values.empty())
        return;
    if (execute(customUpdate.isEmpty() ? updateSql(table, values, namedKey(oldRow)) : custom(customUpdate)) == 0)
        throw rowIsGone();
}

void DataSetCore::write() {
    if (state == State::Insert)
        writeInsert();
    else if (std::ranges::any_of(std::views::iota(0, columns->size()),
                                 [this](int column) { return row().at(column) != oldRow.at(column); }))
        writeUpdate();
    else
        return;
    // From here on a second post would write the row twice.
    state = State::Browse;
    if (Row fresh = readAgain(row()))
        rows[index] = std::move(fresh);
    if (cursor_ && !keyOf(row()).empty())
        writtenKeys_.push_back(keyOf(row()));
}

void DataSetCore::collectEdits() {
    if (collecting_ || posting_ || state == State::Closed)
        return;
    const QScopedValueRollback collecting(collecting_, true);
    raise(&DataSet::collectEdits);
}

void DataSetCore::post() {
    collectEdits();
    if (posting_ || !isEditing())
        return;
    {
        const QScopedValueRollback posting(posting_, true);
        raise(&DataSet::beforePost);
        if (state == State::Insert && master_ && master_->state == State::Insert && !links.empty())
            master_->shared_from_this()->post();
        if (!isEditing())
            return;
        watched([this] { write(); });
        state = State::Browse;
    }
    announce(false);
    raise(&DataSet::afterPost);
    follow(false);
}

/// When the error hook of a post commits or refreshes, the edit that the server has just refused must give way.
void DataSetCore::postForCommit() {
    if (posting_ && reporting_)
        cancel();
    else
        post();
}

void DataSetCore::cancel() {
    if (state == State::Insert)
        cancelDetails();
    if (!isEditing())
        return;
    const bool wasNew = state == State::Insert;
    if (wasNew)
        dropRow(indexBeforeInsert_);
    else
        rows[index] = oldRow;
    state = State::Browse;
    announce(wasNew);
    raise(&DataSet::afterCancel);
}

void DataSetCore::remove() {
    if (state == State::Insert)
        return cancel();
    cancel();
    freshen();
    requireModifiable(customDelete, CannotEdit);
    if (index < 0)
        throw Error(CannotEdit);

    const Key doomed = keyOf(row());
    raise(&DataSet::beforeDelete);
    cancelDetails();
    fill(index + 1, index + 2);
    // A hook may have moved on, and then another row must not go in its place.
    if (state != State::Browse || index < 0 || keyOf(row()) != doomed)
        return;
    watched([this] { execute(customDelete.isEmpty() ? deleteSql(table, namedKey(row())) : custom(customDelete)); });
    dropRow(index);
    announce(true);
    raise(&DataSet::afterDelete);
    if (state == State::Browse)
        raise(&DataSet::afterScroll);
}

} // namespace db

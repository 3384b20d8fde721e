#include "lib/db/SqlText.h"
#include "lib/db/detail/DataSetCore.h"

#include <QScopedValueRollback>

namespace db {
namespace {

constexpr int Batch = 100;
constexpr int NearRows = 1000;
constexpr int FarRows = 20000;
/// Fetched whole to reach their end, which is quicker than counting them and reading backwards.
constexpr int ShortList = 5000;

/// Runs while the failure is being thrown, when a second exception would end the program.
void closeAfterFailure(DataSetCore& dataSet) {
    try {
        dataSet.close();
    } catch (...) {
        // A hook has met the same failure, such as a lost connection; the first one is reported.
    }
}

} // namespace

void DataSetCore::join(std::shared_ptr<TransactionCore> next) {
    if (transaction)
        std::erase(transaction->dataSets, this);
    transaction = std::move(next);
    transaction->dataSets.push_back(this);
    lockedKeys_.clear();
}

void DataSetCore::linkTo(DataSetCore* next) {
    for (const DataSetCore* above = next; above; above = above->master_)
        if (above == this)
            throw Error("A data set cannot be its own master");
    if (master_)
        std::erase(master_->details_, this);
    master_ = next;
    relinked_ = true;
    if (master_)
        master_->details_.push_back(this);
}

void DataSetCore::retire() {
    owner = nullptr;
    drop();
    std::erase(transaction->dataSets, this);
    linkTo(nullptr);
    for (DataSetCore* detail : details_)
        detail->master_ = nullptr;
    details_.clear();
}

void DataSetCore::report(const Error& error) {
    if (error.code() == 0 || reporting_)
        return;
    const QScopedValueRollback reporting(reporting_, true);
    raise(&DataSet::onError, error);
}

const Ordering* DataSetCore::currentOrdering() const {
    const size_t number = std::abs(ordering);
    return number >= 1 && number <= orderings.size() ? &orderings[number - 1] : nullptr;
}

const Row& DataSetCore::rowAt(int at) const {
    static const Row none;
    return size_t(at) < rows.size() ? rows[at] : none;
}

// ---- Running the statement.

void DataSetCore::compose() {
    Conditions conditions;
    if (addConditions)
        addConditions(conditions);
    ownSql_ = sql;
    runParams_ = params;
    runParams_.insert(runParams_.end(), conditions.params().begin(), conditions.params().end());

    followed_ = masterValues();
    relinked_ = false;
    QStringList linked;
    for (size_t number = 0; followed_ && number < followed_->size(); ++number) {
        const bool isParam = number >= links.size();
        const QString name = isParam ? paramLinks[number - links.size()].detail : "LINK$" + QString::number(number);
        runParams_.push_back({name, (*followed_)[number]});
        if (!isParam)
            linked << links[number].detail + " = :" + name;
    }

    const Ordering* order = currentOrdering();
    const bool descending = order && ordering < 0 && !order->descending.isEmpty();
    const SqlText text(sql);
    linkSql_ = text.narrowed(linked);
    const QString orderBy = !order ? "" : descending ? order->descending : order->ascending;
    fullSql_ = conditions.sortedSelect().isEmpty()
                   ? text.narrowed(linked + conditions.all(), orderBy)
                   : SqlText(conditions.sortedSelect()).narrowed(linked + conditions.all());
    reversedSql_ = conditions.sortedSelect().isEmpty() || conditions.reversedSelect().isEmpty()
                       ? QString()
                       : SqlText(conditions.reversedSelect()).narrowed(linked + conditions.all());
    readsSorted_ = !conditions.sortedSelect().isEmpty();
}

/// Replaces the rows by the first of a new result; when the server refuses the statement, the old ones stay.
void DataSetCore::run(bool withRows) {
    withRows = withRows && followed_;
    const QString bounded = withRows && firstRows > 0 ? SqlText(fullSql_).rowsFrom(1, firstRows) : QString();
    auto cursor = withRows ? std::make_unique<Cursor>(transaction->server, bounded.isEmpty() ? fullSql_ : bounded,
                                                      runParams_, Cursor::Missing::IsNull)
                           : std::make_unique<Cursor>(transaction->server, ownSql_);
    describe(cursor->statement());
    cursor_ = withRows ? std::move(cursor) : nullptr;
    gap_.reset();
    cursorBound_ = bounded.isEmpty() ? 0 : firstRows;
    readFromCursor_ = unchecked_ = 0;
    rows.clear();
    writtenKeys_.clear();
    stale_ = false;
    ++version_;
    fetch(Batch);
}

void DataSetCore::describe(const Statement& statement) {
    const Columns& own = *statement.columns();
    std::vector<int> keys;
    for (const QString& name : key)
        keys.push_back(own.indexOf(unqualified(name)));
    if (key.isEmpty() && own.find("ID") >= 0)
        keys.push_back(own.find("ID"));
    tableColumns_ = table.isEmpty() ? nullptr : storedColumns(transaction->server, table);
    keyColumns_ = std::move(keys);
    keyTable_ = table.isEmpty() && !keyColumns_.empty() ? statement.tableOf(keyColumns_[0]) : table;
    selected_ = own.size();

    std::vector<Column> all = own.all();
    const QStringList named = SqlText(customInsert).parameters() + SqlText(customUpdate).parameters();
    writable_.clear();
    for (Column& column : all) {
        const int stored = tableColumns_ ? tableColumns_->find(column.name) : -1;
        if (stored >= 0)
            column = (*tableColumns_)[stored];
        writable_.push_back(stored >= 0 || named.contains(column.name, Qt::CaseInsensitive));
    }
    calculations_.clear();
    for (const auto& extra : extras) {
        const int same = own.find(extra.name);
        if (same < 0)
            all.push_back({extra.name, Value::Type::Null});
        if (extra.calculate)
            calculations_.emplace_back(same < 0 ? int(all.size()) - 1 : same, extra.calculate);
    }
    if (all != columns->all())
        columns = std::make_shared<Columns>(std::move(all));
}

void DataSetCore::fetch(int count) {
    // A read begun by an event while this one waits would share its cursor, or free it under it: it leaves the rows
    // to this one. When one has read the rows anew meanwhile, this one goes on with the new cursor.
    if (fetching_)
        return;
    const QScopedValueRollback busy(fetching_, true);
    std::shared_ptr<Cursor> cursor = cursor_;
    auto finished = qScopeGuard([this, &cursor] {
        if (cursor_ == cursor) {
            cursor_.reset();
            closeGap();
        }
    });
    while (cursor && headCount() < count) {
        Row row = cursor->next(columns);
        if (cursor_ != cursor) {
            cursor = cursor_;
            continue;
        }
        if (!row && cursorBound_ > 0 && readFromCursor_ >= cursorBound_) {
            readOn();
            cursor = cursor_;
            continue;
        }
        if (!row)
            return;
        ++readFromCursor_;
        if (gap_ && keyOf(row) == keyOf(rows[gap_->end]))
            return; // the rows read from the end follow
        if (unchecked_ > 0 && (--unchecked_, indexOfKey(keyOf(row), headCount() - 1) >= 0))
            continue;
        if (!writtenKeys_.empty() && std::ranges::count(writtenKeys_, keyOf(row)) > 0)
            continue;
        calculate(row);
        if (!gap_) {
            rows.push_back(std::move(row));
        } else if (gap_->begin == gap_->end) {
            // More rows than were counted: a colleague has added one since.
            index += index >= gap_->begin;
            rows.insert(rows.begin() + gap_->begin++, std::move(row));
            ++gap_->end;
            ++version_;
        } else {
            rows[gap_->begin++] = std::move(row);
        }
    }
    finished.dismiss();
}

void DataSetCore::fetchBack(int until) {
    if (fetching_ || !gap_)
        return;
    const QScopedValueRollback busy(fetching_, true);
    const std::shared_ptr<Cursor> backward = gap_->backward;
    // Unless the rows have been read anew meanwhile, which leaves them to that read.
    const auto isOurs = [&] { return gap_ && gap_->backward == backward; };
    auto finished = qScopeGuard([&] {
        if (isOurs()) {
            cursor_.reset();
            closeGap();
        }
    });
    while (isOurs() && gap_->end > until) {
        Row row = backward->next(columns);
        if (!isOurs())
            break;
        if (!row)
            return;
        if (!writtenKeys_.empty() && std::ranges::count(writtenKeys_, keyOf(row)) > 0)
            continue;
        calculate(row);
        if (gap_->begin > 0 && keyOf(row) == keyOf(rows[gap_->begin - 1]))
            return;
        if (gap_->begin == gap_->end) {
            index += index >= gap_->end;
            rows.insert(rows.begin() + gap_->end, std::move(row));
            ++version_;
        } else {
            rows[--gap_->end] = std::move(row);
        }
    }
    finished.dismiss();
}

void DataSetCore::closeGap() {
    if (!gap_)
        return;
    const auto [begin, end] = std::pair(gap_->begin, gap_->end);
    gap_.reset();
    if (begin == end)
        return;
    rows.erase(rows.begin() + begin, rows.begin() + end);
    if (index >= end)
        index -= end - begin;
    ++version_;
}

void DataSetCore::insertRow(int at, Row row) {
    rows.insert(rows.begin() + at, std::move(row));
    if (gap_ && at <= gap_->begin) {
        ++gap_->begin;
        ++gap_->end;
    }
    ++version_;
}

void DataSetCore::eraseRow(int at) {
    rows.erase(rows.begin() + at);
    if (gap_ && at < gap_->begin) {
        --gap_->begin;
        --gap_->end;
    }
    // With nothing read from the end, the unread rows are simply those that the cursor has still to give.
    if (gap_ && gap_->end == int(rows.size())) {
        rows.resize(gap_->begin);
        gap_.reset();
    }
    ++version_;
}

/// The rest of a bounded result, read again from a little before where the first cursor stopped, so that rows that
/// others have inserted or deleted above it meanwhile neither come twice nor go missing.
void DataSetCore::readOn() {
    constexpr int Overlap = 10;
    const qint64 from = keyColumns_.empty() ? readFromCursor_ : std::max<qint64>(0, readFromCursor_ - Overlap);
    const std::shared_ptr<Cursor> before = cursor_;
    auto rest = std::make_unique<Cursor>(transaction->server, SqlText(fullSql_).rowsFrom(from + 1), runParams_,
                                         Cursor::Missing::IsNull);
    if (cursor_ != before)
        return; // read anew meanwhile
    cursor_ = std::move(rest);
    cursorBound_ = 0;
    unchecked_ = int(readFromCursor_ - from) * 2;
    readFromCursor_ = from;
}

void DataSetCore::fetchUpTo(int count) {
    freshen();
    if (!cursor_ || headCount() >= count)
        return;
    watched([&] { fetch(count); });
    raise(&DataSet::rowsFetched);
}

void DataSetCore::fill(int from, int to) {
    freshen();
    if (!gap_)
        return fetchUpTo(to);
    if (to <= gap_->begin || from >= gap_->end)
        return;
    if (from - gap_->begin <= gap_->end - to)
        return fetchUpTo(to + Batch);
    watched([&] { fetchBack(std::max(from - Batch, 0)); });
    raise(&DataSet::rowsFetched);
}

bool DataSetCore::readEnd(int depth) {
    // Also while another read awaits the server: its rows are not whole yet.
    if (!cursor_ || gap_ || fetching_)
        return true;
    std::vector<std::pair<QString, int>> keys;
    for (const int column : keyColumns_)
        keys.emplace_back((*columns)[column].name, column + 1);
    const auto ends =
        !readsSorted_ ? SqlText(fullSql_).fromBothEnds(keys)
        : reversedSql_.isEmpty()
            ? SqlText::FromBothEnds()
            : SqlText::FromBothEnds{fullSql_, reversedSql_, "SELECT COUNT(*) FROM (" + fullSql_ + ") COUNTED"};
    if (!ends || onlyInserted_ || isEditing())
        return false;
    watched([&] {
        auto failed = qScopeGuard([this] { closeAfterFailure(*this); });
        if (ends.addsKey) {
            // The rows read so far came in the select's own order, in which ties may stand otherwise.
            fullSql_ = ends.forward;
            cursor_ = std::make_unique<Cursor>(transaction->server, fullSql_, runParams_, Cursor::Missing::IsNull);
            cursorBound_ = 0;
            readFromCursor_ = unchecked_ = 0;
            rows.clear();
            writtenKeys_.clear();
            ++version_;
            fetch(Batch);
            index = std::min(index, int(rows.size()) - 1);
        }
        fetch(ShortList);
        // An event may read the rows anew while the server is awaited; its rows then stand.
        const std::shared_ptr<Cursor> forward = cursor_;
        if (cursor_) {
            Cursor counting(transaction->server, ends.count, runParams_, Cursor::Missing::IsNull);
            const qint64 total = counting.next().at(0).integer();
            std::shared_ptr<Cursor> backward;
            std::vector<Row> tail;
            if (total - qint64(rows.size()) > 2 * qint64(depth) + Batch)
                backward =
                    std::make_unique<Cursor>(transaction->server, ends.backward, runParams_, Cursor::Missing::IsNull);
            while (backward && int(tail.size()) < depth) {
                Row row = backward->next(columns);
                if (!row)
                    break;
                if (!writtenKeys_.empty() && std::ranges::count(writtenKeys_, keyOf(row)) > 0)
                    continue;
                calculate(row);
                tail.push_back(std::move(row));
            }
            if (cursor_ != forward || gap_) {
                // read anew meanwhile
            } else if (int(tail.size()) < depth) {
                fetch(INT_MAX); // few enough to read from the top
            } else {
                const int begin = int(rows.size());
                rows.resize(size_t(total));
                std::ranges::move(tail.rbegin(), tail.rend(), rows.end() - depth);
                gap_ = Gap{begin, int(total) - depth, std::move(backward)};
            }
        }
        failed.dismiss();
    });
    return state != State::Closed;
}

void DataSetCore::readToEnd() {
    if (!readEnd(Batch))
        fetchUpTo(INT_MAX);
    else
        raise(&DataSet::rowsFetched);
}

void DataSetCore::calculate(Row& row) const {
    for (const auto& [column, calculation] : calculations_)
        row.set(column, calculation(row));
}

// ---- Finding a row again.

/// Empty when the row cannot be told from others.
DataSetCore::Key DataSetCore::keyOf(const Row& row) const {
    Key values;
    for (const int column : keyColumns_)
        values.push_back(row.at(column));
    return std::ranges::all_of(values, &Value::isNull) ? Key() : values;
}

int DataSetCore::indexOfKey(const Key& wanted, int likely) const {
    const auto matches = [&](const Row& row) {
        return std::ranges::equal(
            keyColumns_, wanted, {}, [&](int column) -> auto& { return row.at(column); });
    };
    if (wanted.empty())
        return -1;
    if (matches(rowAt(likely)))
        return likely;
    const auto found = std::ranges::find_if(rows, matches);
    return found == rows.end() ? -1 : int(found - rows.begin());
}

/// No row unless exactly one has the key.
Row DataSetCore::readByKey(const QString& select, const Key& wanted) {
    const SqlText text(select);
    if (!text.isSelect() || wanted.empty())
        return {};
    // Around the select, a key needs no table's name and may be an expression; the server still uses its index.
    BoundSql query{"SELECT * FROM " + derivedTable(text.unlimited(), selected_), runParams_};
    for (size_t number = 0; number < wanted.size(); ++number)
        query.sql += QString(number == 0 ? " WHERE C%1" : " AND C%1").arg(keyColumns_[number]) +
                     (wanted[number].isNull() ? " IS NULL" : " = " + query.bind(wanted[number]));
    Cursor cursor(transaction->server, query.sql, query.params, Cursor::Missing::IsNull);
    Row row = cursor.next(columns);
    return cursor.next() ? Row() : row;
}

Row DataSetCore::readAgain(const Row& old) {
    const Key wanted = keyOf(old);
    Row fresh = readByKey(linkSql_, wanted);
    // A row that was inserted or edited need not meet the statement's own conditions.
    if (!fresh && (key.isEmpty() || !table.isEmpty())) {
        const QString unfiltered = SqlText(ownSql_).unfiltered();
        if (!unfiltered.isEmpty() || linkSql_ != ownSql_)
            fresh = readByKey(unfiltered.isEmpty() ? ownSql_ : unfiltered, wanted);
    }
    return fresh ? withScratchOf(old, std::move(fresh)) : Row();
}

Row DataSetCore::withScratchOf(const Row& old, Row fresh) const {
    for (int column = selected_; column < columns->size(); ++column)
        if (old.has((*columns)[column].name))
            fresh.set(column, old[(*columns)[column].name]);
    calculate(fresh);
    return fresh;
}

/// The row's new index, or -1. A long list is searched only for a row that is known to be in it, and not to its end.
int DataSetCore::seek(const Place& place, Search search) {
    int found = indexOfKey(place.key, place.index);
    const auto searchUpTo = [&](int limit) {
        while (found < 0 && cursor_ && int(rows.size()) < limit) {
            const size_t before = rows.size();
            fetch(std::min(int(rows.size()) * 2, limit));
            found = indexOfKey(place.key, -1);
            if (rows.size() == before)
                break;
        }
    };
    if (place.key.empty())
        return -1;
    searchUpTo((search == Search::Far ? place.index : 0) + NearRows);
    if (found < 0 && cursor_ && search == Search::Far && readByKey(fullSql_, place.key))
        searchUpTo(place.index + FarRows);
    return found;
}

// ---- Opening and reading again.

void DataSetCore::open(bool empty) {
    const bool hadRow = index >= 0;
    compose();
    if (!owner)
        return;
    watched([&] {
        auto failed = qScopeGuard([this] { closeAfterFailure(*this); });
        run(!empty);
        failed.dismiss();
    });
    onlyInserted_ = empty;
    state = State::Browse;
    index = rows.empty() ? -1 : 0;
    announce(true, true);
    raise(&DataSet::afterOpen);
    if (state == State::Browse && (hadRow || index >= 0))
        raise(&DataSet::afterScroll);
}

void DataSetCore::drop() {
    cursor_.reset();
    gap_.reset();
    rows.clear();
    oldRow = {};
    index = -1;
    state = State::Closed;
    stale_ = false;
    ++version_;
}

void DataSetCore::close() {
    if (state == State::Closed)
        return;
    drop();
    cancelDetails();
    announce(true);
}

void DataSetCore::loseCursor() {
    cursor_.reset();
    // The places of the unread rows are kept until the rows are read again.
    if (gap_)
        gap_->backward.reset();
    stale_ = state != State::Closed;
}

void DataSetCore::freshen() {
    if (stale_ && master_)
        master_->shared_from_this()->freshen();
    if (stale_)
        reread(Search::Far);
}

void DataSetCore::refresh(Search search) {
    postForCommit();
    if (state == State::Closed)
        return open(false);
    postDetails();
    if (state != State::Closed)
        reread(search);
}

void DataSetCore::reread(Search search) {
    const Row current = row();
    const Place place{keyOf(state == State::Edit ? oldRow : current), index};
    stale_ = false;
    watched([&] {
        // Its rows cannot be trusted, nor the rest of them be fetched.
        auto failed = qScopeGuard([this] { closeAfterFailure(*this); });
        compose();
        if (state != State::Closed)
            rereadRows(place, search);
        failed.dismiss();
    });
    if (state == State::Closed)
        return;

    const bool stayed = place.key.empty() ? index == place.index : keyOf(row()) == place.key;
    if (isEditing() && &current.columns() != columns.get())
        state = State::Browse;

    if (!isEditing() && stayed && index >= 0)
        rows[index] = withScratchOf(current, std::move(rows[index]));
    // An edit that is under way outlives the re-read.
    if (state == State::Edit && stayed) {
        rows[index] = current;
    } else if (isEditing()) {
        index = std::min(place.index, int(rows.size()));
        if (gap_ && index > gap_->begin && index < gap_->end)
            index = gap_->end;
        insertRow(index, current);
    }
    announce(true, true);
    if (!stayed && state == State::Browse)
        raise(&DataSet::afterScroll);
}

void DataSetCore::rereadRows(const Place& place, Search search) {
    const int shown = int(rows.size());
    // A row that was reached from the end is sought from the end again, as far from it as it was.
    const bool nearEnd = search == Search::Far && gap_ && place.index >= gap_->end && !onlyInserted_;
    const int fromEnd = shown - place.index;
    std::vector<Row> inserted = onlyInserted_ ? rows : std::vector<Row>();
    if (onlyInserted_ && state == State::Insert)
        inserted.erase(inserted.begin() + index);
    run(!onlyInserted_);
    for (const Row& old : inserted)
        if (Row fresh = readAgain(old))
            rows.push_back(std::move(fresh));

    if (nearEnd && readEnd(fromEnd + Batch)) {
        const int likely = std::max(int(rows.size()) - fromEnd, 0);
        int found = -1;
        for (int at = gap_ ? gap_->end : 0; found < 0 && at < int(rows.size()); ++at)
            if (keyOf(rows[at]) == place.key)
                found = at;
        index = std::min(found >= 0 ? found : likely, int(rows.size()) - 1);
        if (!rowAt(index))
            fill(index, index + 1);
        return;
    }

    const int found = seek(place, search);
    const int wanted = found >= 0 ? found : search == Search::Far ? std::max(place.index, 0) : 0;
    // A view keeps its scroll position only while the rows it shows are there.
    fetch(std::max(wanted + Batch, search == Search::Far ? std::min(shown, NearRows) : 0));
    index = std::min(wanted, int(rows.size()) - 1);
}

void DataSetCore::refreshRow() {
    postForCommit();
    freshen();
    if (state != State::Browse || index < 0)
        return;
    if (keyOf(row()).empty() || !SqlText(ownSql_).isSelect())
        return reread(Search::Far);
    Row fresh = watched([this] { return readAgain(row()); });
    if (!fresh)
        return reread(Search::Far);
    rows[index] = std::move(fresh);
    announce(false);
}

/// Takes the current row out of the list.
void DataSetCore::dropRow(int fallback) {
    eraseRow(index);
    state = State::Browse;
    index = std::min(std::max(fallback, 0), int(rows.size()) - 1);
}

void DataSetCore::announce(bool reset, bool refreshed) {
    if (reset)
        raise(&DataSet::rowsReset);
    raise(&DataSet::currentChanged);
    for (const auto& detail : details())
        detail->follow(refreshed);
}

// ---- Moving.

void DataSetCore::leaveRow() {
    if (state == State::Insert && !posting_) {
        collectEdits();
        if (!modified && !std::ranges::any_of(details_, &DataSetCore::isEditing))
            cancel();
    }
    postForCommit();
    postDetails();
}

bool DataSetCore::goTo(int target) {
    if (stale_ || target >= headCount())
        fill(target, std::min(target, INT_MAX - Batch) + Batch);
    if (!rowAt(target)) {
        leaveRow();
        return false;
    }
    if (target == index)
        return true;

    // The post and the hooks may read the rows again, or drop a new one.
    const Key wanted = keyOf(rows[target]);
    const int version = version_;
    leaveRow();
    raise(&DataSet::beforeScroll);
    if (version != version_ && !wanted.empty())
        target = indexOfKey(wanted, target);
    if (state != State::Browse || !rowAt(target))
        return false;
    if (target != index) {
        index = target;
        announce(false);
        raise(&DataSet::afterScroll);
    }
    return true;
}

bool DataSetCore::locate(const std::function<bool(const Row&)>& matches) {
    leaveRow();
    freshen();
    for (int at = 0;; ++at) {
        if (at == headCount())
            fetchUpTo(at + std::max(Batch, at / 2));
        if (at >= int(rows.size()))
            return false;
        if (matches(rows[at]))
            return goTo(at);
    }
}

// ---- Master and details.

std::vector<std::shared_ptr<DataSetCore>> DataSetCore::details() const {
    std::vector<std::shared_ptr<DataSetCore>> details;
    for (DataSetCore* detail : details_)
        details.push_back(detail->shared_from_this());
    return details;
}

std::optional<DataSetCore::Key> DataSetCore::masterValues() const {
    if (links.empty() && paramLinks.empty())
        return Key();
    if (!master_ || !master_->row())
        return {};
    Key values;
    for (const auto* list : {&links, &paramLinks})
        for (const Link& link : *list)
            values.push_back(master_->row()[unqualified(link.master)]);
    return values;
}

void DataSetCore::follow(bool masterRefreshed) {
    if (state == State::Closed || !master_ || posting_)
        return;
    if (relinked_ || masterValues() != followed_) {
        // A new master gets its key at its post, and a new detail belongs to it still.
        if (state == State::Insert && followed_ && std::ranges::any_of(*followed_, &Value::isNull) && masterValues())
            return reread(Search::Far);
        leaveRow();
        if (state != State::Closed && (relinked_ || masterValues() != followed_))
            open(false);
    } else if (masterRefreshed) {
        reread(Search::Far);
    }
}

void DataSetCore::postDetails() {
    for (const auto& detail : details())
        detail->leaveRow();
}

void DataSetCore::postDetailsElsewhere() {
    for (const auto& detail : details())
        if (detail->transaction != transaction)
            detail->leaveRow();
}

void DataSetCore::cancelDetails() {
    for (const auto& detail : details()) {
        detail->cancelDetails();
        detail->cancel();
    }
}

} // namespace db

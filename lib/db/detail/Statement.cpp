#include "lib/db/detail/Statement.h"

#include "lib/db/SqlText.h"

#include <bit>

namespace db {
namespace {

constexpr int ShortMemo = 2000;
constexpr int LongestText = 32000;
constexpr int WidestRow = 60000;
constexpr int MostExactPlaces = 8;

QString readBlob(ServerTransaction& transaction, ISC_QUAD id) {
    Status status;
    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, transaction.attachment().handle(), transaction.handle(), &blob, &id, 0, nullptr))
        transaction.fail(status);
    const auto closing = qScopeGuard([&] { isc_close_blob(Status(), &blob); });
    QString text;
    char segment[LongestText];
    for (ushort size = 0;; text += QLatin1StringView(segment, size)) {
        const ISC_STATUS result = isc_get_segment(status, &blob, &size, sizeof segment, segment);
        if (result == isc_segstr_eof)
            return text;
        if (result != 0 && result != isc_segment)
            transaction.fail(status);
    }
}

ISC_QUAD writeBlob(ServerTransaction& transaction, const QByteArray& bytes) {
    Status status;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    bool failed =
        isc_create_blob2(status, transaction.attachment().handle(), transaction.handle(), &blob, &id, 0, nullptr);
    for (qsizetype at = 0; !failed && at < bytes.size(); at += LongestText)
        failed = isc_put_segment(status, &blob, std::min<qsizetype>(LongestText, bytes.size() - at), bytes.data() + at);
    if (failed || isc_close_blob(status, &blob))
        transaction.fail(status);
    return id;
}

/// Unlike Column::accept this neither rounds nor limits: the parameter may be part of a comparison or a sum.
Value asExpected(const Column& expected, const Value& value) {
    using Type = Value::Type;
    if (value.isNull() || expected.type == Type::Null)
        return value.isNull() ? value : Value(1);
    if (expected.type == Type::Text)
        return value.text();
    if (expected.type != Type::Integer && expected.type != Type::Decimal)
        return expected.accept(value);
    if (value.type() == Type::Text && value.text().trimmed().isEmpty())
        return {};
    if (expected.type == Type::Integer && value.type() == Type::Text)
        return Column{.type = Type::Integer}.accept(value);
    return value.type() == Type::Integer ? value : Value(value.decimal().trimmed());
}

QString castFor(const Column& expected, const Value& value) {
    if (value.type() == Value::Type::Text && !expected.isMemo) {
        const size_t length = value.text().size();
        if (length <= size_t(expected.length))
            return {};
        if (length > LongestText)
            expected.accept(value);
        // A few sizes only, as each is a statement of its own.
        return QString("VARCHAR(%1)").arg(std::clamp<size_t>(std::bit_ceil(length), 256, LongestText));
    }
    if ((expected.type != Value::Type::Integer && expected.type != Value::Type::Decimal) || expected.isFloating)
        return {};
    const Decimal number = value.decimal();
    const int places = std::max(number.places(), expected.places);
    if (places == expected.places && number.fits(places, expected.bytes))
        return {};
    return places <= MostExactPlaces && number.fits(places, 8) ? QString("NUMERIC(18,%1)").arg(places)
                                                               : "DOUBLE PRECISION";
}

} // namespace

Statement::Statement(ServerTransaction& transaction, const QString& sql, const QStringList& casts)
    : attachment_(transaction.attachment()), epoch_(attachment_.epoch()), key_(keyOf(sql, casts)) {
    const SqlText scanned(sql);
    names_ = scanned.parameters();
    takesCasts_ = !scanned.isBlock();
    changesRows_ = QStringList{"INSERT", "UPDATE", "DELETE", "MERGE"}.contains(scanned.verb());
    const QString text = scanned.replacingParameters([&](const QString&, int number) -> QString {
        return casts.value(number).isEmpty() ? "?" : "CAST(? AS " + casts[number] + ')';
    });

    auto unprepared = qScopeGuard([this] { free(); });
    prepare(transaction, text);
    forEachInfoItem(info(transaction, isc_info_sql_stmt_type),
                    [this](char, QByteArrayView type) { type_ = int(infoNumber(type)); });
    std::vector<Column> columns;
    for (int index = 0; index < output_.size(); ++index) {
        columns.push_back(describe(output_[index]));
        tables_ << QString::fromLatin1(output_[index].relname, output_[index].relname_length);
    }
    columns_ = std::make_shared<Columns>(std::move(columns));
    if (scanned.isSelect() && type_ == isc_info_sql_stmt_select)
        prepareWithShortMemos(transaction, text);
    output_.allocate();
    describeParameters(transaction);
    unprepared.dismiss();
}

Statement::~Statement() {
    free();
}

void Statement::free() {
    if (handle_ && epoch_ == attachment_.epoch())
        isc_dsql_free_statement(Status(), &handle_, DSQL_drop);
}

QString Statement::keyOf(const QString& sql, const QStringList& casts) {
    return casts.isEmpty() ? sql : sql + QChar() + casts.join(';');
}

bool Statement::isReusable() const {
    return epoch_ == attachment_.epoch() && type_ != isc_info_sql_stmt_ddl;
}

void Statement::prepare(ServerTransaction& transaction, const QString& text) {
    Status status;
    if ((!handle_ && isc_dsql_allocate_statement(status, attachment_.handle(), &handle_)) ||
        isc_dsql_prepare(status, transaction.handle(), &handle_, 0, toStoredText(text).data(), SQL_DIALECT_V6,
                         output_.get()))
        transaction.fail(status);
    if (output_.isTooSmall()) {
        output_.resize(output_.size());
        if (isc_dsql_describe(status, &handle_, SQLDA_VERSION1, output_.get()))
            transaction.fail(status);
    }
}

/// Opening a blob costs several round trips, so each memo is followed by its text whenever that is short.
void Statement::prepareWithShortMemos(ServerTransaction& transaction, const QString& text) {
    int memos = 0;
    int room = WidestRow;
    for (int index = 0; index < output_.size(); ++index) {
        memos += (*columns_)[index].isMemo;
        room -= ushort(output_[index].sqllen) + 16;
    }
    if (memos == 0 || room < memos * 100)
        return;

    QStringList list;
    for (int index = 0; index < columns_->size(); ++index)
        list << QString((*columns_)[index].isMemo
                            ? "C%1, CASE WHEN OCTET_LENGTH(C%1) <= # THEN CAST(C%1 AS VARCHAR(#)) END"
                            : "C%1")
                    .arg(index)
                    .replace('#', QString::number(std::min(ShortMemo, room / memos)));
    try {
        prepare(transaction, "SELECT " + list.join(", ") + " FROM " + derivedTable(text, columns_->size()));
        hasShortMemos_ = true;
    } catch (const Error&) {
        // Not every select can be a derived table: one WITH LOCK cannot.
        prepare(transaction, text);
    }
}

void Statement::describeParameters(ServerTransaction& transaction) {
    input_.resize(int(names_.size()));
    if (Status status; isc_dsql_describe_bind(status, &handle_, SQLDA_VERSION1, input_.get()))
        transaction.fail(status);
    if (input_.size() != names_.size())
        throw Error("Parameters must be named, as in :ID");
    for (int index = 0; index < input_.size(); ++index)
        expected_.push_back(describe(input_[index]));
}

QByteArray Statement::info(ServerTransaction& transaction, char item) {
    QByteArray answer(64, 0);
    if (Status status; isc_dsql_sql_info(status, &handle_, 1, &item, short(answer.size()), answer.data()))
        transaction.fail(status);
    return answer;
}

int Statement::changedRows(ServerTransaction& transaction) {
    qint64 rows = 0;
    forEachInfoItem(info(transaction, isc_info_sql_records), [&](char, QByteArrayView counts) {
        forEachInfoItem(counts, [&](char kind, QByteArrayView count) {
            rows += kind == isc_info_req_select_count ? 0 : infoNumber(count);
        });
    });
    return int(rows);
}

std::vector<Value> Statement::arguments(const Params& params, bool missingIsNull) const {
    std::vector<Value> arguments;
    for (const QString& name : names_) {
        const Value* value = findParam(params, name);
        if (!value && !missingIsNull)
            throw Error(QString("The parameter :%1 has no value").arg(name));
        arguments.push_back(value ? asExpected(expected_[arguments.size()], *value) : Value());
    }
    return arguments;
}

QStringList Statement::castsFor(const std::vector<Value>& arguments) const {
    QStringList casts;
    for (size_t index = 0; takesCasts_ && index < arguments.size(); ++index)
        casts << castFor(expected_[index], arguments[index]);
    return std::ranges::all_of(casts, &QString::isEmpty) ? QStringList() : casts;
}

int Statement::execute(ServerTransaction& transaction, const std::vector<Value>& arguments) {
    // The server would not know of a connection that was made read-only after the transaction had started.
    if (changesRows_ && transaction.isReadOnly())
        throw writeRefused("attempted update during read-only transaction");
    if (type_ == isc_info_sql_stmt_ddl)
        attachment_.forgetMetadata();

    for (int index = 0; index < input_.size(); ++index) {
        if (expected_[index].isMemo && arguments[index].text().size() > ShortMemo)
            input_.put(index, writeBlob(transaction, toStoredText(arguments[index].text())));
        else
            input_.put(index, arguments[index]);
    }
    XSQLDA* answer = isSelect() || output_.size() == 0 ? nullptr : output_.get();
    isc_tr_handle* running = transaction.handle();
    if (Status status; attachment_.await(status, [&](ISC_STATUS* vector) {
            return isc_dsql_execute2(vector, running, &handle_, SQLDA_VERSION1, input_.get(), answer);
        }))
        transaction.fail(status);
    hasFetched_ = false;

    if (type_ == isc_info_sql_stmt_select)
        return 0;
    const int changed = isSelect() ? 0 : changedRows(transaction);
    transaction.hasWritten |= changesRows_ ? changed > 0 : !transaction.isReadOnly();
    return changed;
}

bool Statement::fetch(ServerTransaction& transaction) {
    constexpr ISC_STATUS NoMoreRows = 100;
    attachment_.handle();
    Status status;
    const auto fetch = [this](ISC_STATUS* vector) {
        return isc_dsql_fetch(vector, &handle_, SQLDA_VERSION1, output_.get());
    };
    // The first rows of a sorted or grouped select come only once the server has read all of them.
    const ISC_STATUS result = std::exchange(hasFetched_, true) ? fetch(status) : attachment_.await(status, fetch);
    if (result != 0 && result != NoMoreRows)
        transaction.fail(status);
    return result == 0;
}

void Statement::read(ServerTransaction& transaction, std::vector<Value>& values) {
    for (const XSQLVAR *column = &output_[0], *end = column + output_.size(); column != end; ++column) {
        if (typeOf(*column) != SQL_BLOB) {
            values.push_back(valueOf(*column));
            continue;
        }
        const XSQLVAR& memo = *column;
        if (hasShortMemos_ && !isNull(*++column))
            values.push_back(valueOf(*column));
        else if (isNull(memo))
            values.emplace_back();
        else
            values.push_back(readBlob(transaction, *reinterpret_cast<const ISC_QUAD*>(memo.sqldata)));
    }
}

void Statement::closeCursor() {
    if (epoch_ == attachment_.epoch())
        isc_dsql_free_statement(Status(), &handle_, DSQL_close);
}

} // namespace db

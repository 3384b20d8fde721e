#include "lib/db/DataSet.h"

#include "lib/db/SqlText.h"
#include "lib/db/detail/DataSetCore.h"

namespace db {

Conditions& Conditions::add(const QString& condition, const Params& params) {
    if (condition.trimmed().isEmpty())
        return *this;
    // Its own parameters get names of their own, as two conditions may use one name for different values.
    const QString prefix = QString("C%1$").arg(conditions_.size());
    conditions_ << SqlText(condition).replacingParameters(
        [&](const QString& name, int) { return ':' + (findParam(params, name) ? prefix + name : name); });
    for (const auto& [name, value] : params)
        params_.insert(params_.end(), {{name, value}, {prefix + name, value}});
    return *this;
}

Conditions& Conditions::readFrom(const QString& sortedSelect, const Params& params, const QString& reversedSelect) {
    sortedSelect_ = sortedSelect;
    reversedSelect_ = reversedSelect;
    params_.insert(params_.end(), params.begin(), params.end());
    return *this;
}

Conditions& Conditions::addIf(bool wanted, const QString& condition, const Params& params) {
    return wanted ? add(condition, params) : *this;
}

Conditions& Conditions::addAnyOf(const QStringList& conditions, const Params& params) {
    return conditions.isEmpty() ? *this : add('(' + conditions.join(") OR (") + ')', params);
}

DataSet::DataSet(Transaction& transaction, const QString& name, const QString& sql)
    : core_(std::make_shared<DataSetCore>(*this)) {
    setObjectName(name);
    core_->sql = sql;
    core_->join(transaction.core_);
}

DataSet::~DataSet() {
    core_->retire();
}

DataSet& DataSet::setSql(const QString& sql) {
    core_->sql = sql;
    return *this;
}

DataSet& DataSet::key(const QStringList& columns) {
    core_->key = columns;
    return *this;
}

DataSet& DataSet::writes(const QString& table) {
    core_->table = table;
    return *this;
}

DataSet& DataSet::writesWith(const QString& insertSql, const QString& updateSql, const QString& deleteSql) {
    core_->customInsert = insertSql;
    core_->customUpdate = updateSql;
    core_->customDelete = deleteSql;
    return *this;
}

DataSet& DataSet::idsFrom(const QString& generator) {
    core_->generator = generator;
    return *this;
}

DataSet& DataSet::defaults(const Params& values) {
    core_->defaults = values;
    return *this;
}

DataSet& DataSet::lockOnEdit() {
    core_->locksOnEdit = true;
    return *this;
}

DataSet& DataSet::fetchesFirst(int rows) {
    core_->firstRows = rows;
    return *this;
}

DataSet& DataSet::insertOnEdit() {
    core_->insertsOnEdit = true;
    return *this;
}

bool DataSet::insertsOnEdit() const {
    return core_->insertsOnEdit && isOpen() && !row() && state() == State::Browse && core_->mayHaveRows();
}

DataSet& DataSet::calculated(const QString& column, std::function<Value(const Row&)> calculate) {
    std::erase_if(core_->extras, [&](const auto& extra) { return extra.name == column; });
    core_->extras.push_back({column, std::move(calculate)});
    return *this;
}

DataSet& DataSet::scratch(const QString& column) {
    return calculated(column, nullptr);
}

DataSet& DataSet::conditions(std::function<void(Conditions&)> prepare) {
    core_->addConditions = std::move(prepare);
    return *this;
}

DataSet& DataSet::orderings(std::vector<Ordering> orderings, int initial) {
    core_->orderings = std::move(orderings);
    core_->ordering = initial;
    return *this;
}

DataSet& DataSet::canModify(std::function<bool(const Row&)> rule) {
    core_->modifyRule = std::move(rule);
    return *this;
}

DataSet& DataSet::hints(QHash<QString, QString> byColumn) {
    core_->hints.clear();
    for (const auto& [column, hint] : byColumn.asKeyValueRange())
        core_->hints[column.toUpper()] = hint;
    return *this;
}

DataSet& DataSet::setReadOnly(bool readOnly) {
    if (std::exchange(core_->readOnly, readOnly) != readOnly && isOpen())
        currentChanged();
    return *this;
}

DataSet& DataSet::link(DataSet& master, std::vector<Link> links, std::vector<Link> paramLinks) {
    core_->linkTo(master.core_.get());
    core_->links = std::move(links);
    core_->paramLinks = std::move(paramLinks);
    return *this;
}

DataSet& DataSet::unlink() {
    core_->linkTo(nullptr);
    core_->links.clear();
    core_->paramLinks.clear();
    return *this;
}

DataSet& DataSet::moveTo(Transaction& transaction) {
    close();
    core_->join(transaction.core_);
    return *this;
}

DataSet& DataSet::setParam(const QString& name, Value value) {
    Param param{name, std::move(value)};
    std::erase_if(core_->params,
                  [&](const Param& old) { return old.name.compare(param.name, Qt::CaseInsensitive) == 0; });
    core_->params.push_back(std::move(param));
    return *this;
}

QString DataSet::sql() const {
    return core_->sql;
}

Transaction& DataSet::transaction() const {
    if (Transaction* transaction = core_->transaction->owner)
        return *transaction;
    throw Error("The transaction no longer exists");
}

QString DataSet::hint(const QString& column) const {
    return core_->hints.value(column.toUpper());
}

void DataSet::open() {
    if (!isOpen())
        core()->open(false);
}

void DataSet::open(const Params& params) {
    const auto core = core_;
    core->leaveRow();
    if (!core->owner)
        return;
    for (const auto& [name, value] : params)
        setParam(name, value);
    core->open(false);
}

void DataSet::openEmpty() {
    const auto core = core_;
    core->close();
    core->open(true);
}

void DataSet::close() {
    core()->close();
}

void DataSet::refresh() {
    core()->refresh(DataSetCore::Search::Far);
}

void DataSet::refreshRow() {
    core()->refreshRow();
}

State DataSet::state() const {
    return core_->state;
}

const std::vector<Ordering>& DataSet::orderings() const {
    return core_->orderings;
}

int DataSet::ordering() const {
    return core_->ordering;
}

QString DataSet::orderingColumn() const {
    const Ordering* current = core_->currentOrdering();
    return current ? current->column : QString();
}

void DataSet::setOrdering(int number) {
    const auto core = core_;
    if (number == core->ordering)
        return;
    core->leaveRow();
    core->ordering = number;
    if (core->state != State::Closed)
        core->refresh(DataSetCore::Search::Near);
    core->raise(&DataSet::orderingChanged);
}

void DataSet::orderBy(const QString& column) {
    const auto isOfColumn = [&](const Ordering& each) { return each.column.compare(column, Qt::CaseInsensitive) == 0; };
    if (const Ordering* current = core_->currentOrdering(); current && isOfColumn(*current)) {
        if (!current->descending.isEmpty())
            setOrdering(-ordering());
    } else if (const auto found = std::ranges::find_if(orderings(), isOfColumn); found != orderings().end()) {
        setOrdering(int(found - orderings().begin()) + 1);
    }
}

const Row& DataSet::row() const {
    return core_->row();
}

qint64 DataSet::id() const {
    return row().at(columns().find("ID")).integer();
}

const Row& DataSet::oldRow() const {
    return isEditing() ? core_->oldRow : row();
}

const Columns& DataSet::columns() const {
    return *core_->columns;
}

bool DataSet::isEmpty() const {
    return core_->rows.empty();
}

int DataSet::count() {
    return int(rows().size());
}

const std::vector<Row>& DataSet::rows() {
    fetchUpTo(INT_MAX);
    return core_->rows;
}

int DataSet::fetchedCount() const {
    return core_->headCount();
}

bool DataSet::isFullyFetched() const {
    return core_->isFullyFetched();
}

void DataSet::fetchUpTo(int count) {
    core()->fetchUpTo(count);
}

void DataSet::readEnd() {
    core()->readToEnd();
}

int DataSet::rowCount() const {
    return int(core_->rows.size());
}

void DataSet::readRows(int from, int to) {
    core()->fill(from, to);
}

const Row& DataSet::rowAt(int index) const {
    return core_->rowAt(index);
}

int DataSet::index() const {
    return core_->index;
}

bool DataSet::goTo(int index) {
    return core()->goTo(index);
}

bool DataSet::first() {
    const auto core = core_;
    core->leaveRow();
    return core->goTo(0);
}

bool DataSet::last() {
    const auto core = core_;
    core->leaveRow();
    core->readToEnd();
    return core->goTo(int(core->rows.size()) - 1);
}

bool DataSet::next() {
    return goTo(index() + 1);
}

bool DataSet::prior() {
    return goTo(index() - 1);
}

bool DataSet::locate(const QString& column, const Value& value) {
    if (!isOpen())
        return false;
    const int at = columns().indexOf(column);
    Value wanted = value;
    try {
        // Typed text may stand for a number or a date, and a number for a code.
        if ((value.type() == Value::Type::Text) != (columns()[at].type == Value::Type::Text))
            wanted = columns()[at].accept(value);
    } catch (const BadValue&) {
        return false;
    }
    return locate([&](const Row& row) { return row.at(at) == wanted; });
}

bool DataSet::locate(const std::function<bool(const Row&)>& matches) {
    return core()->locate(matches);
}

bool DataSet::isModifiable() const {
    return core_->isModifiable();
}

bool DataSet::isReadOnly() const {
    return core_->isReadOnly();
}

bool DataSet::isWritable(QAnyStringView column) const {
    return core_->isWritable(columns().find(column));
}

bool DataSet::isModified() const {
    return isEditing() && core_->modified;
}

void DataSet::edit() {
    core()->edit();
}

void DataSet::insert() {
    core()->insert(false);
}

void DataSet::append() {
    core()->insert(true);
}

void DataSet::set(QAnyStringView column, const Value& value) {
    core()->set(column, value);
}

void DataSet::set(const Params& values) {
    const auto core = core_;
    for (const auto& [column, value] : values)
        core->set(column, value);
}

void DataSet::updateRecord() {
    collectEdits();
}

void DataSet::post() {
    core()->post();
}

void DataSet::cancel() {
    core()->cancel();
}

void DataSet::remove() {
    core()->remove();
}

bool DataSet::holdsLock() const {
    return core_->holdsLock();
}

QScopeGuard<std::function<void()>> DataSet::withoutModifyRule() {
    ++core_->ruleLifted;
    return QScopeGuard<std::function<void()>>([core = core_] { --core->ruleLifted; });
}

} // namespace db

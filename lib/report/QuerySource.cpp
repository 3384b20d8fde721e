#include "lib/db/DataSet.h"
#include "lib/report/Source.h"

namespace report {

namespace {

class QueryRows : public RowSource {
public:
    explicit QueryRows(db::DataSet& query) : query_(query) {}

    int count() override {
        query_.open();
        return query_.count();
    }

    std::optional<db::Value> value(int row, const QString& column) override {
        const bool exists = row >= 0 && row < count();
        const int index = query_.columns().find(column);
        if (index < 0)
            return {};
        return exists ? query_.rowAt(row).at(index) : db::Value();
    }

    void moveTo(int row) override {
        if (query_.index() != row)
            query_.goTo(row);
    }

private:
    db::DataSet& query_;
};

} // namespace

Source rows(db::DataSet& query) {
    return std::make_shared<QueryRows>(query);
}

} // namespace report

// The buffers in which a statement's parameters go to the server and its rows come back. Internal to lib/db.
#pragma once

#include "lib/db/Row.h"

#include <ibase.h>

namespace db {

class Message {
public:
    explicit Message(int capacity = 64) { resize(capacity); }

    void resize(int capacity);
    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(descriptor_.data()); }
    XSQLVAR& operator[](int index) { return variables()[index]; }
    int size() { return get()->sqld; }
    /// The server has described more columns than there was room for.
    bool isTooSmall() { return get()->sqld > get()->sqln; }

    /// Gives every described column a buffer to be fetched into.
    void allocate();
    /// Sends a value in its own type, which the server converts.
    void put(int index, const Value& value);
    void put(int index, ISC_QUAD blob);

private:
    XSQLVAR* variables() { return get()->sqlvar; }
    void put(int index, short type, const void* data, qsizetype size);

    std::vector<qint64> descriptor_;
    std::vector<qint64> row_;
    std::vector<QByteArray> values_;
    std::vector<short> nulls_;
};

inline short typeOf(const XSQLVAR& variable) {
    return variable.sqltype & ~1;
}
inline bool isNull(const XSQLVAR& variable) {
    return *variable.sqlind < 0;
}
Column describe(const XSQLVAR& variable);
/// The value that was fetched, of any type but a blob.
Value valueOf(const XSQLVAR& variable);

} // namespace db

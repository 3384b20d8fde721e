// The client library's status vector, and its translation into this layer's errors. Internal to lib/db.
#pragma once

#include "lib/db/Error.h"

#include <ibase.h>

namespace Firebird {
class IStatus;
}

namespace db {

class Status {
public:
    Status() = default;
    /// The errors of a call of the library's object interface, which are read only while `status` lives.
    explicit Status(const Firebird::IStatus& status);

    operator ISC_STATUS*() { return vector_; }

    bool has(ISC_STATUS code) const { return find(code) != nullptr; }
    /// The attachment is gone for good.
    bool isFatal() const;
    bool isConflict() const;
    /// The number of the other transaction of a conflict; 0 when the server does not name it.
    qint64 rival() const;

    /// The server's words, under the code that this layer's callers know the case by.
    Error error() const;
    Error errorAs(long code) const;
    /// Throws error(), or BadValue where it was a value that did not fit.
    [[noreturn]] void raise() const;

private:
    const ISC_STATUS* find(ISC_STATUS code) const;
    QStringList lines() const;
    QList<long> codes() const;
    Error withCode(long code, const QString& text) const;

    ISC_STATUS_ARRAY vector_{};
};

Error writeRefused(const QString& reason);

/// Visits the items of an answer to one of the client library's info calls.
template <class Visit>
void forEachInfoItem(QByteArrayView answer, Visit visit) {
    while (answer.size() >= 3 && answer[0] != isc_info_end && answer[0] != isc_info_truncated) {
        const qsizetype size = std::min<qsizetype>(uchar(answer[1]) | uchar(answer[2]) << 8, answer.size() - 3);
        visit(answer[0], answer.sliced(3, size));
        answer = answer.sliced(3 + size);
    }
}

inline qint64 infoNumber(QByteArrayView bytes) {
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR*>(bytes.data()), short(bytes.size()));
}

} // namespace db

#include "lib/db/detail/Status.h"

#include <QStringList>
#include <firebird/Interface.h>

namespace db {
namespace {

/// The server's own words are ASCII, and what it quotes comes in the connection's character set or in UTF-8.
QString decode(const char* text) {
    const QString asUtf8 = QString::fromUtf8(text);
    return asUtf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(text) : asUtf8;
}

const ISC_STATUS* following(const ISC_STATUS* item) {
    return item + (item[0] == isc_arg_cstring ? 3 : 2);
}

QString argumentOf(const ISC_STATUS* item) {
    if (item && item[2] == isc_arg_number)
        return QString::number(item[3]);
    return item && item[2] == isc_arg_string ? decode(reinterpret_cast<const char*>(item[3])) : QString();
}

} // namespace

Error serverError(long code, const QString& text, QList<long> codes) {
    return Error(QString("ISC ERROR CODE:%1\n").arg(code) + text, code, std::move(codes));
}

Error accessRefused(Refused what, const QString& text, QList<long> codes) {
    Error refusal = serverError(code::NoPermission, text, std::move(codes));
    refusal.refused_ = what;
    return refusal;
}

Error writeRefused(const QString& reason) {
    return accessRefused(Refused::Write, "no permission for update/write access: " + reason);
}

Status::Status(const Firebird::IStatus& status) {
    if (!(status.getState() & Firebird::IStatus::STATE_ERRORS))
        return;
    // Whole items only, and room for the end.
    const ISC_STATUS* item = status.getErrors();
    for (size_t at = 0; item[0] != isc_arg_end; item = following(item)) {
        const size_t size = size_t(following(item) - item);
        if (at + size >= std::size(vector_))
            break;
        std::copy(item, item + size, vector_ + at);
        at += size;
    }
}

const ISC_STATUS* Status::find(ISC_STATUS code) const {
    for (const ISC_STATUS* item = vector_; item[0] != isc_arg_end; item = following(item))
        if (item[0] == isc_arg_gds && item[1] == code)
            return item;
    return nullptr;
}

QStringList Status::lines() const {
    QStringList lines;
    char line[2048];
    for (const ISC_STATUS* rest = vector_; fb_interpret(line, sizeof line, &rest) > 0;)
        lines << decode(line);
    return lines;
}

QList<long> Status::codes() const {
    QList<long> codes;
    for (const ISC_STATUS* item = vector_; item[0] != isc_arg_end; item = following(item))
        if (item[0] == isc_arg_gds)
            codes << long(item[1]);
    return codes;
}

Error Status::withCode(long code, const QString& text) const {
    return serverError(code, text, codes());
}

bool Status::isFatal() const {
    return has(isc_network_error) || has(isc_net_read_err) || has(isc_net_write_err) || has(isc_att_shutdown) ||
           has(isc_shutdown);
}

bool Status::isConflict() const {
    return has(isc_deadlock) || has(isc_lock_conflict) || has(isc_update_conflict);
}

qint64 Status::rival() const {
    return argumentOf(find(isc_concurrent_transaction)).toLongLong();
}

Error Status::errorAs(long code) const {
    return withCode(code, lines().join('\n'));
}

Error Status::error() const {
    if (vector_[1] == isc_except) {
        // Its number, its name, its text and a stack trace.
        const QStringList all = lines();
        Error refusal(all.value(all.size() > 2 ? 2 : all.size() - 1), code::UserException, codes());
        refusal.exceptionNumber_ = argumentOf(vector_).toLong();
        if (all.size() > 2)
            refusal.exceptionName_ = all[1].trimmed();
        return refusal;
    }
    // A unique index that no constraint declares, such as one computed from the row, is refused as "no_dup".
    if (const ISC_STATUS* key = find(isc_unique_key_violation) ? find(isc_unique_key_violation) : find(isc_no_dup);
        key && !isFatal()) {
        Error refusal = errorAs(vector_[1]);
        refusal.constraint_ = argumentOf(key);
        return refusal;
    }
    if (const ISC_STATUS* refused = find(isc_no_priv)) {
        // The privilege that the login lacks: reading is SELECT, and any other changes something. The line that names
        // it is worded as read/select or update/write access, with the privilege after the rest.
        const QString privilege = argumentOf(refused);
        const Refused what = privilege == "SELECT" ? Refused::Read : Refused::Write;
        const QString said = "no permission for " + privilege + " access";
        QStringList all = lines();
        for (QString& line : all)
            if (line.startsWith(said))
                line = what == Refused::Read
                           ? "no permission for read/select access" + line.mid(said.size())
                           : "no permission for update/write access" + line.mid(said.size()) + " (" + privilege + ')';
        return accessRefused(what, all.join('\n'), codes());
    }
    if (has(isc_read_only_trans))
        return accessRefused(Refused::Write, "no permission for update/write access: " + lines().join('\n'), codes());
    if (has(isc_att_shutdown) || has(isc_shutdown))
        return withCode(code::Shutdown, (QStringList("connection shutdown") + lines().mid(1)).join('\n'));
    return errorAs(isFatal() ? code::Unreachable : vector_[1]);
}

void Status::raise() const {
    if (has(isc_string_truncation))
        throw BadValue("The text is too long for its field: " + lines().mid(2).value(0, "shorten it") + '.', vector_[1],
                       codes());
    if (has(isc_numeric_out_of_range) || has(isc_exception_integer_overflow))
        throw OutOfRange(outOfRange().message(), vector_[1], codes());
    throw error();
}

} // namespace db

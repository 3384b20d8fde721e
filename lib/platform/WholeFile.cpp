#include "lib/platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void fail(const QString& path, int error) {
    throw FileError(path, systemReason(error));
}

/// write() may take fewer bytes than offered, and on a full disk it does so without an error: only the count says it.
void writeAll(int fd, const QByteArray& bytes, const QString& path) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(path, errno);
        if (written == 0)
            fail(path, ENOSPC);
        done += written;
    }
}

void syncFolder(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder); // the rename itself; some file systems cannot sync a folder, and the file is safe already
        ::close(folder);
    }
}

} // namespace

FileError::FileError(const QString& path, const QString& reason)
    : std::runtime_error(QString("%1: %2").arg(path, reason).toStdString()), path_(path), reason_(reason) {}

PendingFile::PendingFile(const QString& path, const QByteArray& bytes, Access access) : path_(path) {
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool replaces = ::stat(target.constData(), &existing) == 0;
    if (replaces && !S_ISREG(existing.st_mode))
        fail(path, S_ISDIR(existing.st_mode) ? EISDIR : EEXIST);
    // Made as a new file would be, under the user's mask, or for the owner alone from its first moment; with a name
    // that nobody else has.
    const bool ownerOnly = access == Access::OwnerOnly;
    QByteArray name;
    int fd = -1;
    do {
        name = target + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".part";
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
    } while (fd < 0 && errno == EEXIST);
    if (fd < 0)
        fail(path, errno);
    // A constructor that throws has no destructor to remove what it made.
    int unclosed = fd;
    try {
        if (replaces && !ownerOnly && ::fchmod(fd, existing.st_mode & 07777) != 0)
            fail(path, errno);
        writeAll(fd, bytes, path);
        if (::fsync(fd) != 0)
            fail(path, errno);
        struct stat written {};
        if (::fstat(fd, &written) != 0)
            fail(path, errno);
        if (written.st_size != bytes.size())
            fail(path, ENOSPC);
        unclosed = -1;
        if (::close(fd) != 0)
            fail(path, errno);
    } catch (const FileError&) {
        if (unclosed >= 0)
            ::close(unclosed);
        ::unlink(name.constData());
        throw;
    }
    temporary_ = name;
}

PendingFile::~PendingFile() {
    if (!temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

void PendingFile::publish() {
    if (::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0)
        fail(path_, errno);
    temporary_.clear();
    syncFolder(path_);
}

void writeWholeFile(const QString& path, const QByteArray& bytes, PendingFile::Access access) {
    PendingFile(path, bytes, access).publish();
}

} // namespace platform

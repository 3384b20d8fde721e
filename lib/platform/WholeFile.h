// A file that is either there whole or not changed at all. The bytes go to a temporary file beside it, which is checked
// to hold every one of them and synced to the disk before it takes the file's name; a full disk or any other failure
// leaves the old file as it was, and says why in the system's words.
#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace platform {

/// Why a file could not be written, such as "No space left on device".
class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& reason);
    QString path() const { return path_; }
    QString reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

/// Written and synced under a temporary name; publish() gives it its name. Dropped unpublished, it leaves nothing.
class PendingFile {
public:
    enum class Access { AsUsual, OwnerOnly };
    PendingFile(const QString& path, const QByteArray& bytes, Access access = Access::AsUsual);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    void publish();

private:
    QString path_;
    QByteArray temporary_;
};

/// Writes the file whole, or throws FileError and leaves any older one untouched.
void writeWholeFile(const QString& path, const QByteArray& bytes,
                    PendingFile::Access access = PendingFile::Access::AsUsual);

} // namespace platform

#include "tests/support/FullDisk.h"

#include "tests/support/Process.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/statvfs.h>
#include <unistd.h>

namespace test {

bool FullDisk::available() {
    return geteuid() == 0;
}

FullDisk::FullDisk(const QString& folder, qint64 room) : folder_(folder) {
    QDir().mkpath(folder);
    run("mount", {"-t", "tmpfs", "-o", "size=16m", "tmpfs", folder});
    struct statvfs disk {};
    QFile filler(folder + "/filler");
    if (statvfs(QFile::encodeName(folder).constData(), &disk) != 0 || !filler.open(QIODevice::WriteOnly) ||
        filler.write(QByteArray(qint64(disk.f_bavail * disk.f_frsize) - room, 'x')) < 0 || !filler.flush()) {
        run("umount", {folder});
        throw std::runtime_error("The disk could not be filled");
    }
}

FullDisk::~FullDisk() {
    try {
        run("umount", {"--lazy", folder_});
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
}

void FullDisk::makeRoom() {
    QFile::remove(folder_ + "/filler");
}

} // namespace test

#include "lib/platform/WholeFile.h"
#include "tests/support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace platform;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WholeFile, WhatDoesNotFitLeavesTheOldFileAsItWasAndSaysWhy) {
    QVT_NEEDS_FULL_DISK();
    const QTemporaryDir scratch;
    const QString folder = scratch.filePath("disk"), path = folder + "/report.pdf";
    test::FullDisk disk(folder, 16 * 1024);
    writeWholeFile(path, "old");
    chmod(QFile::encodeName(path).constData(), 0640);

    // More than the room left, but less than the disk: only the count of a write tells that it was cut off.
    const QByteArray large(64 * 1024, 'n');
    try {
        writeWholeFile(path, large);
        ADD_FAILURE() << "a file that did not fit was written";
    } catch (const FileError& error) {
        EXPECT_EQ(error.reason(), "No space left on device");
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "report.pdf"}));

    disk.makeRoom();
    PendingFile pending(path, large);
    EXPECT_EQ(contents(path), "old") << "until it is published";
    pending.publish();
    EXPECT_EQ(contents(path), large);
    struct stat written {};
    stat(QFile::encodeName(path).constData(), &written);
    EXPECT_EQ(written.st_mode & 0777, 0640) << "it keeps the permissions of the file it replaces";
    { PendingFile dropped(folder + "/never.int", "x"); }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
}

} // namespace

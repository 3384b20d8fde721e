// A small disk of the test's own over a folder, filled but for a little room, as a documents or export folder is on a
// nearly full disk. Needs root.
#pragma once

#include <QString>

namespace test {

class FullDisk {
public:
    static bool available();

    /// Hides what the folder held until the disk goes.
    FullDisk(const QString& folder, qint64 room);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    /// All of it is free from now on.
    void makeRoom();

private:
    QString folder_;
};

#define QVT_NEEDS_FULL_DISK()                                                                                          \
    if (!test::FullDisk::available())                                                                                  \
    GTEST_SKIP() << "Mounting a disk needs root"

} // namespace test

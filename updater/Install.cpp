// The installing helper: qvt-install DOWNLOADFOLDER NAME. It may run as root (through pkexec), so it trusts neither the
// folder nor its files: it takes only the fixed names, reads each file once, checks those very bytes against the
// signed manifest with the key beside itself, and replaces the program beside itself in one rename.
#include "lib/platform/InstallCodes.h"
#include "updater/Verify.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform::install;

[[noreturn]] void fail(Code code, const std::string& why) {
    std::fprintf(stderr, "qvt-install: %s\n", why.c_str());
    std::exit(code);
}

/// The whole of a regular file, read through one descriptor that no symbolic link may lead to.
std::string readOnce(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        fail(IoError, path + ": " + std::strerror(errno));
    struct stat facts {};
    if (fstat(file, &facts) != 0 || !S_ISREG(facts.st_mode))
        fail(IoError, path + ": not a regular file");
    std::string bytes;
    char block[65536];
    for (ssize_t got; (got = read(file, block, sizeof block)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(IoError, path + ": " + std::strerror(errno));
        bytes.append(block, size_t(got));
    }
    close(file);
    return bytes;
}

/// The folder of this program itself, which is the installation.
std::string ownFolder() {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        fail(IoError, "cannot find the installation");
    std::string self(path, size_t(length));
    return self.substr(0, self.rfind('/'));
}

bool writeAll(int file, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t put = write(file, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        fail(BadName, "usage: qvt-install DOWNLOADFOLDER NAME");
    const std::string downloads = argv[1];
    const std::string name = argv[2];
    if (!release::isInstallable(name))
        fail(BadName, "not a file of a release: " + name);

    const std::string installation = ownFolder();
    const std::string manifest = readOnce(downloads + "/" + manifestName);
    const std::string signature = readOnce(downloads + "/" + signatureName);
    const std::string bytes = readOnce(downloads + "/" + name);
    const std::string key = readOnce(installation + "/" + publicKeyName);

    if (!release::signatureHolds(manifest, signature, key))
        fail(BadSignature, "the release's signature does not hold");
    const auto listed = release::listedDigest(manifest, name);
    if (!listed)
        fail(BadSignature, name + " is not part of the release");
    if (*listed != release::digestOf(bytes))
        fail(BadSignature, name + " is not the file that was signed");

    const std::string target = installation + "/" + name;
    std::string temporary = installation + "/." + name + ".XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0)
        fail(IoError, installation + ": " + std::strerror(errno));
    const auto abandon = [&](const std::string& why) {
        unlink(temporary.c_str());
        fail(IoError, why);
    };
    if (!writeAll(file, bytes) || fchmod(file, 0755) != 0 || fsync(file) != 0 || close(file) != 0)
        abandon(temporary + ": " + std::strerror(errno));
    if (rename(temporary.c_str(), target.c_str()) != 0)
        abandon(target + ": " + std::strerror(errno));
    // The rename itself lasts only once the folder is on the disk.
    if (const int folder = open(installation.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return Installed;
}

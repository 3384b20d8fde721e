// The installing helper: qvt-install DOWNLOADFOLDER NAME. It may run as root (through pkexec), so it trusts neither the
// folder nor its files: it takes only the fixed names, checks the signed manifest with the key beside itself, takes
// only a release newer than the one installed (or the rest of that one), reads the file once as it copies it into the
// installation, and puts those very bytes in place with one rename once their size and digest are the signed ones.
#include "lib/platform/InstallCodes.h"
#include "updater/Verify.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace platform::install;

struct Failure {
    Code code;
    std::string why;
};

[[noreturn]] void fail(Code code, const std::string& why) {
    throw Failure{code, why};
}

const bool asRoot = geteuid() == 0;

/// As root, only what root alone may change is trusted: else a user's own key would install a user's own program.
void trust(const struct stat& facts, const std::string& path) {
    if (asRoot && (facts.st_uid != 0 || (facts.st_mode & (S_IWGRP | S_IWOTH)) != 0))
        fail(Untrusted, path + " may be changed by others than root");
}

/// A regular file, opened so that no symbolic link may lead to it.
int openRegular(const std::string& path, struct stat& facts) {
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        fail(IoError, path + ": " + std::strerror(errno));
    if (fstat(file, &facts) != 0 || !S_ISREG(facts.st_mode))
        fail(IoError, path + ": not a regular file");
    return file;
}

bool readAll(int file, const std::function<bool(const char*, size_t)>& take) {
    char block[65536];
    for (ssize_t got; (got = read(file, block, sizeof block)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || !take(block, size_t(got)))
            return false;
    }
    return true;
}

/// The whole of a small regular file: a manifest, a signature, a key or the record.
std::string readSmall(const std::string& path, bool trusted = false) {
    struct stat facts {};
    const int file = openRegular(path, facts);
    if (trusted)
        trust(facts, path);
    if (facts.st_size > 1 << 20)
        fail(IoError, path + ": too large");
    std::string bytes;
    if (!readAll(file, [&](const char* block, size_t size) { return bytes.append(block, size).size() <= 1 << 20; }))
        fail(IoError, path + ": " + std::strerror(errno));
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

bool writeAll(int file, const char* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t put = write(file, bytes + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += size_t(put);
    }
    return true;
}

/// Writes a temporary file beside the target, lets `fill` write it, and renames it over the target once synced.
void replace(const std::string& folder, const std::string& name, mode_t mode, const std::function<void(int)>& fill) {
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0)
        fail(IoError, folder + ": " + std::strerror(errno));
    // What fails leaves no half-written file behind.
    struct Remove {
        const std::string& path;
        int file;
        bool done = false;
        ~Remove() {
            if (file >= 0)
                close(file);
            if (!done)
                unlink(path.c_str());
        }
    } guard{temporary, file};
    fill(file);
    guard.file = -1;
    if (fchmod(file, mode) != 0 || fsync(file) != 0 || close(file) != 0)
        fail(IoError, temporary + ": " + std::strerror(errno));
    if (rename(temporary.c_str(), (folder + "/" + name).c_str()) != 0)
        fail(IoError, folder + "/" + name + ": " + std::strerror(errno));
    guard.done = true;
}

} // namespace

int install(int argc, char** argv) {
    if (argc != 3)
        fail(BadName, "usage: qvt-install DOWNLOADFOLDER NAME");
    const std::string downloads = argv[1];
    const std::string name = argv[2];
    if (!release::isInstallable(name))
        fail(BadName, "not a file of a release: " + name);

    const std::string installation = ownFolder();
    struct stat folderFacts {};
    if (stat(installation.c_str(), &folderFacts) != 0)
        fail(IoError, installation + ": " + std::strerror(errno));
    trust(folderFacts, installation);
    // Two helpers at once would each see the same installed release; held from the check to the record, the second
    // waits and then finds the first one's release installed.
    const int lock = open(installation.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        fail(IoError, installation + ": " + std::strerror(errno));
    const struct Unlock {
        int file;
        ~Unlock() { close(file); }
    } unlock{lock};
    while (flock(lock, LOCK_EX) != 0)
        if (errno != EINTR)
            fail(IoError, installation + ": " + std::strerror(errno));
    const std::string key = readSmall(installation + "/" + publicKeyName, true);
    const std::string manifestText = readSmall(downloads + "/" + manifestName);
    const std::string signature = readSmall(downloads + "/" + signatureName);

    if (!release::signatureHolds(manifestText, signature, key))
        fail(BadSignature, "the release's signature does not hold");
    const auto manifest = release::parseManifest(manifestText);
    if (!manifest)
        fail(BadSignature, "the release's manifest is not one");
    const auto listed = manifest->files.find(name);
    if (listed == manifest->files.end())
        fail(BadSignature, name + " is not part of the release");

    // Before any release was installed by this helper, what is installed is the release it came with.
    const std::string recordPath = installation + "/" + recordName;
    std::optional<release::Installed> installed = release::Installed{QVT_VERSION, {}, {}};
    if (access(recordPath.c_str(), F_OK) == 0 && !(installed = release::parseRecord(readSmall(recordPath, true))))
        fail(IoError, recordPath + ": not a record of a release");
    const std::string manifestDigest = release::digestOf(manifestText);
    if (const auto refusal = release::whyNotInstall(*installed, *manifest, manifestDigest, name))
        fail(NotNewer, *refusal);

    struct stat facts {};
    const int source = openRegular(downloads + "/" + name, facts);
    if (std::uint64_t(facts.st_size) != listed->second.size)
        fail(BadSignature, name + " is not the file that was signed: it holds " + std::to_string(facts.st_size) +
                               " bytes, the release lists " + std::to_string(listed->second.size));
    replace(installation, name, 0755, [&](int target) {
        release::Digest digest;
        std::uint64_t copied = 0;
        const bool read = readAll(source, [&](const char* block, size_t size) {
            copied += size;
            digest.add(block, size);
            return copied <= listed->second.size && writeAll(target, block, size);
        });
        if (!read)
            fail(IoError, name + ": " + std::strerror(errno));
        if (copied != listed->second.size || digest.hex() != listed->second.digest)
            fail(BadSignature, name + " is not the file that was signed");
    });
    close(source);

    release::Installed now = *installed;
    if (now.version != manifest->version || now.manifestDigest != manifestDigest)
        now = {manifest->version, manifestDigest, {}};
    now.names.insert(name);
    replace(installation, recordName, 0644, [&](int file) {
        const std::string text = release::recordText(now);
        if (!writeAll(file, text.data(), text.size()))
            fail(IoError, recordPath + ": " + std::strerror(errno));
    });
    // The renames themselves last only once the folder is on the disk.
    fsync(lock);
    return Installed;
}

int main(int argc, char** argv) {
    try {
        return install(argc, argv);
    } catch (const Failure& failure) {
        std::fprintf(stderr, "qvt-install: %s\n", failure.why.c_str());
        return failure.code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qvt-install: %s\n", error.what());
        return IoError;
    }
}

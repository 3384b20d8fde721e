// Checks a release against the signed manifest that comes with it: plain C++ and OpenSSL, for the installing helper.
#pragma once

#include <cstdint>
#include <map>
#include <openssl/evp.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace release {

/// The only files that a release may replace.
bool isInstallable(std::string_view name);

/// Whether the signature is the Ed25519 signature of the manifest by the key in the PEM text.
bool signatureHolds(const std::string& manifest, const std::string& signature, const std::string& publicKeyPem);

/// A version is dotted whole numbers, "2" or "1.10.3".
bool isVersion(std::string_view version);
/// Below, equal to or above 0, by each number in turn; a missing number counts as 0.
int compareVersions(std::string_view a, std::string_view b);

struct Listed {
    std::string digest; ///< SHA-256, lower-case hex
    std::uint64_t size = 0;
};

/// What a release signs: its first line "release VERSION", then "sha256 size name" for each file.
struct Manifest {
    std::string version;
    std::map<std::string, Listed, std::less<>> files;
};

/// Nothing when the text is not a manifest: no version, or a line that is not one of a file.
std::optional<Manifest> parseManifest(const std::string& text);

/// What the helper has installed: the release, its manifest's digest and the files of it put in place so far.
struct Installed {
    std::string version;
    std::string manifestDigest;
    std::set<std::string, std::less<>> names;
};

std::string recordText(const Installed& installed);
std::optional<Installed> parseRecord(const std::string& text);

/// Why the file of that release may not go over what is installed; nothing when it may. A newer release may; so may
/// a file of the very release installed that is not yet in place, so that the files of two releases never mix.
std::optional<std::string> whyNotInstall(const Installed& installed, const Manifest& manifest,
                                         const std::string& manifestDigest, std::string_view name);

/// SHA-256 over bytes given block by block.
class Digest {
public:
    Digest();
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;
    void add(const char* bytes, std::size_t size);
    /// In lower-case hex; ends the digest.
    std::string hex();

private:
    EVP_MD_CTX* context_;
};

/// The SHA-256 of the bytes, in lower-case hex.
std::string digestOf(const std::string& bytes);

} // namespace release

// Checks a release against the signed manifest that comes with it: plain C++ and OpenSSL, for the installing helper.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace release {

/// The only files that a release may replace.
bool isInstallable(std::string_view name);

/// Whether the signature is the Ed25519 signature of the manifest by the key in the PEM text.
bool signatureHolds(const std::string& manifest, const std::string& signature, const std::string& publicKeyPem);

/// The SHA-256 that the manifest gives for the name, in lower-case hex; its lines are "sha256 name".
std::optional<std::string> listedDigest(const std::string& manifest, std::string_view name);

/// The SHA-256 of the bytes, in lower-case hex.
std::string digestOf(const std::string& bytes);

} // namespace release

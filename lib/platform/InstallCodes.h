// The exit codes of the helper that installs a downloaded release, which runs with root's rights.
#pragma once

namespace platform::install {

enum Code {
    Installed = 0,
    BadName = 2,      ///< not one of the files that a release may replace, or not called as it must be
    BadSignature = 3, ///< the manifest's signature fails, or the file is not listed or its digest differs
    IoError = 4,      ///< a file cannot be read or written, or is not a regular file
};

/// The helper's name beside the programs, and the installation's public key.
inline constexpr const char* helperName = "qvt-install";
inline constexpr const char* publicKeyName = "release-key.pem";
/// What the download folder holds beside the files: "sha256 name" lines and their signature.
inline constexpr const char* manifestName = "release.manifest";
inline constexpr const char* signatureName = "release.sig";

} // namespace platform::install

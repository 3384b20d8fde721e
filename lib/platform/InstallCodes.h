// The exit codes of the helper that installs a downloaded release, which runs with root's rights.
#pragma once

namespace platform::install {

enum Code {
    Installed = 0,
    BadName = 2,      ///< not one of the files that a release may replace, or not called as it must be
    BadSignature = 3, ///< the manifest's signature fails, or the file is not listed or its digest differs
    IoError = 4,      ///< a file cannot be read or written, or is not a regular file
    Untrusted = 5,    ///< run as root, the installation or its key may be changed by others than root
    NotNewer = 6,     ///< the release is not newer than the one installed, nor the rest of it
};

/// The helper's name beside the programs, and the installation's public key.
inline constexpr const char* helperName = "qvt-install";
inline constexpr const char* publicKeyName = "release-key.pem";
/// What the download folder holds beside the files: the manifest ("release VERSION", then "sha256 size name" lines)
/// and its signature.
inline constexpr const char* manifestName = "release.manifest";
inline constexpr const char* signatureName = "release.sig";
/// Beside the programs: the release that the helper installed last, and which of its files.
inline constexpr const char* recordName = "release.installed";

} // namespace platform::install

#include "updater/Verify.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <openssl/pem.h>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace release {
namespace {

std::vector<std::string_view> numbersOf(std::string_view version) {
    std::vector<std::string_view> numbers;
    for (std::size_t at = 0;;) {
        const std::size_t dot = version.find('.', at);
        numbers.push_back(version.substr(at, dot == std::string_view::npos ? std::string_view::npos : dot - at));
        if (dot == std::string_view::npos)
            return numbers;
        at = dot + 1;
    }
}

bool isDigest(std::string_view text) {
    return text.size() == 64 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isNumber(std::string_view text) {
    return !text.empty() && text.size() <= 18 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> found;
    for (std::string word; words >> word;)
        found.push_back(word);
    return found;
}

} // namespace

bool isInstallable(std::string_view name) {
    return name == "qvt" || name == "qvtdll.so" || name == "updater";
}

bool signatureHolds(const std::string& manifest, const std::string& signature, const std::string& publicKeyPem) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> pem(BIO_new_mem_buf(publicKeyPem.data(), int(publicKeyPem.size())),
                                                        BIO_free);
    if (!pem)
        return false;
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PUBKEY(pem.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    // Only an Ed25519 key will do: another kind would let a weaker signature through.
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(manifest.data()), manifest.size()) == 1;
}

bool isVersion(std::string_view version) {
    return version.size() <= 64 && std::ranges::all_of(numbersOf(version), isNumber);
}

int compareVersions(std::string_view a, std::string_view b) {
    const auto left = numbersOf(a), right = numbersOf(b);
    for (std::size_t at = 0; at < std::max(left.size(), right.size()); ++at) {
        const auto value = [at](const std::vector<std::string_view>& numbers) {
            std::uint64_t number = 0;
            if (at < numbers.size())
                std::from_chars(numbers[at].data(), numbers[at].data() + numbers[at].size(), number);
            return number;
        };
        if (value(left) != value(right))
            return value(left) < value(right) ? -1 : 1;
    }
    return 0;
}

std::optional<Manifest> parseManifest(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    Manifest manifest;
    if (!std::getline(lines, line))
        return std::nullopt;
    if (const auto words = wordsOf(line); words.size() == 2 && words[0] == "release" && isVersion(words[1]))
        manifest.version = words[1];
    else
        return std::nullopt;
    while (std::getline(lines, line)) {
        const auto words = wordsOf(line);
        if (words.empty())
            continue;
        if (words.size() != 3 || !isDigest(words[0]) || !isNumber(words[1]) || !isInstallable(words[2]) ||
            manifest.files.contains(words[2]))
            return std::nullopt;
        manifest.files[words[2]] = {words[0], std::stoull(words[1])};
    }
    return manifest;
}

std::string recordText(const Installed& installed) {
    std::string text = "release " + installed.version + "\nmanifest " + installed.manifestDigest + "\n";
    for (const std::string& name : installed.names)
        text += name + "\n";
    return text;
}

std::optional<Installed> parseRecord(const std::string& text) {
    std::istringstream lines(text);
    std::string release, manifest;
    Installed installed;
    if (!std::getline(lines, release) || !std::getline(lines, manifest) || !release.starts_with("release ") ||
        !manifest.starts_with("manifest "))
        return std::nullopt;
    installed.version = release.substr(8);
    installed.manifestDigest = manifest.substr(9);
    if (!isVersion(installed.version) || !isDigest(installed.manifestDigest))
        return std::nullopt;
    for (std::string name; std::getline(lines, name);)
        if (isInstallable(name))
            installed.names.insert(name);
    return installed;
}

std::optional<std::string> whyNotInstall(const Installed& installed, const Manifest& manifest,
                                         const std::string& manifestDigest, std::string_view name) {
    const int order = compareVersions(manifest.version, installed.version);
    if (order > 0)
        return std::nullopt;
    if (order == 0 && manifestDigest == installed.manifestDigest && !installed.names.contains(name))
        return std::nullopt;
    if (order == 0 && manifestDigest == installed.manifestDigest)
        return std::string(name) + " of release " + manifest.version + " is installed already";
    return "release " + manifest.version + " is not newer than release " + installed.version + ", which is installed";
}

Digest::Digest() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
}

Digest::~Digest() {
    EVP_MD_CTX_free(context_);
}

void Digest::add(const char* bytes, std::size_t size) {
    EVP_DigestUpdate(context_, bytes, size);
}

std::string Digest::hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &length);
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hexDigits[digest[i] >> 4];
        text += hexDigits[digest[i] & 15];
    }
    return text;
}

std::string digestOf(const std::string& bytes) {
    Digest digest;
    digest.add(bytes.data(), bytes.size());
    return digest.hex();
}

} // namespace release

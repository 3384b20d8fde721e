#include "updater/Verify.h"

#include <array>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sstream>

namespace release {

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

std::optional<std::string> listedDigest(const std::string& manifest, std::string_view name) {
    std::istringstream lines(manifest);
    std::string digest;
    std::string listed;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        // sha256sum writes a "*" before the name of a file read in binary mode.
        if (words >> digest >> listed && (listed == name || listed == "*" + std::string(name)) && digest.size() == 64)
            return digest;
    }
    return std::nullopt;
}

std::string digestOf(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

} // namespace release

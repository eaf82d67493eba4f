#include "server/frame/secrets.h"

#include <sodium.h>

#include <array>
#include <semaphore>
#include <span>
#include <stdexcept>

namespace standin::Secrets {
namespace {

void startLibrary() {
    if (sodium_init() < 0) throw std::runtime_error("cannot start the encryption library");
}

std::string hexadecimal(std::span<const unsigned char> bytes) {
    std::string digits(bytes.size() * 2, '\0');
    sodium_bin2hex(digits.data(), digits.size() + 1, bytes.data(), bytes.size());
    return digits;
}

using SecretKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

SecretKey keyFrom(std::string_view material) {
    // Keyed, so that it owes nothing to the plain digests of the same material.
    static constexpr std::string_view kPurpose = "sealed with its own call";
    SecretKey key;
    crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(material.data()), material.size(),
                       reinterpret_cast<const unsigned char*>(kPurpose.data()), kPurpose.size());
    return key;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string randomToken(std::size_t length) {
    startLibrary();
    std::vector<unsigned char> bytes(length / 2 + 1);
    randombytes_buf(bytes.data(), bytes.size());
    return hexadecimal(bytes).substr(0, length);
}

std::string digest(std::string_view bytes) {
    startLibrary();
    unsigned char hash[crypto_generichash_BYTES_MIN];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), nullptr,
                       0);
    return hexadecimal(hash);
}

std::string sign(std::string_view key, std::string_view message) {
    startLibrary();
    unsigned char mac[crypto_generichash_BYTES];
    crypto_generichash(mac, sizeof mac, bytesOf(message), message.size(), bytesOf(key), key.size());
    return hexadecimal(mac);
}

bool isSigned(std::string_view key, std::string_view message, std::string_view signature) {
    const std::string expected = sign(key, message);
    return signature.size() == expected.size() &&
           sodium_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

std::string seal(std::string_view plain, std::string_view keyMaterial) {
    startLibrary();
    std::string sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, bytesOf(plain), plain.size(), nonce,
                          keyFrom(keyMaterial).data());
    return sealed;
}

std::optional<std::string> unseal(std::string_view sealed, std::string_view keyMaterial) {
    startLibrary();
    constexpr std::size_t kOverhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (sealed.size() < kOverhead) return std::nullopt;
    std::string plain(sealed.size() - kOverhead, '\0');
    const unsigned char* nonce = bytesOf(sealed);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce,
                                   keyFrom(keyMaterial).data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

namespace {

/// Each takes a core and 64 MB, and several at once slow every thread of the process down with their page faults.
constexpr std::ptrdiff_t kHashersAtOnce = 2;
std::counting_semaphore<kHashersAtOnce> hashers(kHashersAtOnce);

thread_local PasswordSheet* sheetInUse = nullptr;

std::string makeHash(std::string_view password, bool cheap) {
    startLibrary();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("no memory to hash a password");
    }
    return hash;
}

bool checkHash(std::string_view password, const std::string& hash) {
    startLibrary();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace

std::string hashPassword(std::string_view password, bool cheap) {
    if (!sheetInUse) return makeHash(password, cheap);
    const auto made = sheetInUse->mMade.find(password);
    if (made == sheetInUse->mMade.end()) throw PasswordSheet::Wanted{std::string(password), std::nullopt, cheap};
    return made->second;
}

bool isPassword(std::string_view password, const std::string& hash) {
    if (!sheetInUse) return checkHash(password, hash);
    const auto checked = sheetInUse->mChecked.find({std::string(password), hash});
    if (checked == sheetInUse->mChecked.end()) throw PasswordSheet::Wanted{std::string(password), hash};
    return checked->second;
}

PasswordSheet::Use::Use(PasswordSheet& sheet) : mOuter(std::exchange(sheetInUse, &sheet)) {}

PasswordSheet::Use::~Use() {
    sheetInUse = mOuter;
}

void PasswordSheet::workOut(const Wanted& wanted) {
    struct Turn {
        Turn() { hashers.acquire(); }
        ~Turn() { hashers.release(); }
    } turn;
    if (wanted.hash) {
        mChecked[{wanted.password, *wanted.hash}] = checkHash(wanted.password, *wanted.hash);
    } else {
        mMade[wanted.password] = makeHash(wanted.password, wanted.cheap);
    }
}

}  // namespace standin::Secrets
